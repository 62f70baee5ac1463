/*
 * Wraps the edit window class. Create registers the class and makes a window with an empty
 * caption. The selection and read-only methods send EM_ messages to m_hWnd.
 */
#include "platform/win/mfc/CEdit.h"

CEdit::CEdit() = default;

CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  winstub::comctl::registerEditClass();
  return CWnd::Create(WC_EDITW, u"", style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD low = 0, high = 0;
  ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  // EM_GETSEL has written both ends into the two DWORDs passed by address.
  start = static_cast<int>(low);
  end = static_cast<int>(high);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  // Scrolls the caret into view only when noScroll is FALSE.
  if (!noScroll) ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(readOnly), 0));
}
