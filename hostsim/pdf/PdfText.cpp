/*
 * Converts text for the host: jsonText quotes bytes as a JSON string, escaping quotes, backslashes
 * and control bytes, copying valid UTF-8 sequences and re-encoding every other byte as the Latin-1
 * character of that value. appendCodePoints encodes glyph code points as UTF-16, and shortTextName
 * cuts a text to a few characters for an art name.
 */
#include "hostsim/pdf/PdfText.h"

#include <cstdio>

#include "hostsim/Utf16.h"

namespace hostsim {

namespace {

// Callers pass a single byte here, so only the one- and two-byte forms are reached: 0xE9 becomes
// C3 A9.
void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at `at`, 0 when there is none.
size_t utf8Length(const std::string& bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's high bits choose the sequence length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3,
  // 11110xxx 4, anything else invalid.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the bytes counts as invalid.
  if (length == 0 || at + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // Leads C0 and C1 could only start overlong two-byte encodings, so they are rejected.
  if (length == 2 && lead < 0xC2) return 0;
  return length;
}

}  // namespace

std::string jsonText(const std::string& bytes) {
  std::string out = "\"";
  for (size_t at = 0; at < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++at;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
      ++at;
    } else if (const size_t length = utf8Length(bytes, at)) {
      out.append(bytes, at, length);
      at += length;
    } else {
      // A byte that starts no valid sequence, such as a lone 0xE9, is taken as Latin-1 and written
      // as "é".
      appendUtf8(out, c);
      ++at;
    }
  }
  return out + "\"";
}

void appendCodePoints(std::u16string& text, const unsigned int* codePoints, int count) {
  // A glyph with no code points still adds one U+FFFD, so it is not lost from the text.
  if (count <= 0 || !codePoints) {
    text += u'\xFFFD';
    return;
  }
  for (int i = 0; i < count; ++i) {
    const unsigned int point = codePoints[i];
    // Points past U+10FFFF and lone surrogate values cannot be encoded and become U+FFFD.
    if (point >= 0x110000 || (point >= 0xD800 && point <= 0xDFFF)) {
      text += u'\xFFFD';
    } else if (point >= 0x10000) {
      // U+1F600: 0x1F600 - 0x10000 = 0xF600, high unit 0xD800 + 0x3D = 0xD83D, low unit 0xDC00 +
      // 0x200 = 0xDE00.
      text += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(point);
    }
  }
}

std::string shortTextName(const std::u16string& text, size_t limit) {
  std::u16string shown;
  size_t characters = 0;
  // A surrogate pair counts as one character, since its low unit is consumed inside the loop body.
  for (size_t i = 0; i < text.size() && characters < limit; ++i, ++characters) {
    const char16_t unit = text[i];
    shown += unit < 0x20 || unit == 0x7F ? u' ' : unit;
    // A high surrogate takes its following unit along, so a pair is never split at the limit.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) shown += text[++i];
  }
  std::string name = utf8Of(shown);
  // Control characters are replaced one unit for one, so a shorter result means the text was cut,
  // and an ellipsis (U+2026 in UTF-8) is added.
  if (shown.size() < text.size()) name += "\xE2\x80\xA6";
  return name;
}

}  // namespace hostsim
