// The public custom widget: its creating constructor, the lookup, duplicates, releases in every
// order, what an empty handle answers, and drawing and mouse state through the handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/CustomWidget.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/Panel.h"
#include "hostsim/ui/HostPanel.h"
#include "platform/win/gdi/GdiLog.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/FunctionCallback.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;

class CustomWidgetHandleTest : public testsupport::OwnerDrawnFixture {
 protected:
  // Whether a platform widget with this generation still exists; unlike the pointer, a generation
  // can still be looked up after the widget is deleted.
  static bool alive(uint64_t generation) { return pui::Widget::fromGeneration(generation) != nullptr; }
};

TEST_F(CustomWidgetHandleTest, ACreatedWidgetIsFoundAndDuplicatedWithItsCallbacksOnly) {
  // A widget from the creating constructor starts out drawing its background and taking the focus
  // on a click.
  CustomWidget widget(Rect(0, 0, 60, 40));
  ASSERT_FALSE(widget.isEmpty());
  EXPECT_EQ(widget.type(), kCustomWidgetType);
  EXPECT_TRUE(widget.drawsBackground());
  EXPECT_TRUE(widget.focusesOnClick());
  // The lookup hands back a new handle that the caller owns and that shares the original's
  // container.
  std::unique_ptr<CustomWidget> found(handleForPlatformWidget<CustomWidget>(widget.platform()));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->container, widget.container);

  int runs = 0;
  const CoreFunctionCallback count([&] { ++runs; });
  widget.setMouseEnterCallback(count);
  widget.setMouseMoveCallback(count);
  widget.setMouseExitCallback(count);
  widget.setMouseDownCallback(count);
  widget.setMouseDragCallback(count);
  widget.setMouseUpCallback(count);
  widget.setDrawCallback(count);
  widget.setDragOverCallback(count);
  widget.setDropCallback(count);
  widget.setFocusCallback(count);
  widget.setDrawsBackground(false);
  widget.setFocusesOnClick(false);
  widget.setDraggable(true);
  widget.setDragText("dragged");
  widget.setDroppable(true);

  // duplicate makes a new platform widget; the checks below show which settings go with it.
  std::unique_ptr<Widget> made(widget.duplicate());
  auto* copy = dynamic_cast<CustomWidget*>(made.get());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->platform(), widget.platform());
  using Getter = std::function<Callback*(const CustomWidget&)>;
  const std::vector<Getter> copied = {[](const CustomWidget& w) { return w.mouseEnterCallback(); },
                                      [](const CustomWidget& w) { return w.mouseMoveCallback(); },
                                      [](const CustomWidget& w) { return w.mouseExitCallback(); },
                                      [](const CustomWidget& w) { return w.mouseDownCallback(); },
                                      [](const CustomWidget& w) { return w.mouseDragCallback(); },
                                      [](const CustomWidget& w) { return w.mouseUpCallback(); },
                                      [](const CustomWidget& w) { return w.drawCallback(); },
                                      [](const CustomWidget& w) { return w.dragOverCallback(); },
                                      [](const CustomWidget& w) { return w.dropCallback(); }};
  // Each of the nine callbacks is present on the copy as its own object, yet each still runs the
  // shared counter, so runs ends at 9.
  for (const Getter& getter : copied) {
    Callback* callback = getter(*copy);
    ASSERT_NE(callback, nullptr);
    EXPECT_NE(callback, getter(widget)) << "a copy of its own";
    callback->execute();
  }
  EXPECT_EQ(runs, 9);
  // The focus callback and the flags set above stay with the original; the copy has the creation
  // defaults.
  EXPECT_EQ(copy->focusCallback(), nullptr);
  EXPECT_TRUE(copy->drawsBackground());
  EXPECT_TRUE(copy->focusesOnClick());
  EXPECT_FALSE(copy->draggable());
  EXPECT_EQ(copy->dragText(), "");
  EXPECT_FALSE(copy->droppable());
}

