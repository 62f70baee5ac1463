// GDI objects: pens, brushes, fonts and bitmaps, made, selected into DCs and deleted.
#pragma once

#include "platform/win/gdi/GdiTypes.h"

HBRUSH CreateSolidBrush(COLORREF color);
// PS_SOLID and PS_NULL only; null for another style.
HPEN CreatePen(int style, int width, COLORREF color);
// Null for a null description or a face installed as not creatable.
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face);
HGDIOBJ GetStockObject(int index);
// The object of the same kind selected before; null for an unknown DC or object, or a bitmap that is
// selected into another DC or into a DC that is not a memory DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an unknown object or one still selected into a DC. Stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// Writes the object's LOGPEN, LOGBRUSH, LOGFONTW or BITMAP; the bytes needed when `buffer` is null.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// Rectangular regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// NULLREGION or SIMPLEREGION with the box; ERROR for no region.
int GetRgnBox(HRGN region, LPRECT box);

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 24- and 32-bit BI_RGB DIBs. Their bits are stored 32 bits per pixel (blue, green, red, unused),
// top-down whatever the sign of the height, in rows of 4 x width bytes; `bits` receives them.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, LPVOID* bits, HANDLE section, DWORD offset);

namespace winstub::gdi {
// Pens, brushes, fonts and bitmaps made and not deleted.
size_t liveObjects();
// The DIB section whose bits start at `bits`; null for other memory.
HBITMAP dibSectionOf(const void* bits);
}  // namespace winstub::gdi
