// MFC's dialog: made modeless from a dialog template of the resource module as a "#32770" window that
// this object subclasses. IDOK and IDCANCEL commands call OnOK and OnCancel.
#pragma once

#include "platform/win/WinDialog.h"
#include "platform/win/mfc/CWnd.h"

class CDialog : public CWnd {
 public:
  CDialog();
  // Remembers the template and parent for Create.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  using CWnd::Create;
  // Reads the template from AfxGetResourceHandle()'s resources and makes the dialog, hidden unless
  // the template is visible. The window keeps WF_CONTINUEMODAL, so a modal loop can run on it later.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  // Makes the dialog from its template with the owner disabled, runs the modal loop, destroys the
  // dialog and enables the owner again; the end code, -1 when the dialog cannot be made.
  virtual INT_PTR DoModal();
  // Enter → the default button (DM_GETDEFID) or IDOK, Escape → IDCANCEL, Tab moves the focus.
  BOOL PreTranslateMessage(MSG* message) override;

  // Ends a modal loop running on the dialog and hides the dialog.
  void EndDialog(int result);
  // No dialog data exchange: always succeeds.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  UINT m_nIDHelp = 0;
  LPCWSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;
  HWND m_hWndTop = nullptr;

  DECLARE_MESSAGE_MAP()

 protected:
  // Turns the application's modeless state off and answers the safe owner of the parent (its
  // top-level window disabled and kept in m_hWndTop when that applies).
  HWND PreModal();
  // Enables m_hWndTop again when it still exists and turns the modeless state back on.
  void PostModal();
};

INT_PTR CALLBACK AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
