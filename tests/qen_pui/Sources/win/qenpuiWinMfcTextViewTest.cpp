// The text view on its multi-line edit control: line breaks in and out, the keys it handles
// itself, the read-only style, its value events, its text area and frame, and how it looks in a
// floating dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/WinKeyboard.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiFloatingDialog.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiTextView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcFloatingDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using qen::aip::Size;
using testsupport::CoreFunctionCallback;

class TextViewTest : public testsupport::ModalDialogFixture {
 protected:
  void SetUp() override {
    ModalDialogFixture::SetUp();
    // SetUp makes a new FloatingDialog for each test and shows it with SW_SHOW, and the Tab test
    // later checks that it is still visible.
    dialog = std::make_unique<FloatingDialog>("Notes", Size(320, 200));
    ShowWindow(dialog->native()->GetSafeHwnd(), SW_SHOW);
  }
  void TearDown() override {
    // Views are destroyed before the dialog is reset. The dialog holds them only by the raw
    // pointers passed to addWidget, so it never outlives them while holding stale pointers.
    views.clear();
    dialog.reset();
    ModalDialogFixture::TearDown();
  }
  // A view in the shown dialog, owned by the test.
  TextView& add(const std::string& text, bool editable = true, const Rect& frame = Rect(10, 20, 200, 80)) {
    // The default frame (10, 20, 200, 80) is the one the frame test checks against.
    views.push_back(std::make_unique<TextView>(frame, text, editable));
    dialog->addWidget(views.back().get());
    return *views.back();
  }
  static HWND handleOf(TextView& view) { return view.nativeControl()->GetSafeHwnd(); }
  static std::u16string nativeText(TextView& view) {
    // The buffer has room for the terminating null that GetWindowTextW writes. It is then cut to
    // the count the call returns; for "ab", the buffer holds 3 units and is resized to 2.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(handleOf(view))) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(handleOf(view), &text[0], static_cast<int>(text.size()))));
    return text;
  }
  // Drains the queue without blocking. The stubbed input only queues messages, so every input
  // helper pumps before any result is checked.
  static void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  static void type(const std::u16string& text) {
    // Each UTF-16 unit goes in as its own character message, so a surrogate pair arrives as two.
    for (char16_t unit : text) winstub::input::character(unit);
    pump();
  }
  static void press(int key, int modifier = 0) {
    // The modifier goes down before the key and comes up after it, so the key is seen as a chord
    // such as Ctrl+A.
    if (modifier) winstub::input::keyDown(modifier);
    winstub::input::keyDown(key);
    winstub::input::keyUp(key);
    if (modifier) winstub::input::keyUp(modifier);
    pump();
  }

  std::unique_ptr<FloatingDialog> dialog;
  std::vector<std::unique_ptr<TextView>> views;
};

// A lone CR, a lone LF and a CR LF each become CR LF in the control and LF in text(). For
// "\r\r\n\n", the parts \r, \r\n and \n give three breaks.
TEST_F(TextViewTest, LineBreaksAreCrLfInsideAndNewlinesOutside) {
  struct Case {
    std::string given;
    std::u16string native;
    std::string text;
  };
  const Case cases[] = {
      {"one\rtwo\nthree\r\nfour", u"one\r\ntwo\r\nthree\r\nfour", "one\ntwo\nthree\nfour"},
      {"\r\r\n\n", u"\r\n\r\n\r\n", "\n\n\n"},
      {"no break", u"no break", "no break"},
      {"", u"", ""},
  };
  TextView& view = add("");
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    view.setText(each.given);
    EXPECT_EQ(nativeText(view), each.native);
    EXPECT_EQ(view.text(), each.text);
    view.setText(view.text());  // setting what it reads changes nothing
    EXPECT_EQ(nativeText(view), each.native);
    // Before a native control exists too.
    TextView loose(Rect(0, 0, 50, 50), each.given, true);
    EXPECT_EQ(loose.text(), each.text);
  }
}

