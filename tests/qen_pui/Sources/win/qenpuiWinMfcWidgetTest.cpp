// The widget base with a native control: the stored state pushed at attachment, frames through the
// window's UI scale, text without change events, and the stored text for other threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostsim/suites/ApplicationSuites.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"
#include "tests/qen_pui/Sources/win/qenpuiNativeTestWidget.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using testsupport::NativeTestWidget;
using testsupport::RunCallback;

// Each test gets a started plugin and a visible popup parent wrapped in a Window. TearDown resets
// the screen DPI so a test that changes it does not affect later ones.
class NativeWidgetTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    testsupport::registerTestWindowClass();
    ASSERT_TRUE(parent.CreateEx(0, testsupport::kTestWindowClass, u"Widgets", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400,
                                nullptr, 0));
    window = std::make_unique<Window>(&parent);
  }
  void TearDown() override {
    winstub::setScreenDpi(96);
    HostFixture::TearDown();
  }

  // GetWindowRect gives screen coordinates. MapWindowPoints maps the RECT, read as two POINTs,
  // into the parent's client area.
  static RECT controlRect(NativeTestWidget& widget) {
    RECT rect{};
    GetWindowRect(widget.control()->GetSafeHwnd(), &rect);
    MapWindowPoints(nullptr, GetParent(widget.control()->GetSafeHwnd()), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
  }

  CWnd parent;
  std::unique_ptr<Window> window;
};

// All state is stored on the widget until addWidget creates the control, then pushed onto it.
TEST_F(NativeWidgetTest, StateSetBeforeAttachmentIsPushedInOrder) {
  NativeTestWidget widget("before");
  widget.setText("Label");
  widget.setFrame(Rect(10, 20, 30, 40));
  widget.setEnabled(false);
  widget.setVisible(false);
  widget.setTooltip("Tip");
  window->addWidget(&widget);
  const HWND control = widget.control()->GetSafeHwnd();
  ASSERT_NE(control, nullptr);
  char16_t text[32] = {};
  GetWindowTextW(control, text, 32);
  EXPECT_EQ(std::u16string(text), u"Label");
  EXPECT_FALSE(IsWindowEnabled(control));
  EXPECT_FALSE(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE);
  // The control carries a property that points back to its widget.
  EXPECT_EQ(GetPropA(control, kWidgetProperty), static_cast<HANDLE>(&widget));
  const RECT rect = controlRect(widget);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  // Rect holds origin and size, so right is 10 + 30 and bottom is 20 + 40.
  EXPECT_EQ(rect.right, 40);
  EXPECT_EQ(rect.bottom, 60);
  EXPECT_EQ(widget.tooltip(), "Tip");
  EXPECT_FALSE(widget.enabled());
  EXPECT_FALSE(widget.visible());
  // Text first, then the frame, the enabled state and the visibility.
  std::vector<std::string> order;
  for (const std::string& entry : widget.control()->log)
    if (order.empty() || order.back() != entry) order.push_back(entry);
  const std::vector<std::string> expected = {"text", "frame", "disabled", "hidden"};
  std::vector<std::string> seen;
  for (const std::string& entry : order)
    if (std::find(expected.begin(), expected.end(), entry) != expected.end() &&
        std::find(seen.begin(), seen.end(), entry) == seen.end())
      seen.push_back(entry);
  EXPECT_EQ(seen, expected);
  window->removeWidget(&widget);
}

TEST_F(NativeWidgetTest, FramesAtScaleOneAndAHalfRoundAndRoundTrip) {
  winstub::setScreenDpi(144);
  NativeTestWidget widget;
  widget.setFrameAdjustment(Rect(-1, -2, 3, 4));
  widget.setFrame(Rect(10, 20, 31, 41));
  window->addWidget(&widget);
  EXPECT_DOUBLE_EQ(widget.uiScale(window.get()), 1.5);
  // Stored (9, 18, 34, 45) × 1.5 = (13.5, 27, 51, 67.5), rounded half away from zero.
  const RECT rect = controlRect(widget);
  // Width 34 × 1.5 is exactly 51.
  EXPECT_EQ(rect.left, 14);
  EXPECT_EQ(rect.top, 27);
  EXPECT_EQ(rect.right - rect.left, 51);
  EXPECT_EQ(rect.bottom - rect.top, 68);
  // 14 / 1.5 = 9.33 -> 9, 68 / 1.5 = 45.33 -> 45; minus the adjustment.
  const Rect frame = widget.frame();
  EXPECT_DOUBLE_EQ(frame.origin.x, 10);
  EXPECT_DOUBLE_EQ(frame.origin.y, 20);
  EXPECT_DOUBLE_EQ(frame.size.width, 31);
  EXPECT_DOUBLE_EQ(frame.size.height, 41);
  // The unrounded frame keeps the fraction, 14 / 1.5, before the adjustment is taken off.
  const Rect unrounded = widget.frameInWindow(nullptr);
  EXPECT_NEAR(unrounded.origin.x, 14 / 1.5, 1e-9);
  // Writing back the frame that was read gives the same pixels, so the rounding round-trips.
  widget.setFrame(frame);
  const RECT again = controlRect(widget);
  EXPECT_EQ(again.left, rect.left);
  EXPECT_EQ(again.top, rect.top);
  EXPECT_EQ(again.right, rect.right);
  EXPECT_EQ(again.bottom, rect.bottom);
  window->removeWidget(&widget);
}

