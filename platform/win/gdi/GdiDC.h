// Device contexts: where drawing lands and the state it draws with.
//
// A DC draws into a cairo image surface: a window's backing surface (user32 makes those DCs through
// createSurfaceDC) or, for a memory DC, the bitmap selected into it. Logical coordinate (0, 0) is the
// DC's origin in surface pixels; nothing is drawn outside its clip.
#pragma once

#include <cairo.h>

#include "platform/win/gdi/GdiTypes.h"

HDC CreateCompatibleDC(HDC dc);
// FALSE for a DC that is not a memory DC. Its selected objects stay alive.
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);

// The clip in logical coordinates.
int GetClipBox(HDC dc, LPRECT rect);

namespace winstub::gdi {

// A DC drawing into `surface` (referenced while the DC lives) with logical (0, 0) at `origin` and
// clipped to `clip`, both in surface pixels; LOGPIXELSX/Y answer `dpi`.
HDC createSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT& clip, int dpi);
void destroySurfaceDC(HDC dc);

// The surface a DC draws into and its origin there; null for an unknown DC.
cairo_surface_t* surfaceOf(HDC dc, POINT* origin = nullptr);
// A cairo context on the DC's surface in logical coordinates, clipped, with the antialiasing asked for;
// null for an unknown DC. The caller destroys it.
cairo_t* createContext(HDC dc, cairo_antialias_t antialias);

// DCs alive (every kind).
size_t liveDeviceContexts();

}  // namespace winstub::gdi