TEST_F(TextViewTest, CtrlASelectsAllTabInsertsNothingEnterBreaksTheLine) {
  TextView& view = add("first\nsecond");
  std::vector<std::string> triggers;
  // Records triggerText() while the value-changing event runs. Selection keys should add nothing
  // to this list.
  view.setValueChangingCallback(new CoreFunctionCallback([&] { triggers.push_back(view.triggerText()); }));
  view.focus();
  pump();
  int32_t start = -1, length = -1;
  press('A', VK_CONTROL);
  ASSERT_TRUE(view.selection(start, length));
  EXPECT_EQ(start, 0);
  // "first" (5) plus CR LF (2) plus "second" (6) gives 13.
  EXPECT_EQ(length, 13);  // the line break counts 2
  EXPECT_TRUE(triggers.empty());
  press(VK_END, VK_CONTROL);
  // Puts the caret at unit 13, after the last character, so Enter and the typed x append.
  view.select(13, 0);
  press(VK_TAB);
  EXPECT_EQ(view.text(), "first\nsecond");
  EXPECT_TRUE(view.hasFocus());  // Tab walks nowhere
  press(VK_RETURN);
  type(u"x");
  EXPECT_EQ(view.text(), "first\nsecond\nx");
  // Enter is reported as "\n", not as the CR LF the control stores.
  EXPECT_EQ(triggers, (std::vector<std::string>{"\n", "x"}));
  EXPECT_EQ(view.triggerText(), "");  // cleared after each event
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TextViewTest, StylesFollowTheFlagAndTheJustification) {
  struct Case {
    bool editable;
    uint32_t alignment;
    DWORD style;
  };
  // Each case compares the whole style word for one pair of editable flag and alignment.
  const Case cases[] = {{true, kAlignLeft, 0x50211004},    {false, kAlignLeft, 0x50211804},
                        {true, kAlignCenter, 0x50211005},  {true, kAlignRight, 0x50211006},
                        {false, kAlignCenter, 0x50211805}, {false, kAlignRight, 0x50211806}};
  for (const Case& each : cases) {
    TextView& view = add("styled", each.editable);
    // Alignment is set after the view is added, so the control already exists and must be
    // re-created with the new style.
    view.setAlignment(each.alignment);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(handleOf(view), GWL_STYLE)), each.style)
        << each.editable << each.alignment;
    EXPECT_EQ(view.text(), "styled");  // re-created with its text
  }
}

