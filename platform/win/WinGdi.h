// GDI of the headless stand-in: device contexts from painting, font objects and the enumeration of
// installed font families with their 'name' tables.
//
// The installed fonts are one process-wide list that tests and the in-memory host fill. A font
// object maps to the first installed family of its face name (ASCII case ignored); one whose face is
// not installed maps to no family and has no tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"
#include "platform/win/WinWindow.h"

using HDC = struct HDC__*;
using HGDIOBJ = HANDLE;
using HFONT = struct HFONT__*;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// A device context for the window, null for no window (or while device contexts are refused).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Releases the paint's device context; FALSE when it is not one of the window's.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

#define LF_FACESIZE 32
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define FW_NORMAL 400
#define FW_BOLD 700

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define GDI_ERROR 0xFFFFFFFFu

struct tagLOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTW = tagLOGFONTW;
using LPLOGFONTW = LOGFONTW*;

struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using TEXTMETRICW = tagTEXTMETRICW;

using FONTENUMPROCW = int(CALLBACK*)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);

// Offers each installed family whose face matches the query's (every family for an empty face) in
// each matching character set (every one for DEFAULT_CHARSET), in installation order, until the
// callback answers 0. Returns the callback's last answer; 1 when nothing was offered, 0 for a null
// argument or device context.
int EnumFontFamiliesExW(HDC dc, LPLOGFONTW query, FONTENUMPROCW callback, LPARAM lParam, DWORD flags);
// Null for a null description or a family installed as not creatable.
HFONT CreateFontIndirectW(const LOGFONTW* font);
// CreateFontIndirectW of the description these fields make (the face cut to LF_FACESIZE - 1 units).
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face);
// number * numerator / denominator rounded half away from zero; -1 for a zero denominator or a
// result beyond 32 bits.
int MulDiv(int number, int numerator, int denominator);
// Copies at most `size` bytes of a font object's LOGFONTW into `buffer`; answers the bytes copied
// (the full size when `buffer` is null), 0 for an unknown object.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
// The font selected before; null for an unknown device context or object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an unknown object or one still selected into a device context. Stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
// Reads the selected font's table of that tag (its four characters, first in the low byte) from
// `offset`. No buffer or a size of 0 asks for the bytes there are. GDI_ERROR when the font has no
// such table or the offset is past its end.
DWORD GetFontData(HDC dc, DWORD table, DWORD offset, LPVOID buffer, DWORD size);

namespace winstub {

struct InstalledFont {
  std::u16string face;
  BYTE charSet = ANSI_CHARSET;
  DWORD fontType = TRUETYPE_FONTTYPE;
  // Empty for fonts without one (raster and vector fonts).
  std::vector<uint8_t> nameTable;
  // CreateFontIndirectW fails for this face.
  bool creatable = true;
};

void installFont(const InstalledFont& font);
void clearInstalledFonts();
// While on, BeginPaint gives no device context.
void refuseDeviceContexts(bool refuse);
// Font objects made and not deleted.
size_t liveFontObjects();

// One record of a 'name' table and its string's bytes as stored.
struct NameRecord {
  uint16_t platformID;
  uint16_t encodingID;
  uint16_t languageID;
  uint16_t nameID;
  std::string bytes;
};
// A 'name' table of that format holding the records in order, strings after the records.
std::vector<uint8_t> makeNameTable(const std::vector<NameRecord>& records, uint16_t format = 0);
// UTF-16 text in big-endian byte order, as platforms 0 and 3 store names.
std::string utf16BigEndian(const std::u16string& text);

}  // namespace winstub
