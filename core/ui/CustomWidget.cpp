/*
 * Wraps the platform custom widget: the mouse and draw callbacks, the drawing calls made while
 * drawing, and a pop-up panel. Most methods fetch the typed platform widget and do nothing, or
 * return null, zero or false, without one. Most callbacks go through a table of getter and setter
 * member pointers, and each callback setter hands the platform a clone. A pop-up panel is kept by
 * a Panel handle stored in the widget data's kind link, which releaseKind clears after the
 * platform widget lets go of the panel.
 */
#include "core/ui/CustomWidget.h"

#include <memory>

#include "core/art/Font.h"
#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/Panel.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"

namespace qen {
namespace core {

// Instantiates the widget handle template for this pair here, with the member definitions from
// WidgetHandleDefinitions.h.
template class WidgetHandle<CustomWidget, pui::CustomWidget>;

namespace {

using Access = __IntValueAccess;

// The platform widget's getter and setter of each callback.
struct CallbackAccess {
  Callback* (pui::CustomWidget::*get)() const;
  void (pui::CustomWidget::*set)(Callback*);
};

// One pair per callback, so the seven callbacks of the table share the two helpers below.
constexpr CallbackAccess kEnter{&pui::CustomWidget::mouseEnterCallback, &pui::CustomWidget::setMouseEnterCallback};
constexpr CallbackAccess kMove{&pui::CustomWidget::mouseMoveCallback, &pui::CustomWidget::setMouseMoveCallback};
constexpr CallbackAccess kLeave{&pui::CustomWidget::mouseLeaveCallback, &pui::CustomWidget::setMouseLeaveCallback};
constexpr CallbackAccess kDown{&pui::CustomWidget::mouseDownCallback, &pui::CustomWidget::setMouseDownCallback};
constexpr CallbackAccess kDrag{&pui::CustomWidget::mouseDragCallback, &pui::CustomWidget::setMouseDragCallback};
constexpr CallbackAccess kUp{&pui::CustomWidget::mouseUpCallback, &pui::CustomWidget::setMouseUpCallback};
constexpr CallbackAccess kDraw{&pui::CustomWidget::drawCallback, &pui::CustomWidget::setDrawCallback};

// A missing widget gives null instead of calling through the member pointer.
Callback* get(pui::CustomWidget* widget, const CallbackAccess& access) {
  return widget ? (widget->*access.get)() : nullptr;
}

// Without a widget the callback is not cloned at all.
void set(pui::CustomWidget* widget, const CallbackAccess& access, const Callback& callback) {
  if (widget) (widget->*access.set)(cloneCallback(callback));
}

}  // namespace

CustomWidget::CustomWidget() = default;

CustomWidget::CustomWidget(const Rect& frame) {
  // Without a running plug-in the widget stays an empty handle.
  if (!WidgetHandles::running()) return;
  adopt(new pui::CustomWidget(Access::push(frame)));
}

void CustomWidget::redraw() {
  if (pui::CustomWidget* widget = typed()) widget->redraw();
}

int32_t CustomWidget::mouseModifiers() const {
  pui::CustomWidget* widget = typed();
  // Only the low four modifier bits are kept: a mask of 0x13 reads as 3.
  return widget ? static_cast<int32_t>(widget->modifierKeys() & 0xFu) : 0;
}

bool CustomWidget::mousePoints(Point& down, Point& current) const {
  pui::CustomWidget* widget = typed();
  if (!widget) return false;
  aip::Point downPoint, currentPoint;
  // The platform fills a frame too, which is dropped; only the two points are converted, and the
  // result is true whenever a widget exists.
  aip::Rect frame;
  widget->mouseEventInfo(downPoint, currentPoint, frame);
  down = Point(downPoint);
  current = Point(currentPoint);
  return true;
}

bool CustomWidget::mouseInside() const {
  pui::CustomWidget* widget = typed();
  return widget && widget->mouseInside();
}

Callback* CustomWidget::mouseEnterCallback() const { return get(typed(), kEnter); }
void CustomWidget::setMouseEnterCallback(const Callback& callback) { set(typed(), kEnter, callback); }
Callback* CustomWidget::mouseMoveCallback() const { return get(typed(), kMove); }
void CustomWidget::setMouseMoveCallback(const Callback& callback) { set(typed(), kMove, callback); }
Callback* CustomWidget::mouseExitCallback() const { return get(typed(), kLeave); }
void CustomWidget::setMouseExitCallback(const Callback& callback) { set(typed(), kLeave, callback); }
Callback* CustomWidget::mouseDownCallback() const { return get(typed(), kDown); }
void CustomWidget::setMouseDownCallback(const Callback& callback) { set(typed(), kDown, callback); }
Callback* CustomWidget::mouseDragCallback() const { return get(typed(), kDrag); }
void CustomWidget::setMouseDragCallback(const Callback& callback) { set(typed(), kDrag, callback); }
Callback* CustomWidget::mouseUpCallback() const { return get(typed(), kUp); }
void CustomWidget::setMouseUpCallback(const Callback& callback) { set(typed(), kUp, callback); }
// The drag-over callback has its own platform names and is handled directly rather than through
// the table.
Callback* CustomWidget::dragOverCallback() const {
  pui::CustomWidget* widget = typed();
  return widget ? widget->potentialDropCallback() : nullptr;
}

void CustomWidget::setDragOverCallback(const Callback& callback) {
  if (pui::CustomWidget* widget = typed()) widget->setPotentialDropCallback(cloneCallback(callback));
}

Callback* CustomWidget::drawCallback() const { return get(typed(), kDraw); }
void CustomWidget::setDrawCallback(const Callback& callback) { set(typed(), kDraw, callback); }

bool CustomWidget::focusesOnClick() const {
  pui::CustomWidget* widget = typed();
  return widget && widget->focusOnClick();
}

void CustomWidget::setFocusesOnClick(bool focuses) {
  if (pui::CustomWidget* widget = typed()) widget->setFocusOnClick(focuses);
}

Point CustomWidget::dragOverPoint() const {
  pui::CustomWidget* widget = typed();
  return widget ? Point(widget->potentialDropPoint()) : Point();
}

Panel* CustomWidget::popupPanel() const {
  pui::CustomWidget* widget = typed();
  // A fresh Panel handle from makePanel for the platform's current pop-up content, or null when
  // there is none.
  return widget && widget->popupContent() ? makePanel(widget->popupContent()) : nullptr;
}

void CustomWidget::setPopupPanel(const Window& panel) {
  pui::CustomWidget* widget = typed();
  pui::Panel* platform = accessPanelImpl(panel);
  // Both the widget and the panel's platform panel are needed; otherwise nothing changes.
  if (!widget || !platform) return;
  widget->setPopupContent(platform);
  // The widget keeps its own Panel handle in the kind link, so it holds a handle of the panel it
  // shows and not only the caller's.
  keepPanel(makePanel(platform));
}

void CustomWidget::removePopupPanel() {
  pui::CustomWidget* widget = typed();
  if (!widget) return;
  // The content is cleared before the kept handle is dropped, so the widget does not point at a
  // panel that no kept handle holds.
  widget->setPopupContent(nullptr);
  keepPanel(nullptr);
}

void CustomWidget::keepPanel(Panel* panel) {
  // Owned at once, so the panel handle is deleted even when there is no widget data to hold it;
  // null replaces the kept handle with none.
  std::unique_ptr<Panel> kept(panel);
  if (__IntWidgetData* widgetData = data()) replaceKindLink(widgetData->kindLink, std::move(kept));
}

void CustomWidget::releaseKind(__IntWidgetData& data) {
  // Nothing is kept while the kind link is empty.
  if (!data.kindLink) return;
  // The pop-up's copies go before the panel they copy can.
  if (auto* widget = dynamic_cast<pui::CustomWidget*>(data.platformWidget)) widget->setPopupContent(nullptr);
  replaceKindLink<Panel>(data.kindLink, nullptr);
}

void CustomWidget::showPopupPanel(const Point& point) {
  if (pui::CustomWidget* widget = typed()) widget->showPopup(Access::push(point));
}

// The platform draw context as an untyped pointer; null without a widget.
void* CustomWidget::drawingContext() const {
  pui::CustomWidget* widget = typed();
  return widget ? static_cast<void*>(widget->drawContext()) : nullptr;
}

bool CustomWidget::drawsBackground() const {
  pui::CustomWidget* widget = typed();
  return widget && widget->fillsBackground();
}

void CustomWidget::setDrawsBackground(bool draws) {
  if (pui::CustomWidget* widget = typed()) widget->setFillsBackground(draws);
}

void CustomWidget::setDrawColor(const Color& color) {
  if (pui::CustomWidget* widget = typed()) widget->setDrawColor(Access::push(color));
}

void CustomWidget::drawLine(const Point& from, const Point& to) {
  if (pui::CustomWidget* widget = typed()) widget->drawLine(Access::push(from), Access::push(to));
}

void CustomWidget::drawRect(const Rect& rect, bool filled) {
  if (pui::CustomWidget* widget = typed()) widget->drawRect(Access::push(rect), filled);
}

void CustomWidget::drawRoundedRect(const Rect& rect, double cornerRadius, bool filled) {
  if (pui::CustomWidget* widget = typed()) widget->drawRoundedRect(Access::push(rect), cornerRadius, filled);
}

void CustomWidget::drawEllipse(const Rect& rect, bool filled) {
  if (pui::CustomWidget* widget = typed()) widget->drawEllipse(Access::push(rect), filled);
}

void CustomWidget::drawPolygon(const std::vector<Point>& points, bool filled) {
  pui::CustomWidget* widget = typed();
  if (!widget) return;
  // Each point is converted with the value access; an empty vector still reaches the platform with
  // a count of zero.
  std::vector<aip::Point> pixels;
  pixels.reserve(points.size());
  for (const Point& point : points) pixels.push_back(Access::push(point));
  widget->drawPolygon(pixels.data(), pixels.size(), filled);
}

void CustomWidget::drawImage(const Point& location, uint16_t id, double) {
  if (pui::CustomWidget* widget = typed()) widget->drawImage(Access::push(location), id);
}

void CustomWidget::drawText(const Point& location, const std::string& text, const Font& font, double size) {
  // The font is passed as its platform implementation.
  if (pui::CustomWidget* widget = typed()) widget->drawText(Access::push(location), text, font.impl(), size);
}

}  // namespace core
}  // namespace qen
