// Raw mouse input of a native control turned into press, release, move and drag events in unscaled
// units, with overridable handlers, and the delayed tooltips the same mouse paths drive.
#pragma once

#include <cstdint>

#include "core/geometry/aipPoint.h"
#include "core/geometry/aipRect.h"
#include "core/geometry/aipSize.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

// Modifier bits of mouse events.
enum ModifierKey : uint32_t { kShiftModifier = 1, kAltModifier = 2, kControlModifier = 4 };

// Phases of a press: pressed (or plain move), released without moving, moved while pressed.
enum MousePhase : uint32_t { kPressedPhase = 0, kClickedPhase = 1, kDraggedPhase = 2 };

class CustomEventsWidget {
 public:
  explicit CustomEventsWidget(uint32_t kind);
  virtual ~CustomEventsWidget();

  virtual bool mouseEventsEnabled() const;
  virtual bool mouseIsDown() const;
  virtual uint32_t mousePhase() const;
  virtual uint32_t modifierKeys() const;
  // `point` in control pixels.
  virtual void mouseDown(const aip::Point& point, uint32_t modifiers);
  virtual bool mouseUp(uint32_t modifiers);
  virtual bool mouseMove(const aip::Point& point, uint32_t modifiers);
  virtual bool mouseInside() const;
  virtual void mouseEventInfo(aip::Point& down, aip::Point& current, aip::Rect& frame);
  virtual void setMouseEventsEnabled(bool enabled);
  virtual bool onMouseDown();
  virtual bool onMouseUp();
  virtual bool onMouseMove();
  virtual bool onMouseDrag();
  virtual bool onDraw();

  // The native mouse-move and mouse-leave handlers keep this.
  void setMouseInside(bool inside) { mouseInside_ = inside; }
  // The last recorded position (unscaled units).
  aip::Point lastMousePoint() const { return currentPoint_; }
  // Records a position (unscaled units) and the modifiers without an event: a pointer entering.
  void recordMousePoint(const aip::Point& point, uint32_t modifiers) {
    currentPoint_ = point;
    modifiers_ = modifiers;
  }
  // Takes over the other's whole mouse state: events enabled, press, pointer inside, points,
  // modifiers and phase.
  void copyMouseState(const CustomEventsWidget& other);

  // Starts a tooltip request 1 s from now (cancelling the widget's earlier ones).
  static void onMouseMoveTooltip(Widget* widget);
  // Cancels the widget's requests and hides the tooltip window.
  static void onMouseLeaveTooltip(Widget* widget);

 private:
  double scale();

  bool mouseEventsEnabled_ = false;
  bool mouseDown_ = false;
  bool mouseInside_ = false;
  aip::Point downPoint_;
  aip::Point currentPoint_;
  uint32_t modifiers_ = 0;
  [[maybe_unused]] uint32_t kind_;
  uint32_t phase_ = kPressedPhase;
};

// One tooltip request. The scheduled show shares it with the widget's list and reaches the widget
// through its generation, so neither the widget's death nor the list's pruning leaves it dangling.
struct Widget::_TooltipDataWin {
  bool started = false;
  bool cancelled = false;
  aip::Point anchor;
  uint64_t widget = 0;

  // Shows the tooltip unless the request started already, was cancelled, or the widget is gone.
  void show();
};

// Seconds the pointer rests before a tooltip shows; pixels (unscaled) below the pointer.
constexpr double kTooltipDelay = 1.0;
constexpr double kTooltipOffset = 20.0;

// The tooltip window's rectangle for text measured at `measured`: the text plus 12 by 8, moved left
// to end 6 pixels inside a screen `screenWidth` wide when it would reach the right edge. The anchor
// takes the changed x.
aip::Rect tooltipWindowRect(aip::Point& anchor, const aip::Size& measured, int32_t screenWidth);

}  // namespace pui
}  // namespace qen
