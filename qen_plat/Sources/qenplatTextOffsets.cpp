/*
 * Converts between byte offsets in a UTF-8 string and positions in its UTF-16 form by walking the
 * string one character at a time from its start. characterBytes finds each character's length in
 * bytes and unitsOf its UTF-16 width; utf8Offset and utf16Position do the walks. The two selection
 * functions convert both ends of a range through those walks and report a bad range by returning
 * false.
 */
#include "qen_plat/Sources/qenplatTextOffsets.h"

namespace qen {
namespace plat {
namespace textOffsets {

namespace {

// The bytes of the character at `at` (1 for a byte that does not start a well-formed one).
size_t characterBytes(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
  // 11110xxx four; a stray continuation byte or 0xF8 and above counts as one byte.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end, or one whose following bytes are not all 10xxxxxx, falls back
  // to a single byte, so the walk always advances and never reads past the string.
  if (at + length > text.size()) return 1;
  for (size_t next = 1; next < length; ++next)
    if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return 1;
  return length;
}

// The UTF-16 units of the character of `length` bytes at `at`.
size_t unitsOf(const std::string& text, size_t at, size_t length, size_t lineBreakUnits) {
  // Only four-byte characters need a surrogate pair; a stray byte counts one unit like any other
  // character.
  if (length == 4) return 2;
  return text[at] == '\n' ? lineBreakUnits : 1;
}

}  // namespace

size_t utf8Offset(const std::string& text, size_t units, size_t lineBreakUnits) {
  size_t bytes = 0, position = 0;
  while (bytes < text.size()) {
    const size_t length = characterBytes(text, bytes);
    const size_t count = unitsOf(text, bytes, length, lineBreakUnits);
    // A position inside a character's units, such as between the halves of a surrogate pair or
    // between CR and LF, stops at that character's first byte: in "a" followed by a four-byte
    // emoji, position 2 gives byte 1.
    if (position + count > units) return bytes;
    bytes += length;
    position += count;
  }
  // Reaching the end exactly gives text.size(); a larger position is past the end.
  return units == position ? bytes : kPastEnd;
}

size_t utf16Position(const std::string& text, size_t bytes, size_t lineBreakUnits) {
  if (bytes > text.size()) return kPastEnd;
  size_t at = 0, position = 0;
  while (at < text.size()) {
    const size_t length = characterBytes(text, at);
    // A byte offset inside a character yields the position of that character's start; an offset
    // equal to the size yields the total units.
    if (at + length > bytes) return position;
    position += unitsOf(text, at, length, lineBreakUnits);
    at += length;
  }
  return position;
}

bool byteSelection(const std::string& text, int32_t units, int32_t count, int32_t& start, int32_t& length,
                   size_t lineBreakUnits) {
  if (units < 0 || count < 0) return false;
  const size_t first = utf8Offset(text, static_cast<size_t>(units), lineBreakUnits);
  const size_t last = utf8Offset(text, static_cast<size_t>(units) + static_cast<size_t>(count), lineBreakUnits);
  if (first == kPastEnd || last == kPastEnd) return false;
  start = static_cast<int32_t>(first);
  length = static_cast<int32_t>(last - first);
  return true;
}

bool unitSelection(const std::string& text, int32_t start, int32_t length, int32_t& units, int32_t& count,
                   size_t lineBreakUnits) {
  if (start < 0 || length < 0) return false;
  const size_t first = utf16Position(text, static_cast<size_t>(start), lineBreakUnits);
  if (first == kPastEnd) return false;
  // The end is converted on its own, so an end past the text still leaves a valid start and
  // becomes a zero count below.
  const size_t last = utf16Position(text, static_cast<size_t>(start) + static_cast<size_t>(length), lineBreakUnits);
  units = static_cast<int32_t>(first);
  count = last == kPastEnd ? 0 : static_cast<int32_t>(last - first);
  return true;
}

}  // namespace textOffsets
}  // namespace plat
}  // namespace qen
