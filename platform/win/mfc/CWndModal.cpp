// CWnd's modal loop and the safe-owner rule dialogs use to find and disable their owner.
#include "platform/win/WinMessages.h"
#include "platform/win/mfc/CWinApp.h"
#include "platform/win/mfc/CWnd.h"

// Passed as WM_ENTERIDLE's wParam when the modal loop goes idle.
#define MSGF_DIALOGBOX 0

namespace {

// A window counts as a child only by its WS_CHILD style bit, so a top-level owned window ends the
// climbs below even though GetParent may still return something for it.
bool isChildWindow(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0; }

// Follows GetParent until it returns null and returns the last window reached; a window with no
// parent is its own answer.
HWND topLevelOf(HWND window) {
  HWND top = window;
  for (HWND above = ::GetParent(top); above; above = ::GetParent(top)) top = above;
  return top;
}

}  // namespace

// Example: with a null parent, no main window and an active child pane, the owner starts at the
// active window and climbs to its first non-child ancestor.
HWND CWnd::GetSafeOwner_(HWND parent, HWND* top) {
  HWND owner = parent;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->m_hWnd : ::GetActiveWindow();
  }
  while (owner && isChildWindow(owner)) owner = ::GetParent(owner);
  // The window written to `top` is left disabled, so the caller must re-enable it when the dialog
  // ends; an already disabled or identical window is never touched and yields null.
  if (top) {
    const HWND above = owner ? topLevelOf(owner) : nullptr;
    if (above && above != owner && ::IsWindowEnabled(above)) {
      *top = above;
      ::EnableWindow(above, FALSE);
    } else {
      *top = nullptr;
    }
  }
  return owner;
}

// The walk covers `stop` itself and the first non-child window it meets, offering each before
// deciding to stop.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* message) {
  for (HWND window = message->hwnd; window; window = ::GetParent(window)) {
    if (CWnd* object = FromHandlePermanent(window))
      if (object->PreTranslateMessage(message)) return TRUE;
    if (window == stop || !isChildWindow(window)) break;
  }
  return FALSE;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// The WM_NULL is posted only while a loop runs, so GetMessage wakes and the loop sees the cleared
// flag.
void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    PostMessageW(m_hWnd, WM_NULL, 0, 0);
  }
}

int CWnd::RunModalLoop(DWORD flags) {
  // A window already visible is never shown again here.
  bool showOnIdle = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  const HWND parent = ::GetParent(m_hWnd);
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  MSG message{};
  bool idle = true;
  while (ContinueModal()) {
    // Idle: nothing waiting. The first time, show the window; tell the parent once per idle spell.
    if (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showOnIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showOnIdle = false;
      }
      if (!(flags & MLF_NOIDLEMSG) && parent)
        ::SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
      idle = false;
      // WM_ENTERIDLE handlers may end the loop; checking here avoids blocking in GetMessage
      // afterwards.
      if (!ContinueModal()) break;
    }
    // GetMessage returns 0 for WM_QUIT; reposting it lets the outer message loop see the quit too.
    if (!GetMessageW(&message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
      return -1;
    }
    if (!WalkPreTranslateTree(m_hWnd, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Input, paint and timer messages end an idle spell; the next empty queue is idle again.
    if (message.message != WM_NULL) idle = true;
  }
  m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}
