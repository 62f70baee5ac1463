// Window handles and tab orders: ids, kinds, adding and removing widgets, the widgets' window link,
// and the tab order's two lists.
#include "core/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/plugin/CoreGlobalsReach.h"
#include "core/ui/Button.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/TabOrder.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "tests/support/HostFixture.h"

namespace qen::core {
namespace {

class WindowHandleTest : public testsupport::HostFixture {
 protected:
  // Each test starts the plug-in before it runs.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  static bool alive(uint64_t generation) { return pui::Widget::fromGeneration(generation) != nullptr; }
};

TEST_F(WindowHandleTest, IdsCountUpAndKindsMapToTypes) {
  ModalDialog empty;
  ModalDialog dialog("Kinds", Size(100, 100));
  // Window container keys count up by one per window handle, so the dialog's key is the empty
  // handle's key + 1.
  EXPECT_EQ(dialog.container->key, empty.container->key + 1);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.type(), 0);
  // An empty handle reports type 0, a scale of 1.0 and no tab order.
  EXPECT_EQ(empty.uiScale(), 1.0);
  EXPECT_FALSE(dialog.isEmpty());
  EXPECT_EQ(dialog.type(), kModalDialogWindowKind);
  EXPECT_EQ(dialog.uiScale(), 1.0);
  ASSERT_NE(dialog.tabOrder(), nullptr);
  EXPECT_EQ(empty.tabOrder(), nullptr);

  // A clone and its source compare equal. Empty handles compare equal to each other and unequal to
  // any live window.
  std::unique_ptr<Window> clone(dialog.clone());
  EXPECT_TRUE(*clone == dialog);
  EXPECT_FALSE(dialog == empty);
  EXPECT_TRUE(empty == ModalDialog());
  ModalDialog other("Other", Size(10, 10));
  EXPECT_TRUE(dialog != other);
}

TEST_F(WindowHandleTest, AddingAndRemovingWidgets) {
  ModalDialog dialog("Widgets", Size(200, 100));
  auto button = std::make_unique<Button>(Point(10, 10), "One", 60);
  const uint64_t generation = button->platform()->generation();
  EXPECT_TRUE(dialog.addWidget(*button));
  // A second add of the same widget is refused, as is a clone on the same container and an empty
  // handle.
  EXPECT_FALSE(dialog.addWidget(*button));
  std::unique_ptr<Widget> clone(button->clone());
  EXPECT_FALSE(dialog.addWidget(*clone));
  EXPECT_FALSE(dialog.addWidget(Button()));
  ASSERT_EQ(dialog.widgets().size(), 1u);
  ASSERT_NE(button->window(), nullptr);
  EXPECT_TRUE(*button->window() == dialog);

  // The window's handle keeps the widget alive; removing it releases the last share.
  clone.reset();
  // After the clone and the original handle go, `copy` and the window's listed handle keep the
  // widget alive. Removing it from the window clears the widget's window link.
  Button copy(*button);
  button.reset();
  EXPECT_TRUE(alive(generation));
  EXPECT_TRUE(dialog.removeWidget(copy));
  EXPECT_EQ(copy.window(), nullptr);
  EXPECT_FALSE(dialog.removeWidget(copy));
  EXPECT_TRUE(dialog.widgets().empty());
}

TEST_F(WindowHandleTest, AWidgetForgetsItsWindowWhenTheWindowGoes) {
  Button button(Point(10, 10), "Stays", 60);
  {
    ModalDialog dialog("Goes", Size(200, 100));
    std::unique_ptr<Window> other(dialog.clone());
    // The window link follows the window itself, not the handle used to add. It is cleared only
    // when the last window handle, `dialog`, goes.
    ASSERT_TRUE(other->addWidget(button));
    other.reset();  // the handle used for adding goes first
    ASSERT_NE(button.window(), nullptr);
    EXPECT_TRUE(*button.window() == dialog);
  }
  EXPECT_EQ(button.window(), nullptr);
  EXPECT_EQ(button.text(), "Stays");
}

TEST_F(WindowHandleTest, AddWidgetsAndRemoveWidgetsWorkOnASnapshot) {
  ModalDialog source("Source", Size(200, 100));
  ModalDialog target("Target", Size(200, 100));
  // Adding from a window with no widgets succeeds.
  EXPECT_TRUE(target.addWidgets(source));
  const Button a(Point(0, 0), "A", 40), b(Point(0, 30), "B", 40), c(Point(0, 60), "C", 40);
  for (const Button* each : {&a, &b, &c}) ASSERT_TRUE(source.addWidget(*each));
  EXPECT_TRUE(target.addWidgets(source));
  EXPECT_EQ(target.widgets().size(), 3u);
  EXPECT_FALSE(target.addWidgets(source));  // the first is listed already
  // Removing a window's widgets from itself works, because the list is copied before anything is
  // removed.
  EXPECT_TRUE(source.removeWidgets(source));
  EXPECT_TRUE(source.widgets().empty());
  EXPECT_TRUE(target.removeWidgets(target));
  EXPECT_TRUE(target.widgets().empty());
}

TEST_F(WindowHandleTest, TheTabOrderPopsOnlyWhenBothListsAgree) {
  TabOrder order;
  const Button a(Point(0, 0), "A", 40), b(Point(0, 30), "B", 40);
  Widget* popped = nullptr;
  EXPECT_FALSE(order.popBack(popped));
  // The platform order does not take `a` twice. The handle list holds b, a, a, while the platform
  // order holds b, a.
  order.pushBack(a);
  order.pushBack(a);
  order.pushFront(b);
  EXPECT_EQ(order.widgets().size(), 3u);
  EXPECT_TRUE(order.contains(a));
  EXPECT_TRUE(*order.first() == b);
  // A pop succeeds only when both lists end with the same widget. The popped handle belongs to the
  // caller.
  EXPECT_TRUE(order.popBack(popped));
  ASSERT_NE(popped, nullptr);
  EXPECT_TRUE(*popped == a);
  // The handle list still ends with `a`, the platform order with `b`: nothing is taken.
  EXPECT_FALSE(order.popBack(popped));
  EXPECT_EQ(order.widgets().size(), 2u);
  // Popping the front empties the platform order and leaves `a` in the handle list, so the next
  // pop fails.
  EXPECT_TRUE(order.popFront(popped));
  EXPECT_TRUE(*popped == b);
  EXPECT_FALSE(order.popFront(popped));  // platform order empty
  EXPECT_EQ(order.widgets().size(), 1u);
  delete popped;

  order.pushBack(Button());  // an empty handle is listed, the platform order ignores it
  EXPECT_EQ(order.widgets().size(), 2u);
  // A copied tab order compares equal to its source and unequal to an empty tab order.
  TabOrder shared(order);
  EXPECT_TRUE(shared == order);
  EXPECT_FALSE(shared == TabOrder());
}

}  // namespace
}  // namespace qen::core
