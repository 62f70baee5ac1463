// The buttons' native controls: geometry and style of the control, the rings and faces they paint
// in dialogs and panels, the title's drawing, and the mouse and focus messages turned into events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/host/IllustratorApp.h"
#include "platform/win/gdi/GdiLog.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/win/qenpuiWinMfcButtons.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Color;
using qen::aip::Point;
using qen::aip::Rect;
using testsupport::rgbOf;
using testsupport::RunCallback;

// A button that logs the events its control hands it.
class LoggingButton : public Button {
 public:
  // Every callback pushes one word onto the log, so the log records the order in which the control
  // raised events.
  LoggingButton(const Point& origin, const std::string& title)
      : Button(origin, 80, title, new RunCallback([this] { log.push_back("click"); })) {
    setDoubleClickCallback(new RunCallback([this] { log.push_back("double"); }));
    setFocusCallback(new RunCallback([this] { log.push_back("focus"); }));
    setBlurCallback(new RunCallback([this] { log.push_back("blur"); }));
  }
  // Each override logs first and then forwards to Button, so its entry comes before anything the
  // base handling raises.
  void mouseDown(const Point& point, uint32_t modifiers) override {
    log.push_back("down " + std::to_string(modifiers));
    Button::mouseDown(point, modifiers);
  }
  bool mouseUp(uint32_t modifiers) override {
    log.push_back("up " + std::to_string(modifiers));
    return Button::mouseUp(modifiers);
  }
  bool mouseMove(const Point& point, uint32_t modifiers) override {
    log.push_back("move");
    return Button::mouseMove(point, modifiers);
  }
  std::vector<std::string> log;
};

class NativeButtonTest : public testsupport::OwnerDrawnFixture {};

// The control is two pixels wider than the requested 80, at 82 by 21, and is placed at the
// window's client offset plus the button's origin.
TEST_F(NativeButtonTest, TheControlIsTwoPixelsWiderOwnerDrawnAndNotifying) {
  Button button(Point(10, 20), 80, "OK", nullptr);
  window->addWidget(&button);
  const HWND control = button.nativeControl()->GetSafeHwnd();
  ASSERT_NE(control, nullptr);
  RECT rect{};
  GetWindowRect(control, &rect);
  EXPECT_EQ(rect.left, kLeft + 10);
  EXPECT_EQ(rect.top, kTop + 20);
  EXPECT_EQ(rect.right - rect.left, 82);
  EXPECT_EQ(rect.bottom - rect.top, 21);
  // These are WS_CHILD | WS_VISIBLE | BS_NOTIFY | BS_OWNERDRAW.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)), 0x5000400Bu);
  // The widget's own frame keeps the requested width, even though the control is 82 wide.
  EXPECT_EQ(button.frame().size.width, 80);
  EXPECT_NE(dynamic_cast<WinMfcTextButton*>(button.nativeControl()), nullptr);
  window->removeWidget(&button);
}

// Rings 0, 1 and 2 and the face, probed on the left edge halfway down.
struct Rings {
  // For a button at x 10, the three rings are the columns at x 10, 11 and 12, and the face is
  // probed at x 16, all 10 pixels below the button's top.
  testsupport::Rgb ring0, ring1, ring2, face;
};

