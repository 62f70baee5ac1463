// What the native windows of the widgets that follow the mouse themselves (the custom widget, the
// slider and the stepper) share: right presses and releases and the pointer leaving go to the
// widget's mouse events, focus and blur to its callbacks.
#pragma once

#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

// `Owner` is a widget with the custom events and the focus and blur events; it may be null.
template <class Base, class Owner>
class WinMfcMouseTracking : public Base {
 public:
  explicit WinMfcMouseTracking(Owner* owner) : owner_(owner) {}

 protected:
  // With an owner: once the pointer has left (before the tooltip goes), and on a focus change
  // (before the owner's focus or blur callback).
  virtual void pointerLeft() {}
  virtual void focusChanged() {}

  void OnRButtonDown(UINT flags, CPoint point) {
    if (owner_) mouseEvents::down(owner_, flags, point);
    this->Default();
  }
  void OnRButtonUp(UINT flags, CPoint) {
    if (owner_) mouseEvents::up(owner_, flags);
    this->Default();
  }
  void OnMouseLeave() {
    if (owner_) {
      owner_->setMouseInside(false);
      pointerLeft();
      CustomEventsWidget::onMouseLeaveTooltip(owner_);
    }
    this->Default();
  }
  void OnSetFocus(CWnd* previous) {
    Base::OnSetFocus(previous);
    if (!owner_) return;
    focusChanged();
    owner_->focused();
  }
  void OnKillFocus(CWnd* next) {
    Base::OnKillFocus(next);
    if (!owner_) return;
    focusChanged();
    owner_->blurred();
  }

  Owner* owner_;

  BEGIN_INLINE_MESSAGE_MAP(WinMfcMouseTracking, Base)
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSELEAVE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  END_MESSAGE_MAP()
};

}  // namespace pui
}  // namespace qen
