// The scroll positions of a window's standard scroll bars: a number per bar that the window's
// procedure keeps (the multi-line edit keeps its first visible line there). No bars are drawn.
#pragma once

#include "platform/win/WinWindow.h"

#define SB_HORZ 0
#define SB_VERT 1

// The position before the call; 0 for a window that does not exist or a bar other than the two.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
