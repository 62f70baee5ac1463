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

  // Ends a modal loop running on the dialog (none yet in this issue) and hides the dialog.
  void EndDialog(int result);
  // No dialog data exchange: always succeeds.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  UINT m_nIDHelp = 0;
  LPCWSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;
  int m_nModalResult = -1;

  DECLARE_MESSAGE_MAP()
};

INT_PTR CALLBACK AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
