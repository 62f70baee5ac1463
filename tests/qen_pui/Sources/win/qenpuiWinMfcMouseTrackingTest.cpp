// What the native windows of the custom widget, the slider and the stepper share: a right press and
// release reach the widget's mouse events, the pointer leaving clears its inside flag, and focus and
// blur run the widget's callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "qen_pui/Sources/qenpuiSlider.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Point;
using qen::aip::Rect;
using testsupport::CoreFunctionCallback;

// The fixture adds nothing of its own; the owner-drawn fixture supplies the window and the pointer
// helpers.
class MouseTrackingTest : public testsupport::OwnerDrawnFixture {};

// Each kind must implement the mouse-event, focus and blur interfaces. Each gets the same run:
// hover, right press and release, leaving, focus and blur.
TEST_F(MouseTrackingTest, RightPressesTheLeavingPointerFocusAndBlurReachEveryKind) {
  struct Kind {
    std::string name;
    std::function<Widget*()> make;
  };
  const Rect frame(10, 10, 120, 28);
  const std::vector<Kind> kinds{{"custom widget", [&] { return new CustomWidget(frame); }},
                                {"slider", [&] { return new Slider(frame, 0.5); }},
                                {"stepper", [&] { return new Stepper(Rect(10, 10, 20, 28)); }}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // The unique_ptr deletes each widget after it is removed from the window at the end of its
    // pass.
    const std::unique_ptr<Widget> widget(kind.make());
    auto* events = dynamic_cast<CustomEventsWidget*>(widget.get());
    auto* focusable = dynamic_cast<FocusableWidget*>(widget.get());
    auto* blurrable = dynamic_cast<BlurrableWidget*>(widget.get());
    ASSERT_TRUE(events && focusable && blurrable);
    int focuses = 0, blurs = 0;
    focusable->setFocusCallback(new CoreFunctionCallback([&] { ++focuses; }));
    blurrable->setBlurCallback(new CoreFunctionCallback([&] { ++blurs; }));
    window->addWidget(widget.get());

    moveTo(screenPoint(*widget, 4, 6));
    EXPECT_TRUE(events->mouseInside());
    press(screenPoint(*widget, 5, 6), winstub::input::Button::right);
    // A right press leaves the widget marked down only when its mouse events are enabled. The
    // phase after release then reads dragged; otherwise it reads clicked.
    EXPECT_EQ(events->mouseIsDown(), events->mouseEventsEnabled());
    moveTo(screenPoint(*widget, 9, 8));
    release(screenPoint(*widget, 9, 8), winstub::input::Button::right);
    Point down, current;
    Rect bounds;
    events->mouseEventInfo(down, current, bounds);
    // The positions are in widget coordinates: the press at (5, 6) and the release at x 9.
    EXPECT_EQ(down.x, 5.0);
    EXPECT_EQ(down.y, 6.0);
    EXPECT_EQ(current.x, 9.0);
    EXPECT_FALSE(events->mouseIsDown());
    EXPECT_EQ(events->mousePhase(), events->mouseEventsEnabled() ? kDraggedPhase : kClickedPhase);
    EXPECT_FALSE(widget->hasFocus()) << "a right press does not focus";
    // This point lies outside every frame used here, so leaving clears the inside flag.
    moveTo(POINT{kLeft + 300, kTop + 150});
    EXPECT_FALSE(events->mouseInside());

    widget->focus();
    EXPECT_EQ(focuses, 1);
    // Moving focus to the parent window blurs the widget and runs its blur callback once.
    SetFocus(parent.GetSafeHwnd());
    EXPECT_EQ(blurs, 1);
    window->removeWidget(widget.get());
  }
}

}  // namespace
