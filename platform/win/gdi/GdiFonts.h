// Fonts: the installed font families that enumeration offers, with their 'name' tables, and the
// private font configuration text is laid out with.
//
// The installed families are one process-wide list that tests and the in-memory host fill. A font
// object maps to the first installed family of its face name (ASCII case ignored); one whose face is
// not installed maps to no family and has no tables. Text itself is always laid out with the shipped
// "Tahoma" files, DejaVu Sans filling in missing glyphs, whatever the installed list holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/gdi/GdiTypes.h"

using FONTENUMPROCW = int(CALLBACK*)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);

// Offers each installed family whose face matches the query's (every family for an empty face) in
// each matching character set (every one for DEFAULT_CHARSET), in installation order, until the
// callback answers 0. Returns the callback's last answer; 1 when nothing was offered, 0 for a null
// argument or device context.
int EnumFontFamiliesExW(HDC dc, LPLOGFONTW query, FONTENUMPROCW callback, LPARAM lParam, DWORD flags);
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
