// The "Button" window class. Push buttons, check boxes and radio buttons keep a pushed state while the
// left button is held over them (the click takes the focus and the capture), report BN_CLICKED to the
// parent on release over the button, and with BS_NOTIFY report BN_SETFOCUS, BN_KILLFOCUS and
// BN_DOUBLECLICKED. BS_OWNERDRAW buttons are drawn by the parent through WM_DRAWITEM, with
// ODS_SELECTED while pushed, ODS_FOCUS with the focus and ODS_DISABLED when disabled; they answer
// WM_GETDLGCODE as plain buttons, never as default or push buttons.
#pragma once

#include "platform/win/WinWindow.h"

#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_NOTIFY 0x00004000L

#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5

#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define WC_BUTTONW u"Button"

namespace winstub::comctl {
// Registers the class (once; later calls do nothing). Windows of it may then be made by name.
void registerButtonClass();
}  // namespace winstub::comctl
