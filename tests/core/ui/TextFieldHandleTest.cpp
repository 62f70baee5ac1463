// The public text field on its native control: selections converted between UTF-8 bytes and
// UTF-16 units, the value events with the key behind them, and what `setText` does not fire.
#include "core/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/Label.h"
#include "platform/win/gdi/GdiLog.h"
#include "qen_plat/Sources/qenplatTextOffsets.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/FunctionCallback.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;

TEST(TextOffsets, BytesAndUnits) {
  struct Case {
    std::string text;
    size_t units, bytes;       // utf8Offset(units) == bytes
    size_t bytesIn, unitsOut;  // utf16Position(bytesIn) == unitsOut
  };
  const size_t past = plat::textOffsets::kPastEnd;
  const Case cases[] = {
      {"a\xC3\xA9", 1, 1, 2, 1},  // "aé": an offset inside é is its start
      {"a\xC3\xA9", 2, 3, 3, 2},  // the end
      {"a\xF0\x9F\x98\x80"
       "b",
       2, 1, 5, 3},  // inside the pair: its start; after it: 3
      {"a\xF0\x9F\x98\x80"
       "b",
       4, 6, 6, 4},                     // the end counts 4 units
      {"", 0, 0, 0, 0},                 // empty
      {"a\xC3\xA9", 5, past, 4, past},  // past the end
      {"x\r\ny", 3, 3, 3, 3},           // CR LF counts 2
      {std::string("a\x1F"
                   "b"),
       2, 2, 2, 2},  // U+001F is a character like any other
      {std::string("\xFF"
                   "a"),
       1, 1, 1, 1},  // a byte that is not UTF-8 counts one
  };
  for (const Case& each : cases) {
    EXPECT_EQ(plat::textOffsets::utf8Offset(each.text, each.units), each.bytes) << each.text;
    EXPECT_EQ(plat::textOffsets::utf16Position(each.text, each.bytesIn), each.unitsOut) << each.text;
  }
}

class TextFieldHandleTest : public testsupport::OwnerDrawnFixture {
 protected:
  // The field shown in the test window.
  TextField show(const std::string& text) {
    TextField field(Point(10, 10), text, 150);
    window->addWidget(field.platform());
    return field;
  }
  void type(const std::u16string& text) {
    for (char16_t unit : text) winstub::input::character(unit);
    pump();
  }
  void press(int key) {
    winstub::input::keyDown(key);
    winstub::input::keyUp(key);
    pump();
  }
};

TEST_F(TextFieldHandleTest, SelectionsConvertBetweenBytesAndUnits) {
  TextField field = show("a\xC3\xA9");
  int32_t start = -7, length = -7;
  EXPECT_FALSE(field.selection(start, length));  // no focus
  EXPECT_EQ(start, -7);
  struct Case {
    std::string text;
    int32_t byteStart, byteLength;  // given to setSelection
    int32_t unitStart, unitLength;  // the platform selection then
    int32_t readStart, readLength;  // what selection reads back
  };
  const Case cases[] = {
      {"a\xC3\xA9", 1, 2, 1, 1, 1, 2},   // the second character
      {"a\xC3\xA9", 3, 0, 2, 0, 3, 0},   // the caret at the end
      {"a\xC3\xA9", 2, 0, 1, 0, 1, 0},   // inside é: its start
      {"a\xC3\xA9", 1, 10, 1, 0, 1, 0},  // a range past the end: the caret at its start
      {"", 0, 0, 0, 0, 0, 0},            // empty text
      {"a\xF0\x9F\x98\x80"
       "b",
       1, 4, 1, 2, 1, 4},  // outside the BMP: two units
      {"a\xF0\x9F\x98\x80"
       "b",
       5, 1, 3, 1, 5, 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text + " " + std::to_string(each.byteStart));
    field.setText(each.text);
    field.setSelection(each.byteStart, each.byteLength);
    ASSERT_TRUE(field.platformSelection(start, length));
    EXPECT_EQ(start, each.unitStart);
    EXPECT_EQ(length, each.unitLength);
    ASSERT_TRUE(field.selection(start, length));
    EXPECT_EQ(start, each.readStart);
    EXPECT_EQ(length, each.readLength);
  }
  // A start past the end selects nothing and leaves the focus where it is.
  field.setSelection(0, 0);
  SetFocus(parent.GetSafeHwnd());
  field.setSelection(9, 0);
  EXPECT_FALSE(field.hasFocus());
}

TEST_F(TextFieldHandleTest, ValueEventsCarryTheirKeyAndNeverNest) {
  TextField field = show("");
  std::vector<std::string> events;
  field.setValueChangingCallback(CoreFunctionCallback([&] {
    events.push_back("changing " + field.lastKey() + " " + field.text());
    field.valueChanged();                          // does nothing while changing runs
    if (field.text() == "xy") field.setText("x");  // fires nothing
  }));
  field.setValueChangedCallback(CoreFunctionCallback([&] { events.push_back("changed " + field.text()); }));
  field.focus();
  type(u"xy");
  EXPECT_EQ(field.lastKey(), "");
  EXPECT_EQ(field.lastKeyModifiers(), 0);
  field.setText("set by code");
  EXPECT_EQ(events, (std::vector<std::string>{"changing x x", "changing y xy"}));
  // Leaving the field commits once.
  events.clear();
  SetFocus(parent.GetSafeHwnd());
  SetFocus(parent.GetSafeHwnd());
  EXPECT_EQ(events, (std::vector<std::string>{"changed set by code"}));
}

