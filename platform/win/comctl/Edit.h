// The "Edit" window class: its text (the window text) and selection in UTF-16 units, a caret at
// the selection's moving end, typing (WM_CHAR) that replaces the selection, Backspace and Delete,
// the arrow, Home and End keys (Shift extends), EM_GETSEL, EM_SETSEL and EM_SCROLLCARET, ES_CENTER,
// ES_RIGHT, ES_READONLY and ES_AUTOHSCROLL. With ES_MULTILINE its lines end in CR LF (a position
// never falls inside one), Enter types a line break and Tab a tab, the lines wrap at the text
// area's width unless ES_AUTOHSCROLL, Up and Down move between lines, Home and End go to the
// line's ends, and the first line shown is the vertical scroll position (GetScrollPos). It reports
// EN_CHANGE for every change of its text (WM_SETTEXT too), EN_SETFOCUS and EN_KILLFOCUS to its
// parent, asks the parent for its colours with WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when disabled or
// read-only), draws into the client area the window's WM_NCCALCSIZE answer leaves, and prints
// itself for WM_PRINT.
#pragma once

#include "platform/win/WinWindow.h"

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_SETREADONLY 0x00CF

#define PRF_CHECKVISIBLE 0x00000001L
#define PRF_NONCLIENT 0x00000002L
#define PRF_CLIENT 0x00000004L
#define PRF_ERASEBKGND 0x00000008L

#define WC_EDITW u"Edit"

namespace winstub::comctl {
// Registers the class (once; later calls do nothing).
void registerEditClass();
}  // namespace winstub::comctl
