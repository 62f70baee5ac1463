/*
 * Wraps the button window class. Create registers the class and then makes the window through
 * CWnd::Create. OnChildNotify sends a reflected WM_DRAWITEM to the virtual DrawItem and hands
 * every other message to CWnd. The state and check accessors each send one BM_ message to m_hWnd
 * and return its answer.
 */
#include "platform/win/mfc/CButton.h"

CButton::CButton() = default;

CButton::~CButton() = default;

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  winstub::comctl::registerButtonClass();
  return CWnd::Create(WC_BUTTONW, caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  // The result slot gets TRUE only when one is passed; the TRUE return marks the message as dealt
  // with here rather than by CWnd.
  if (result) *result = TRUE;
  return TRUE;
}

UINT CButton::GetState() const { return static_cast<UINT>(::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0)); }
void CButton::SetState(BOOL highlight) { ::SendMessageW(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(highlight), 0); }
int CButton::GetCheck() const { return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
void CButton::SetCheck(int check) { ::SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
// Keeps only the low 16 bits of the window style; e.g. a style of 0x5001000B gives 0x000B.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
