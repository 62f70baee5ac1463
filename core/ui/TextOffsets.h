// Offsets in a UTF-8 string and positions in its UTF-16 form, converted arithmetically: a
// character outside the Basic Multilingual Plane counts 2 units, every other character 1 (CR LF
// counts 2). An offset inside a character moves to the character's start; a byte that is not UTF-8
// counts as one character of one unit.
#pragma once

#include <cstddef>
#include <string>

namespace qen {
namespace core {
namespace textOffsets {

constexpr size_t kPastEnd = static_cast<size_t>(-1);

// The byte offset of UTF-16 position `units`; kPastEnd beyond the end.
size_t utf8Offset(const std::string& text, size_t units);
// The UTF-16 position of byte offset `bytes`; kPastEnd beyond the end.
size_t utf16Position(const std::string& text, size_t bytes);

}  // namespace textOffsets
}  // namespace core
}  // namespace qen
