/*
 * Implements the text helpers: UTF-8 and UTF-16 conversion through the Win32 code-page calls,
 * ASCII case mapping that steps over multi-byte sequences, trimming, search and replace, number
 * formatting through output streams, base64 in both directions and a hex formatter for 16-byte
 * identifiers. The only shared state is the base64 decoding table, built once on first use and
 * only read after that.
 */
#include "qen_plat/Sources/qenplatString.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <sstream>

#include "platform/win/CStringW.h"
#include "platform/win/WinNls.h"

namespace qen {
namespace utils {

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotBase64 = 0xFF;

// Reverse of the alphabet, indexed by byte: each alphabet character maps to its position ('A' to
// 0, 'a' to 26, '/' to 63) and every other byte maps to kNotBase64. The function-local static is
// built on the first call and reused afterwards.
const std::array<uint8_t, 256>& base64Table() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t;
    t.fill(kNotBase64);
    for (uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
    return t;
  }();
  return table;
}

bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n' || c == '\f'; }

// Applies map to the bytes below 0xC2 and copies every multi-byte sequence, as long as its lead
// byte announces, unchanged.
template <class Map>
std::string mapASCII(const std::string& text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Lead bytes below 0xC2 (ASCII, stray continuation bytes, 0xC0 and 0xC1) count as single bytes
    // and go through map; the maps only change ASCII letters, so those other bytes come out
    // unchanged. For example, 0xE2 starts a 3-byte copy and 0xF0 a 4-byte one.
    size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1) {
      out.push_back(map(text[i]));
      ++i;
      continue;
    }
    // A sequence cut short by the end of the text copies only the bytes that remain, so the output
    // never grows past the input's length.
    length = std::min(length, text.size() - i);
    out.append(text, i, length);
    i += length;
  }
  return out;
}

template <class T>
std::string streamText(const T& value) {
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
  if (text.empty()) return {};
  // With length -1 the text is read up to its first NUL and the count includes the terminator; the
  // extra unit in the buffer keeps c_str() terminated, and rebuilding from c_str() drops it. A
  // count of zero or less means the conversion failed, which gives an empty string.
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (units <= 0) return {};
  std::u16string buffer(static_cast<size_t>(units) + 1, u'\0');
  if (MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, buffer.data(), units) == 0) return {};
  return std::u16string(buffer.c_str());
}

std::string utf16ToUtf8(const std::u16string& text) {
  if (text.empty()) return {};
  // Same scheme in the other direction: the count includes the NUL and a failure gives an empty
  // string.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string buffer(static_cast<size_t>(bytes) + 1, '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, buffer.data(), bytes, nullptr, nullptr) == 0) return {};
  return std::string(buffer.c_str());
}

std::string toLowerASCII(const std::string& text) {
  return mapASCII(text, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

std::string toUpperASCII(const std::string& text) {
  return mapASCII(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

std::string trim(const std::string& text) {
  // The end is trimmed first, so the scan from the front stops at end; text made only of blanks
  // gives an empty string.
  size_t end = text.size();
  while (end > 0 && isTrimmed(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && isTrimmed(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
  std::string out = text;
  if (search.empty()) return out;
  size_t position = 0;
  while (position < out.size()) {
    position = out.find(search, position);
    if (position == std::string::npos) break;
    out.replace(position, search.size(), replacement);
    // Skipping past the inserted text stops it from matching again. For example, replacing "a"
    // with "aa" in "aa" ends as "aaaa" instead of looping forever.
    position += replacement.size();
  }
  return out;
}

int32_t countOccurrences(const std::string& text, const std::string& needle) {
  if (needle.empty()) return 0;
  int32_t count = 0;
  // Restarting one byte after each match lets matches overlap: "aa" in "aaaa" counts 3.
  for (size_t position = text.find(needle); position != std::string::npos; position = text.find(needle, position + 1))
    ++count;
  return count;
}

std::string stringFromCString(const char* text) { return text ? std::string(text) : std::string(); }

bool duplicateCString(const char* text, char** copy) {
  // text must not be null, since strlen needs a terminated string; the copy includes the NUL.
  const size_t length = std::strlen(text);
  char* array = new char[length + 1];
  std::memcpy(array, text, length + 1);
  *copy = array;
  return true;
}

std::string doubleToString(double value) { return streamText(value); }
// The float is widened to double first, so it is formatted exactly like doubleToString, with the
// stream's default of 6 significant digits.
std::string floatToString(float value) { return streamText(static_cast<double>(value)); }
std::string intToString(int32_t value) { return streamText(value); }
std::string int64ToString(int64_t value) { return streamText(value); }

std::string base64Encode(const std::string& bytes) {
  std::string out;
  // Every started group of 3 bytes becomes 4 characters: 4 bytes reserve 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    // Packs up to 3 bytes into 24 bits, with missing bytes as zero.
    for (size_t k = 0; k < 3; ++k) group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // count bytes carry data in count + 1 sextets and the rest is '='. For example, one byte 0x4D
    // gives "TQ==".
    for (size_t k = 0; k < 4; ++k) out.push_back(k <= count ? kBase64Alphabet[(group >> (18 - 6 * k)) & 63] : '=');
  }
  return out;
}

bool base64Decode(const std::string& text, std::string& out) {
  out.clear();
  const auto& table = base64Table();
  uint32_t group = 0;
  int count = 0;
  for (const char c : text) {
    // Anything after the first '=' is ignored, even text that is not base64.
    if (c == '=') break;
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const uint8_t value = table[static_cast<unsigned char>(c)];
    if (value == kNotBase64) {
      out.clear();
      return false;
    }
    group = (group << 6) | value;
    if (++count == 4) {
      // Four sextets make 24 bits, which come out as 3 bytes, high byte first.
      for (int shift = 16; shift >= 0; shift -= 8) out.push_back(static_cast<char>((group >> shift) & 0xFF));
      group = 0;
      count = 0;
    }
  }
  // A final group of two or three characters carries one or two bytes; one character carries none.
  if (count == 1) {
    out.clear();
    return false;
  }
  // Two characters hold 12 bits: the top 8 are the byte and the low 4 padding bits are dropped.
  // Three characters hold 18 bits, whose top 16 are two bytes.
  if (count == 2) out.push_back(static_cast<char>((group >> 4) & 0xFF));
  if (count == 3) {
    out.push_back(static_cast<char>((group >> 10) & 0xFF));
    out.push_back(static_cast<char>((group >> 2) & 0xFF));
  }
  return true;
}

std::string base64Decode(const std::string& text) {
  std::string out;
  // The result is not checked, because a failed decode leaves out empty.
  base64Decode(text, out);
  return out;
}

}  // namespace utils

namespace plat {

CStringW utf8ToCStringW(const std::string& text) {
  CStringW out;
  if (text.empty()) return out;
  const int length = static_cast<int>(text.size());
  // length + 1 units are enough, since UTF-8 never needs more UTF-16 units than it has bytes. The
  // explicit length converts embedded NULs too, and a failed conversion returns 0, which leaves
  // the string empty.
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.GetBuffer(length + 1), length + 1);
  out.ReleaseBuffer(units);
  return out;
}

std::string cStringWToUtf8(const CStringW& text) { return utils::utf16ToUtf8(std::u16string(text.GetString())); }

std::string uuidToString(std::vector<uint8_t> bytes) {
  if (bytes.size() != 16) return {};
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    // High nibble first, so byte 0xAB becomes "ab".
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

}  // namespace plat
}  // namespace qen
