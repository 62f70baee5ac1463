// What the framework's edit controls (the text field's and the text view's) share: their edit
// notifications as the widget's focus, blur and value-changing events, value-changed on losing the
// focus, the field colours of the host theme, tooltips, and the two-line frame they paint over
// their margins.
#pragma once

#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

class BlurrableWidget;
class FocusableWidget;
class ValueChangedWidget;
class ValueChangingWidget;
class Widget;

class WinMfcEditControl : public CEdit {
 public:
  // `widget` may be null (no own handling); it has the four event mix-ins.
  explicit WinMfcEditControl(Widget* widget);
  ~WinMfcEditControl() override;

 protected:
  BOOL OnChangeReflect();
  void OnSetFocusReflect();
  void OnKillFocusReflect();
  HBRUSH CtlColor(CDC* dc, UINT type);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  // Default painting, then the frame.
  void OnPaint();

  // WM_KILLFOCUS (then value-changed unless suppressed) and WM_PRINT (then the frame into the
  // given DC), both after the default handling; false for other messages.
  bool handleCommon(UINT message, WPARAM wParam, LRESULT* result);
  // The margin between the frame's inner line and the text area, in units.
  virtual double frameMargin(double scale) const = 0;
  // In a modal or floating dialog.
  bool inDialog() const;

  Widget* widget_;

  DECLARE_MESSAGE_MAP()

 private:
  // The frame over the window rectangle `rect` in `dc`.
  void paintFrame(HDC dc, const RECT& rect);

  ValueChangingWidget* changing_;
  ValueChangedWidget* changed_;
  FocusableWidget* focusable_;
  BlurrableWidget* blurrable_;
  bool tracking_ = false;
  HBRUSH brush_ = nullptr;
};

}  // namespace pui
}  // namespace qen
