// Painting of windows: paint sessions over a window's update region.
#pragma once

#include "platform/win/WinTypes.h"
#include "platform/win/WinWindow.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// A device context for the window, null for no window (or while device contexts are refused).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Releases the paint's device context; FALSE when it is not one of the window's.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
