/*
 * Converts between UTF-8 byte offsets and UTF-16 positions by walking the string from its start
 * one character at a time, with `characterBytes` sizing each character and `unitsOf` giving its
 * units. Both conversions are linear in the text up to the point asked for.
 */
#include "core/ui/TextOffsets.h"

namespace qen {
namespace core {
namespace textOffsets {

namespace {

// The bytes of the character at `at` (1 for a byte that does not start a well-formed one).
size_t characterBytes(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte chooses the length by its UTF-8 pattern: below 0x80 one byte, 110xxxxx two,
  // 1110xxxx three, 11110xxx four; a continuation or other byte counts 1.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text, or one with a byte that is not a continuation byte,
  // counts as a single byte.
  if (at + length > text.size()) return 1;
  for (size_t next = 1; next < length; ++next)
    if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return 1;
  return length;
}

// A four-byte character lies outside the Basic Multilingual Plane and takes a surrogate pair in
// UTF-16.
size_t unitsOf(size_t characterLength) { return characterLength == 4 ? 2 : 1; }

}  // namespace

size_t utf8Offset(const std::string& text, size_t units) {
  size_t bytes = 0, position = 0;
  while (bytes < text.size()) {
    const size_t length = characterBytes(text, bytes);
    // In "a😀b" (1, 4 and 1 bytes), units 2 falls inside the emoji's pair: at byte 1, position 1 +
    // 2 > 2, so byte 1, the emoji's start, is returned; units 3 gives byte 5.
    if (position + unitsOf(length) > units) return bytes;
    bytes += length;
    position += unitsOf(length);
  }
  // At the end of the text, exactly the full unit count gives the text's size; any more gives
  // kPastEnd.
  return units == position ? bytes : kPastEnd;
}

size_t utf16Position(const std::string& text, size_t bytes) {
  // An offset equal to the size is allowed and gives the full unit count.
  if (bytes > text.size()) return kPastEnd;
  size_t at = 0, position = 0;
  while (at < text.size()) {
    const size_t length = characterBytes(text, at);
    // A byte offset inside a character gives that character's position: byte 3 in "a😀b" returns 1.
    if (at + length > bytes) return position;
    at += length;
    position += unitsOf(length);
  }
  return position;
}

}  // namespace textOffsets
}  // namespace core
}  // namespace qen
