// The public custom widget: a rectangle the client draws itself from its draw callback with the
// drawing operations below, whose mouse activity it follows through callbacks. It can drag and take
// text, and open a pop-up at a point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/Color.h"
#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class CustomWidget;
}
namespace core {

class Font;
class Panel;
class Window;

class CustomWidget : public WidgetHandle<CustomWidget, pui::CustomWidget>,
                     public DragOperations,
                     public DropOperations {
 public:
  // An empty handle.
  CustomWidget();
  // A widget at `frame` (units) that fills its background and takes the focus on a left press.
  explicit CustomWidget(const Rect& frame);
  CustomWidget(const CustomWidget& other) = default;
  CustomWidget& operator=(const CustomWidget& other) = default;

  // Repaints without erasing: the draw callback runs at the next paint.
  virtual void redraw();
  // Of the last mouse event: 1 Shift, 2 Alt, 4 Control.
  virtual int32_t mouseModifiers() const;
  // Where the last press was and where the pointer was last (units in the widget); false without a
  // widget, the points untouched.
  virtual bool mousePoints(Point& down, Point& current) const;
  virtual bool mouseInside() const;
  virtual Callback* mouseEnterCallback() const;
  virtual void setMouseEnterCallback(const Callback& callback);
  virtual Callback* mouseMoveCallback() const;
  virtual void setMouseMoveCallback(const Callback& callback);
  virtual Callback* mouseExitCallback() const;
  virtual void setMouseExitCallback(const Callback& callback);
  virtual bool focusesOnClick() const;
  virtual void setFocusesOnClick(bool focuses);
  virtual Callback* mouseDownCallback() const;
  virtual void setMouseDownCallback(const Callback& callback);
  virtual Callback* mouseDragCallback() const;
  virtual void setMouseDragCallback(const Callback& callback);
  virtual Callback* mouseUpCallback() const;
  virtual void setMouseUpCallback(const Callback& callback);
  virtual Callback* dragOverCallback() const;
  virtual void setDragOverCallback(const Callback& callback);
  // Native pixels in the widget, only while the drag-over callback runs.
  virtual Point dragOverPoint() const;
  // A new handle of the pop-up panel (caller owns), or null.
  virtual Panel* popupPanel() const;
  // Only a panel window with a platform panel; another panel than the current one deletes the
  // pop-up. The widget keeps the panel's window while it shows it.
  virtual void setPopupPanel(const Window& panel);
  // Forgets the pop-up panel; an open pop-up is closed and deleted.
  virtual void removePopupPanel();
  // Opens the pop-up panel's pop-up below `point` (units in the widget), or closes it when open.
  virtual void showPopupPanel(const Point& point);
  // The native device context while the draw callback runs, else null.
  virtual void* drawingContext() const;
  virtual Callback* drawCallback() const;
  virtual void setDrawCallback(const Callback& callback);
  virtual bool drawsBackground() const;
  virtual void setDrawsBackground(bool draws);

  // Drawing, only inside the draw callback: units from the widget's top-left corner, scaled to the
  // window; the colour's alpha is not used. Each draw starts in black.
  virtual void setDrawColor(const Color& color);
  virtual void drawLine(const Point& from, const Point& to);
  virtual void drawRect(const Rect& rect, bool filled);
  virtual void drawRoundedRect(const Rect& rect, double cornerRadius, bool filled);
  virtual void drawEllipse(const Rect& rect, bool filled);
  // Not filled: one segment fewer than points (repeat the first point to close the outline).
  virtual void drawPolygon(const std::vector<Point>& points, bool filled);
  // The plug-in's PNG image `id` at its own pixel size; `unused` has no effect.
  virtual void drawImage(const Point& location, uint16_t id, double unused);
  // One line from the location to the widget's right edge, clipped there.
  virtual void drawText(const Point& location, const std::string& text, const Font& font, double size);

 private:
  friend class WidgetHandle<CustomWidget, pui::CustomWidget>;
  // Lets go of the pop-up panel's window.
  static void releaseKind(__IntWidgetData& data);
  // Keeps `panel` (owned; null: none) in place of the handle kept so far.
  void keepPanel(Panel* panel);
};

}  // namespace core
}  // namespace qen
