/*
 * Converts between 8-bit text and UTF-16. UTF-8 is decoded and encoded here by hand, and each
 * sequence is checked against the well-formed byte ranges. Each other supported code page is
 * mapped to a name iconv understands and decoded through it. Each direction first builds the whole
 * result in a string. deliver then either reports its length or copies it, so a size query and the
 * real call do the same work.
 */
#include "platform/win/WinNls.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// With length -1 the count includes the NUL: "abc" gives 4, so the converted text ends in a NUL as
// well.
template <class Unit>
size_t sourceLength(const Unit* source, int length) {
  if (length >= 0) return static_cast<size_t>(length);
  return std::char_traits<Unit>::length(source) + 1;  // the terminator is converted too
}

// Decodes UTF-8; false when a malformed sequence is met and refusal was asked for.
bool decodeUtf8(const unsigned char* s, size_t n, bool refuseInvalid, std::u16string& out) {
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Leads 0x80 to 0xC1 and 0xF5 to 0xFF keep length 0 and are replaced one byte at a time.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      if (lead == 0xE0)
        low = 0xA0;  // no overlong forms
      else if (lead == 0xED)
        high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      if (lead == 0xF0)
        low = 0x90;
      else if (lead == 0xF4)
        high = 0x8F;  // nothing above U+10FFFF
    }
    // Example: E2 82 at the end of the input passes the first continuation check and then runs
    // out, so both bytes become one U+FFFD. E0 80 fails at once, giving one U+FFFD for E0 and
    // another for the lone 80.
    size_t taken = 1;
    bool valid = length > 0;
    for (; valid && taken < length; ++taken) {
      if (i + taken >= n) {
        valid = false;
        break;
      }
      const unsigned char next = s[i + taken];
      const unsigned char lo = taken == 1 ? low : 0x80, hi = taken == 1 ? high : 0xBF;
      if (next < lo || next > hi) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      if (refuseInvalid) return false;
      out.push_back(static_cast<char16_t>(kReplacement));
      i += taken;  // the maximal ill-formed subpart
      continue;
    }
    // Example: U+1F600 minus 0x10000 is 0xF600, giving the pair D83D DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return true;
}

void appendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // Example: U+00E9 becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Encodes UTF-16; an unpaired surrogate becomes U+FFFD unless refusal was asked for.
bool encodeUtf8(const char16_t* s, size_t n, bool refuseInvalid, std::string& out) {
  for (size_t i = 0; i < n; ++i) {
    char32_t code = s[i];
    // A high surrogate joins the next unit only when that unit is a low surrogate; D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      if (refuseInvalid) return false;
      code = kReplacement;
    }
    appendUtf8(code, out);
  }
  return true;
}

// The system's converter for a code page, or null. 10021 (Thai) reads as TIS-620, which it extends.
const char* converterName(UINT codePage) {
  struct Entry {
    UINT codePage;
    const char* name;
  };
  // Searched in order; 10003 and 20949 share one converter.
  static const Entry kConverters[] = {
      {10000, "MACINTOSH"},    {10001, "SHIFT_JIS"}, {10002, "BIG5"},    {10003, "EUC-KR"},
      {10007, "MAC-CYRILLIC"}, {10008, "GB2312"},    {10021, "TIS-620"}, {932, "CP932"},
      {936, "CP936"},          {950, "CP950"},       {20949, "EUC-KR"},  {1361, "JOHAB"},
  };
  for (const Entry& entry : kConverters)
    if (entry.codePage == codePage) return entry.name;
  return nullptr;
}

// Decodes through the system's converter; a byte it cannot read becomes U+FFFD, or fails the whole
// conversion when refusal was asked for.
bool decodeCodePage(const char* converter, const char* s, size_t n, bool refuseInvalid, std::u16string& out) {
  static const uint16_t probe = 1;
  // The output byte order matches the host, so the buffer's bytes read as native char16_t units.
  const bool littleEndian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  iconv_t cd = iconv_open(littleEndian ? "UTF-16LE" : "UTF-16BE", converter);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(s);
  size_t inLeft = n;
  bool ok = true;
  while (inLeft > 0) {
    char16_t buffer[256];
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Keeps whatever the call converted before it stopped, whether it finished, filled the buffer
    // or met a byte it could not read.
    out.append(buffer, (sizeof buffer - outLeft) / sizeof(char16_t));
    // E2BIG only means the buffer filled, and the loop drains it again. A bad or cut-off sequence
    // (EILSEQ or EINVAL) falls through.
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (refuseInvalid) {
      ok = false;
      break;
    }
    out.push_back(static_cast<char16_t>(kReplacement));
    // Skips exactly one byte past the unreadable spot, so a bad multibyte sequence yields one
    // U+FFFD per byte.
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  }
  iconv_close(cd);
  return ok;
}

template <class Unit, class Text>
int deliver(const Text& converted, Unit* target, int targetUnits) {
  const int needed = static_cast<int>(converted.size());
  // A size query (0 units) returns the length without writing. Otherwise a buffer shorter than the
  // result receives nothing and gets 0, never a partial copy.
  if (targetUnits == 0) return needed;
  if (!target || targetUnits < needed) return 0;
  std::char_traits<Unit>::copy(target, reinterpret_cast<const Unit*>(converted.data()), converted.size());
  return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes, LPWSTR target, int targetUnits) {
  // Any code page other than UTF-8 or one in the table, CP_ACP included, fails here with 0.
  const char* converter = codePage == CP_UTF8 ? nullptr : converterName(codePage);
  if ((codePage != CP_UTF8 && !converter) || !source || sourceBytes == 0 || sourceBytes < -1 || targetUnits < 0)
    return 0;
  const size_t length = sourceLength(source, sourceBytes);
  const bool refuseInvalid = (flags & MB_ERR_INVALID_CHARS) != 0;
  std::u16string converted;
  const bool decoded =
      converter ? decodeCodePage(converter, source, length, refuseInvalid, converted)
                : decodeUtf8(reinterpret_cast<const unsigned char*>(source), length, refuseInvalid, converted);
  // A refused invalid sequence, or a converter iconv cannot open, ends in 0.
  if (!decoded) return 0;
  return deliver(converted, target, targetUnits);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceUnits, LPSTR target, int targetBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  // UTF-8 takes neither a default character nor its flag.
  if (codePage != CP_UTF8 || defaultChar || usedDefaultChar) return 0;
  if (!source || sourceUnits == 0 || sourceUnits < -1 || targetBytes < 0) return 0;
  std::string converted;
  if (!encodeUtf8(source, sourceLength(source, sourceUnits), (flags & WC_ERR_INVALID_CHARS) != 0, converted)) return 0;
  return deliver(converted, target, targetBytes);
}
