// MultiByteToWideChar over the Macintosh and East Asian code pages.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinNls.h"

namespace {

// Sizes first with a null buffer, then converts into exactly that many units; an explicit byte
// count means no terminator is counted, and a failed sizing yields a marker string that any
// mismatch will print.
std::u16string convert(UINT codePage, const std::string& bytes, DWORD flags = 0) {
  const int units = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (units <= 0) return u"<failed>";
  std::u16string text(static_cast<size_t>(units), u'\0');
  EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), text.data(), units),
            units);
  return text;
}

TEST(MultiByteToWideCharCodePages, DecodeTheirCharacters) {
  struct Case {
    UINT codePage;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {10000, "Caf\x8E \xA5", u"Caf\u00E9 \u2022"},
      {10001, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
      {10002, "\xA4\xA4", u"\u4E2D"},
      {10003, "\xB0\xA1", u"\uAC00"},
      {10007, "\x80", u"\u0410"},
      {10008, "\xD6\xD0", u"\u4E2D"},
      {10021, "\xA1", u"\u0E01"},
      {932, "\x82\xA0", u"\u3042"},
      {936, "\xD6\xD0", u"\u4E2D"},
      {950, "\xA4\xA4", u"\u4E2D"},
      {20949, "\xB0\xA1", u"\uAC00"},
      {1361, "\x88\x61", u"\uAC00"},
  };
  // Streaming the code page names the failing entry.
  for (const Case& c : cases) EXPECT_EQ(convert(c.codePage, c.bytes), c.text) << c.codePage;
}

TEST(MultiByteToWideCharCodePages, UnreadableBytesAreReplacedOrRefused) {
  // A lead byte without its trail.
  EXPECT_EQ(convert(932, "a\x82"), u"a\uFFFD");
  // With MB_ERR_INVALID_CHARS the same bytes fail instead of producing U+FFFD, so sizing returns
  // 0.
  EXPECT_EQ(convert(932, "a\x82", MB_ERR_INVALID_CHARS), u"<failed>");
  EXPECT_EQ(convert(10004, "a"), u"<failed>");  // no converter
  WCHAR buffer[1];
  // Two bytes need two units but the buffer holds one, so the call returns 0 rather than a partial
  // count.
  EXPECT_EQ(MultiByteToWideChar(10000, 0, "ab", 2, buffer, 1), 0);  // too small
}

}  // namespace
