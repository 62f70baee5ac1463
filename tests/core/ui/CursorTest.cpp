// Cursors by type: the table's hot spots, types without images, and the image chosen for the
// active window's display scale.
#include "core/ui/Cursor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/host/PluginResources.h"
#include "hostsim/HostWindows.h"
#include "hostsim/Resources.h"
#include "platform/win/WinCursor.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinSystem.h"
#include "tests/support/HostFixture.h"

namespace qen::core {
namespace {

// Starts the plug-in, gives the simulated host the three images of cursor type 10 as PNG resources
// with consecutive ids from 2505, and makes the host's main window active, since that window's
// display scale picks the image.
class CursorTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    // The images of cursor type 10, as the plug-in library carries them.
    const char* files[] = {"1x", "1_5x", "2x"};
    for (int slot = 0; slot < 3; ++slot) {
      std::ifstream file(std::string(QEN_SOURCE_DIR) + "/resources/images/cursor-arrow-" + files[slot] + ".png",
                         std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      // A missing or unreadable file fails the setup here rather than later as a wrong hot spot.
      ASSERT_FALSE(bytes.empty());
      host->resources().push_back(hostsim::Resource{aip::kPNGImageResourceType, 2505 + slot, "", bytes});
    }
    SetActiveWindow(hostsim::hostMainWindow(*host));
  }
  void TearDown() override {
    // Restores the screen DPI so that a scale set by the display test does not carry into other
    // tests.
    winstub::setScreenDpi(96);
    HostFixture::TearDown();
  }
  // Reads the hot spot of the cursor now shown, or (-1, -1) when it cannot be read, which matches
  // no expected case.
  static POINT currentHotSpot() {
    ICONINFO info{};
    if (!GetIconInfo(GetCursor(), &info)) return POINT{-1, -1};
    return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
  }
};

TEST_F(CursorTest, TypesHotSpotsAndEmptyCursors) {
  struct Case {
    int32_t type;
    bool empty;
    double x, y;
  };
  // Types 10 and 480 have images with their own hot spots; 15, 0 and 520 are empty and report (0,
  // 0).
  for (const Case& each : {Case{10, false, 2, 16}, Case{480, false, 7, 10}, Case{15, true, 0, 0}, Case{0, true, 0, 0},
                           Case{520, true, 0, 0}}) {
    const Cursor cursor(each.type);
    EXPECT_EQ(cursor.isEmpty(), each.empty) << each.type;
    EXPECT_EQ(cursor.hotSpot(), Point(each.x, each.y)) << each.type;
  }
  Cursor empty(15);
  // Setting an empty cursor leaves the current cursor in place.
  const HCURSOR before = GetCursor();
  empty.set();
  EXPECT_EQ(GetCursor(), before);
  // Equality follows the shared cursor, not the type: a copy equals its source and a second
  // type-10 cursor does not, while Cursor(15) and Cursor(16) compare equal.
  const Cursor first(10), second(10), copy(first);
  EXPECT_TRUE(first == copy);
  EXPECT_TRUE(first != second);
  EXPECT_TRUE(Cursor(15) == Cursor(16));
}

TEST_F(CursorTest, TheImageFollowsTheDisplayScale) {
  struct Case {
    int dpi;
    POINT hotSpot;
  };
  // The hot spot scales with the image: 96, 144 and 192 DPI pick 1x, 1.5x and 2x, so (2, 16)
  // becomes (3, 24) and then (4, 32); at 288 DPI there is no larger image, so the 2x one stays.
  for (const Case& each : {Case{96, {2, 16}}, Case{144, {3, 24}}, Case{192, {4, 32}}, Case{288, {4, 32}}}) {
    winstub::setScreenDpi(each.dpi);
    Cursor cursor(10);
    cursor.set();
    const POINT spot = currentHotSpot();
    EXPECT_EQ(spot.x, each.hotSpot.x) << each.dpi;
    EXPECT_EQ(spot.y, each.hotSpot.y) << each.dpi;
  }
}

}  // namespace
}  // namespace qen::core
