// "AI Font Suite" 6: the host's font list.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIFontSuite {
  HostErr (*CountFonts)(int32_t* count);
  HostErr (*FontKeyAt)(int32_t index, HostFontKey* key);
  QEN_SUITE_RESERVED_RANGE(2, 47);
  // Writes at most maxLength UTF-16 units of the font's name and a terminating NUL.
  HostErr (*UnicodeFontName)(HostFontKey key, char16_t* buffer, int32_t maxLength);
};
QEN_SUITE_ENTRY(AIFontSuite, CountFonts, 0);
QEN_SUITE_ENTRY(AIFontSuite, FontKeyAt, 1);
QEN_SUITE_ENTRY(AIFontSuite, UnicodeFontName, 48);
