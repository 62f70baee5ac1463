/*
 * Tests the string helpers: UTF-8 and UTF-16 conversion with U+FFFD for malformed input, CStringW
 * conversions, ASCII case mapping that copies multi-byte sequences untouched, trimming, replacing
 * and counting, C-string copies, number-to-text formatting, Base64 in both directions, and UUID
 * formatting.
 */
#include "qen_plat/Sources/qenplatString.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/win/CStringW.h"

namespace {

using namespace qen::utils;
using qen::plat::cStringWToUtf8;
using qen::plat::utf8ToCStringW;
using qen::plat::uuidToString;

TEST(Utf8ToUtf16, ConvertsAndStopsAtNul) {
  EXPECT_EQ(utf8ToUtf16(""), u"");
  // Conversion stops at the first NUL, even when the std::string holds more bytes after it.
  EXPECT_EQ(utf8ToUtf16(std::string("a\0b", 3)), u"a");
  EXPECT_EQ(utf8ToUtf16("\xC3\xA9t\xC3\xA9"), u"\u00E9t\u00E9");
  EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");  // surrogate pair
}

// Each maximal malformed run becomes one U+FFFD. For example, C0 can never start a valid sequence,
// so C0 AF gives two replacements. E2 82 is a valid but unfinished start, so it gives one. ED A0
// and F4 90 break the limits on the second byte, so every byte stands alone.
TEST(Utf8ToUtf16, ReplacesEachMalformedSubpartWithOneReplacementCharacter) {
  struct Case {
    const char* input;
    std::u16string expected;
  } cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\x80z", u"a\uFFFDz"},                            // lone continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xE2\x82", u"\uFFFD"},                            // truncated at the end
      {"\xE2\x82z", u"\uFFFDz"},                          // truncated before an ASCII byte
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF0\x9F\x98", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.input), c.expected) << c.input;
}

TEST(Utf16ToUtf8, ConvertsAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(utf16ToUtf8(u""), "");
  EXPECT_EQ(utf16ToUtf8(u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(utf16ToUtf8(std::u16string(u"a\0b", 3)), "a");
  // An unpaired surrogate, leading or trailing, becomes EF BF BD, which is U+FFFD in UTF-8.
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'x', char16_t(0xD800), u'y'}), "x\xEF\xBF\xBDy");
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

// Going into CStringW the embedded NUL is kept, giving a length of 3; coming back out, the
// conversion stops at it.
TEST(CStringWConversions, KeepEmbeddedNulGoingInAndStopAtItComingOut) {
  const CStringW wide = utf8ToCStringW(std::string("a\0b", 3));
  ASSERT_EQ(wide.GetLength(), 3);
  EXPECT_EQ(wide[1], u'\0');
  EXPECT_EQ(cStringWToUtf8(wide), "a");
  EXPECT_TRUE(utf8ToCStringW("").IsEmpty());
  EXPECT_EQ(utf8ToCStringW("\xC3\xA9\xF0\x9F\x98\x80"), u"\u00E9\U0001F600");
  EXPECT_EQ(cStringWToUtf8(CStringW(u"\u00E9t\u00E9")), "\xC3\xA9t\xC3\xA9");
}

// A lead byte is copied together with the continuation bytes it calls for, and only the bytes
// after them are mapped.
TEST(CaseMapping, MapsAsciiAndCopiesMultiByteSequences) {
  EXPECT_EQ(toLowerASCII("\xC3\x80"
                         "BC"),
            "\xC3\x80"
            "bc");
  // C3 calls for one more byte, so the following "A" is taken as that byte and stays uppercase.
  EXPECT_EQ(toLowerASCII("\xC3"
                         "A"),
            "\xC3"
            "A");  // copied with its lead byte
  EXPECT_EQ(toLowerASCII("AbC\xE2"), "abc\xE2");
  // F0 calls for three more bytes but only two remain. Both are copied unchanged and the length of
  // the result stays the same.
  EXPECT_EQ(toLowerASCII("X\xF0"
                         "AB"),
            "x\xF0"
            "AB");  // runs past the end, same length
  // A lone 0x80 is not a lead byte, so it is copied by itself and the q after it is still
  // uppercased.
  EXPECT_EQ(toUpperASCII("abz\x80q"), "ABZ\x80Q");
  // E2 takes "ab" as its two continuation bytes, so only the c is uppercased.
  EXPECT_EQ(toUpperASCII("\xE2"
                         "abc"),
            "\xE2"
            "abC");
}

TEST(Trim, RemovesTheWhiteSpaceSetAtBothEnds) {
  // The trimmed set is space, \t, \r, \n, \f and \v. White space inside the text is kept.
  EXPECT_EQ(trim(" \t\r\nx y\f\v"), "x y");
  EXPECT_EQ(trim("\r\n"), "");
  EXPECT_EQ(trim(""), "");
  EXPECT_EQ(trim("a\tb"), "a\tb");
}

