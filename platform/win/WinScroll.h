// The standard scroll bars' state of a window: a range, a page and a position per bar. Controls that
// scroll set the range and page and read the position back, so a position set from outside
// (SetScrollPos) is where they scroll to.
#pragma once

#include "platform/win/WinWindow.h"

#define SB_HORZ 0
#define SB_VERT 1

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The position is kept within nMin .. nMax - max(nPage - 1, 0). Answers the new position.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// The previous position.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);

namespace winstub {
// Forgets a window's scroll bars (its class calls this when the window goes).
void forgetScrollBars(HWND window);
}  // namespace winstub
