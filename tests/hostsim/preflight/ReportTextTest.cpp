// The report's text: names shown escaped where they are not UTF-8, lines wrapped to fit a terminal,
// the inks and the pages' sizes of a file's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/preflight/PreflightReport.h"
#include "hostsim/preflight/ReportText.h"

namespace {

using hostsim::preflight::FileReport;
using hostsim::preflight::PageSize;
using hostsim::preflight::shownName;
using hostsim::preflight::wrapped;

TEST(ReportText, ANameShowsItsBytesThatAreNotUtf8TextEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xe9.pdf", "caf\\xe9.pdf"},
      {"caf\xc3\xa9.pdf", "caf\xc3\xa9.pdf"},            // UTF-8 stays
      {"\xf0\x9f\x96\xa8.pdf", "\xf0\x9f\x96\xa8.pdf"},  // four bytes
      {"a\xc3.pdf", "a\\xc3.pdf"},                       // a sequence cut short
      {"\xc0\xaf.pdf", "\\xc0\\xaf.pdf"},                // an overlong form
      {"\xed\xa0\x80.pdf", "\\xed\\xa0\\x80.pdf"},       // a surrogate
      {"a\nb\x1b[2J.pdf", "a\\x0ab\\x1b[2J.pdf"},        // control characters
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shownName(c.first), c.second);
}

TEST(ReportText, LongLinesBreakAfterASeparatorAndIndentTheRest) {
  EXPECT_EQ(wrapped({"aaaa", "bbbb", "cccc"}, ", ", 2, 12), "aaaa, bbbb,\n  cccc\n");
  EXPECT_EQ(wrapped({"aaaa", "bbbb"}, ", ", 2, 10), "aaaa, bbbb\n");
  // A piece too wide for a line gets one of its own.
  EXPECT_EQ(wrapped({"a", "bbbbbbbbbbbbbbb", "c"}, " ", 4, 10), "a\n    bbbbbbbbbbbbbbb\n    c\n");
  // UTF-8 characters count one column each.
  EXPECT_EQ(wrapped({"\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}, " ", 0, 6),
            "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\n");
}

TEST(ReportText, TheInksGiveTheProcessPlatesAsLettersThenTheSpots) {
  using hostsim::preflight::inksText;
  EXPECT_EQ(inksText({"Cyan", "Magenta", "Yellow", "Black"}), "inks CMYK");
  EXPECT_EQ(inksText({"Black", "Gold", "PANTONE 871 C"}), "inks K, \"Gold\", \"PANTONE 871 C\"");
  EXPECT_EQ(inksText({"Gold"}), "inks \"Gold\"");
  EXPECT_EQ(inksText({}), "");
}

TEST(ReportText, PagesOfOneSizeOrSeveral) {
  using hostsim::preflight::pagesText;
  FileReport report;
  report.pages = 2;
  report.pageSizes = {PageSize{595.276, 841.89, 2}};
  EXPECT_EQ(pagesText(report), "2 pages of 210 x 297 mm (595.28 x 841.89 pt)");
  report.pages = 7;
  report.pageSizes = {PageSize{595.276, 841.89, 2}, PageSize{841.89, 595.276, 1}, PageSize{72, 72, 1},
                      PageSize{144, 72, 2}, PageSize{10, 10, 1}};
  EXPECT_EQ(pagesText(report),
            "7 pages: 2 of 210 x 297 mm (595.28 x 841.89 pt), 1 of 297 x 210 mm (841.89 x 595.28 pt), 1 of "
            "25.4 x 25.4 mm (72 x 72 pt) and 2 other sizes");
}

}  // namespace