// Counts the WM_GETTEXT messages a control receives while it is subclassed (one at a time).
struct TextReadCounter {
  explicit TextReadCounter(HWND subclassed) : control(subclassed) {
    previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&counting));
    reads = 0;
  }
  ~TextReadCounter() { SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous)); }
  TextReadCounter(const TextReadCounter&) = delete;
  TextReadCounter& operator=(const TextReadCounter&) = delete;

  static LRESULT CALLBACK counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETTEXT) ++reads;
    return CallWindowProcW(previous, window, message, wParam, lParam);
  }

  HWND control;
  static inline WNDPROC previous = nullptr;
  static inline int reads = 0;
};

// A client that reads the text on every key, as a field filter does, makes the field read its
// control once: the characters typed and erased carry the stored text along. Any other change is
// read again.
TEST_F(TextFieldHandleTest, TypingCarriesTheStoredTextAlongAndOtherChangesAreReadAgain) {
  TextField field = show("ab");
  std::vector<std::string> seen;
  field.setValueChangingCallback(CoreFunctionCallback([&] { seen.push_back(field.text()); }));
  const HWND control = field.platform()->nativeControl()->GetSafeHwnd();
  TextReadCounter counter(control);
  field.focus();
  SendMessageW(control, EM_SETSEL, 2, 2);
  type(std::u16string(300, u'5'));
  ASSERT_EQ(seen.size(), 300u);
  EXPECT_EQ(seen.back(), "ab" + std::string(300, '5'));
  EXPECT_EQ(TextReadCounter::reads, 1) << "the first key reads the control, the others follow it";
  // Typing over a selection inside the text, and a character of two bytes.
  SendMessageW(control, EM_SETSEL, 1, 3);
  type(u"\u00E9");
  EXPECT_EQ(seen.back(), "a\xC3\xA9" + std::string(299, '5'));
  EXPECT_EQ(TextReadCounter::reads, 1);
  // Backspace and Delete, over a selection or not, and characters of two units are followed too.
  const struct {
    int low, high;
    std::u16string typed;  // empty: Delete
    std::string text;
  } others[] = {
      {2, 2, u"\b", "a" + std::string(299, '5')},
      {300, 300, u"\U0001F600", "a" + std::string(299, '5') + "\xF0\x9F\x98\x80"},
      {0, 0, u"", std::string(299, '5') + "\xF0\x9F\x98\x80"},
      {301, 301, u"\b", std::string(299, '5')},
      {0, 10, u"", std::string(289, '5')},
      {5, 9, u"\b", std::string(285, '5')},
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other.text.size());
    SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(other.low), static_cast<LPARAM>(other.high));
    if (other.typed.empty())
      press(VK_DELETE);
    else
      type(other.typed);
    EXPECT_EQ(seen.back(), other.text);
    EXPECT_EQ(TextReadCounter::reads, 1);
  }
  // What typing does not explain is read: a text set on the control directly.
  SetWindowTextW(control, u"set");
  EXPECT_EQ(field.text(), "set");
  EXPECT_EQ(TextReadCounter::reads, 2);
  field.setText("by code");
  EXPECT_EQ(field.text(), "by code");
}

