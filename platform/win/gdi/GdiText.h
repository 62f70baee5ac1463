// Text in DCs, laid out by pango in the DC's selected font.
#pragma once

#include "platform/win/gdi/GdiTypes.h"

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

struct tagDRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
};
using DRAWTEXTPARAMS = tagDRAWTEXTPARAMS;
using LPDRAWTEXTPARAMS = DRAWTEXTPARAMS*;

// Draws, or with DT_CALCRECT only measures, the text in the rectangle. Measuring and drawing share
// one layout: DT_CALCRECT sets the rectangle's right and bottom to the extent the drawing covers.
// '&' underlines the next character and "&&" shows one '&', unless DT_NOPREFIX. Answers the height
// of the text; 0 for an unknown DC.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
int DrawTextExW(HDC dc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
// Text with its top-left corner at (x, y); ETO_OPAQUE fills the rectangle with the background colour
// first, ETO_CLIPPED keeps the text inside it.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
