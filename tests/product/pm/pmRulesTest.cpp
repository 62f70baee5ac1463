// The maker layer's pure rules: decimal parsing, update answers, the days field's text and the
// fixed texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "product/pm/pmAbout.h"
#include "product/pm/pmBasePrefs.h"
#include "product/pm/pmGlobals.h"
#include "product/pm/pmStrings.h"

namespace {

// Each case seeds `value` with -1, so the failing cases ("" and "abc") also check that a failed
// parse leaves the output alone. The passing cases expect the parser to take only the leading
// number and ignore what follows ("7 days" gives 7, "-2.5x" gives -2.5). They also expect it to
// skip a leading space, to read a comma as the decimal point ("12,5" is 12.5, ",5" is 0.5) and to
// accept an exponent ("1e20").
TEST(ParseDecimal, ReadsTheLeadingNumberWithACommaAsPoint) {
  const struct {
    const char* text;
    bool parsed;
    double value;
  } cases[] = {
      {"12,5", true, 12.5}, {"7 days", true, 7},   {"", false, -1},      {"abc", false, -1},
      {" 3", true, 3},      {"-2.5x", true, -2.5}, {"1e20", true, 1e20}, {",5", true, 0.5},
  };
  for (const auto& c : cases) {
    double value = -1;
    EXPECT_EQ(pm::parseDecimal(c.text, value), c.parsed) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// The first case checks that the scan resumes after each inserted ",,", so the commas it has just
// written are never matched again. Each original comma is doubled exactly once: "a,b,,c" becomes
// "a,,b,,,,c".
TEST(ReplaceAll, ResumesAfterTheInsertedText) {
  EXPECT_EQ(pm::replaceAll("a,b,,c", ",", ",,"), "a,,b,,,,c");
  EXPECT_EQ(pm::replaceAll("one\ntwo", "\n", "; "), "one; two");
}

TEST(UpdateAnswer, ANumberAboveTheInstalledVersionIsNewerAndAnythingElseThatIsNoNumberFails) {
  using pm::UpdateAnswer;
  // "25" is Current while "25.5" is Newer, so the installed version compared against lies at 25.
  // Text that is no number ("", "<html>", "nan", "x26") is Failed. "0" has its own answer,
  // NotListed, and "-1" has Unsupported, while "-5" falls through to Current like any other number
  // not above 25. Spaces and a trailing line break around the number are ignored, as " 30 " and
  // "24.9\n" show.
  const std::pair<const char*, UpdateAnswer> cases[] = {
      {"26", UpdateAnswer::Newer},       {"25.5", UpdateAnswer::Newer},     {"25", UpdateAnswer::Current},
      {"24.9\n", UpdateAnswer::Current}, {"-1", UpdateAnswer::Unsupported}, {"0", UpdateAnswer::NotListed},
      {"", UpdateAnswer::Failed},        {"<html>", UpdateAnswer::Failed},  {"nan", UpdateAnswer::Failed},
      {" 30 ", UpdateAnswer::Newer},     {"-5", UpdateAnswer::Current},     {"x26", UpdateAnswer::Failed},
  };
  for (const auto& c : cases) EXPECT_EQ(pm::classifyUpdateAnswer(c.first), c.second) << c.first;
}

TEST(UpdateAnswer, OnlyTheFirstLineOfALongAnswerIsReadAndShownAndThatOnlyUpTo32Bytes) {
  using pm::UpdateAnswer;
  // `page` starts with a line break and runs past a megabyte, so appending it to a version line
  // checks that only the first line decides the answer. `digits` makes a first line a megabyte
  // long that still has to be cut for display.
  const std::string page = "\n<html>" + std::string(1 << 20, 'x') + "</html>\n";
  const std::string digits(1 << 20, '7');
  const struct {
    std::string body;
    UpdateAnswer answer;
    std::string shown;
  } cases[] = {
      {"26", UpdateAnswer::Newer, "26"},
      {"25.5\r\n", UpdateAnswer::Newer, "25.5"},
      {" \r\n\t26 \n", UpdateAnswer::Newer, "26"},
      {"26" + page, UpdateAnswer::Newer, "26"},
      {"25\r\n" + page, UpdateAnswer::Current, "25"},
      {"\n\n", UpdateAnswer::Failed, ""},
      {"26 build " + std::string(40, 'b'), UpdateAnswer::Newer, "26 build " + std::string(23, 'b') + "..."},
      {"2" + digits, UpdateAnswer::Newer, "2" + std::string(31, '7') + "..."},
      {"0." + digits, UpdateAnswer::Current, "0." + std::string(30, '7') + "..."},
      // A cut never splits a character: "é" is two bytes, the 32nd byte starts one.
      {"26 " + std::string(28, 'v') + "\xC3\xA9" + "v", UpdateAnswer::Newer, "26 " + std::string(28, 'v') + "..."},
  };
  // The shown text is cut at 32 bytes and then gets "...". "26 build " is 9 bytes, plus 23 'b'
  // makes 32. "2" plus 31 sevens and "0." plus 30 sevens are 32 bytes as well. In the last case
  // "26 " plus 28 'v' is 31 bytes and "é" would take bytes 32 and 33, so the cut stops at 31
  // rather than split it. Leading blank lines and spaces are skipped (" \r\n\t26 \n" shows "26"),
  // and a body of blank lines is Failed and shows nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 40));
    EXPECT_EQ(pm::classifyUpdateAnswer(c.body), c.answer);
    EXPECT_EQ(pm::shownUpdateAnswer(c.body), c.shown);
  }
}

TEST(UpdateAnswer, ShowsNoControlOrFormatCharacterOfTheSiteAndNoIllFormedUtf8) {
  // The bytes for `rlo` and `pdf` are the bidirectional override and its terminator, and
  // `replacement` is U+FFFD. Format and control characters are dropped from the shown text, not
  // replaced. Only ill-formed UTF-8 turns into `replacement`, one per bad sequence.
  const std::string rlo = "\xE2\x80\xAE", pdf = "\xE2\x80\xAC", replacement = "\xEF\xBF\xBD";
  const struct {
    std::string body;
    std::string shown;
  } cases[] = {
      // A right-to-left override would show "26exe.txt" reversed.
      {"26 " + rlo + "txt.exe", "26 txt.exe"},
      {rlo + " 26 " + pdf + "\n", "26"},
      {"26 \xE2\x81\xA6x\xE2\x81\xA9 \xE2\x80\x8Ey\xE2\x80\x8F\xD8\x9Cz\xE2\x80\xAAw", "26 x yzw"},
      {rlo + pdf, ""},
      // The other invisible format characters: zero-width space, byte order mark, soft hyphen, word
      // joiner and invisible operators, interlinear annotation, tags (outside the Basic
      // Multilingual Plane), and the rest of the category.
      {std::string(u8"\uFEFF2\u200B6\uFEFF"), "26"},
      {std::string(u8"26 be\u00ADta\u2060\u2061\u2062\u2063\u2064"), "26 beta"},
      {std::string(u8"26 \uFFF9a\uFFFAb\uFFFB"), "26 ab"},
      {std::string(u8"26 flag\U000E0001\U000E0067\U000E0062\U000E007F x"), "26 flag x"},
      {std::string(u8"\u0600\u0605\u06DD\u070F\u0890\u08E2\u180E\u206F\U000110BD\U000110CD\U00013430\U0001343F"
                   u8"\U0001BCA3\U0001D173\U0001D17A26"),
       "26"},
      // Their neighbours show.
      {std::string(u8"26 \u00AE\u205F\u2070\uFFFC\U0001D17B\U000E0100"),
       std::string(u8"26 \u00AE\u205F\u2070\uFFFC\U0001D17B\U000E0100")},
      // C0, DEL and C1 controls, an embedded NUL included.
      {"26\x1B[31mred\x7F\tbeta", "26[31mredbeta"},
      {std::string("26\0\ax", 5), "26x"},
      {"26\xC2\x9B"
       "1m",
       "261m"},
      // Other line breaks end the first line too.
      {"26\vsecond", "26"},
      {"26\xC2\x85second", "26"},
      {"26\xE2\x80\xA8second", "26"},
      {"26\xE2\x80\xA9second", "26"},
      // Each ill-formed sequence shows as U+FFFD: an overlong line feed is no line end.
      {"26 \xFF\xC0\x8A ok", "26 " + replacement + replacement + replacement + " ok"},
      {"26\xE2\x80", "26" + replacement},
      // What is hidden takes no room: the 32 bytes are counted among the characters shown.
      {"26 " +
           [&] {
             // Forty overrides take 120 bytes. This is far more than the 32-byte budget, so the
             // case only passes if hidden characters are not counted: "26 " plus 28 'v' plus "w"
             // is exactly 32 shown bytes and gets no "...".
             std::string many;
             for (int i = 0; i < 40; ++i) many += rlo;
             return many;
           }() +
           std::string(28, 'v') + "w",
       "26 " + std::string(28, 'v') + "w"},
      {"26 " + rlo + std::string(40, 'v'), "26 " + std::string(29, 'v') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 40));
    EXPECT_EQ(pm::shownUpdateAnswer(c.body), c.shown);
  }
}

// The clamp to 1..180 is applied to the parsed real before it becomes an integer, so "1e20" gives
// 180 instead of an overflowed value and "12,9" is truncated to 12. "0" and "-3" rise to 1. Text
// that does not parse ("x", "") falls back to 30, while "nan" gives 1. In these cases `advised` is
// set exactly when the result is above 30: 31, 180 and 180.
TEST(CheckFrequency, IsLimitedToOneTo180DaysBeforeItBecomesAnInteger) {
  const struct {
    const char* text;
    int32_t days;
    bool advised;
  } cases[] = {
      {"30", 30, false},   {"0", 1, false},  {"500", 180, true}, {"1e20", 180, true}, {"-3", 1, false},
      {"12,9", 12, false}, {"31", 31, true}, {"x", 30, false},   {"", 30, false},     {"nan", 1, false},
  };
  for (const auto& c : cases) {
    // The flag is seeded with the opposite of the expected value, so the check fails unless the
    // function writes it in every case, including the cases that expect false.
    bool advised = !c.advised;
    EXPECT_EQ(pm::checkFrequencyFromText(c.text, advised), c.days) << c.text;
    EXPECT_EQ(advised, c.advised) << c.text;
  }
}

TEST(MakerTexts, NameTheHostVersionsTheSiteAndOnlyTheFramework) {
  // Passing 29 as the running host version must name 29 as running and 28 as the version the
  // plug-in was built for, with the download address on its own line.
  EXPECT_EQ(pm::hostVersionWarning("Sorvella", 29),
            "The Sorvella plugin was built for Adobe Illustrator version 28; you are running version 29. You may "
            "remove it from the plugins folder if it fails to function properly. It is recommended that you "
            "download the correct version of this plugin at:\nhttp://www.pelmora.example/downloads/plugins.");
  EXPECT_EQ(pm::acknowledgementsText(), "Sorvella is built with the qen plug-in framework; http://qen.pelmora.example");
  EXPECT_EQ(pm::updateCheckAddress(), "http://www.pelmora.example/check/currentversion.php?p=MELQ23");
}

}  // namespace