TEST_F(TextViewTest, AReadOnlyViewTakesNoTypingButFocusAndBlurStillRun) {
  TextView& view = add("fixed", false);
  int focuses = 0, blurs = 0, changes = 0;
  view.setFocusCallback(new CoreFunctionCallback([&] { ++focuses; }));
  view.setBlurCallback(new CoreFunctionCallback([&] { ++blurs; }));
  view.setValueChangingCallback(new CoreFunctionCallback([&] { ++changes; }));
  int changed = 0;
  view.setValueChangedCallback(new CoreFunctionCallback([&] { ++changed; }));
  // Reads the control's screen rectangle once, so the click can target its midpoint.
  const RECT box = [&] {
    RECT rect{};
    GetWindowRect(handleOf(view), &rect);
    return rect;
  }();
  const POINT inside{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  winstub::input::pointerDown(inside);
  winstub::input::pointerUp(inside);
  pump();
  EXPECT_TRUE(view.hasFocus());
  type(u"typed");
  press(VK_RETURN);
  press(VK_BACK);
  EXPECT_EQ(view.text(), "fixed");
  EXPECT_EQ(changes, 0);
  // Moving the focus to the dialog blurs the view. That blur should fire blur and value-changed
  // once each.
  SetFocus(dialog->native()->GetSafeHwnd());
  pump();
  EXPECT_EQ(focuses, 1);
  EXPECT_EQ(blurs, 1);
  EXPECT_EQ(changed, 1);  // losing the focus commits, edited or not
}

TEST_F(TextViewTest, ValueEventsNeverNestAndSetTextFiresNeither) {
  TextView& view = add("quiet");
  int changing = 0, changed = 0;
  // Each callback calls the other event from inside itself. Counts of exactly 1 each show that the
  // inner calls are dropped.
  view.setValueChangingCallback(new CoreFunctionCallback([&] {
    ++changing;
    view.valueChanged();  // ignored while changing runs
  }));
  view.setValueChangedCallback(new CoreFunctionCallback([&] {
    ++changed;
    view.valueChanging();
  }));
  view.setText("still quiet");
  EXPECT_EQ(changing + changed, 0);
  view.valueChanging();
  view.valueChanged();
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
}

TEST_F(TextViewTest, TheFrameIsTheGivenOneAndTheTextAreaIsInset) {
  // At scale 1, the window is 202 by 82 with a 3-pixel inset, so the client width is 202 - 6 =
  // 196. At scale 2, it is 404 by 164 with a 6-pixel inset.
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    winstub::setScreenDpi(static_cast<int>(96 * scale));
    // The dialog is made again after the DPI change so that it is built at the new scale. The
    // views of the previous pass were cleared at the end of that pass, so none refers to the
    // replaced dialog.
    dialog = std::make_unique<FloatingDialog>("Scaled", Size(320, 200));
    TextView& view = add("framed");
    EXPECT_EQ(view.frame().origin.x, 10);
    EXPECT_EQ(view.frame().origin.y, 20);
    EXPECT_EQ(view.frame().size.width, 200);
    EXPECT_EQ(view.frame().size.height, 80);
    RECT outer{}, client{};
    GetWindowRect(handleOf(view), &outer);
    EXPECT_EQ(outer.right - outer.left, static_cast<LONG>(202 * scale));
    EXPECT_EQ(outer.bottom - outer.top, static_cast<LONG>(82 * scale));
    POINT origin{0, 0};
    ClientToScreen(handleOf(view), &origin);
    GetClientRect(handleOf(view), &client);
    const LONG inset = static_cast<LONG>(3 * scale);
    EXPECT_EQ(origin.x - outer.left, inset);
    EXPECT_EQ(origin.y - outer.top, inset);
    EXPECT_EQ(client.right, outer.right - outer.left - 2 * inset);
    EXPECT_EQ(client.bottom, static_cast<LONG>(82 * scale) - 2 * inset);
    views.clear();
  }
  // Restores 96 DPI so that later tests start unscaled.
  winstub::setScreenDpi(96);
}

TEST_F(TextViewTest, ALabelClickSelectsTheWholeTextAndLinksMove) {
  TextView& view = add("line one\nline two");
  TextView& other = add("other", true, Rect(10, 110, 200, 40));
  Label first(qen::aip::Point(220, 20), 60, "First"), second(qen::aip::Point(220, 40), 60, "Second");
  // A view links to at most one label and a label to at most one view. The calls below move links
  // rather than add them.
  first.setTextView(&view);
  EXPECT_EQ(view.label(), &first);
  second.setTextView(&view);  // the view moves to the second label
  EXPECT_EQ(first.textView(), nullptr);
  EXPECT_EQ(view.label(), &second);
  second.setTextView(&other);  // the second label drops the first view
  EXPECT_EQ(view.label(), nullptr);
  EXPECT_EQ(other.label(), &second);
  view.setLabel(&first);
  first.click();
  int32_t start = -1, length = -1;
  ASSERT_TRUE(view.selection(start, length));
  EXPECT_EQ(start, 0);
  // "line one" (8) plus CR LF (2) plus "line two" (8) gives 18.
  EXPECT_EQ(length, 18);  // every unit, the CR LF included
  view.setLabel(nullptr);
  EXPECT_EQ(first.textView(), nullptr);
  // `other` was added last, so pop_back destroys it. The check below shows the second label drops
  // its pointer when the view goes.
  dialog->removeWidget(&other);
  views.pop_back();  // the label forgets a view that goes
  EXPECT_EQ(second.textView(), nullptr);
}

