// The native control of a text field: an edit control whose keys act in the framework's windows
// (Enter and Escape as the modal dialog's buttons, Tab through the window's tab order), whose edit
// notifications become the field's focus, blur and value events, whose text line is centred with
// side margins, and which paints its own two-line frame in the host theme.
#pragma once

#include <memory>

#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/win/qenpuiWinMfcEditControl.h"

namespace qen {
namespace pui {

class TextField;
class WinMfcDragDropTarget;

class WinMfcTextField : public WinMfcEditControl {
 public:
  explicit WinMfcTextField(TextField* field);
  ~WinMfcTextField() override;

  // The edit control, registered as a drop target for the field.
  BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // 4 above scale 2.01, else 3.
  double frameMargin(double scale) const override;

 private:
  bool character(WPARAM unit) override;
  // The text line centred, with side margins.
  void adjustTextArea(RECT& proposed) override;

 private:
  // Enter, Escape and Tab; false for other keys.
  bool keyDown(WPARAM key);
  bool inModalDialog() const;

  TextField* field_;
  std::unique_ptr<WinMfcDragDropTarget> dropTarget_;
};

}  // namespace pui
}  // namespace qen
