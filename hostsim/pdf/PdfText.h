// Text of a PDF as the host keeps it: the Unicode of shown glyphs, the names of imported art, and
// PDF names and strings written into the format's JSON text.
#pragma once

#include <cstddef>
#include <string>

namespace hostsim {

// A JSON string literal of bytes that are UTF-8 where they are valid; other bytes are read as
// Latin-1 (PDF names and font names are bytes).
std::string jsonText(const std::string& bytes);

// Appends the code points of a glyph (U+FFFD for none, or for one past Unicode's range) as UTF-16.
void appendCodePoints(std::u16string& text, const unsigned int* codePoints, int count);

// The art name of a text: its first `limit` characters, control characters as blanks, with "…"
// after a longer text.
std::string shortTextName(const std::u16string& text, size_t limit = 24);

}  // namespace hostsim
