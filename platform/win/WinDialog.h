// Dialogs: the "#32770" window class, dialogs made from templates, the dialog manager's keyboard
// handling and tab order.
#pragma once

#include "platform/win/WinMessages.h"
#include "platform/win/WinWindow.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

#define WC_DIALOG (MAKEINTATOM(0x8002))

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L

#define IDOK 1
#define IDCANCEL 2

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The dialog's extra window bytes.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 48

#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

// A modeless dialog from a template in memory (DLGTEMPLATE followed by its strings and items). The
// dialog procedure gets WM_INITDIALOG with `param`; a template with WS_VISIBLE is shown. Null for a
// template that cannot be read.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC dialogProc,
                                LPARAM param);
// The dialog manager's default handling after the dialog procedure answered FALSE (or has none).
LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles keyboard messages for the dialog (Tab moves the focus, Enter clicks the default button or
// IDOK, Escape IDCANCEL, unless the focus window asks for the key through WM_GETDLGCODE) and
// dispatches its other messages. FALSE for a message of another window.
BOOL IsDialogMessageW(HWND dialog, LPMSG message);
// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping round; the
// children of WS_EX_CONTROLPARENT windows take part as the dialog's own. The first (last) one for a
// null control; `control` itself when it is the only one.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Records the result and hides the dialog; while its owner waits disabled for the dialog's loop, it
// stays the active window until the owner takes over (ShowWindow).
BOOL EndDialog(HWND dialog, INT_PTR result);
// Dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

namespace winstub {
// The result EndDialog recorded; -1 when it has not been called.
INT_PTR dialogResult(HWND dialog);
}  // namespace winstub
