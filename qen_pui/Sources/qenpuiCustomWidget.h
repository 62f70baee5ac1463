// The client-drawn widget: a plain rectangle whose look a draw callback paints with the drawing
// operations below and whose mouse input six callbacks follow. It can drag and take text, and anchor
// a borderless pop-up showing a host panel's widgets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipColor.h"
#include "core/geometry/aipPoint.h"
#include "core/geometry/aipRect.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

class CDC;

namespace qen {
namespace aip {
class Font;
}
namespace pui {

class Panel;

// The custom widget's callbacks, in the order of the UI plug-in data's custom event sources.
enum CustomWidgetEvent : size_t {
  kMouseEnterEvent,
  kMouseMoveEvent,
  kMouseLeaveEvent,
  kMouseDownEvent,
  kMouseDragEvent,
  kMouseUpEvent,
  kDrawEvent,
  kCustomWidgetEventCount
};

class CustomWidget : public Widget,
                     public DraggableWidget,
                     public DroppableWidget,
                     public FocusableWidget,
                     public BlurrableWidget,
                     public CustomEventsWidget {
 public:
  // A widget at `frame` (units) that fills its background, takes the focus on a left press and has
  // no callbacks.
  explicit CustomWidget(const aip::Rect& frame, const std::string& text = std::string());
  // Frame, text, the seven callbacks and the drop callbacks; flags, colour and pop-up content start
  // anew.
  CustomWidget(const CustomWidget& other);
  // Deletes the pop-up.
  ~CustomWidget() override;

  Widget* clone() const override;
  void createNative(Window* window) override;

  // Invalidates the whole control without erasing.
  virtual void redraw();
  virtual core::Callback* mouseEnterCallback() const;
  virtual void setMouseEnterCallback(core::Callback* callback);
  virtual core::Callback* mouseMoveCallback() const;
  virtual void setMouseMoveCallback(core::Callback* callback);
  virtual core::Callback* mouseLeaveCallback() const;
  virtual void setMouseLeaveCallback(core::Callback* callback);
  virtual core::Callback* mouseDownCallback() const;
  virtual void setMouseDownCallback(core::Callback* callback);
  virtual core::Callback* mouseDragCallback() const;
  virtual void setMouseDragCallback(core::Callback* callback);
  virtual core::Callback* mouseUpCallback() const;
  virtual void setMouseUpCallback(core::Callback* callback);
  // The device context of the draw in progress; null outside the draw callback.
  virtual CDC* drawContext() const;
  virtual core::Callback* drawCallback() const;
  virtual void setDrawCallback(core::Callback* callback);
  // Whether an erase fills the control with the theme background; nothing is repainted.
  virtual bool fillsBackground() const;
  virtual void setFillsBackground(bool fills);
  virtual bool focusOnClick() const;
  virtual void setFocusOnClick(bool focus);

  // The drawing operations: coordinates in units from the widget's top-left corner, drawn scaled by
  // the window's UI scale in the drawing colour (alpha ignored). Outside a draw they do nothing.
  virtual void setDrawColor(const aip::Color& color);
  // Both end points included.
  virtual void drawLine(const aip::Point& from, const aip::Point& to);
  // Not filled: a one-pixel frame inside the rectangle.
  virtual void drawRect(const aip::Rect& rect, bool fill);
  // Anti-aliased; the radius is clamped to half the width and the height.
  virtual void drawRoundedRect(const aip::Rect& rect, double radius, bool fill);
  virtual void drawEllipse(const aip::Rect& rect, bool fill);
  // Not filled: an open line through the points (repeat the first point to close it).
  virtual void drawPolygon(const aip::Point* points, size_t count, bool fill);
  // The plug-in's PNG image resource `id` (low 16 bits) at its own pixel size.
  virtual void drawImage(const aip::Point& origin, uint32_t id);
  // One line from `origin` to the widget's right edge, clipped there; `&` is drawn as it is. A null
  // font or one the host has no face name for draws in the default face.
  virtual void drawText(const aip::Point& origin, const std::string& text, const aip::Font* font, double size);

  virtual Panel* popupContent() const;
  // Another panel than the current content empties and deletes the pop-up.
  virtual void setPopupContent(Panel* content);
  // Opens the pop-up with its top-left corner 8 units below `point` (units in the widget), or
  // closes it when it is open or closed less than 0.2 s ago. Other open pop-ups stay open.
  virtual void showPopup(const aip::Point& point);
  virtual bool mouseEntered();
  virtual bool mouseExited();

  bool onMouseDown() override;
  bool onMouseUp() override;
  bool onMouseMove() override;
  bool onMouseDrag() override;
  bool onDraw() override;

  // The draw callback running now: the native window ignores paint and erase messages meanwhile.
  bool drawing() const { return slots_[kDrawEvent].running(); }
  // The native paint: runs the draw callback on `dc`.
  void paint(CDC* dc);
  // The drawing colour (black at the start of each draw).
  const aip::Color& drawColor() const { return drawColor_; }
  BorderlessPanel* popup() const { return popup_.get(); }

  // As the copy of `master` in a pop-up, `offset` units from the master's place: takes the master's
  // frame (repainted only when it moves), enabled and visible state, tooltip, current pixels and
  // mouse state; its next paint draws through the master.
  void mirror(CustomWidget& master, const aip::Point& offset);
  // Runs the master's draw callback on the master's window and shows its pixels in this copy.
  void drawThrough(CustomWidget& master);

 private:
  bool fire(CustomWidgetEvent event);
  // The drawing context and the window's scale while a draw runs and the control exists.
  CDC* drawingDC(double& scale) const;

  bool fillsBackground_ = true;
  bool focusOnClick_ = true;
  Panel* popupContent_ = nullptr;
  BorderlessPanel::Owner popup_;
  EventSlot slots_[kCustomWidgetEventCount];
  aip::Color drawColor_{0.0, 0.0, 0.0, 1.0};
  CDC* drawContext_ = nullptr;
};

}  // namespace pui
}  // namespace qen
