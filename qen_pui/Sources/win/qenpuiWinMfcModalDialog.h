// The native window of a modal dialog, made once from dialog template 20 and run modally as often
// as the dialog is shown (hidden, not destroyed, between runs), and the content view that fills the
// client area of the framework's dialogs and panels and parents their widgets.
#pragma once

#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

class ModalDialog;
class Window;
struct UIPluginData;

// The host's main window; null when the host does not answer.
HWND hostMainWindow();
// The point size of the framework's dialog font: the override's, else 10 for host languages 8, 9
// and 10, else 9.
int dialogFontPoints(const UIPluginData& data);

class WinMfcModalDialog : public CDialog {
 public:
  // `dialog` may be null; every handler checks it.
  WinMfcModalDialog(ModalDialog* dialog, CWnd* parent);
  ~WinMfcModalDialog() override;

  // Runs the loop on the existing window: the owner (and the main frame) disabled for its length,
  // the first enabled text field or combo box focused, the window shown at first idle and hidden
  // afterwards. The end code; -1 when the loop ended by an exception.
  INT_PTR DoModal() override;
  // The dialog's default action, then IDOK ends the loop whether or not that button dismisses.
  void OnOK() override;
  // The dialog's cancel action, then IDCANCEL ends the loop.
  void OnCancel() override;

  virtual HWND preModal();
  virtual void postModal();

  ModalDialog* dialog() const { return dialog_; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void focusFirstField();

  ModalDialog* dialog_;
};

class WinMfcView : public CWnd {
 public:
  WinMfcView();
  ~WinMfcView() override;

  void setOwner(Window* owner) { owner_ = owner; }
  Window* owner() const { return owner_; }

 protected:
  // The host theme's panel background, in dialogs too.
  BOOL OnEraseBkgnd(CDC* dc);
  // A click on the background of a dialog (not of a pop-up panel) closes the open pop-up panels.
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  Window* owner_ = nullptr;
};

}  // namespace pui
}  // namespace qen
