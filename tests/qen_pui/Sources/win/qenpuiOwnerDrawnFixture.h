// A plug-in host with a top-level test window holding the framework's owner-drawn controls: the
// pointer and keys injected as a user would use them, and the window captured for pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "hostsim/suites/ApplicationSuites.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "tests/qen_pui/Sources/win/qenpuiNativeTestWidget.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestOutput.h"

namespace testsupport {

// Channels of one pixel, each 0 to 255. Equality compares all three so EXPECT_EQ can compare a
// probe with an expected colour, and the stream operator below makes a failed comparison print
// both.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
  bool operator!=(const Rgb& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
  return out << "(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
}

// A colour's bytes as GDI stores them (channels truncated, as packed colours are).
inline Rgb rgbOf(const qen::aip::Color& color) {
  // The packed value holds red in its lowest byte, green in the next and blue in bits 16 to 23. So
  // pure blue packs to 0xFF0000 and unpacks here to (0, 0, 255).
  const uint32_t packed = color.toPackedRGB();
  return Rgb{static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
             static_cast<int>((packed >> 16) & 0xFF)};
}

// A captured window, read back from its PNG.
class Picture {
 public:
  // The PNG is decoded once into a cairo image surface. When loading fails, cairo hands back an
  // error surface rather than null, and valid() reports that.
  explicit Picture(const std::string& path) : image_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(image_); }
  // Copying is deleted because the destructor destroys the surface, so two copies would destroy it
  // twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool valid() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }
  // Reads one pixel as a 32-bit word in the host's byte order, red in bits 16 to 23 and blue in
  // the lowest byte. Rows are found through the stride, which can exceed four bytes times the
  // width. x and y must lie inside the image, and the flush comes first so the data reflects any
  // pending work on the surface.
  Rgb at(int x, int y) const {
    cairo_surface_flush(image_);
    const unsigned char* row = cairo_image_surface_get_data(image_) + y * cairo_image_surface_get_stride(image_);
    const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    return Rgb{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>(value & 0xFF)};
  }

 private:
  cairo_surface_t* image_;
};

inline std::string testOutputDirectory() { return testOutputFolder(); }

class OwnerDrawnFixture : public HostFixture {
 public:
  // Screen position of the test window's top-left corner. With the window's 400 by 200 size,
  // points such as (kLeft + 300, kTop + 150) stay inside it.
  static constexpr int kLeft = 100;
  static constexpr int kTop = 100;

  // The plug-in must start before the theme is applied and the window class registered. The light
  // theme is set here so each test starts from it, and the Window wrapper is made only once its
  // native parent exists.
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    hostsim::applyTheme(host->state<hostsim::ThemeState>(), false);
    registerTestWindowClass();
    ASSERT_TRUE(
        parent.CreateEx(0, kTestWindowClass, u"Controls", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 200, nullptr, 0));
    window = std::make_unique<qen::pui::Window>(&parent);
  }
  // Injected input and the screen DPI are reset because tests change them. The Window is released
  // before the host fixture's own teardown runs.
  void TearDown() override {
    winstub::input::reset();
    winstub::setScreenDpi(96);
    window.reset();
    HostFixture::TearDown();
  }

  void setDark(bool dark) { hostsim::applyTheme(host->state<hostsim::ThemeState>(), dark); }

  // Delivers what is queued: injected input becomes messages here.
  void pump() {
    // Drains the whole queue, so every message already posted has been dispatched when this
    // returns. Messages posted while dispatching are taken by the same loop.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // A point of the widget's control in screen pixels.
  static POINT screenPoint(qen::pui::Widget& widget, int x, int y) {
    POINT point{x, y};
    // x and y are client pixels of the control's native window, not framework units.
    ClientToScreen(widget.nativeControl()->GetSafeHwnd(), &point);
    return point;
  }
  // Each injection is followed by a pump, so the control has handled the input by the time the
  // call returns. click is a press and a release at the same point.
  void moveTo(POINT screen) {
    winstub::input::pointerMove(screen);
    pump();
  }
  void press(POINT screen, winstub::input::Button button = winstub::input::Button::left) {
    winstub::input::pointerDown(screen, button);
    pump();
  }
  void release(POINT screen, winstub::input::Button button = winstub::input::Button::left) {
    winstub::input::pointerUp(screen, button);
    pump();
  }
  void click(POINT screen, winstub::input::Button button = winstub::input::Button::left) {
    press(screen, button);
    release(screen, button);
  }
  // The window as it shows now, also written to build/test-output/<name>.png.
  std::unique_ptr<Picture> capture(const std::string& name) {
    // The directory is made first because the capture writes into it. Failures are recorded with
    // EXPECT so the test goes on, and the picture is returned either way.
    std::filesystem::create_directories(testOutputDirectory());
    const std::string path = testOutputDirectory() + "/" + name + ".png";
    EXPECT_TRUE(winstub::captureWindow(parent.GetSafeHwnd(), path)) << path;
    auto picture = std::make_unique<Picture>(path);
    EXPECT_TRUE(picture->valid()) << path;
    return picture;
  }

  // The native top-level window that window wraps; TearDown resets window explicitly.
  CWnd parent;
  std::unique_ptr<qen::pui::Window> window;
};

}  // namespace testsupport
