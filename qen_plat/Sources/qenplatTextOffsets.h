// Offsets in a UTF-8 string and positions in its UTF-16 form, converted arithmetically: a
// character outside the Basic Multilingual Plane counts 2 units, every other character 1 (CR LF
// counts 2). An offset inside a character moves to the character's start; a byte that is not UTF-8
// counts as one character of one unit. Where the UTF-16 form stores each "\n" as CR LF, a
// `lineBreakUnits` of 2 counts it so; a position between the CR and the LF is the break's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qen {
namespace plat {
namespace textOffsets {

constexpr size_t kPastEnd = static_cast<size_t>(-1);

// The byte offset of UTF-16 position `units`; kPastEnd beyond the end.
size_t utf8Offset(const std::string& text, size_t units, size_t lineBreakUnits = 1);
// The UTF-16 position of byte offset `bytes`; kPastEnd beyond the end.
size_t utf16Position(const std::string& text, size_t bytes, size_t lineBreakUnits = 1);

// A selection of `count` units from `units` as bytes of `text`; false for negative or past-the-end
// positions.
bool byteSelection(const std::string& text, int32_t units, int32_t count, int32_t& start, int32_t& length,
                   size_t lineBreakUnits = 1);
// A selection of `length` bytes from `start` as units: offsets inside a character start at it, a
// range past the end becomes a caret at its start; false for a start past the end.
bool unitSelection(const std::string& text, int32_t start, int32_t length, int32_t& units, int32_t& count,
                   size_t lineBreakUnits = 1);

}  // namespace textOffsets
}  // namespace plat
}  // namespace qen
