// Text helpers. Framework interfaces carry UTF-8 byte strings; UTF-16 appears only where text
// crosses into Win32, MFC or the host. None of these functions check that their input is valid UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CStringW;

namespace qen {
namespace utils {

// Malformed input becomes U+FFFD; an embedded NUL ends the text.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

// ASCII case mapping that copies multi-byte UTF-8 sequences unchanged; the result has the input's length.
std::string toLowerASCII(const std::string& text);
std::string toUpperASCII(const std::string& text);
// Removes space, tab, VT, CR, LF and FF at both ends.
std::string trim(const std::string& text);
// Replaces left to right; inserted text is not searched again. An empty search changes nothing.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
// Overlapping occurrences count; an empty needle gives 0.
int32_t countOccurrences(const std::string& text, const std::string& needle);
std::string stringFromCString(const char* text);
// A new array (length + 1, freed with delete[]) holding a copy of the text; always true.
bool duplicateCString(const char* text, char** copy);

std::string doubleToString(double value);
std::string floatToString(float value);
std::string intToString(int32_t value);
std::string int64ToString(int64_t value);

std::string base64Encode(const std::string& bytes);
// White space is skipped and a '=' ends the data. Text that is not base64 gives an empty result.
std::string base64Decode(const std::string& text);
// The same; false (and out emptied) when the text is not base64.
bool base64Decode(const std::string& text, std::string& out);

}  // namespace utils

namespace plat {

CStringW utf8ToCStringW(const std::string& text);
// Reads the wide text up to its first NUL.
std::string cStringWToUtf8(const CStringW& text);
// 16 bytes as 8-4-4-4-12 lower-case hex digits; any other length gives "".
std::string uuidToString(std::vector<uint8_t> bytes);

}  // namespace plat
}  // namespace qen
