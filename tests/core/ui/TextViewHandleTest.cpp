// The public text view: selections in bytes of its "\n" text converted to the native CR LF units,
// the justification codes, the last key and the value events, the label attachment and the lookup
// of its handle.
#include "core/ui/TextView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/FloatingDialog.h"
#include "core/ui/Label.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;

class TextViewHandleTest : public testsupport::ModalDialogFixture {
 protected:
  void SetUp() override {
    ModalDialogFixture::SetUp();
    dialog = std::make_unique<FloatingDialog>("Views", Size(300, 200));
    dialog->show();
  }
  void TearDown() override {
    dialog.reset();
    ModalDialogFixture::TearDown();
  }
  TextView show(const std::string& text) {
    TextView view(Rect(10, 10, 200, 80), text, true);
    dialog->addWidget(view);
    return view;
  }

  std::unique_ptr<FloatingDialog> dialog;
};

TEST_F(TextViewHandleTest, SelectionsCountALineBreakAsTwoUnits) {
  TextView view = show("");
  int32_t start = -7, length = -7;
  EXPECT_FALSE(view.selection(start, length));  // no focus
  EXPECT_EQ(start, -7);
  struct Case {
    std::string text;
    int32_t byteStart, byteLength;  // given to setSelection
    int32_t unitStart, unitLength;  // the platform selection then
    int32_t readStart, readLength;  // what selection reads back
  };
  const Case cases[] = {
      {"abcdef", 1, 2, 1, 2, 1, 2},        // six letters
      {"abc", 1, 2, 1, 2, 1, 2},           // to the end
      {"ab\ncd", 3, 2, 4, 2, 3, 2},        // after the break
      {"ab\ncd", 1, 3, 1, 4, 1, 3},        // across it
      {"ab\ncd", 5, 0, 6, 0, 5, 0},        // the caret at the end
      {"\n\n\n", 1, 1, 2, 2, 1, 1},        // breaks only
      {"a\xC3\xA9\nb", 1, 2, 1, 1, 1, 2},  // a two-byte character
      {"a\xC3\xA9\nb", 2, 0, 1, 0, 1, 0},  // inside it: its start
      {"ab\ncd", 1, 10, 1, 0, 1, 0},       // past the end: the caret at the start
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text + " " + std::to_string(each.byteStart));
    view.setText(each.text);
    view.setSelection(each.byteStart, each.byteLength);
    ASSERT_TRUE(view.platformSelection(start, length));
    EXPECT_EQ(start, each.unitStart);
    EXPECT_EQ(length, each.unitLength);
    ASSERT_TRUE(view.selection(start, length));
    EXPECT_EQ(start, each.readStart);
    EXPECT_EQ(length, each.readLength);
  }
  // A platform selection between a CR and its LF reads as the break's start.
  view.setText("ab\ncd");
  view.setPlatformSelection(3, 0);
  ASSERT_TRUE(view.selection(start, length));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 0);
}

TEST_F(TextViewHandleTest, JustificationCodesAndTheLastKey) {
  TextView view = show("text");
  for (int32_t code : {10, 15, 0}) {
    view.setJustification(code);
    EXPECT_EQ(view.justification(), kLeftJustified) << code;
  }
  view.setJustification(30);
  EXPECT_EQ(view.justification(), kRightJustified);
  EXPECT_TRUE(view.editable());
  EXPECT_FALSE(TextView(Rect(0, 0, 10, 10), "", false).editable());

  std::vector<std::string> events;
  view.setValueChangingCallback(CoreFunctionCallback([&] {
    events.push_back("changing " + view.lastKey());
    view.valueChanged();  // nothing while changing runs
  }));
  view.setValueChangedCallback(CoreFunctionCallback([&] { events.push_back("changed " + view.lastKey()); }));
  view.focus();
  winstub::input::character(u'z');
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  EXPECT_EQ(view.lastKey(), "");
  view.valueChanged();
  EXPECT_EQ(events, (std::vector<std::string>{"changing z", "changed "}));

  TextView empty;
  empty.setText("ignored");
  EXPECT_EQ(empty.text(), "");
  EXPECT_FALSE(empty.editable());
  EXPECT_EQ(empty.justification(), 0);
  EXPECT_EQ(empty.attachedLabel(), nullptr);
  int32_t start = 0, length = 0;
  EXPECT_FALSE(empty.selection(start, length));
}

TEST_F(TextViewHandleTest, ALabelIsAttachedToOneViewAtATime) {
  TextView first = show("first"), second = show("second");
  Label label(Point(220, 10), "Notes", 60), other(Point(220, 30), "Other", 60);
  label.attachTextView(first);
  std::unique_ptr<Label> attached(first.attachedLabel());
  ASSERT_TRUE(attached);
  EXPECT_EQ(*attached, label);
  std::unique_ptr<TextView> view(label.attachedTextView());
  ASSERT_TRUE(view);
  EXPECT_EQ(*view, first);
  EXPECT_EQ(view->type(), kTextViewWidgetType);
  second.attachLabel(label);  // the label moves
  EXPECT_EQ(first.attachedLabel(), nullptr);
  other.attachTextView(second);  // the view moves
  EXPECT_EQ(label.attachedTextView(), nullptr);
  std::unique_ptr<Label> now(second.attachedLabel());
  ASSERT_TRUE(now);
  EXPECT_EQ(*now, other);
  other.detachTextView();
  EXPECT_EQ(second.attachedLabel(), nullptr);
  // A duplicate is a separate view with the same text and no label.
  second.attachLabel(label);
  std::unique_ptr<Widget> copy(second.duplicate());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->text(), "second");
  EXPECT_EQ(static_cast<TextView*>(copy.get())->attachedLabel(), nullptr);
}

}  // namespace
}  // namespace qen::core