TEST_F(CustomWidgetHandleTest, HandlesReleasedInEveryOrderDeleteTheWidgetOnce) {
  // There are three handles on one widget: the creating one, a clone and a looked-up one.
  // next_permutation, starting from the sorted order, walks all six release orders.
  std::vector<int> order = {0, 1, 2};
  do {
    auto created = std::make_unique<CustomWidget>(Rect(10, 10, 60, 40));
    created->setDrawCallback(CoreFunctionCallback([] {}));
    window->addWidget(created->platform());
    // The generation is read while the widget lives, so that its deletion can be checked
    // afterwards.
    const uint64_t generation = created->platform()->generation();
    std::vector<std::unique_ptr<Widget>> handles;
    handles.emplace_back(std::move(created));
    handles.emplace_back(handles[0]->clone());
    handles.emplace_back(handleForPlatformWidget<CustomWidget>(handles[0]->platform()));
    ASSERT_TRUE(handles[2]);
    // Removing the widget from the window leaves the three handles as its only holders, so only
    // the last reset may delete it.
    window->removeWidget(handles[0]->platform());
    for (size_t i = 0; i < order.size(); ++i) {
      // This is checked before each reset, so the widget must survive the first and second
      // releases.
      EXPECT_TRUE(alive(generation)) << i;
      handles[static_cast<size_t>(order[i])].reset();
    }
    EXPECT_FALSE(alive(generation)) << order[0] << order[1] << order[2];
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(CustomWidgetHandleTest, AnEmptyHandleAnswersNeutrally) {
  // A default-constructed handle has no platform widget: its getters give false, zero or null, and
  // its setters and actions do nothing.
  CustomWidget empty;
  Point down(3, 4), current(5, 6);
  // mousePoints reports failure and leaves both points as they were passed in.
  EXPECT_FALSE(empty.mousePoints(down, current));
  EXPECT_EQ(down.x, 3.0) << "the points are left as they were";
  EXPECT_EQ(current.y, 6.0);
  EXPECT_EQ(empty.mouseModifiers(), 0);
  EXPECT_FALSE(empty.mouseInside());
  EXPECT_FALSE(empty.focusesOnClick());
  EXPECT_FALSE(empty.drawsBackground());
  EXPECT_FALSE(empty.draggable());
  EXPECT_EQ(empty.mouseDownCallback(), nullptr);
  EXPECT_EQ(empty.drawingContext(), nullptr);
  EXPECT_EQ(empty.dragOverPoint().x, 0.0);
  // The callback is not kept, so the getter stays null.
  empty.setDrawCallback(CoreFunctionCallback([] {}));
  EXPECT_EQ(empty.drawCallback(), nullptr);
  empty.showPopupPanel(Point(1, 1));
  empty.removePopupPanel();
  empty.redraw();
}

TEST_F(CustomWidgetHandleTest, MouseStateReadsThroughTheHandle) {
  CustomWidget widget(Rect(10, 10, 100, 50));
  window->addWidget(widget.platform());
  const HWND control = widget.platform()->nativeControl()->GetSafeHwnd();
  // The messages go straight to the native control, in control coordinates: a press with Control
  // held, two moves and a release.
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(7, 8));
  EXPECT_FALSE(widget.mouseInside()) << "a press is no movement";
  // Control held during the press reads as modifier 4.
  EXPECT_EQ(widget.mouseModifiers(), 4);
  SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(9, 8));
  SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(12, 9));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(12, 9));
  EXPECT_TRUE(widget.mouseInside());
  Point down, current;
  // down keeps the press point (7, 8), and current is the last point, (12, 9).
  ASSERT_TRUE(widget.mousePoints(down, current));
  EXPECT_EQ(down.x, 7.0);
  EXPECT_EQ(down.y, 8.0);
  EXPECT_EQ(current.x, 12.0);
  EXPECT_EQ(current.y, 9.0);
  // The release carried no keys, so the modifiers are back to 0.
  EXPECT_EQ(widget.mouseModifiers(), 0);
  window->removeWidget(widget.platform());
}

