// Where Tab and Shift+Tab move the focus: wrapping, skipping disabled and hidden widgets, selecting
// a text field's whole text, and the commit of a lone field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;
using testsupport::EventTestWidget;
using testsupport::RunCallback;
using testsupport::SelectableTestField;

class TabOrderTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

// Five widgets; the row disables and hides some and names who gets the focus from where.
TEST_F(TabOrderTest, TabWrapsAndSkipsWidgetsThatCannotTakeTheFocus) {
  // Indices refer to the five widgets in the order. `from` of -1 means a widget outside the order.
  struct Case {
    const char* what;
    std::vector<int> disabled;
    std::vector<int> hidden;
    int from;
    bool forward;
    int expected;
  };
  // Trace of "wraps past unusable first widgets": forward from 4 wraps to 0, which is disabled,
  // then 1, which is hidden, and lands on 2.
  const Case cases[] = {
      {"next", {}, {}, 0, true, 1},
      {"skips disabled and hidden", {1}, {2}, 0, true, 3},
      {"wraps from the last", {}, {}, 4, true, 0},
      {"wraps past unusable first widgets", {0}, {1}, 4, true, 2},
      {"previous", {}, {}, 3, false, 2},
      {"previous skips", {2}, {1}, 3, false, 0},
      {"previous wraps from the first", {}, {}, 0, false, 4},
      {"previous wraps past unusable last widgets", {4, 3}, {}, 0, false, 2},
      {"from a widget outside the list: the first usable", {0}, {}, -1, true, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<EventTestWidget>> widgets;
    TabOrder order;
    for (int i = 0; i < 5; ++i) {
      widgets.push_back(std::make_unique<EventTestWidget>());
      order.append(widgets.back().get());
    }
    for (const int i : c.disabled) widgets[i]->setEnabled(false);
    for (const int i : c.hidden) widgets[i]->setVisible(false);
    EventTestWidget outsider;
    Widget* from = c.from < 0 ? &outsider : widgets[c.from].get();
    if (c.forward)
      order.focusNext(from);
    else
      order.focusPrevious(from);
    // focusCalls shows that exactly one widget, the expected one, received the focus.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(widgets[i]->focusCalls, i == c.expected ? 1 : 0) << c.what << ", widget " << i;
  }
}

// The selection is (0, length in UTF-16 units). "héllo" gives 5 though é takes two UTF-8 bytes,
// and "a€😀" gives 1 + 1 + 2 = 4.
TEST_F(TabOrderTest, TabOntoATextFieldSelectsItsWholeText) {
  // The selection counts UTF-16 units: one per character, two outside the Basic Multilingual Plane.
  const struct {
    const char* text;
    int32_t units;
  } cases[] = {{"", 0}, {"hello", 5}, {"héllo", 5}, {"a€😀", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EventTestWidget button;
    SelectableTestField field(c.text);
    TabOrder order;
    order.append(&button);
    order.append(&field);
    order.focusNext(&button);
    ASSERT_EQ(field.selections.size(), 1u);
    EXPECT_EQ(field.selections[0], std::make_pair(0, c.units));
  }
}

// With only the field usable, both Tab and Shift+Tab land back on it. When commit is on, each move
// fires valueChanged and selects the text again. When it is off, neither happens.
TEST_F(TabOrderTest, ALoneFieldCommitsAndIsSelectedAgain) {
  for (const bool commit : {true, false}) {
    SelectableTestField field("42");
    EventTestWidget disabled;
    disabled.setEnabled(false);
    TabOrder order;
    order.append(&field);
    order.append(&disabled);
    order.setCommitWhenAlone(commit);
    int changes = 0;
    field.setValueChangedCallback(new RunCallback([&] { ++changes; }));
    order.focusNext(&field);
    order.focusPrevious(&field);
    EXPECT_EQ(changes, commit ? 2 : 0);
    EXPECT_EQ(field.selections.size(), commit ? 2u : 0u);
  }
}

// A repeated append and a null append are ignored. removeFirst and removeLast return the widget
// they removed and clear its back link.
TEST_F(TabOrderTest, ListsEachWidgetOnceAndKeepsTheBackLink) {
  EventTestWidget a;
  EventTestWidget b;
  EventTestWidget c;
  {
    TabOrder order;
    order.append(&a);
    order.append(&a);
    order.prepend(&b);
    order.append(nullptr);
    order.append(&c);
    ASSERT_EQ(order.widgets().size(), 3u);
    EXPECT_EQ(order.widgets().first(), &b);
    EXPECT_EQ(a.tabOrder(), &order);
    EXPECT_EQ(order.removeFirst(), &b);
    EXPECT_EQ(b.tabOrder(), nullptr);
    EXPECT_EQ(order.removeLast(), &c);
    EXPECT_EQ(c.tabOrder(), nullptr);
  }
  // `a` was never removed, so the order's destruction is what clears its link.
  EXPECT_EQ(a.tabOrder(), nullptr) << "the dying order clears the link";
  TabOrder empty;
  // An empty order returns null from both removals.
  EXPECT_EQ(empty.removeFirst(), nullptr);
  EXPECT_EQ(empty.removeLast(), nullptr);
}

// A window ignores duplicate and null widgets and sets the back link. Unshown, it reports a UI
// scale of 1.0, and removeWidget clears both sides.
TEST_F(TabOrderTest, AWindowListsAWidgetOnceAndForgetsItOnRemoval) {
  Window window(nullptr);
  EventTestWidget widget;
  window.addWidget(&widget);
  window.addWidget(&widget);
  window.addWidget(nullptr);
  EXPECT_EQ(window.widgets().size(), 1u);
  EXPECT_EQ(widget.window(), &window);
  EXPECT_DOUBLE_EQ(window.uiScale(), 1.0);
  EXPECT_FALSE(window.isShown());
  window.removeWidget(&widget);
  EXPECT_TRUE(window.widgets().isEmpty());
  EXPECT_EQ(widget.window(), nullptr);
}

}  // namespace
