// "AI Font Suite" 6: the host's font list, its fonts' names and information, and their typefaces.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

namespace ATE {
struct _Font;
}
struct _t_AITypefaceKey;
using HostTypefaceKey = _t_AITypefaceKey*;

// The 60-byte information record of a font; the host fills every field.
struct HostFontInfo {
  int32_t unused0;
  int32_t firstCode;
  int32_t secondCode;
  int32_t thirdCode;
  int32_t flag1;
  int32_t flag2;
  int32_t unused24;
  int32_t flag3;
  int32_t flag4;
  int32_t fourthCode;
  int32_t flag5;
  int32_t flag6;
  int32_t flag7;
  int32_t flag8;
  int32_t flag9;
};
static_assert(sizeof(HostFontInfo) == 60, "the host's font information record is 60 bytes");

// The host's "default font" selector of DefaultFontKey.
constexpr int32_t kHostDefaultFontSelector = -2;

struct AIFontSuite {
  HostErr (*CountFonts)(int32_t* count);
  HostErr (*FontKeyAt)(int32_t index, HostFontKey* key);
  QEN_SUITE_RESERVED_RANGE(2, 3);
  HostErr (*CountTypefaceStyles)(HostTypefaceKey typeface, int32_t* count);
  HostErr (*TypefaceStyleKey)(HostTypefaceKey typeface, int32_t index, HostFontKey* key);
  HostErr (*TypefaceOfFont)(HostFontKey key, HostTypefaceKey* typeface, int16_t* style);
  QEN_SUITE_RESERVED_RANGE(7, 10);
  // Writes at most maxLength bytes of the UTF-8 face name, NUL included.
  HostErr (*FaceName)(HostFontKey key, char* buffer, int32_t maxLength);
  QEN_SUITE_RESERVED(12);
  HostErr (*FontInfo)(HostFontKey key, HostFontInfo* info);
  QEN_SUITE_RESERVED_RANGE(14, 16);
  HostErr (*DefaultFontKey)(int32_t selector, HostFontKey* key);
  QEN_SUITE_RESERVED(18);
  // Writes at most maxLength bytes of the font's plain name and a terminating NUL.
  HostErr (*PlainFontName)(HostFontKey key, char* buffer, int32_t maxLength);
  QEN_SUITE_RESERVED_RANGE(20, 25);
  HostErr (*TextFontOfFont)(HostFontKey key, ATE::_Font** font);
  HostErr (*FontOfTextFont)(ATE::_Font* font, HostFontKey* key);
  HostErr (*FontFlag)(HostFontKey key, uint8_t* flag);
  QEN_SUITE_RESERVED_RANGE(29, 47);
  // Each writes at most maxLength UTF-16 units of one of the font's names and a terminating NUL.
  HostErr (*UnicodeFontName)(HostFontKey key, char16_t* buffer, int32_t maxLength);
  HostErr (*UnicodeSecondName)(HostFontKey key, char16_t* buffer, int32_t maxLength);
  HostErr (*UnicodeThirdName)(HostFontKey key, char16_t* buffer, int32_t maxLength);
  // Writes at most maxLength UTF-16 units of the face name the system's text drawing knows the font
  // by, and a terminating NUL.
  HostErr (*UnicodeFaceName)(HostFontKey key, char16_t* buffer, int32_t maxLength);
  QEN_SUITE_RESERVED_RANGE(52, 62);
  // Writes the typeface's name into an existing host string.
  HostErr (*TypefaceName)(HostTypefaceKey typeface, HostUnicodeString name);
};
QEN_SUITE_ENTRY(AIFontSuite, CountFonts, 0);
QEN_SUITE_ENTRY(AIFontSuite, FontKeyAt, 1);
QEN_SUITE_ENTRY(AIFontSuite, CountTypefaceStyles, 4);
QEN_SUITE_ENTRY(AIFontSuite, TypefaceStyleKey, 5);
QEN_SUITE_ENTRY(AIFontSuite, TypefaceOfFont, 6);
QEN_SUITE_ENTRY(AIFontSuite, FaceName, 11);
QEN_SUITE_ENTRY(AIFontSuite, FontInfo, 13);
QEN_SUITE_ENTRY(AIFontSuite, DefaultFontKey, 17);
QEN_SUITE_ENTRY(AIFontSuite, PlainFontName, 19);
QEN_SUITE_ENTRY(AIFontSuite, TextFontOfFont, 26);
QEN_SUITE_ENTRY(AIFontSuite, FontOfTextFont, 27);
QEN_SUITE_ENTRY(AIFontSuite, FontFlag, 28);
QEN_SUITE_ENTRY(AIFontSuite, UnicodeFontName, 48);
QEN_SUITE_ENTRY(AIFontSuite, UnicodeSecondName, 49);
QEN_SUITE_ENTRY(AIFontSuite, UnicodeThirdName, 50);
QEN_SUITE_ENTRY(AIFontSuite, UnicodeFaceName, 51);
QEN_SUITE_ENTRY(AIFontSuite, TypefaceName, 63);