TEST_F(NativeButtonTest, RingsAndFacesFollowContextStyleAndFocus) {
  qen::aip::IllustratorApp* app = qen::aip::IllustratorApp::instance();
  ASSERT_NE(app, nullptr);
  struct Case {
    int32_t windowKind;
    int32_t context;
    bool dark;
  };
  // Context 10 goes with the plain window and 20 with the dialog kinds. It picks the theme accent
  // and the first argument of buttonColors.
  const Case cases[] = {{kModalDialogWindow, 20, false}, {kPlainWindow, 10, false}, {kFloatingDialogWindow, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("window kind " + std::to_string(c.windowKind) + (c.dark ? ", dark" : ", light"));
    setDark(c.dark);
    window->setKind(c.windowKind);
    Button defaultButton(Point(10, 20), 80, "OK", nullptr);
    defaultButton.setStyle(kDefaultButtonStyle);
    Button normal(Point(10, 60), 80, "Cancel", nullptr);
    Button disabled(Point(10, 100), 80, "Later", nullptr);
    disabled.setEnabled(false);
    for (Button* button : {&defaultButton, &normal, &disabled}) window->addWidget(button);

    Color set[4];
    // The second argument is 2 for enabled buttons and 1 for disabled ones, as at 443. Slot 0 is
    // the plain background, slot 1 the border and slot 3 the face.
    buttonColors(c.context == 10 ? 1 : 0, 2, set);
    const auto accent = rgbOf(app->themeColor(c.context, 70));
    const auto border = rgbOf(set[1]);
    const auto plain = rgbOf(set[0]);
    const auto face = rgbOf(set[3]);
    Color disabledSet[4];
    buttonColors(c.context == 10 ? 1 : 0, 1, disabledSet);

    const auto rings = [&](const testsupport::Picture& picture, int top) {
      return Rings{picture.at(10, top + 10), picture.at(11, top + 10), picture.at(12, top + 10),
                   picture.at(16, top + 10)};
    };
    // With the default button focused, the accent fills rings 0 and 1 and ring 2 shows the face.
    defaultButton.focus();
    {
      auto picture = capture("button-rings-focused-default");
      const Rings focusedDefault = rings(*picture, 20);
      EXPECT_EQ(focusedDefault.ring0, accent) << "a focused default button: accent on ring 0";
      EXPECT_EQ(focusedDefault.ring1, accent);
      EXPECT_EQ(focusedDefault.ring2, face);
      EXPECT_EQ(focusedDefault.face, face);
      const Rings unfocused = rings(*picture, 60);
      EXPECT_EQ(unfocused.ring0, plain) << "a normal button's ring 0 is the plain background";
      EXPECT_EQ(unfocused.ring1, border);
      EXPECT_EQ(rings(*picture, 100).face, rgbOf(disabledSet[3])) << "a disabled button's face";
    }
    // Moving the focus makes the default button lose its accent and show the border grey on both
    // rings.
    normal.focus();
    {
      auto picture = capture("button-rings-focused-normal");
      const Rings unfocusedDefault = rings(*picture, 20);
      EXPECT_EQ(unfocusedDefault.ring0, border) << "an unfocused default button: border grey on both";
      EXPECT_EQ(unfocusedDefault.ring1, border);
      const Rings focusedNormal = rings(*picture, 60);
      EXPECT_EQ(focusedNormal.ring0, plain);
      EXPECT_EQ(focusedNormal.ring1, accent) << "a focused button: accent on ring 1";
    }
    for (Button* button : {&defaultButton, &normal, &disabled}) window->removeWidget(button);
  }
}

TEST_F(NativeButtonTest, TheTitleIsOneCentredLineWithItsAmpersand) {
  Button button(Point(10, 20), 80, "Save & Close", nullptr);
  window->addWidget(&button);
  winstub::DrawLog log;
  // RDW_UPDATENOW paints at once, while the DrawLog is recording. The paint must make exactly one
  // DrawTextW call.
  RedrawWindow(button.nativeControl()->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto texts = log.callsOf("DrawTextW");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"Save & Close");
  // DT_NOPREFIX draws the ampersand as itself instead of as a mnemonic underline.
  EXPECT_EQ(texts[0].arguments[0], DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(texts[0].arguments[3], 82) << "the whole control's width";
  window->removeWidget(&button);
}

TEST_F(NativeButtonTest, MouseAndFocusMessagesBecomeEvents) {
  struct Case {
    const char* what;
    std::function<void(NativeButtonTest&, POINT)> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"left click with Shift and Alt",
       [](NativeButtonTest& t, POINT at) {
         winstub::input::keyDown(VK_SHIFT);
         winstub::input::keyDown(VK_MENU);
         t.click(at);
         winstub::input::keyUp(VK_MENU);
         winstub::input::keyUp(VK_SHIFT);
         t.pump();
       },
       {"down 3", "focus", "up 3", "click"}},
      {"right click",
       [](NativeButtonTest& t, POINT at) { t.click(at, winstub::input::Button::right); },
       {"down 0", "up 0"}},
      {"double click",
       [](NativeButtonTest& t, POINT at) {
         t.click(at);
         t.click(at);
       },
       {"down 0", "focus", "up 0", "click", "double", "up 0", "click"}},
      {"moves: repeats are silent",
       [](NativeButtonTest& t, POINT at) {
         t.moveTo(POINT{at.x + 3, at.y});
         t.moveTo(POINT{at.x + 3, at.y});
         t.moveTo(POINT{at.x + 4, at.y});
       },
       {"move", "move"}},
      {"the focus comes and goes",
       [](NativeButtonTest& t, POINT at) {
         t.click(at);
         t.moveTo(POINT{at.x, at.y + 40});
         t.click(POINT{at.x, at.y + 40});
       },
       {"down 0", "focus", "up 0", "click", "blur"}},
      {"leaving and entering again: the first move only records",
       [](NativeButtonTest& t, POINT at) {
         t.moveTo(POINT{at.x, at.y + 40});
         t.moveTo(POINT{at.x + 2, at.y});
         t.moveTo(POINT{at.x + 3, at.y});
       },
       {"move"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoggingButton button(Point(10, 20), "OK");
    Button other(Point(10, 60), 80, "Other", nullptr);
    window->addWidget(&button);
    window->addWidget(&other);
    // Focusing the other button first means a click on this one logs a focus event.
    other.focus();
    const POINT centre = screenPoint(button, 41, 10);
    moveTo(POINT{centre.x, centre.y + 40});
    // The entering move is made before the log is cleared, so no case sees it.
    moveTo(centre);  // entering: recorded, no event
    EXPECT_TRUE(button.mouseInside());
    button.log.clear();
    c.act(*this, centre);
    EXPECT_EQ(button.log, c.expected);
    window->removeWidget(&button);
    window->removeWidget(&other);
    // Releases held keys and buttons and moves the host clock on 1000 before the next case, so
    // nothing from one case carries into the next.
    winstub::input::reset();
    host->advanceClock(1000);
    pump();
  }
}

TEST_F(NativeButtonTest, OnlyControlsWithAHoverLookRepaintOnHover) {
  PngImageIds pictures;
  // An image id for the image button and the image label to show.
  pictures.ids[0] = 300;
  Button text(Point(10, 20), 80, "Text", nullptr);
  Button image(Point(10, 60), 80, "", nullptr);
  image.setImageIds(pictures);
  Label label(Point(10, 100), 80, "Label");
  Label imageLabel(Rect(10, 140, 20, 20), pictures);
  struct Case {
    Widget* widget;
    bool repaints;
  };
  const Case cases[] = {{&text, true}, {&image, true}, {&label, false}, {&imageLabel, true}};
  for (const Case& c : cases) window->addWidget(c.widget);
  // The pointer's messages only: the paints stay pending.
  const auto pointTo = [](POINT at) {
    winstub::input::pointerMove(at);
    MSG message{};
    while (PeekMessageW(&message, nullptr, WM_MOUSEMOVE, WM_MOUSELEAVE, PM_REMOVE)) DispatchMessageW(&message);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget->type() == kButtonKind ? "button" : "label");
    const HWND control = c.widget->nativeControl()->GetSafeHwnd();
    const POINT inside = screenPoint(*c.widget, 5, 5);
    // Starts 300 pixels to the right, outside every control.
    moveTo(POINT{inside.x + 300, inside.y});
    RECT dirty{};
    pointTo(inside);
    EXPECT_EQ(GetUpdateRect(control, &dirty, FALSE) != FALSE, c.repaints) << "entering";
    // Paints the pending update so the leaving check sees only what leaving invalidates.
    UpdateWindow(control);
    pointTo(POINT{inside.x + 300, inside.y});
    EXPECT_EQ(GetUpdateRect(control, &dirty, FALSE) != FALSE, c.repaints) << "leaving";
  }
  for (const Case& c : cases) window->removeWidget(c.widget);
}

TEST(ButtonImagePlacement, ScaledByTheBitmapsOwnScaleAndCentred) {
  struct Case {
    int pixels;
    double scale, bitmapScale;
    ImagePlacement expected;
  };
  // Width = pixels × scale / bitmapScale, rounded up: 32 × 3 / 2 = 48, so x = (82 − 48) / 2 = 17
  // and y = (63 − 48) / 2 = 7.5, which becomes 7. For 25 at 1.5 over 2 the width is 18.75, which
  // rounds to 19, giving x 31 and y 22.
  const RECT rect{0, 0, 82, 63};
  const Case cases[] = {
      {32, 3.0, 2.0, {17, 7, 48, 48}},  // a 2x bitmap at UI scale 3: 1.5 times its pixels
      {32, 2.0, 2.0, {25, 15, 32, 32}},
      {16, 1.0, 1.0, {33, 23, 16, 16}},
      {25, 1.5, 2.0, {31, 22, 19, 19}},  // 18.75 rounds up
  };
  for (const Case& c : cases) {
    const ImagePlacement at = placeImage(c.pixels, c.pixels, c.scale, c.bitmapScale, rect);
    EXPECT_EQ(at.w, c.expected.w) << c.pixels << " at " << c.scale;
    EXPECT_EQ(at.h, c.expected.h);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }
}

TEST(DisabledImageVeil, TransparentPartsShowExactlyTheBackground) {
  for (bool dark : {false, true})
    for (const Color& background : {Color(0.2, 0.3, 0.4, 1.0), Color(0.94, 0.94, 0.94, 1.0)}) {
      const Color veil = veilColor(dark);
      const Color under = veilUnderlay(background, veil);
      // The underlay is chosen so that 60 percent of it plus 40 percent of the veil gives back the
      // background, for both themes and both backgrounds.
      EXPECT_NEAR(under.r * 0.6 + veil.r * 0.4, background.r, 1e-12) << (dark ? "dark" : "light");
      EXPECT_NEAR(under.g * 0.6 + veil.g * 0.4, background.g, 1e-12);
      EXPECT_NEAR(under.b * 0.6 + veil.b * 0.4, background.b, 1e-12);
    }
}

}  // namespace
