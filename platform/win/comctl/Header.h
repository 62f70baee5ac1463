// The "SysHeader32" window class: a row of column items with widths and texts. A press on the divider
// at an item's right edge starts resizing it after the parent accepts HDN_BEGINTRACKW (a non-zero
// answer refuses); moves send HDN_TRACKW and, with HDS_FULLDRAG, resize at once; the release sends
// HDN_ENDTRACKW and keeps the width; every change of an item's width sends HDN_ITEMCHANGEDW. A
// double-click on a divider sends HDN_DIVIDERDBLCLICKW. Over a divider the cursor is the
// horizontal resize cursor. Items paint as raised cells with their texts.
#pragma once

#include "platform/win/WinWindow.h"

#define HDS_FULLDRAG 0x0080

#define HDI_WIDTH 0x0001
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008

#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)

#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004

#define WC_HEADERW u"SysHeader32"

struct HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
};

struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMW* pitem;
};

struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};

namespace winstub::comctl {
// Pixels either side of an item's right edge that count as its divider.
constexpr int kHeaderDividerReach = 4;
// Registers the class (once; later calls do nothing). Windows of it may then be made by name.
void registerHeaderClass();
}  // namespace winstub::comctl
