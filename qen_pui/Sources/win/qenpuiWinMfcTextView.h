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
  double frameMargin(double scale) const override;
  // Tab swallowed, Ctrl+A selects all; other characters become the trigger.
  bool character(WPARAM unit) override;
  // Inset by 3 units, the bottom from the view's stored height.
  void adjustTextArea(RECT& proposed) override;

 private:
  TextView* view_;
};

}  // namespace pui
}  // namespace qen