TEST_F(NativeWidgetTest, SetTextFiresNoChangeEventsAndRestoresTheFlags) {
  NativeTestWidget widget;
  int changes = 0;
  widget.setValueChangedCallback(new RunCallback([&] { ++changes; }));
  window->addWidget(&widget);
  // Counting starts only after attachment.
  changes = 0;
  UIPluginData* data = uiPluginData();
  // The flags are set to 0 and then 1: setText fires nothing either way and leaves each flag as it
  // found it.
  for (const uint8_t flag : {0, 1}) {
    data->suppressValueChanged = flag;
    data->suppressValueChanging = flag;
    widget.setText("new text " + std::to_string(flag));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(data->suppressValueChanged, flag);
    EXPECT_EQ(data->suppressValueChanging, flag);
  }
  // Clears the flag so a change made by the control itself can fire.
  data->suppressValueChanged = 0;
  // A change the control makes itself does fire.
  SetWindowTextW(widget.control()->GetSafeHwnd(), u"typed");
  EXPECT_EQ(changes, 1);
  window->removeWidget(&widget);
}

TEST_F(NativeWidgetTest, OtherThreadsGetTheStoredText) {
  NativeTestWidget widget;
  window->addWidget(&widget);
  widget.setText("stored");
  SetWindowTextW(widget.control()->GetSafeHwnd(), u"typed since");
  std::string fromWorker;
  // A worker thread gets the text stored by setText, while the UI thread reads the control's
  // current text.
  std::thread worker([&] { fromWorker = widget.text(); });
  worker.join();
  EXPECT_EQ(fromWorker, "stored");
  EXPECT_EQ(widget.text(), "typed since");
  window->removeWidget(&widget);
}

TEST_F(NativeWidgetTest, RemovingDestroysOnlyTheControlAndAddingMakesANewOne) {
  NativeTestWidget widget;
  window->addWidget(&widget);
  const uint16_t id = widget.id();
  const HWND first = widget.control()->GetSafeHwnd();
  window->removeWidget(&widget);
  // Removal destroys the control and detaches the widget. Adding it again makes a new control with
  // the same id.
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(widget.window(), nullptr);
  window->addWidget(&widget);
  EXPECT_NE(widget.control()->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(IsWindow(widget.control()->GetSafeHwnd()));
  EXPECT_EQ(widget.id(), id);
  window->removeWidget(&widget);
}

}  // namespace

