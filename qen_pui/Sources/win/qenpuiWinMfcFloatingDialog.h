// The native window of a floating dialog: a modeless dialog from template 20 owned by the host's
// main window, which turns the close box and the activation of its caption into the dialog's
// callbacks after the standard dialog handling.
#pragma once

#include <memory>

#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

class FloatingDialog;

class WinMfcFloatingDialog : public CDialog {
 public:
  // `dialog` may be null; every handler checks it.
  WinMfcFloatingDialog(FloatingDialog* dialog, CWnd* parent);
  ~WinMfcFloatingDialog() override;

  // The dialog forgets this window before it goes.
  void forgetDialog() { dialog_ = nullptr; }

 protected:
  // The dialog's handling first; then WM_CLOSE runs the close callback, and WM_NCACTIVATE of a
  // shown dialog the activate or deactivate callback.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  FloatingDialog* dialog_;
  // Expires when this window is deleted.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pui
}  // namespace qen
