// The native slider (a trackbar painted in the host's theme: a thin track and a ring knob) and the
// native stepper (two stacked arrow buttons, double-buffered).
#pragma once

#include "platform/win/mfc/Afx.h"
#include "platform/win/mfc/CSliderCtrl.h"

namespace qen {
namespace pui {

class Slider;
class Stepper;

class WinMfcSlider : public CSliderCtrl {
 public:
  explicit WinMfcSlider(Slider* slider);

 protected:
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  void HScroll(UINT code, UINT position);
  void VScroll(UINT code, UINT position);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);

  DECLARE_MESSAGE_MAP()

 private:
  Slider* slider_;
};

class WinMfcStepper : public CWnd {
 public:
  explicit WinMfcStepper(Stepper* stepper);

 protected:
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);

  DECLARE_MESSAGE_MAP()

 private:
  Stepper* stepper_;
};

}  // namespace pui
}  // namespace qen
