// The native control of a text view: a multi-line edit control whose text area is inset inside
// the frame it paints, which swallows Tab, selects all for Ctrl+A and records each typed
// character as the view's trigger. It leaves Enter, Escape and Tab to the control: it never ends
// a modal dialog or walks the tab order.
#pragma once

#include "qen_pui/Sources/win/qenpuiWinMfcEditControl.h"

namespace qen {
namespace pui {

class TextView;

class WinMfcTextView : public WinMfcEditControl {
 public:
  explicit WinMfcTextView(TextView* view);
  ~WinMfcTextView() override;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  double frameMargin(double scale) const override;

 private:
  // True when the character was swallowed.
  bool character(WPARAM unit);
  void adjustTextArea(RECT& proposed);

  TextView* view_;
  // The first half of a character typed in two messages.
  char16_t pendingHigh_ = 0;
};

}  // namespace pui
}  // namespace qen
