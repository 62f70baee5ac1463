#include "platform/win/mfc/CDialog.h"

#include "platform/win/WinResource.h"
#include "platform/win/mfc/CWinApp.h"

INT_PTR CALLBACK AfxDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* object = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
  return object ? object->OnInitDialog() : TRUE;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (m_hWnd) return FALSE;
  m_nIDHelp = templateId;
  m_lpszTemplateName = MAKEINTRESOURCEW(templateId);
  if (parent) m_pParentWnd = parent;
  const HINSTANCE module = AfxGetResourceHandle();
  const HRSRC resource = FindResourceW(module, m_lpszTemplateName, RT_DIALOG);
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LockResource(loaded));
  if (!dialogTemplate || SizeofResource(module, resource) < sizeof(DLGTEMPLATE)) return FALSE;
  m_nFlags |= WF_CONTINUEMODAL;
  AfxHookWindowCreate(this);
  const HWND dialog =
      CreateDialogIndirectParamW(module, dialogTemplate, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  if (!dialog || m_hWnd != dialog) {
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    return FALSE;
  }
  return TRUE;
}

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
    m_nModalResult = result;
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    PostMessageW(m_hWnd, WM_NULL, 0, 0);
  }
  ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL) { return TRUE; }
