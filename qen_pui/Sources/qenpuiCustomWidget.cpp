/*
 * Implements the client-drawn widget's copying, callback slots, event dispatch, painting and
 * pop-up handling. Every mouse and draw handler goes through fire. fire runs the slot's callback
 * unless it is absent or already running, and records this widget as the event's source in the UI
 * plug-in data. paint lends the native device context to the draw callback only for the length of
 * that call.
 */
#include "qen_pui/Sources/qenpuiCustomWidget.h"

#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

// Null stays null, so an empty slot copies as empty.
core::Callback* cloneOf(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

// Units between the point a pop-up is opened at and its top edge.
constexpr double kPopupPointDrop = 8.0;

}  // namespace

CustomWidget::CustomWidget(const aip::Rect& frame, const std::string& text)
    : Widget(kCustomWidgetKind, frame, text), CustomEventsWidget(kCustomWidgetKind) {
  setMouseEventsEnabled(true);
}

// Takes the other's frame as placed in its window, then copies the frame adjustment separately.
CustomWidget::CustomWidget(const CustomWidget& other)
    : Widget(kCustomWidgetKind, other.frameInWindow(other.window_), other.text_),
      DraggableWidget(),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      CustomEventsWidget(kCustomWidgetKind) {
  setFrameAdjustment(other.frameAdjustment_);
  setMouseEventsEnabled(true);
  // Each slot gets its own clone, so the copy and the original never share a callback object.
  for (size_t event = 0; event < kCustomWidgetEventCount; ++event)
    slots_[event].setCallback(cloneOf(other.slots_[event].callback()));
  setPotentialDropCallback(cloneOf(other.potentialDropCallback()));
  setDropCallback(cloneOf(other.dropCallback()));
}

CustomWidget::~CustomWidget() {
  // Slots are emptied before the pop-up is reset; the content panel is only forgotten here, not
  // deleted.
  for (EventSlot& slot : slots_) slot.setCallback(nullptr);
  popup_.reset();
  popupContent_ = nullptr;
}

Widget* CustomWidget::clone() const { return new CustomWidget(*this); }

void CustomWidget::redraw() { update(); }

core::Callback* CustomWidget::mouseEnterCallback() const { return slots_[kMouseEnterEvent].callback(); }
void CustomWidget::setMouseEnterCallback(core::Callback* callback) { slots_[kMouseEnterEvent].setCallback(callback); }
core::Callback* CustomWidget::mouseMoveCallback() const { return slots_[kMouseMoveEvent].callback(); }
void CustomWidget::setMouseMoveCallback(core::Callback* callback) { slots_[kMouseMoveEvent].setCallback(callback); }
core::Callback* CustomWidget::mouseLeaveCallback() const { return slots_[kMouseLeaveEvent].callback(); }
void CustomWidget::setMouseLeaveCallback(core::Callback* callback) { slots_[kMouseLeaveEvent].setCallback(callback); }
core::Callback* CustomWidget::mouseDownCallback() const { return slots_[kMouseDownEvent].callback(); }
void CustomWidget::setMouseDownCallback(core::Callback* callback) { slots_[kMouseDownEvent].setCallback(callback); }
core::Callback* CustomWidget::mouseDragCallback() const { return slots_[kMouseDragEvent].callback(); }
void CustomWidget::setMouseDragCallback(core::Callback* callback) { slots_[kMouseDragEvent].setCallback(callback); }
core::Callback* CustomWidget::mouseUpCallback() const { return slots_[kMouseUpEvent].callback(); }
void CustomWidget::setMouseUpCallback(core::Callback* callback) { slots_[kMouseUpEvent].setCallback(callback); }
core::Callback* CustomWidget::drawCallback() const { return slots_[kDrawEvent].callback(); }
void CustomWidget::setDrawCallback(core::Callback* callback) { slots_[kDrawEvent].setCallback(callback); }

CDC* CustomWidget::drawContext() const { return drawing() ? drawContext_ : nullptr; }

bool CustomWidget::fillsBackground() const { return fillsBackground_; }
void CustomWidget::setFillsBackground(bool fills) { fillsBackground_ = fills; }
bool CustomWidget::focusOnClick() const { return focusOnClick_; }
void CustomWidget::setFocusOnClick(bool focus) { focusOnClick_ = focus; }
void CustomWidget::setDrawColor(const aip::Color& color) { drawColor_ = color; }

bool CustomWidget::fire(CustomWidgetEvent event) {
  EventSlot& slot = slots_[event];
  // A running slot is not re-entered: the same event raised from inside its own callback returns
  // false.
  if (slot.running() || !slot.callback()) return false;
  // Each draw starts in opaque black, whatever colour the previous draw left.
  if (event == kDrawEvent) drawColor_ = aip::Color(0.0, 0.0, 0.0, 1.0);
  // Lets the callback's code ask which custom widget raised this event kind.
  if (UIPluginData* data = uiPluginData()) data->customEventSources[event] = this;
  slot.run();
  return true;
}

bool CustomWidget::mouseEntered() { return fire(kMouseEnterEvent); }
bool CustomWidget::mouseExited() { return fire(kMouseLeaveEvent); }
bool CustomWidget::onMouseDown() { return fire(kMouseDownEvent); }
bool CustomWidget::onMouseUp() { return fire(kMouseUpEvent); }
bool CustomWidget::onMouseMove() { return fire(kMouseMoveEvent); }
bool CustomWidget::onMouseDrag() { return fire(kMouseDragEvent); }
bool CustomWidget::onDraw() { return fire(kDrawEvent); }

void CustomWidget::paint(CDC* dc) {
  // A paint arriving during the draw callback is ignored so drawContext_ is not replaced mid-draw;
  // it is cleared afterwards, so drawContext returns null outside the draw.
  if (drawing()) return;
  drawContext_ = dc;
  onDraw();
  drawContext_ = nullptr;
}

void CustomWidget::showPopup(const aip::Point& point) {
  // Units become pixels after the 8-unit drop: point (10, 20) at scale 2 opens at (20, 56).
  const double s = window_ ? uiScale(window_) : 1.0;
  BorderlessPanel::openFromAnchor(popup_, *this, popupContent_,
                                  aip::Point(point.x * s, (point.y + kPopupPointDrop) * s), false);
}

Panel* CustomWidget::popupContent() const { return popupContent_; }

void CustomWidget::setPopupContent(Panel* content) {
  // Setting the same panel again keeps the existing pop-up.
  if (content != popupContent_) popup_.reset();
  popupContent_ = content;
}

}  // namespace pui
}  // namespace qen