TEST(ReplaceAll, DoesNotSearchInsertedText) {
  // Scanning resumes after each inserted text, so "aaa" gives six a's instead of looping forever.
  // An empty pattern leaves the input unchanged.
  EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(replaceAll("a\r\nb\r\n", "\r\n", "\n"), "a\nb\n");
  EXPECT_EQ(replaceAll("abab", "ab", ""), "");
}

TEST(CountOccurrences, CountsOverlappingMatches) {
  // Matches may overlap: "aa" occurs in "aaaa" at offsets 0, 1 and 2. An empty pattern counts as
  // no match.
  EXPECT_EQ(countOccurrences("aaaa", "aa"), 3);
  EXPECT_EQ(countOccurrences("aaa", ""), 0);
  EXPECT_EQ(countOccurrences("abc", "x"), 0);
}

TEST(CStrings, CopyAndDuplicate) {
  EXPECT_EQ(stringFromCString(nullptr), "");
  EXPECT_EQ(stringFromCString("abc"), "abc");
  char* copy = nullptr;
  // The copy is released here with delete[] through unique_ptr<char[]>.
  EXPECT_TRUE(duplicateCString("hello", &copy));
  std::unique_ptr<char[]> owned(copy);
  EXPECT_STREQ(owned.get(), "hello");
}

TEST(NumbersToText, UseTheDefaultStreamFormat) {
  // Uses the stream's default format with six significant digits, so 1234567 becomes 1.23457e+06
  // and 100.0 becomes 100.
  EXPECT_EQ(doubleToString(2.5), "2.5");
  EXPECT_EQ(doubleToString(1e21), "1e+21");
  EXPECT_EQ(doubleToString(100.0), "100");
  EXPECT_EQ(doubleToString(1234567.0), "1.23457e+06");
  EXPECT_EQ(doubleToString(0.00001), "1e-05");
  EXPECT_EQ(floatToString(0.1f), "0.1");
  EXPECT_EQ(intToString(-7), "-7");
  EXPECT_EQ(int64ToString(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(Base64, EncodesWithPadding) {
  EXPECT_EQ(base64Encode("Man"), "TWFu");
  EXPECT_EQ(base64Encode("Ma"), "TWE=");
  EXPECT_EQ(base64Encode("M"), "TQ==");
  EXPECT_EQ(base64Encode(""), "");
  // FB FF 00 encodes to +/8A, which shows that the alphabet uses + and / at positions 62 and 63.
  EXPECT_EQ(base64Encode(std::string("\xFB\xFF\0", 3)), "+/8A");
}

// Lengths 0 to 69 cover all three remainders of length modulo 3, and with them every padding case.
// i*37+250 wraps when cast to char, so high bytes are included.
TEST(Base64, DecodesWhatTheEncoderWritesForEveryLength) {
  std::string bytes;
  for (int i = 0; i < 70; ++i) {
    EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << i;
    bytes.push_back(static_cast<char>(i * 37 + 250));
  }
}

// Missing padding is accepted, decoding stops at the first '=' ("TWFu=TWFu" gives "Man"), and
// white space is skipped anywhere. A lone "T" is refused because it holds only 6 bits. '-', '_'
// and 0x80 are refused. On a refusal the output is emptied, replacing "stale", and the
// one-argument form returns "".
TEST(Base64, DecodingSkipsWhiteSpaceStopsAtPadAndRefusesInvalidCharacters) {
  struct Case {
    const char* input;
    std::string expected;
    bool valid;
  } cases[] = {
      {"TWFu", "Man", true}, {"TWE=", "Ma", true}, {"TQ==", "M", true},        {"TQ==\r\n", "M", true},
      {"TWE", "Ma", true},   {"TQ", "M", true},    {"TWFu=TWFu", "Man", true}, {" TW\r\nFu\tTW E=", "ManMa", true},
      {"", "", true},        {"T", "", false},     {"TW-u", "", false},        {"TWFu\x80", "", false},
      {"TW_u", "", false},
  };
  for (const auto& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(base64Decode(c.input, out), c.valid) << c.input;
    EXPECT_EQ(out, c.expected) << c.input;
    EXPECT_EQ(base64Decode(c.input), c.expected) << c.input;
  }
}

// Exactly 16 bytes are written as lowercase hex in 8-4-4-4-12 groups. Any other length gives an
// empty text.
TEST(UuidToString, FormatsSixteenBytesOnly) {
  std::vector<uint8_t> bytes(16);
  for (uint8_t i = 0; i < 16; ++i) bytes[i] = i;
  EXPECT_EQ(uuidToString(bytes), "00010203-0405-0607-0809-0a0b0c0d0e0f");
  EXPECT_EQ(uuidToString(std::vector<uint8_t>(16, 0xAB)), "abababab-abab-abab-abab-abababababab");
  EXPECT_EQ(uuidToString(std::vector<uint8_t>(15)), "");
  EXPECT_EQ(uuidToString(std::vector<uint8_t>(17)), "");
}

}  // namespace
