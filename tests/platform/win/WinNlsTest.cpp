/*
 * Checks UTF-8 conversion both ways: how sizes count the terminator, refusal of small buffers and
 * invalid input, and surrogate pairs.
 */
#include "platform/win/WinNls.h"

#include <gtest/gtest.h>

namespace {

TEST(MultiByteToWideChar, SizesCountTheTerminatorOnlyWhenReadUpToIt) {
  // A length of -1 reads through the NUL and counts it, so "ab" needs 3 units; a length of 2 stops
  // before it.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 2, nullptr, 0), 2);
  // One four-byte sequence outside the BMP becomes a surrogate pair, 2 units.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, nullptr, 0), 2);
  WCHAR small[2];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, small, 2), 0);  // too small
  WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, buffer, 4), 3);
  // The terminator written at index 2 ends the string before the leftover 'x'.
  EXPECT_EQ(std::u16string(buffer), u"ab");
}

TEST(MultiByteToWideChar, RefusesWhatItCannotConvert) {
  WCHAR buffer[8];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3", 2, buffer, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xC3", 2, buffer, 8), 2);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, buffer, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", 0, buffer, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, buffer, 8), 0);
}

TEST(WideCharToMultiByte, ConvertsSurrogatesAndRefusesDefaultCharacters) {
  char buffer[8] = {};
  // The pair becomes one four-byte sequence plus the terminator, 5 bytes.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\U0001F600", -1, nullptr, 0, nullptr, nullptr), 5);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\U0001F600", -1, buffer, 8, nullptr, nullptr), 5);
  EXPECT_STREQ(buffer, "\xF0\x9F\x98\x80");
  const char16_t lone[] = {0xDC00, 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, buffer, 8, nullptr, nullptr), 0);
  BOOL used = FALSE;
  // Passing a used-default pointer with CP_UTF8 fails even for a plain 'a'.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, buffer, 8, nullptr, &used), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"abc", -1, buffer, 3, nullptr, nullptr), 0);  // too small
}

}  // namespace