namespace {

TEST_F(NativeWidgetTest, RealignedTextFieldsGetANewControlOtherWidgetsKeepTheirs) {
  struct Case {
    uint32_t kind;
    bool recreated;
  };
  // Text fields and text views get a new control when realigned, but a label keeps its own. Either
  // way, id, text, frame and the single window entry stay the same.
  const Case cases[] = {{kTextFieldKind, true}, {kTextViewKind, true}, {kLabelKind, false}};
  for (const Case& c : cases) {
    testsupport::NativeTestText widget(c.kind, "aligned");
    window->addWidget(&widget);
    const HWND before = widget.control()->GetSafeHwnd();
    const uint16_t id = widget.id();
    const Rect frame = widget.frame();
    widget.setAlignment(kAlignCenter);
    const HWND after = widget.control()->GetSafeHwnd();
    EXPECT_EQ(after != before, c.recreated) << c.kind;
    // A control that was replaced no longer exists.
    EXPECT_EQ(IsWindow(before) != FALSE, !c.recreated) << c.kind;
    EXPECT_EQ(widget.id(), id);
    EXPECT_EQ(widget.text(), "aligned");
    EXPECT_DOUBLE_EQ(widget.frame().origin.x, frame.origin.x);
    EXPECT_DOUBLE_EQ(widget.frame().size.width, frame.size.width);
    EXPECT_EQ(window->widgets().size(), 1u);
    window->removeWidget(&widget);
  }
}

// The box is added between the two controls yet stays under both. The later control is raised
// above the button where they overlap.
TEST_F(NativeWidgetTest, BoxesStayBelowControlsAddedLater) {
  NativeTestWidget button;
  button.setFrame(Rect(10, 10, 100, 30));
  testsupport::NativeTestText box(kBoxKind, "");
  box.setFrame(Rect(0, 0, 300, 100));
  NativeTestWidget later;
  later.setFrame(Rect(60, 20, 100, 30));
  window->addWidget(&button);
  window->addWidget(&box);
  window->addWidget(&later);
  // The topmost child under a point of the parent's client area.
  const auto topmostAt = [&](int x, int y) {
    POINT point{x, y};
    ClientToScreen(parent.GetSafeHwnd(), &point);
    // WindowFromPoint returns the topmost child under the screen point.
    return WindowFromPoint(point);
  };
  EXPECT_EQ(topmostAt(20, 15), button.control()->GetSafeHwnd()) << "the box added after the button stays below it";
  EXPECT_EQ(topmostAt(70, 25), later.control()->GetSafeHwnd()) << "a later control is raised above earlier ones";
  EXPECT_EQ(topmostAt(250, 80), box.control()->GetSafeHwnd());
  window->removeWidget(&button);
  window->removeWidget(&box);
  window->removeWidget(&later);
}

TEST_F(NativeWidgetTest, TheWindowScaleSnapsWithoutTheHostScale) {
  // The expectations fit DPI / 96 rounded down to a quarter and capped at 2: 110 / 96 ≈ 1.15 gives
  // 1.0, and 288 / 96 = 3 gives 2.0.
  const std::pair<int, double> cases[] = {{96, 1.0}, {110, 1.0}, {120, 1.25}, {144, 1.5}, {192, 2.0}, {288, 2.0}};
  for (const auto& c : cases) {
    winstub::setScreenDpi(c.first);
    EXPECT_DOUBLE_EQ(window->uiScale(), c.second) << c.first;
  }
  // isShown follows the parent window's visibility.
  EXPECT_TRUE(window->isShown());
  ShowWindow(parent.GetSafeHwnd(), SW_HIDE);
  EXPECT_FALSE(window->isShown());
}

class HostScaleTest : public NativeWidgetTest {
 protected:
  void SetUp() override {
    // The preference is set before the base SetUp, so the plugin already sees it when it starts.
    host->state<hostsim::PreferenceState>().reals[{"", "UIPreferences/appScaleFactor"}] = 1.3;
    NativeWidgetTest::SetUp();
  }
};

TEST_F(HostScaleTest, WidgetsScaleByDpiTimesTheHostScaleInQuarterSteps) {
  winstub::setScreenDpi(96);
  EXPECT_DOUBLE_EQ(windowScaleFactor(&parent), 1.25) << "1.3 × 4 = 5.2 rounds to 5";
  // The window's own scale ignores the host scale. Only windowScaleFactor and the DC's DPI include
  // it, with 96 × 1.25 = 120.
  EXPECT_DOUBLE_EQ(window->uiScale(), 1.0);
  const HDC dc = GetDC(parent.GetSafeHwnd());
  EXPECT_EQ(dpiForDC(dc), 120);
  ReleaseDC(parent.GetSafeHwnd(), dc);
  // Without a window the factor is 1.
  EXPECT_DOUBLE_EQ(windowScaleFactor(nullptr), 1.0);
}

TEST_F(NativeWidgetTest, TextIsMeasuredOnTheHiddenWindow) {
  const std::string text = "Finds white objects set to overprint";
  // One line's height, measured at a width wide enough that nothing wraps.
  const double line = textHeight("X", 1000, 9);
  ASSERT_GT(line, 0);
  const double width = textWidth(text, line, 9);
  ASSERT_GT(width, 0);
  EXPECT_GT(textHeight(text, width / 3, 9), line) << "wraps at a narrow width";
  EXPECT_DOUBLE_EQ(textHeight(text, width + 10, 9), line);
  EXPECT_DOUBLE_EQ(textWidth(text, 2 * line, 9), width) << "two lines: below 2.5";
  // At five line heights, the width becomes the one-line width truncated to a whole number and
  // then divided by 4.
  EXPECT_DOUBLE_EQ(textWidth(text, 5 * line, 9), static_cast<double>(static_cast<int64_t>(width) / 4));
  // Empty text has no width.
  EXPECT_DOUBLE_EQ(textWidth("", 5 * line, 9), 0.0);
}

}  // namespace

namespace {

TEST_F(NativeWidgetTest, FontsFollowTheWindowKindTheScaleAndTheStyle) {
  struct Case {
    int32_t windowKind;
    int dpi;
    bool bold;
    bool italic;
    LONG height;
    const char16_t* face;
  };
  // Language code 0: 9 points in dialogs, 7 elsewhere; height -MulDiv(points, dpi, 72).
  const Case cases[] = {
      {kModalDialogWindow, 96, false, false, -12, u"Tahoma"},
      {kModalDialogWindow, 144, true, false, -18, u"Tahoma Bold"},
      {kPlainWindow, 96, false, true, -9, u"Tahoma"},
  };
  for (const Case& c : cases) {
    winstub::setScreenDpi(c.dpi);
    window->setKind(c.windowKind);
    testsupport::NativeTestText widget(kLabelKind, "font");
    window->addWidget(&widget);
    widget.setBold(c.bold);
    widget.setItalic(c.italic);
    // The font is read back from the handle the test control holds.
    ASSERT_NE(widget.control()->font, nullptr);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(widget.control()->font, sizeof font, &font), 0);
    EXPECT_EQ(font.lfHeight, c.height) << c.dpi;
    EXPECT_EQ(font.lfItalic != 0, c.italic);
    EXPECT_EQ(font.lfWeight, FW_NORMAL) << "boldness comes from the face";
    EXPECT_EQ(std::u16string(font.lfFaceName), c.face);
    window->removeWidget(&widget);
  }
}

}  // namespace
