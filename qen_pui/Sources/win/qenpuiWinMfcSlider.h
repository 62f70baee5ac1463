// The native slider (a trackbar painted in the host's theme: a thin track and a ring knob) and the
// native stepper (two stacked arrow buttons, double-buffered).
#pragma once

#include "platform/win/mfc/Afx.h"
#include "platform/win/mfc/CSliderCtrl.h"
#include "qen_pui/Sources/win/qenpuiWinMfcMouseTracking.h"

namespace qen {
namespace pui {

class Slider;
class Stepper;

class WinMfcSlider : public WinMfcMouseTracking<CSliderCtrl, Slider> {
 public:
  using Tracking = WinMfcMouseTracking<CSliderCtrl, Slider>;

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
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};

class WinMfcStepper : public WinMfcMouseTracking<CWnd, Stepper> {
 public:
  using Tracking = WinMfcMouseTracking<CWnd, Stepper>;

  explicit WinMfcStepper(Stepper* stepper);

 protected:
  // Both repaint: the buttons show the hover and the focus.
  void pointerLeft() override;
  void focusChanged() override;
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()
};

}  // namespace pui
}  // namespace qen
