// The platform font cache of the core globals: the full name of every installed font that carries a
// 'name' table, with the LOGFONTW Windows enumerated it with. Rebuilt whole by the intermediate
// layer's font-list handler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinGdi.h"

namespace qen {
namespace core {

struct __IntCoreGlobals;

// The full font name of a 'name' table in UTF-8: the string of its first record with name id 4,
// whatever its platform and language, up to its first NUL. False when the table is not format 0 or
// 1, has no records or no full-name record, when that record's encoding is not one read here, when
// its text converts to nothing, or when the records or that string run past the table.
bool fullFontName(const std::vector<uint8_t>& table, std::string& name);

// Font-family enumeration callback; lParam is the device context. Caches the family under its full
// name unless the name is cached already. 0 (stop) for a null font or device context or a font that
// cannot be created, else 1.
int CALLBACK __fontFamilyEnumProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM lParam);

// Frees every cached LOGFONTW copy and empties the cache.
void clearPlatformFontCache(__IntCoreGlobals& globals);

}  // namespace core
}  // namespace qen
