// The "ComboBox" window class and its drop list ("ComboLBox"). A drop-down combo box (CBS_DROPDOWN)
// has an Edit child for its text; a drop-down list (CBS_DROPDOWNLIST) shows its selected item in its
// own field. Items carry strings unless the box is owner-drawn without CBS_HASSTRINGS, when they
// carry their item data only. Owner-drawn boxes (fixed height) ask their parent for the item height
// once (WM_MEASUREITEM) and have the field and the list rows drawn by it (WM_DRAWITEM). The list is
// a top-level pop-up below the box while dropped; it asks the box for its colours
// (WM_CTLCOLORLISTBOX, which the box passes to its parent), answers LB_ITEMFROMPOINT, and picks the
// row under a click. A closed drop-down list moves its selection with the arrow keys and with typed
// characters, through WM_CHARTOITEM sent to the box (its answer: the row to select, -1 for the
// default search, -2 for nothing). The parent hears CBN_SELCHANGE, CBN_SELENDOK, CBN_SELENDCANCEL,
// CBN_DROPDOWN, CBN_CLOSEUP, CBN_EDITCHANGE (user edits only), CBN_SETFOCUS and CBN_KILLFOCUS.
#pragma once

#include "platform/win/WinWindow.h"

#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_HASSTRINGS 0x0200L

#define CB_ERR (-1)
#define CB_GETEDITSEL 0x0140
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158

#define CBN_SELCHANGE 1
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

#define LB_ITEMFROMPOINT 0x01A9
#define ODS_COMBOBOXEDIT 0x1000

#define WC_COMBOBOXW u"ComboBox"
#define WC_COMBOLBOXW u"ComboLBox"

struct COMBOBOXINFO {
  DWORD cbSize;
  RECT rcItem;
  RECT rcButton;
  DWORD stateButton;
  HWND hwndCombo;
  HWND hwndItem;
  HWND hwndList;
};
using PCOMBOBOXINFO = COMBOBOXINFO*;

// The box's parts: the field (the Edit child of a drop-down, else the box), the button and the list.
BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);

namespace winstub::comctl {
// Registers both classes (once; later calls do nothing).
void registerComboBoxClass();
}  // namespace winstub::comctl
