/*
 * Turns the escapes in host unique-id names back into characters. The escaped code points are
 * listed as inclusive ranges. On first use they are expanded once into a table of UTF-8 character
 * to escape text, kept in the framework globals. Unescaping replaces every table escape, then a
 * fixed list of digit and underscore escapes in order.
 */
#include "core/art/aipUIDNames.h"

#include <cstdint>
#include <cstdio>

#include "core/host/FrameworkGlobals.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace {

// Both ends are part of the range.
struct CodeRange {
  uint32_t first;
  uint32_t last;
};

// The characters the host escapes in names (103 code points).
const CodeRange kEscapedCharacters[] = {
    {0x21, 0x2F},     {0x3B, 0x40},     {0x5B, 0x5E},     {0x60, 0x60},     {0x7B, 0x7E},     {0xA1, 0xAC},
    {0xAE, 0xBF},     {0xD7, 0xD7},     {0xF7, 0xF7},     {0x2C6, 0x2C7},   {0x2D8, 0x2DD},   {0x2013, 0x2014},
    {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022}, {0x2026, 0x2026}, {0x2030, 0x2030}, {0x2039, 0x203A},
    {0x2044, 0x2044}, {0x20AC, 0x20AC}, {0x2122, 0x2122}, {0x2202, 0x2202}, {0x2206, 0x2206}, {0x220F, 0x220F},
    {0x2211, 0x2211}, {0x221A, 0x221A}, {0x221E, 0x221E}, {0x222B, 0x222B}, {0x2248, 0x2248}, {0x2260, 0x2260},
    {0x2264, 0x2265}, {0x25CA, 0x25CA}, {0xF8FF, 0xF8FF}, {0xFB01, 0xFB02},
};

// Replaced after the table, in this order.
const char* const kLastEscapes[][2] = {
    {"_x39_", "9"}, {"_x38_", "8"}, {"_x37_", "7"}, {"_x36_", "6"}, {"_x35_", "5"}, {"_x34_", "4"},
    {"_x32_", "2"}, {"_x31_", "1"}, {"_x30_", "0"}, {"_x33_", "3"}, {"_x5F_", "_"},
};

// Writes at most three bytes, so it covers code points below 0x10000; every table code is below
// that. For example, 0xA1 becomes 0xC2 0xA1.
std::string utf8Of(uint32_t code) {
  std::string bytes;
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  }
  return bytes;
}

std::string escapeOf(uint32_t code) {
  char text[16];
  // Upper-case hexadecimal without padding: 0x21 gives "_x21_" and 0x2013 gives "_x2013_".
  std::snprintf(text, sizeof text, "_x%X_", static_cast<unsigned>(code));
  return text;
}

// The table of the framework globals: character (UTF-8) to escape; made once.
const utils::Map<std::string, std::string>& escapeTable(FrameworkGlobals& globals) {
  // Built only when the globals have no table yet; later calls reuse the same map.
  if (!globals.nameEscapes) {
    globals.nameEscapes = new utils::Map<std::string, std::string>();
    for (const CodeRange& range : kEscapedCharacters)
      for (uint32_t code = range.first; code <= range.last; ++code)
        globals.nameEscapes->insert(utf8Of(code), escapeOf(code));
  }
  return *globals.nameEscapes;
}

}  // namespace

std::string unescapeUIDName(const std::string& name) {
  FrameworkGlobals* globals = existingFrameworkGlobals();
  // Without framework globals the name comes back as given.
  if (!globals) return name;
  const utils::Map<std::string, std::string>& table = escapeTable(*globals);
  std::string result = name;
  utils::Map<std::string, std::string>::const_iterator row;
  utils::Map<std::string, std::string>::const_iterator end;
  // Every row of the table is applied, replacing its escape with its character across the whole
  // name; for example, "a_x21_b_x31_" becomes "a!b_x31_".
  for (table.begin(row), table.end(end); row != end; ++row) result = utils::replaceAll(result, row->second, row->first);
  // The fixed escapes then go in array order, so the example above ends as "a!b1".
  for (const auto& escape : kLastEscapes) result = utils::replaceAll(result, escape[0], escape[1]);
  return result;
}

}  // namespace aip
}  // namespace qen