// A value-changing callback learns what a typed character, Backspace or Delete changed, in bytes of
// the text before it; any other change, and one typed before the field has read its text, leaves
// it to read the text (as this one does then).
TEST_F(TextFieldHandleTest, ATypedChangeTellsWhatAKeyReplacedAndNothingElse) {
  TextField field = show("ab");
  const HWND control = field.platform()->nativeControl()->GetSafeHwnd();
  struct Seen {
    bool typed;
    TextField::TypedChange change;
  };
  std::vector<Seen> seen;
  field.setValueChangingCallback(CoreFunctionCallback([&] {
    Seen now{};
    now.typed = field.typedChange(now.change);
    if (!now.typed) field.text();
    seen.push_back(now);
  }));
  field.focus();
  const std::string grin = "\xF0\x9F\x98\x80";
  const struct {
    const char* name;
    int low, high;         // the selection typed over, in units
    std::u16string typed;  // empty: Delete
    bool known;
    size_t start, removed, length;
    std::string bytes;
  } cases[] = {
      {"the first key after a text set whole", 2, 2, u"c", false, 0, 0, 0, ""},  // abc
      {"at the end", 3, 3, u"d", true, 3, 0, 3, "d"},                            // abcd
      {"over a selection", 1, 3, u"\u00E9", true, 1, 2, 4, "\xC3\xA9"},          // a, U+00E9, d
      {"after a character of two bytes", 2, 2, u"e", true, 3, 0, 4, "e"},        // a, U+00E9, ed
      {"Backspace", 2, 2, u"\b", true, 1, 2, 5, ""},                             // aed
      {"a character of two units", 1, 1, u"\U0001F600", true, 1, 0, 3, grin},    // a, U+1F600, ed
      {"Delete before a character of two units", 1, 1, u"", true, 1, 4, 7, ""},  // aed
      {"Delete over a selection", 0, 2, u"", true, 0, 2, 3, ""},                 // d
      {"a character of two units at the end", 1, 1, u"\U0001F600", true, 1, 0, 1, grin},
      {"Backspace after a character of two units", 3, 3, u"\b", true, 1, 4, 5, ""},  // d
      {"Backspace over a selection", 0, 1, u"\b", true, 0, 1, 1, ""},                // (empty)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(c.low), static_cast<LPARAM>(c.high));
    if (c.typed.empty())
      press(VK_DELETE);
    else
      type(c.typed);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().typed, c.known);
    if (!c.known) continue;
    EXPECT_EQ(seen.back().change.start, c.start);
    EXPECT_EQ(seen.back().change.removed, c.removed);
    EXPECT_EQ(seen.back().change.length, c.length);
    EXPECT_EQ(seen.back().change.typed, c.bytes);
  }
  TextField::TypedChange change;
  type(u"f");
  EXPECT_TRUE(field.typedChange(change));
  SetWindowTextW(control, u"set");
  EXPECT_FALSE(field.typedChange(change)) << "a text set on the control directly";
  type(u"g");
  field.setText("by code");
  EXPECT_FALSE(field.typedChange(change));
}

// Each key with its callback and the paint after it measures and draws as much at 1,000 characters
// as at 100.
TEST_F(TextFieldHandleTest, ATypedCharacterCostsTheSameAtAnyLength) {
  for (const int32_t justification : {kLeftJustified, kCentreJustified, kRightJustified}) {
    SCOPED_TRACE(justification);
    TextField field = show("");
    field.setJustification(justification);
    std::string seen;
    field.setValueChangingCallback(CoreFunctionCallback([&] { seen = field.text(); }));
    field.focus();
    const HWND control = field.platform()->nativeControl()->GetSafeHwnd();
    const auto unitsForOneMore = [&] {
      winstub::DrawLog log;
      type(u"3");
      UpdateWindow(control);
      size_t units = 0;
      for (const auto& call : log.calls()) units += call.text.size();
      return units;
    };
    type(std::u16string(100, u'3'));
    UpdateWindow(control);
    const size_t shorter = unitsForOneMore();
    type(std::u16string(1000, u'3'));
    UpdateWindow(control);
    const size_t longer = unitsForOneMore();
    EXPECT_EQ(seen, std::string(1102, '3'));
    EXPECT_GT(shorter, 0u);
    EXPECT_LE(longer, shorter + 2) << "at most a character more shows at either side";
    window->removeWidget(field.platform());
  }
}

TEST_F(TextFieldHandleTest, EnterOutsideADialogCommitsWithItsKey) {
  TextField field = show("go");
  std::vector<std::string> events;
  field.setValueChangingCallback(CoreFunctionCallback([&] { events.push_back("changing " + field.lastKey()); }));
  field.setValueChangedCallback(CoreFunctionCallback([&] { events.push_back("changed " + field.lastKey()); }));
  field.focus();
  press(VK_RETURN);
  EXPECT_EQ(events, (std::vector<std::string>{"changing \n", "changed \n"}));
  press(VK_ESCAPE);  // closes nothing and is no text
  EXPECT_EQ(field.text(), "go");
}

TEST_F(TextFieldHandleTest, JustificationStyleAndTheAttachedLabel) {
  TextField field = show("text");
  field.setJustification(40);
  EXPECT_EQ(field.justification(), kLeftJustified);
  field.setJustification(kRightJustified);
  EXPECT_EQ(field.justification(), kRightJustified);
  EXPECT_EQ(field.text(), "text");  // the control made again shows it
  EXPECT_EQ(field.frame(), Rect(10, 10, 150, 18));
  Label first(Point(0, 40), "First", 50), second(Point(0, 60), "Second", 50);
  first.attachTextField(field);
  second.attachTextField(field);
  std::unique_ptr<TextField> attached(second.attachedTextField());
  ASSERT_TRUE(attached);
  EXPECT_TRUE(*attached == field);
  EXPECT_EQ(first.attachedTextField(), nullptr);
  std::unique_ptr<Label> label(field.attachedLabel());
  ASSERT_TRUE(label);
  EXPECT_TRUE(*label == second);
  // A click on the label focuses the field with its whole text selected.
  second.click();
  int32_t start = 0, length = 0;
  ASSERT_TRUE(field.selection(start, length));
  EXPECT_EQ(length, 4);
  field.detachLabel();
  EXPECT_EQ(second.attachedTextField(), nullptr);
}

}  // namespace
}  // namespace qen::core
