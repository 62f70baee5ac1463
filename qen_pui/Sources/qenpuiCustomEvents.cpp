/*
 * Turns a native control's raw mouse input into press, release, move and drag state plus handler
 * calls, and drives delayed tooltips. Positions are divided by the window's scale factor on entry,
 * so handlers and mouseEventInfo see unscaled units. Each mouse move prunes the widget's tooltip
 * records and schedules a new shared record. The scheduled callback later shows the tooltip only
 * if that record was neither started nor cancelled and its widget still exists.
 */
#include "qen_pui/Sources/qenpuiCustomEvents.h"

#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/TimerWindow.h"
#include "qen_pui/Sources/qenpuiNativeUI.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

// Falls back to 1.0 without a widget or window, so positions pass through unchanged.
double windowScale(const Widget* widget) {
  if (!widget || !widget->window()) return 1.0;
  return windowScaleFactor(widget->window()->nativeWindow());
}

bool samePoint(const aip::Point& a, const aip::Point& b) { return a.x == b.x && a.y == b.y; }

// The delayed show; it holds its record, so the record outlives the widget's list when needed.
class TooltipShow : public utils::Callback {
 public:
  explicit TooltipShow(std::shared_ptr<Widget::_TooltipDataWin> record) : record_(std::move(record)) {}
  void execute() override { record_->show(); }
  utils::Callback* clone() const override { return new TooltipShow(record_); }

 private:
  std::shared_ptr<Widget::_TooltipDataWin> record_;
};

// Drops the requests that ran and cancels the others.
void pruneTooltipRecords(Widget* widget) {
  auto& records = widget->tooltipRecords().items();
  // Null and already-started records are dropped; every pending one is flagged cancelled, so its
  // scheduled show, which still holds it, returns without showing.
  records.remove_if([](const std::shared_ptr<Widget::_TooltipDataWin>& record) { return !record || record->started; });
  for (auto& record : records) record->cancelled = true;
}

}  // namespace

CustomEventsWidget::CustomEventsWidget(uint32_t kind) : kind_(kind) {}
CustomEventsWidget::~CustomEventsWidget() = default;

bool CustomEventsWidget::mouseEventsEnabled() const { return mouseEventsEnabled_; }
bool CustomEventsWidget::mouseIsDown() const { return mouseDown_; }
uint32_t CustomEventsWidget::mousePhase() const { return phase_; }
uint32_t CustomEventsWidget::modifierKeys() const { return modifiers_; }
bool CustomEventsWidget::mouseInside() const { return mouseInside_; }
void CustomEventsWidget::setMouseEventsEnabled(bool enabled) { mouseEventsEnabled_ = enabled; }
bool CustomEventsWidget::onMouseDown() { return false; }
bool CustomEventsWidget::onMouseUp() { return false; }
bool CustomEventsWidget::onMouseMove() { return false; }
bool CustomEventsWidget::onMouseDrag() { return false; }
bool CustomEventsWidget::onDraw() { return false; }

// Cross-casts to the Widget side of the same object; a mixin object that is not a Widget gets
// scale 1.0.
double CustomEventsWidget::scale() { return windowScale(dynamic_cast<Widget*>(this)); }

// Point (30, 15) at scale 1.5 becomes (20, 10). The handler runs before the press is recorded, and
// the press is recorded only while mouse events are enabled.
void CustomEventsWidget::mouseDown(const aip::Point& point, uint32_t modifiers) {
  const double s = scale();
  downPoint_ = aip::Point(point.x / s, point.y / s);
  currentPoint_ = downPoint_;
  modifiers_ = modifiers;
  onMouseDown();
  if (mouseEventsEnabled_) {
    mouseDown_ = true;
    phase_ = kPressedPhase;
  }
}

bool CustomEventsWidget::mouseUp(uint32_t modifiers) {
  modifiers_ = modifiers;
  if (!mouseDown_) {
    phase_ = kClickedPhase;
  } else {
    // A press still in the pressed phase becomes a click if the pointer is where it went down,
    // else a drag; a phase already dragged stays dragged.
    if (phase_ == kPressedPhase) phase_ = samePoint(currentPoint_, downPoint_) ? kClickedPhase : kDraggedPhase;
    mouseDown_ = false;
  }
  return onMouseUp();
}

bool CustomEventsWidget::mouseMove(const aip::Point& point, uint32_t modifiers) {
  const double s = scale();
  currentPoint_ = aip::Point(point.x / s, point.y / s);
  modifiers_ = modifiers;
  if (mouseDown_) {
    // Down at (20, 10), a move to (21, 10) makes the phase dragged, and moving back to (20, 10)
    // keeps it dragged, since only the pressed phase changes.
    if (phase_ == kPressedPhase && !samePoint(currentPoint_, downPoint_)) phase_ = kDraggedPhase;
    return onMouseDrag();
  }
  phase_ = kPressedPhase;
  return onMouseMove();
}

void CustomEventsWidget::copyMouseState(const CustomEventsWidget& other) {
  mouseEventsEnabled_ = other.mouseEventsEnabled_;
  mouseDown_ = other.mouseDown_;
  mouseInside_ = other.mouseInside_;
  downPoint_ = other.downPoint_;
  currentPoint_ = other.currentPoint_;
  modifiers_ = other.modifiers_;
  phase_ = other.phase_;
}

void CustomEventsWidget::mouseEventInfo(aip::Point& down, aip::Point& current, aip::Rect& frame) {
  down = downPoint_;
  current = currentPoint_;
  if (Widget* widget = dynamic_cast<Widget*>(this)) frame = widget->frame();
}

void CustomEventsWidget::onMouseMoveTooltip(Widget* widget) {
  if (!widget) return;
  const double t = windowScale(widget);
  // Pruning first means each move cancels the previous pending request; no new one starts for an
  // empty tooltip or while the tooltip window shows.
  pruneTooltipRecords(widget);
  if (widget->tooltip().empty() || tooltipWindowVisible()) return;
  auto record = std::make_shared<Widget::_TooltipDataWin>();
  const aip::Point cursor = cursorScreenPosition();
  record->anchor = aip::Point(cursor.x, cursor.y + kTooltipOffset * t);
  // Stores the generation rather than a pointer so show can tell whether the widget still exists.
  record->widget = widget->generation();
  widget->tooltipRecords().pushBack(record);
  aip::scheduleCallback(new TooltipShow(record), kTooltipDelay);
}

void CustomEventsWidget::onMouseLeaveTooltip(Widget* widget) {
  if (widget) pruneTooltipRecords(widget);
  if (tooltipWindowVisible()) hideTooltipWindow();
}

void Widget::_TooltipDataWin::show() {
  const bool wasStarted = started;
  // Marked started even when cancelled, so the next prune drops it and a second execute through a
  // cloned callback does nothing.
  started = true;
  if (wasStarted || cancelled) return;
  if (Widget* target = Widget::fromGeneration(widget)) showTooltipWindow(target, anchor);
}

aip::Rect tooltipWindowRect(aip::Point& anchor, const aip::Size& measured, int32_t screenWidth) {
  const double width = measured.width + 12.0;
  const double height = measured.height + 8.0;
  // Text measured 100 by 20 gives a 112 by 28 window; on a 1920-wide screen an anchor x of 1850
  // would end at 1962, so x becomes 1920 − 112 − 6 = 1802.
  if (screenWidth <= anchor.x + width) anchor.x = screenWidth - width - 6.0;
  return aip::Rect(static_cast<double>(utils::roundToInteger(anchor.x)),
                   static_cast<double>(utils::roundToInteger(anchor.y)), width, height);
}

}  // namespace pui
}  // namespace qen
