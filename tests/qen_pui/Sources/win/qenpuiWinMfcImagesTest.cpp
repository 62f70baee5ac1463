// PNG resources decoded into GDI+ bitmaps, the image widget's cache of them, and cursors per scale.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/host/PluginResources.h"
#include "platform/win/WinUser.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcCursor.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/qen_pui/Sources/win/qenpuiTestPng.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;

class ImagesTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  void addPng(int16_t id, std::vector<uint8_t> bytes) {
    host->resources().push_back(hostsim::Resource{qen::aip::kPNGImageResourceType, id, "", std::move(bytes)});
  }
};

using testsupport::ImageTestWidget;

// The same bitmap object is reused across the loads. A failed load after a good one leaves both
// the bitmap pointer and the byte buffer null, so nothing from the earlier 8-pixel image survives.
TEST_F(ImagesTest, BytesDecodeOnlyWhenTheyAreAnImage) {
  CGdiPlusBitmapResource bitmap;
  const std::vector<uint8_t> png = testsupport::solidPng(8);
  ASSERT_TRUE(bitmap.loadFromBytes(png.data(), png.size()));
  ASSERT_NE(bitmap.m_pBitmap, nullptr);
  EXPECT_EQ(bitmap.m_pBitmap->GetWidth(), 8u);
  EXPECT_NE(bitmap.m_hBuffer, nullptr) << "the encoded bytes stay with the bitmap";
  // A short run of bytes that is not a whole image, so decoding fails.
  const std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3, 4};
  EXPECT_FALSE(bitmap.loadFromBytes(garbage.data(), garbage.size()));
  EXPECT_EQ(bitmap.m_pBitmap, nullptr);
  EXPECT_EQ(bitmap.m_hBuffer, nullptr);
  // A null pointer with a zero length is refused as well.
  EXPECT_FALSE(bitmap.loadFromBytes(nullptr, 0));
}

// Ids 300 and 301 are registered with the host, but 301 holds bytes that don't decode. Id 302 was
// never added, and id 0 is tried as an id. A null target fails even for the good id 300.
TEST_F(ImagesTest, LoadingReportsMissingAndUndecodableResources) {
  addPng(300, testsupport::solidPng(16));
  addPng(301, {1, 2, 3, 4, 5});
  CGdiPlusBitmapResource bitmap;
  struct Case {
    uint16_t id;
    CGdiPlusBitmapResource* target;
    bool loaded;
  };
  const Case cases[] = {
      {300, &bitmap, true}, {301, &bitmap, false}, {302, &bitmap, false}, {0, &bitmap, false}, {300, nullptr, false}};
  // Streaming the id into the failure message shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(ImageWidget::loadPngResource(c.id, c.target), c.loaded) << c.id;
}

// The widget keeps each decoded variant apart. Asking for the light image at scale 2.0 gives the
// 32-pixel 2x variant and reports scale 2.0.
TEST_F(ImagesTest, TheWidgetCachesEachVariantAndKeepsAFailure) {
  addPng(300, testsupport::solidPng(16));
  addPng(310, testsupport::solidPng(32));
  addPng(320, {9, 9, 9});
  ImageTestWidget widget;
  PngImageIds ids;
  ids.ids[0] = 300;  // light 1x
  ids.ids[2] = 310;  // light 2x
  ids.ids[5] = 320;  // dark 1x, undecodable
  widget.setImageIds(ids);
  CGdiPlusBitmapResource* first = nullptr;
  double scale = 0;
  ASSERT_TRUE(widget.lightImage(2.0, first, scale, nullptr));
  EXPECT_DOUBLE_EQ(scale, 2.0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_pBitmap->GetWidth(), 32u);
  // Clearing the host's resources means any later success must come from the widget's own cache.
  host->resources().clear();
  CGdiPlusBitmapResource* again = nullptr;
  // Scale 1.75 gets back the very bitmap loaded for 2.0, so the 2x variant serves it too.
  ASSERT_TRUE(widget.lightImage(1.75, again, scale, nullptr)) << "cached: the resource is not read again";
  EXPECT_EQ(again, first);
  // The dark 1x id holds undecodable bytes, so both attempts report false.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CGdiPlusBitmapResource* dark = nullptr;
    EXPECT_FALSE(widget.darkImage(1.0, dark, scale, nullptr)) << "attempt " << attempt;
  }
  // New ids drop the cache.
  widget.setImageIds(ids);
  // After the ids are set again the cache is empty and the resources are gone, so even the light
  // 1x image can't load.
  CGdiPlusBitmapResource* reloaded = nullptr;
  EXPECT_FALSE(widget.lightImage(1.0, reloaded, scale, nullptr));
}

// In the traced cases, with every slot filled, scale 3.0 gives slot 3 and 3.02 gives slot 4. Scale
// 1.0 gives slot 0 and 1.25 gives slot 1. With only slot 0 filled, 2.0 falls back to 0. With slots
// 0 and 1 filled, 4.0 gives 1. With none filled the result is -1.
TEST(CursorSlotTest, TheLargestScaleExceededThatHasACursor) {
  // A non-null value; the cases only tell filled slots from null ones.
  const HICON one = reinterpret_cast<HICON>(1);
  struct Case {
    std::array<HICON, 5> handles;
    double scale;
    int slot;
  };
  const Case cases[] = {
      {{one, one, one, one, one}, 3.0, 3},
      {{one, one, one, one, one}, 3.02, 4},
      {{one, one, one, one, one}, 1.0, 0},
      {{one, one, one, one, one}, 1.25, 1},
      {{one, nullptr, nullptr, nullptr, nullptr}, 2.0, 0},
      {{one, one, nullptr, nullptr, nullptr}, 4.0, 1},
      {{nullptr, nullptr, nullptr, nullptr, nullptr}, 2.0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(cursorSlotForScale(c.handles, c.scale), c.slot) << c.scale;
}

// Slot 1 has id 0, so cursors are built only up to it, and slot 2 stays null although id 402 is
// registered.
TEST_F(ImagesTest, CursorsAreMadeUpToTheFirstMissingScale) {
  addPng(400, testsupport::solidPng(16));
  addPng(402, testsupport::solidPng(32));
  {
    Cursor cursor({400, 0, 402, 0, 0}, qen::aip::Point(3, 4));
    EXPECT_NE(cursor.handle(0), nullptr);
    EXPECT_EQ(cursor.handle(2), nullptr) << "made only up to the missing 1.5x id";
    // After set, the current system cursor is the handle of slot 0.
    cursor.set();
    EXPECT_EQ(GetCursor(), cursor.handle(0));
  }
  addPng(401, testsupport::solidPng(24));
  addPng(403, testsupport::solidPng(48));
  addPng(404, {1, 2});
  // With all five ids given, slots 0 to 3 decode, and id 404's two bytes leave slot 4 null.
  Cursor cursor({400, 401, 402, 403, 404}, qen::aip::Point(3, 4));
  for (size_t slot = 0; slot < 4; ++slot) EXPECT_NE(cursor.handle(slot), nullptr) << slot;
  EXPECT_EQ(cursor.handle(4), nullptr) << "undecodable";
}

}  // namespace