TEST_F(TextViewTest, PictureOfAFloatingDialogWithATextView) {
  TextView& view =
      add("A floating dialog holds this text view.\nIt wraps long lines at its width and keeps "
          "each line break.\n\nThe caption has a close box.",
          true, Rect(10, 10, 300, 120));
  TextView& readOnly = add("Read-only: no caret, no typing.", false, Rect(10, 145, 300, 40));
  (void)readOnly;
  view.focus();
  // An empty selection at the start leaves the text unhighlighted in the picture.
  view.select(0, 0);
  pump();
  const HWND window = dialog->native()->GetSafeHwnd();
  std::unique_ptr<testsupport::Picture> picture = capture(window, "floating-dialog");
  // The frame's outer line and the white text area of the focused view, the close box's cross.
  RECT outer{}, viewRect{}, box{};
  GetWindowRect(window, &outer);
  GetWindowRect(handleOf(view), &viewRect);
  const int x = viewRect.left - outer.left, y = viewRect.top - outer.top;
  // 100 pixels down in a 120-high view lies below the text and inside the white area. At the
  // view's left column, 60 down, the probe hits the frame line instead.
  EXPECT_EQ(picture->at(x + 60, y + 100), (testsupport::Rgb{255, 255, 255}));
  EXPECT_NE(picture->at(x, y + 60), (testsupport::Rgb{255, 255, 255}));
  ASSERT_TRUE(winstub::closeBox(window, &box));
  // One pixel in from the close box's corner gives the caption colour. The cross at the box's
  // centre must differ from it.
  const testsupport::Rgb caption = picture->at(box.left - outer.left + 1, box.top - outer.top + 1);
  EXPECT_NE(picture->at((box.left + box.right) / 2 - outer.left, (box.top + box.bottom) / 2 - outer.top), caption);
}

TEST_F(TextViewTest, BoldSetOnAMadeViewChangesTheFontItDrawsWith) {
  // A read-only view: no caret in the picture.
  TextView& view = add("Some words in the view", false, Rect(10, 20, 200, 40));
  const HWND window = dialog->native()->GetSafeHwnd();
  // Asks the control for its current font with WM_GETFONT and returns the face name.
  const auto face = [&] {
    LOGFONTW font{};
    const auto selected = reinterpret_cast<HFONT>(SendMessageW(handleOf(view), WM_GETFONT, 0, 0));
    EXPECT_NE(GetObjectW(selected, sizeof font, &font), 0);
    return std::u16string(font.lfFaceName);
  };
  // The ink of the view's text area as it shows now.
  const auto ink = [&](const std::string& name) {
    pump();
    const std::unique_ptr<testsupport::Picture> picture = capture(window, name);
    RECT outer{}, area{};
    GetWindowRect(window, &outer);
    GetWindowRect(handleOf(view), &area);
    long sum = 0;
    for (LONG y = area.top + 4; y < area.bottom - 4; ++y)
      for (LONG x = area.left + 4; x < area.right - 4; ++x) {
        const testsupport::Rgb pixel = picture->at(x - outer.left, y - outer.top);
        sum += 765 - pixel.r - pixel.g - pixel.b;
      }
    return sum;
  };
  EXPECT_EQ(face(), u"Tahoma");
  const long regular = ink("text-view-regular");
  view.setBold(true);
  EXPECT_EQ(face(), u"Tahoma Bold");
  // Bold must darken the area by more than a quarter. Integer division makes a regular sum of 1000
  // need more than 1250.
  EXPECT_GT(ink("text-view-bold"), regular * 5 / 4);
  view.setBold(false);
  EXPECT_EQ(face(), u"Tahoma");
  // Turning bold off must give exactly the regular ink again. That shows the font really returns,
  // not just its name.
  EXPECT_EQ(ink("text-view-regular-again"), regular);
}

}  // namespace
