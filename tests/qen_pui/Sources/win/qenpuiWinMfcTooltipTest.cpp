// Tooltips end to end: the pointer rests on a widget for a second of virtual time, the shared
// window shows the text below the pointer (moved in from the screen's right edge), paints its frame
// and background, and hides when the pointer leaves or the widget dies.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "qen_pui/Sources/qenpuiEmptyDialog.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTooltip.h"
#include "tests/qen_pui/Sources/win/qenpuiNativeTestWidget.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestOutput.h"

// The empty dialog template the tooltip window is made from, in this program's resources.
__attribute__((section("qenres.00000005.20."), used)) const std::array<uint8_t, qen::pui::kEmptyDialogSize>
    kEmptyDialogTemplate = qen::pui::makeEmptyDialogTemplate();

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using testsupport::NativeTestWidget;

struct Pixel {
  int r, g, b;
};

std::string outputDirectory() { return testsupport::testOutputFolder(); }

class TooltipTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    testsupport::registerTestWindowClass();
    ASSERT_TRUE(parent.CreateEx(0, testsupport::kTestWindowClass, u"Widgets", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 400,
                                nullptr, 0));
    window = std::make_unique<Window>(&parent);
  }

  // Delivers what is queued: the pointer's moves become mouse messages here.
  void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  void pointTo(int x, int y) {
    winstub::input::pointerMove(POINT{x, y});
    pump();
  }
  void rest(uint64_t milliseconds) {
    host->advanceClock(milliseconds);
    pump();
  }
  HWND tooltip() const { return sharedTooltipWindow() ? sharedTooltipWindow()->GetSafeHwnd() : nullptr; }
  RECT tooltipRect() const {
    RECT rect{};
    GetWindowRect(tooltip(), &rect);
    return rect;
  }

  CWnd parent;
  std::unique_ptr<Window> window;
};

TEST_F(TooltipTest, ShowsAfterOneSecondBelowThePointerAndPaintsItsFrame) {
  NativeTestWidget widget;
  widget.setFrame(Rect(100, 100, 200, 40));
  widget.setTooltip("Finds white objects set to overprint");
  window->addWidget(&widget);
  ASSERT_NE(tooltip(), nullptr) << "the first native widget makes the tooltip window";
  EXPECT_FALSE(IsWindowVisible(tooltip()));

  pointTo(150, 110);
  rest(999);
  EXPECT_FALSE(IsWindowVisible(tooltip())) << "not before the second is over";
  pointTo(160, 112);  // a move starts the second again
  rest(999);
  EXPECT_FALSE(IsWindowVisible(tooltip()));
  rest(1);
  ASSERT_TRUE(IsWindowVisible(tooltip()));
  EXPECT_NE(GetActiveWindow(), tooltip()) << "never activated";
  EXPECT_NE(GetFocus(), tooltip());
  const RECT rect = tooltipRect();
  EXPECT_EQ(rect.left, 160);
  EXPECT_EQ(rect.top, 132);
  EXPECT_GT(rect.right - rect.left, 12);
  EXPECT_GT(rect.bottom - rect.top, 8);

  std::filesystem::create_directories(outputDirectory());
  const std::string path = outputDirectory() + "/tooltip.png";
  ASSERT_TRUE(winstub::captureWindow(tooltip(), path)) << path;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  EXPECT_EQ(width, rect.right - rect.left);
  EXPECT_EQ(height, rect.bottom - rect.top);
  const auto pixel = [&](int x, int y) {
    cairo_surface_flush(image);
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    return Pixel{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                 static_cast<int>(argb & 0xFF)};
  };
  struct Probe {
    int x, y;
    Pixel expected;
    const char* what;
  };
  const Pixel frame{63, 63, 63};
  const Pixel background{241, 241, 248};
  const Probe probes[] = {
      {0, 0, frame, "top-left corner"},
      {width / 2, 0, frame, "top edge"},
      {width - 1, height / 2, frame, "right edge"},
      {width / 2, height - 1, frame, "bottom edge"},
      {0, height - 1, frame, "bottom-left corner"},
      {1, 1, background, "inside the frame"},
      {3, height / 2, background, "left margin"},
      {width - 3, 2, background, "right margin"},
  };
  for (const Probe& probe : probes) {
    const Pixel seen = pixel(probe.x, probe.y);
    EXPECT_EQ(seen.r, probe.expected.r) << probe.what;
    EXPECT_EQ(seen.g, probe.expected.g) << probe.what;
    EXPECT_EQ(seen.b, probe.expected.b) << probe.what;
  }
  // Some text is drawn: a pixel darker than the background inside the text area.
  bool text = false;
  for (int y = 4; y < height - 4 && !text; ++y)
    for (int x = 6; x < width - 6 && !text; ++x) text = pixel(x, y).r < 200;
  EXPECT_TRUE(text);
  cairo_surface_destroy(image);

  pointTo(1000, 300);  // off the widget
  EXPECT_FALSE(IsWindowVisible(tooltip())) << "hidden on leave";
  window->removeWidget(&widget);
}