TEST_F(CustomWidgetHandleTest, DrawingThroughTheHandleHappensOnlyInsideTheDraw) {
  CustomWidget widget(Rect(10, 10, 100, 50));
  winstub::DrawLog log;
  std::vector<void*> contexts;
  struct Case {
    std::vector<Point> points;
    bool filled;
    size_t lines;
    size_t polygons;
  };
  // Two points draw one line, and one point or none draws nothing, filled or not. Three filled
  // points draw one polygon.
  const std::vector<Case> cases = {{{Point(1, 1), Point(20, 10)}, false, 1, 0},
                                   {{Point(1, 1)}, false, 0, 0},
                                   {{}, false, 0, 0},
                                   {{}, true, 0, 0},
                                   {{Point(1, 1), Point(20, 10), Point(1, 10)}, true, 0, 1}};
  size_t drawn = 0;
  // The callback reads its case through drawn, which the loop sets before each redraw, and it
  // records the context it sees.
  widget.setDrawCallback(CoreFunctionCallback([&] {
    contexts.push_back(widget.drawingContext());
    widget.setDrawColor(Color::red());
    widget.drawPolygon(cases[drawn].points, cases[drawn].filled);
  }));
  window->addWidget(widget.platform());
  for (drawn = 0; drawn < cases.size(); ++drawn) {
    log.clear();
    widget.redraw();
    // UpdateWindow paints at once, so the callback has run before the log is read.
    UpdateWindow(widget.platform()->nativeControl()->GetSafeHwnd());
    EXPECT_EQ(log.callsOf("LineTo").size(), cases[drawn].lines) << drawn;
    EXPECT_EQ(log.callsOf("Polygon").size(), cases[drawn].polygons) << drawn;
  }
  ASSERT_EQ(contexts.size(), cases.size());
  for (void* context : contexts) EXPECT_NE(context, nullptr);
  // The context exists only during the draw; outside it, drawing calls reach no GDI function.
  EXPECT_EQ(widget.drawingContext(), nullptr);
  log.clear();
  widget.drawPolygon(cases[0].points, false);
  widget.drawRoundedRect(Rect(0, 0, 20, 10), 8, true);
  EXPECT_TRUE(log.calls().empty()) << "outside the draw";
  window->removeWidget(widget.platform());
}

TEST_F(CustomWidgetHandleTest, ThePopupPanelIsOnlyAPanelWindowAndStaysWhileBorrowed) {
  const HostPanelRef hostPanel = hostsim::createHostPanel(*host, "Swatches", 400, 100, 220, 160);
  // There are two rounds. In the first, the widget drops the panel before either handle goes. In
  // the second, the panel's handle goes first while the widget still borrows the panel.
  for (int releaseFirst = 0; releaseFirst < 2; ++releaseFirst) {
    auto panel = std::make_unique<Panel>(hostPanel);
    pui::Panel* platform = panel->platformPanel();
    auto widget = std::make_unique<CustomWidget>(Rect(10, 10, 60, 40));
    ModalDialog dialog("Dialog", Size(100, 100));
    // A modal dialog set as the popup gives no popup panel.
    widget->setPopupPanel(dialog);
    EXPECT_EQ(std::unique_ptr<Panel>(widget->popupPanel()), nullptr) << "a modal dialog is no panel";
    widget->setPopupPanel(*panel);
    std::unique_ptr<Panel> shown(widget->popupPanel());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(*shown == *panel);
    shown.reset();
    // A duplicate does not take over the popup panel.
    std::unique_ptr<Widget> copy(widget->duplicate());
    EXPECT_EQ(std::unique_ptr<Panel>(static_cast<CustomWidget&>(*copy).popupPanel()), nullptr);
    // held counts the holders of the panel's container, including the widget's borrow, which
    // removePopupPanel drops by one.
    const int32_t held = panel->container->count;
    if (releaseFirst) {
      // The widget keeps the panel's window while it borrows the panel.
      panel.reset();
      std::unique_ptr<Panel> still(widget->popupPanel());
      ASSERT_NE(still, nullptr);
      EXPECT_EQ(still->platformPanel(), platform);
      still.reset();
      widget.reset();
    } else {
      widget->removePopupPanel();
      EXPECT_EQ(panel->container->count, held - 1);
      // Removing the popup also clears the platform widget's popup content.
      EXPECT_EQ(widget->platformAs<pui::CustomWidget>()->popupContent(), nullptr);
      widget.reset();
      panel.reset();
    }
  }
}

}  // namespace
}  // namespace qen::core
