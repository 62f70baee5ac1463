// Mouse phases and tracking, and the tooltip requests the mouse paths make, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>

#include "qen_pui/Sources/qenpuiTooltip.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Point;
using testsupport::EventTestWidget;

// Each handler counts its calls and answers true, so a test can see which handler a mouse path
// reached and that mouseUp passes that answer on.
class HandlerWidget : public EventTestWidget {
 public:
  bool onMouseDown() override { return ++downs, true; }
  bool onMouseUp() override { return ++ups, true; }
  bool onMouseMove() override { return ++moves, true; }
  bool onMouseDrag() override { return ++drags, true; }
  int downs = 0, ups = 0, moves = 0, drags = 0;
};

// With tracking on, every move while pressed is a drag, even to the press point, and the phase
// ends dragged once a move left that point; coming back does not undo it. With tracking off, the
// press is not held and moves go to onMouseMove.
TEST(CustomEventsTest, PhasesOfPressMoveAndRelease) {
  struct Case {
    const char* what;
    bool tracking;
    std::vector<Point> moves;  // after the press at (5, 5)
    uint32_t phase;
    int drags;
  };
  const Case cases[] = {
      {"press and release in place", true, {}, kClickedPhase, 0},
      {"moved away", true, {Point(6, 5)}, kDraggedPhase, 1},
      {"moved away and back", true, {Point(9, 9), Point(5, 5)}, kDraggedPhase, 2},
      {"moved to the same point", true, {Point(5, 5)}, kClickedPhase, 1},
      {"untracked: moves are plain moves", false, {Point(9, 9)}, kClickedPhase, 0},
  };
  for (const Case& c : cases) {
    HandlerWidget widget;
    widget.setMouseEventsEnabled(c.tracking);
    // Press with Shift, moves with Control, release with Alt: modifierKeys always follows the
    // latest event.
    widget.mouseDown(Point(5, 5), kShiftModifier);
    EXPECT_EQ(widget.mouseIsDown(), c.tracking) << c.what;
    EXPECT_EQ(widget.modifierKeys(), kShiftModifier);
    for (const Point& point : c.moves) widget.mouseMove(point, kControlModifier);
    EXPECT_TRUE(widget.mouseUp(kAltModifier)) << "the handler's answer";
    EXPECT_EQ(widget.mousePhase(), c.phase) << c.what;
    EXPECT_EQ(widget.drags, c.drags) << c.what;
    // Moves reach onMouseMove only when tracking is off, because while pressed they become drags.
    EXPECT_EQ(widget.moves, c.tracking ? 0 : static_cast<int>(c.moves.size())) << c.what;
    EXPECT_EQ(widget.downs, 1);
    EXPECT_EQ(widget.ups, 1);
    EXPECT_EQ(widget.modifierKeys(), kAltModifier);
    EXPECT_FALSE(widget.mouseIsDown());
  }
}

// After a drag, mouseEventInfo reports the press point, the last point and the frame, whose width
// of 30 comes from the test widget. A plain move afterwards sets the phase back to pressed.
TEST(CustomEventsTest, APlainMoveResetsThePhaseAndReportsPoints) {
  HandlerWidget widget;
  widget.setMouseEventsEnabled(true);
  widget.mouseDown(Point(1, 2), 0);
  widget.mouseMove(Point(3, 4), 0);
  widget.mouseUp(0);
  EXPECT_EQ(widget.mousePhase(), kDraggedPhase);
  Point down, current;
  qen::aip::Rect frame;
  widget.mouseEventInfo(down, current, frame);
  EXPECT_EQ(down.x, 1);
  EXPECT_EQ(current.y, 4);
  EXPECT_EQ(frame.size.width, 30);
  widget.mouseMove(Point(8, 8), 0);
  EXPECT_EQ(widget.mousePhase(), kPressedPhase);
  EXPECT_EQ(widget.moves, 1);
}

// The window is the text width plus 12 wide and, for a 14-high text, 22 high. When anchor x plus
// that width reaches the screen width, x becomes screen width minus width minus 6. For example,
// 1900 with 288 gives 1920 - 300 - 6 = 1614.
TEST(TooltipRectTest, TheWindowEndsSixPixelsInsideTheRightEdge) {
  struct Case {
    double anchorX;
    double width;
    double expectedX;
  };
  const Case cases[] = {
      {100, 88, 100},    // far from the edge
      {1819, 88, 1819},  // 1819 + 100 = 1919 < 1920
      {1820, 88, 1814},  // reaches the edge: 1920 - 100 - 6
      {1900, 288, 1614},
  };
  for (const Case& c : cases) {
    Point anchor(c.anchorX, 500.4);
    // The anchor is passed by reference, and the function writes the moved x back into it.
    const qen::aip::Rect rect = tooltipWindowRect(anchor, qen::aip::Size(c.width, 14), 1920);
    EXPECT_DOUBLE_EQ(rect.origin.x, c.expectedX) << c.anchorX;
    EXPECT_DOUBLE_EQ(anchor.x, c.expectedX) << "the record keeps the moved anchor";
    EXPECT_DOUBLE_EQ(rect.origin.y, 500) << "rounded, never moved";
    EXPECT_DOUBLE_EQ(rect.size.width, c.width + 12);
    EXPECT_DOUBLE_EQ(rect.size.height, 22);
  }
}

// Tooltip requests run on the host's virtual clock, so the plug-in has to be running.
class TooltipRequestTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

// Each move adds a request and cancels the ones before it. Advancing the clock by 1000 starts the
// last one, and the next move drops the requests that ran. Leaving cancels the pending request,
// and both paths accept a null widget.
TEST_F(TooltipRequestTest, MovesReplaceRequestsAndAnEmptyTooltipMakesNone) {
  EventTestWidget widget;
  CustomEventsWidget::onMouseMoveTooltip(&widget);
  EXPECT_TRUE(widget.tooltipRecords().isEmpty()) << "no tooltip text";
  widget.setTooltip("Tip");
  CustomEventsWidget::onMouseMoveTooltip(&widget);
  CustomEventsWidget::onMouseMoveTooltip(&widget);
  ASSERT_EQ(widget.tooltipRecords().size(), 2u);
  EXPECT_TRUE(widget.tooltipRecords().first()->cancelled);
  EXPECT_FALSE(widget.tooltipRecords().last()->cancelled);
  host->advanceClock(1000);
  EXPECT_TRUE(widget.tooltipRecords().last()->started);
  // The next move drops the requests that ran.
  CustomEventsWidget::onMouseMoveTooltip(&widget);
  EXPECT_EQ(widget.tooltipRecords().size(), 1u);
  CustomEventsWidget::onMouseLeaveTooltip(&widget);
  EXPECT_TRUE(widget.tooltipRecords().first()->cancelled);
  CustomEventsWidget::onMouseMoveTooltip(nullptr);
  CustomEventsWidget::onMouseLeaveTooltip(nullptr);
}

// The scheduled show holds a shared reference to its record, so the record outlives the widget
// until the show runs. The test watches it through a weak_ptr.
TEST_F(TooltipRequestTest, AShowScheduledForADestroyedWidgetDoesNothing) {
  auto widget = std::make_unique<EventTestWidget>();
  widget->setTooltip("Tip");
  CustomEventsWidget::onMouseMoveTooltip(widget.get());
  std::weak_ptr<Widget::_TooltipDataWin> record = widget->tooltipRecords().first();
  widget.reset();
  ASSERT_FALSE(record.expired()) << "the scheduled show holds its record";
  host->advanceClock(1000);
  EXPECT_TRUE(record.expired()) << "and lets it go once it ran";
}

}  // namespace
