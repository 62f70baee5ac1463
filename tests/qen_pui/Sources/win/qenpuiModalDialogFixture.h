// A plug-in host whose main window is the active window, as between host steps, and a simulated
// user for the dialogs the framework runs modally: what the active window shows and clicks on it.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/host/PluginResources.h"
#include "hostsim/HostWindows.h"
#include "hostsim/Resources.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "qen_plat/Sources/qenplatString.h"
#include "tests/platform/win/IdleScript.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/HostFixture.h"

namespace testsupport {

struct ShownControl {
  HWND window;
  std::string text;
  RECT screen;
};

class ModalDialogFixture : public HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    // The alert icons, as the plug-in library carries them.
    for (int id : {200, 201, 202, 210, 211, 212}) {
      std::ifstream file(std::string(QEN_SOURCE_DIR) + "/resources/images/PNGI-" + std::to_string(id) + ".png",
                         std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      ASSERT_FALSE(bytes.empty()) << id;
      host->resources().push_back(hostsim::Resource{qen::aip::kPNGImageResourceType, id, "", bytes});
    }
    hostsim::applyTheme(host->state<hostsim::ThemeState>(), false);
    mainWindow = hostsim::hostMainWindow(*host);
    SetActiveWindow(mainWindow);
    winstub::resetStallCount();
  }
  void TearDown() override {
    EXPECT_EQ(winstub::stallCount(), 0u);
    winstub::input::reset();
    HostFixture::TearDown();
  }

  void setDark(bool dark) { hostsim::applyTheme(host->state<hostsim::ThemeState>(), dark); }

  // The visible controls under the window, in creation order, with their texts and screen rectangles.
  static std::vector<ShownControl> controlsOf(HWND top) {
    std::vector<ShownControl> found;
    EnumChildWindows(
        top,
        [](HWND child, LPARAM list) {
          if (!IsWindowVisible(child) || GetDlgCtrlID(child) == 0) return TRUE;  // not the content view
          std::u16string text(static_cast<size_t>(GetWindowTextLengthW(child)) + 1, u'\0');
          text.resize(static_cast<size_t>(GetWindowTextW(child, &text[0], static_cast<int>(text.size()))));
          RECT rect{};
          GetWindowRect(child, &rect);
          reinterpret_cast<std::vector<ShownControl>*>(list)->push_back({child, qen::utils::utf16ToUtf8(text), rect});
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }
  // The active window's control showing `text`; fails the test when there is none.
  static ShownControl shown(const std::string& text) {
    for (const ShownControl& control : controlsOf(GetActiveWindow()))
      if (control.text == text) return control;
    ADD_FAILURE() << "no control shows \"" << text << "\"";
    return ShownControl{nullptr, "", RECT{}};
  }
  // A left click at the centre of the control showing `text`; the running loop delivers it.
  static void clickOn(const std::string& text) {
    const RECT rect = shown(text).screen;
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    winstub::input::pointerMove(centre);
    winstub::input::pointerDown(centre);
    winstub::input::pointerUp(centre);
  }
  // The window as it shows now, also written to build/test-output/<name>.png.
  static std::unique_ptr<Picture> capture(HWND window, const std::string& name) {
    std::filesystem::create_directories(testOutputDirectory());
    const std::string path = testOutputDirectory() + "/" + name + ".png";
    EXPECT_TRUE(winstub::captureWindow(window, path)) << path;
    auto picture = std::make_unique<Picture>(path);
    EXPECT_TRUE(picture->valid()) << path;
    return picture;
  }

  HWND mainWindow = nullptr;
};

}  // namespace testsupport