TEST_F(TooltipTest, NoRequestWhileVisibleAndTheRightEdgeClamp) {
  NativeTestWidget first;
  first.setFrame(Rect(1700, 100, 219, 40));
  first.setTooltip("A tooltip near the right edge of the screen");
  NativeTestWidget second;
  second.setFrame(Rect(1700, 200, 219, 40));
  second.setTooltip("Another");
  window->addWidget(&first);
  window->addWidget(&second);
  pointTo(1900, 110);
  rest(1000);
  ASSERT_TRUE(IsWindowVisible(tooltip()));
  const RECT rect = tooltipRect();
  EXPECT_EQ(rect.right, 1920 - 6) << "ends 6 pixels inside the screen";
  EXPECT_EQ(rect.top, 130);
  // Onto the other widget: the first one's leave hides the window; the next move starts anew.
  pointTo(1900, 210);
  EXPECT_FALSE(IsWindowVisible(tooltip()));
  pointTo(1901, 211);
  ASSERT_FALSE(second.tooltipRecords().isEmpty());
  EXPECT_FALSE(second.tooltipRecords().last()->cancelled);
  rest(1000);
  EXPECT_TRUE(IsWindowVisible(tooltip()));
  // While it shows, moving on the same widget asks for nothing new.
  pointTo(1902, 212);
  EXPECT_TRUE(second.tooltipRecords().isEmpty());
  window->removeWidget(&first);
  window->removeWidget(&second);
}

// A widget whose window hides or is destroyed, or which leaves its window, before the second is
// over shows no tooltip; a shown tooltip goes with the widget's window or control.
TEST_F(TooltipTest, AWindowOrControlHiddenOrGoneTakesItsTooltipAlong) {
  enum class Change { hideWindow, destroyWindow, removeWidget };
  struct Case {
    const char* what;
    bool shownFirst;
    Change change;
  };
  const Case cases[] = {
      {"pending, the window hidden", false, Change::hideWindow},
      {"pending, the window destroyed", false, Change::destroyWindow},
      {"pending, the widget taken out", false, Change::removeWidget},
      {"shown, the window hidden", true, Change::hideWindow},
      {"shown, the window destroyed", true, Change::destroyWindow},
      {"shown, the widget taken out", true, Change::removeWidget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!window) {
      ASSERT_TRUE(parent.CreateEx(0, testsupport::kTestWindowClass, u"Widgets", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 400,
                                  nullptr, 0));
      window = std::make_unique<Window>(&parent);
    }
    parent.ShowWindow(SW_SHOW);
    NativeTestWidget widget;
    widget.setFrame(Rect(100, 100, 200, 40));
    widget.setTooltip("Opens the maker's pages in the browser");
    window->addWidget(&widget);
    pointTo(150, 110);
    if (c.shownFirst) {
      rest(1000);
      ASSERT_TRUE(IsWindowVisible(tooltip()));
    }
    switch (c.change) {
      case Change::hideWindow: parent.ShowWindow(SW_HIDE); break;
      case Change::destroyWindow: window.reset(); break;
      case Change::removeWidget: window->removeWidget(&widget); break;
    }
    rest(1000);
    EXPECT_FALSE(IsWindowVisible(tooltip()));
    if (window && widget.window()) window->removeWidget(&widget);
  }
}

// A dialog closes (destroyed or hidden) while a tooltip shows above the dialog beneath it, beside
// a borderless pop-up: the dialog beneath takes the activation, since neither the tooltip nor the
// pop-up ever does.
TEST_F(TooltipTest, ADialogClosingUnderAShownTooltipHandsTheActivationToTheDialogBeneath) {
  NativeTestWidget widget;
  widget.setFrame(Rect(100, 100, 200, 40));
  widget.setTooltip("Finds white objects set to overprint");
  window->addWidget(&widget);
  const auto make = [](const char16_t* title, DWORD style) {
    return CreateWindowExW(0, testsupport::kTestWindowClass, title, style | WS_VISIBLE, 200, 500, 300, 200, nullptr,
                           nullptr, nullptr, nullptr);
  };
  for (const bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
    const HWND beneath = make(u"Beneath", WS_POPUP | WS_CAPTION);
    const HWND popup = make(u"", WS_POPUP);
    const HWND closing = make(u"Closing", WS_POPUP | WS_CAPTION);
    SetActiveWindow(closing);
    ASSERT_EQ(GetActiveWindow(), closing);
    pointTo(150, 110);
    rest(1000);
    ASSERT_TRUE(IsWindowVisible(tooltip()));
    SetWindowPos(tooltip(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (destroyed)
      DestroyWindow(closing);
    else
      ShowWindow(closing, SW_HIDE);
    EXPECT_TRUE(IsWindowVisible(tooltip())) << "the tooltip still shows over the dialog beneath";
    EXPECT_EQ(GetActiveWindow(), beneath);
    pointTo(1000, 300);
    for (const HWND made : {closing, popup, beneath})
      if (IsWindow(made)) DestroyWindow(made);
  }
  window->removeWidget(&widget);
}

TEST_F(TooltipTest, ADyingWidgetTakesItsTooltipAlong) {
  auto widget = std::make_unique<NativeTestWidget>();
  widget->setFrame(Rect(10, 10, 100, 30));
  widget->setTooltip("Short-lived");
  window->addWidget(widget.get());
  pointTo(20, 20);
  rest(1000);
  ASSERT_TRUE(IsWindowVisible(tooltip()));
  auto* shared = static_cast<WinMfcTooltip*>(sharedTooltipWindow());
  EXPECT_EQ(shared->widget(), widget.get());
  window->removeWidget(widget.get());
  widget.reset();
  EXPECT_EQ(shared->widget(), nullptr);
  EXPECT_FALSE(IsWindowVisible(tooltip()));
  // A pending show of a dead widget does nothing.
  auto other = std::make_unique<NativeTestWidget>();
  other->setFrame(Rect(10, 100, 100, 30));
  other->setTooltip("Also short-lived");
  window->addWidget(other.get());
  pointTo(20, 110);
  window->removeWidget(other.get());
  other.reset();
  rest(1000);
  EXPECT_FALSE(IsWindowVisible(tooltip()));
  // The UI layer's shut-down destroys the tooltip window.
  const HWND shown = tooltip();
  stopPlugin();
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_EQ(sharedTooltipWindow(), nullptr);
}

}  // namespace
