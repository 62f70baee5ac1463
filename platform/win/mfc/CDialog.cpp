/*
 * Makes dialogs from resource templates. Create loads the template from AfxGetResourceHandle()'s
 * module and calls CreateDialogIndirectParamW while the window-create hook is set, and it expects
 * m_hWnd to be this window afterward. DoModal runs PreModal, disables the owner, makes the dialog,
 * runs RunModalLoop until EndDialog stops it, then hides and destroys the window and runs
 * PostModal. IDOK and IDCANCEL commands reach OnOK and OnCancel through the message map.
 */
#include "platform/win/mfc/CDialog.h"

#include "platform/win/WinMessages.h"
#include "platform/win/WinResource.h"
#include "platform/win/mfc/CWinApp.h"

#ifndef WM_KEYFIRST
// Fallback bounds of the keyboard message range, used by PreTranslateMessage.
#define WM_KEYFIRST 0x0100
#define WM_KEYLAST 0x0109
#endif

INT_PTR CALLBACK AfxDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  // Only WM_INITDIALOG is answered here; FALSE for every other message leaves it to the default
  // dialog handling.
  if (message != WM_INITDIALOG) return FALSE;
  // The object is found only if the hook has already tied it to this window. Without one, TRUE
  // still lets the system set the default focus.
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
  // A dialog that already has a window is not made a second time.
  if (m_hWnd) return FALSE;
  m_nIDHelp = templateId;
  m_lpszTemplateName = MAKEINTRESOURCEW(templateId);
  if (parent) m_pParentWnd = parent;
  const HINSTANCE module = AfxGetResourceHandle();
  const HRSRC resource = FindResourceW(module, m_lpszTemplateName, RT_DIALOG);
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LockResource(loaded));
  // A template smaller than the fixed DLGTEMPLATE header is refused before the system reads it.
  if (!dialogTemplate || SizeofResource(module, resource) < sizeof(DLGTEMPLATE)) return FALSE;
  // The flag is set before the window exists, so it is already in place while WM_INITDIALOG runs.
  // It is cleared again below if creation fails.
  m_nFlags |= WF_CONTINUEMODAL;
  AfxHookWindowCreate(this);
  const HWND dialog =
      CreateDialogIndirectParamW(module, dialogTemplate, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  // Fails when no window was made or the hook did not tie it to this object.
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
  // The modal loop is ended only if one is running or was prepared by Create.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(result);
  ::EndDialog(m_hWnd, result);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
  if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return FALSE;
  return IsDialogMessageW(m_hWnd, message);
}

HWND CDialog::PreModal() {
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(FALSE);
  return GetSafeOwner_(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &m_hWndTop);
}

void CDialog::PostModal() {
  if (m_hWndTop && IsWindow(m_hWndTop)) ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(TRUE);
}

INT_PTR CDialog::DoModal() {
  const HWND owner = PreModal();
  // Leaves a missing owner, the desktop and an owner that is already disabled alone. Only an owner
  // disabled by this call is enabled again afterward.
  const bool disableOwner = owner && owner != GetDesktopWindow() && ::IsWindowEnabled(owner);
  if (disableOwner) ::EnableWindow(owner, FALSE);
  CWnd* const parent = m_pParentWnd;
  // The owner stands in as the parent while the dialog exists; the caller's parent is put back
  // before PostModal.
  m_pParentWnd = owner ? CWnd::FromHandle(owner) : nullptr;
  INT_PTR result = -1;
  // A dialog that already has a window is reused; otherwise the template id kept in m_nIDHelp is
  // loaded.
  if (m_hWnd || Create(m_nIDHelp, m_pParentWnd)) {
    m_nFlags |= WF_CONTINUEMODAL;
    const DWORD dialogStyle = GetStyle();
    // A template with DS_NOIDLEMSG makes the loop run without idle messages.
    result = RunModalLoop(MLF_SHOWONIDLE | ((dialogStyle & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0));
    if (m_hWnd)
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  }
  if (disableOwner) ::EnableWindow(owner, TRUE);
  // Activation goes back to the owner while the dialog still exists, before DestroyWindow.
  if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  DestroyWindow();
  m_pParentWnd = parent;
  PostModal();
  return result;
}

BOOL CDialog::UpdateData(BOOL) { return TRUE; }
