// Drawing primitives with GDI's pixel rules: no antialiasing; rectangles cover their left and top
// edges and leave out their right and bottom ones; lines leave out their end point.
#pragma once

#include "platform/win/gdi/GdiTypes.h"

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A frame one pixel wide inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts every other pixel of a frame one pixel wide inside the rectangle; drawn twice it is gone.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// From the current position to (x, y) with the selected pen, (x, y) left out; (x, y) becomes current.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Filled with the selected brush and outlined with the selected pen, closed.
BOOL Polygon(HDC dc, const POINT* points, int count);
// Within left..right-1 and top..bottom-1, filled with the selected brush and outlined with the pen.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip.
COLORREF GetPixel(HDC dc, int x, int y);
// PATCOPY (the selected brush), BLACKNESS and WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// SRCCOPY from the source DC's surface (a window's backing surface or a memory DC's bitmap), and the
// operations PatBlt knows.
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);

BOOL PtInRect(const RECT* rect, POINT point);
