// The report's text: names shown escaped where they are not UTF-8, lines wrapped to fit a terminal,
// the inks and the pages' sizes of a file's line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/preflight/HitPaints.h"
#include "hostsim/preflight/PreflightReport.h"
#include "hostsim/preflight/ReportText.h"

namespace {

using hostsim::preflight::FileOutcome;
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

// wrapped takes the pieces, a separator, an indent and a width. In the first call the pieces
// "aaaa, " and "bbbb, " trim to "aaaa, bbbb," which is 11 columns and fits in 12. Adding "cccc"
// would make 16 columns, so the line breaks after "bbbb," with its trailing space dropped, and the
// next line is indented by 2.
TEST(ReportText, LongLinesBreakAfterASeparatorAndIndentTheRest) {
  EXPECT_EQ(wrapped({"aaaa", "bbbb", "cccc"}, ", ", 2, 12), "aaaa, bbbb,\n  cccc\n");
  // The last piece carries no separator, so "aaaa, bbbb" is exactly 10 columns, and a line as wide
  // as the limit still fits.
  EXPECT_EQ(wrapped({"aaaa", "bbbb"}, ", ", 2, 10), "aaaa, bbbb\n");
  // A piece too wide for a line gets one of its own.
  EXPECT_EQ(wrapped({"a", "bbbbbbbbbbbbbbb", "c"}, " ", 4, 10), "a\n    bbbbbbbbbbbbbbb\n    c\n");
  // UTF-8 characters count one column each.
  EXPECT_EQ(wrapped({"\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}, " ", 0, 6),
            "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\n");
}

// The four process names given in C, M, Y, K order collapse to the letters "CMYK". Black alone,
// given first, becomes "K". Spots are quoted and follow in the order given, and all parts are
// joined by ", ".
TEST(ReportText, TheInksGiveTheProcessPlatesAsLettersThenTheSpots) {
  using hostsim::preflight::inksText;
  EXPECT_EQ(inksText({"Cyan", "Magenta", "Yellow", "Black"}), "inks CMYK");
  EXPECT_EQ(inksText({"Black", "Gold", "PANTONE 871 C"}), "inks K, \"Gold\", \"PANTONE 871 C\"");
  EXPECT_EQ(inksText({"Gold"}), "inks \"Gold\"");
  // An empty ink list yields an empty string with no "inks" prefix.
  EXPECT_EQ(inksText({}), "");
}

// Each size is shown in millimetres, using 25.4 mm to 72 pt. For example, 595.276 pt times 25.4/72
// is about 210.0001, shown as 210, and 841.89 pt gives 297. The points are rounded to two
// decimals, so 595.276 shows as 595.28 and 72 shows without trailing zeros.
TEST(ReportText, PagesOfOneSizeOrSeveral) {
  using hostsim::preflight::pagesText;
  FileReport report;
  report.pages = 2;
  report.pageSizes = {PageSize{595.276, 841.89, 2}};
  EXPECT_EQ(pagesText(report), "2 pages of 210 x 297 mm (595.28 x 841.89 pt)");
  // With several sizes the count is followed by a colon and a list. Width and height keep their
  // order, so the landscape size reads "297 x 210". Only the first three sizes are listed; the
  // remaining two sizes (three pages) are summed as "2 other sizes", which counts sizes, not
  // pages.
  report.pages = 7;
  report.pageSizes = {PageSize{595.276, 841.89, 2}, PageSize{841.89, 595.276, 1}, PageSize{72, 72, 1},
                      PageSize{144, 72, 2}, PageSize{10, 10, 1}};
  EXPECT_EQ(pagesText(report),
            "7 pages: 2 of 210 x 297 mm (595.28 x 841.89 pt), 1 of 297 x 210 mm (841.89 x 595.28 pt), 1 of "
            "25.4 x 25.4 mm (72 x 72 pt) and 2 other sizes");
}

// A hit's line: its cells line up within the file (a name of UTF-8 text takes a column a character), a
// fill and a stroke of one colour read as one, a reason to knock out is given once, and the rest.
TEST(ReportText, AHitsLineGivesItsCellsLinedUpThenWhatElseItGives) {
  using hostsim::preflight::Hit;
  using hostsim::preflight::HitPaint;
  // A run above 0 gives the paint a run text, shown as `in run N "..."`. A run of 0 leaves the run
  // text empty, and no run part appears.
  const auto paint = [](const char* side, const char* color, const char* knocksOut, int run = 0) {
    HitPaint made;
    made.side = side;
    made.color = color;
    made.knocksOut = knocksOut;
    made.run = run;
    made.runText = run > 0 ? "Caf\xc3\xa9" : "";
    return made;
  };
  const auto hit = [](int number, int page, const char* name, const char* kind, std::vector<HitPaint> paints,
                      std::optional<int> overprintMode, std::optional<std::vector<double>> box,
                      const char* hidden = "") {
    Hit made;
    made.number = number;
    made.page = page;
    made.name = name;
    made.kind = kind;
    made.paints = std::move(paints);
    made.overprintMode = overprintMode;
    made.box = std::move(box);
    made.hidden = hidden;
    return made;
  };
  FileReport report;
  report.file = "hits.pdf";
  report.outcome = FileOutcome::Hits;
  report.pages = 12;
  report.objects = 40;
  // Across the four hits: a fill and a stroke of one colour and one reason merge into one cell.
  // Differing colours are listed with ", ". Page 0 shows "-", a missing overprint mode shows "OPM
  // -", a missing box shows "no box", and no paints gives "no paint read".
  report.hits = {
      hit(1, 1, "Caf\xc3\xa9", "path",
          {paint("fill", "CMYK 0/0/0/0", "OPM 0"), paint("stroke", "CMYK 0/0/0/0", "OPM 0")}, 0,
          std::vector<double>{306, 6, 310.125, 10}),
      hit(2, 12, "p12 path 1", "compound path",
          {paint("fill", "gray 0", "gray"), paint("stroke", "RGB 255/255/255", "RGB")}, std::nullopt,
          std::vector<double>{-1.5, 0, 0.004, 72}, "layer \"Notes\" off for print"),
      hit(10, 0, "Caption", "text", {paint("fill", "CMYK 0/0/0/0", "", 2)}, 1, std::nullopt),
      hit(11, 3, "p3 path 9", "path", {}, 1, std::vector<double>{0, 0, 1, 1}),
  };
  // Columns are padded to the widest cell in the file: "#10" and "p12" set the number and page
  // widths. The name "Café" counts 4 columns, not 5 bytes. Boxes round to two decimals in pt and
  // one in mm: 310.125 becomes 310.13, 306 pt (107.95 mm) becomes 108, and 0.004 becomes 0.
  // Anything past the cells goes on lines indented by 8.
  EXPECT_EQ(
      hostsim::preflight::fileText(report, false),
      "hits.pdf: 4 hits; 12 pages, 40 objects\n"
      "  #1   p1   Caf\xc3\xa9        path           fill and stroke CMYK 0/0/0/0         OPM 0  knocks out: OPM 0\n"
      "        306,6 to 310.13,10 pt  108,2.1 to 109.4,3.5 mm\n"
      "  #2   p12  p12 path 1  compound path  fill gray 0, stroke RGB 255/255/255  OPM -\n"
      "        knocks out: gray, RGB  hidden: layer \"Notes\" off for print  -1.5,0 to 0,72 pt\n"
      "        -0.5,0 to 0,25.4 mm\n"
      "  #10  -    Caption     text           fill CMYK 0/0/0/0 in run 2 \"Caf\xc3\xa9\"    OPM 1  no box\n"
      "  #11  p3   p3 path 9   path           no paint read                        OPM 1  0,0 to 1,1 pt\n"
      "        0,0 to 0.4,0.4 mm\n");
}

// A file read in part turns Clean into "read in part" and Hits into "hits, read in part".
// NotChecked stays "not checked" even with readInPart set.
TEST(ReportText, TheTablesResultSaysWhenAFileWasReadInPart) {
  FileReport clean, cut, cutWithHits, notChecked;
  clean.outcome = cut.outcome = FileOutcome::Clean;
  cutWithHits.outcome = FileOutcome::Hits;
  notChecked.outcome = FileOutcome::NotChecked;
  clean.file = "clean.pdf";
  cut.file = "cut.pdf";
  cutWithHits.file = "cut-hits.pdf";
  notChecked.file = "refused.pdf";
  cut.readInPart = cutWithHits.readInPart = notChecked.readInPart = {"page 1: the content stream ends early"};
  const std::string table = hostsim::preflight::tableText({clean, cut, cutWithHits, notChecked});
  const std::pair<const char*, const char*> rows[] = {{"clean.pdf", "clean "},
                                                      {"cut.pdf", "read in part "},
                                                      {"cut-hits.pdf", "hits, read in part "},
                                                      {"refused.pdf", "not checked "}};
  for (const auto& row : rows) {
    const size_t line = table.find(row.first);
    ASSERT_NE(line, std::string::npos) << table;
    // This cuts the row from the newline before the name up to the name. When the name is on the
    // first line, rfind gives npos, and npos + 1 wraps to 0, so the row starts at the table's
    // start.
    const std::string text = table.substr(table.rfind('\n', line) + 1, line - table.rfind('\n', line) - 1);
    // rfind(x, 0) == 0 is a starts-with test. The trailing space in each expected result keeps
    // "hits" from matching "hits, read in part".
    EXPECT_EQ(text.rfind(row.second, 0), 0u) << text;
  }
}

// Having readInPart set moves a file into notRead even when its outcome is Clean or Hits. A file
// with hits still adds its hits and counts in filesWithHits. A NotChecked file stays only in
// notChecked. In the third case notRead is 2: the cut file with hits plus the unread one.
TEST(ReportText, AFileReadInPartCountsAsNotReadWholeInTheClosingLineAndTheJsonSummary) {
  FileReport clean, cut, cutWithHits, refused, notRead;
  clean.outcome = cut.outcome = FileOutcome::Clean;
  cutWithHits.outcome = FileOutcome::Hits;
  refused.outcome = FileOutcome::NotChecked;
  notRead.outcome = FileOutcome::NotRead;
  // Only the number of hits matters to the totals, so default-made hits do.
  cutWithHits.hits.resize(2);
  cut.readInPart = cutWithHits.readInPart = refused.readInPart = {"page 1: the content stream ends early"};
  struct Case {
    std::vector<FileReport> files;
    const char* line;
    const char* summary;  // the JSON's counts
  };
  const Case cases[] = {
      {{clean},
       "1 file in 1.00 s: 0 hits in 0 files, 1 clean\n",
       R"({"clean": 1, "filesWithHits": 0, "notChecked": 0, "notRead": 0})"},
      {{clean, cut},
       "2 files in 1.00 s: 0 hits in 0 files, 1 clean, 1 not read (1 read in part)\n",
       R"({"clean": 1, "filesWithHits": 0, "notChecked": 0, "notRead": 1})"},
      // Its hits are counted, and the file too; a file the plug-in refused is not checked.
      {{cutWithHits, refused, notRead},
       "3 files in 1.00 s: 2 hits in 1 file, 0 clean, 1 not checked, 2 not read (1 read in part)\n",
       R"({"clean": 0, "filesWithHits": 1, "notChecked": 1, "notRead": 2})"},
  };
  for (const Case& c : cases) {
    // The second argument is the run's time in seconds, shown as "1.00 s".
    EXPECT_EQ(hostsim::preflight::summaryText(c.files, 1), c.line);
    const nlohmann::json summary =
        nlohmann::json::parse(hostsim::preflight::reportJsonText(c.files, 1, 2)).at("summary");
    nlohmann::json counts = nlohmann::json::object();
    // Only these four keys are compared, so other keys in the summary, such as "skipped", do not
    // upset the comparison.
    for (const char* key : {"clean", "filesWithHits", "notChecked", "notRead"}) counts[key] = summary.at(key);
    EXPECT_EQ(counts, nlohmann::json::parse(c.summary)) << c.line;
  }
}

// A file read in part is never clean, and one with hits keeps them: its line, its JSON result and
// the table's result column say one result, and counting the files' results gives the closing
// line's and the JSON summary's counts.
TEST(ReportText, AFileReadInPartHasAResultOfItsOwnInItsLineTheJsonAndTheTable) {
  // Every file gets 1 page and 3 objects. The expected lines show that NotRead and Skipped lines
  // leave those counts out, while NotChecked puts them in parentheses after its message.
  const auto file = [](const char* name, FileOutcome outcome, size_t hits, bool inPart) {
    FileReport report;
    report.file = name;
    report.outcome = outcome;
    if (outcome == FileOutcome::NotChecked) report.message = "Only CMYK color mode documents can be scanned.";
    if (outcome == FileOutcome::NotRead) report.message = "No such file or directory";
    if (outcome == FileOutcome::Skipped) report.message = "not a regular file";
    report.pages = 1;
    report.objects = 3;
    report.hits.resize(hits);
    if (inPart)
      report.readInPart = {"page 1: its content stream was not decoded whole: its FlateDecode data ends early"};
    return report;
  };
  struct Case {
    FileReport report;
    const char* line;  // the first of the file's lines (with --verbose)
    const char* result;
  };
  const Case cases[] = {
      {file("clean.pdf", FileOutcome::Clean, 0, false), "clean.pdf: clean; 1 page, 3 objects", "clean"},
      {file("cut.pdf", FileOutcome::Clean, 0, true), "cut.pdf: read in part; 1 page, 3 objects", "read in part"},
      {file("cut-hits.pdf", FileOutcome::Hits, 2, true), "cut-hits.pdf: 2 hits, read in part; 1 page, 3 objects",
       "hits, read in part"},
      {file("hits.pdf", FileOutcome::Hits, 1, false), "hits.pdf: 1 hit; 1 page, 3 objects", "hits"},
      {file("refused.pdf", FileOutcome::NotChecked, 0, true),
       "refused.pdf: not checked: Only CMYK color mode documents can be scanned. (1 page, 3 objects)", "not checked"},
      {file("missing.pdf", FileOutcome::NotRead, 0, false), "missing.pdf: not read: No such file or directory",
       "not read"},
      {file("fifo.pdf", FileOutcome::Skipped, 0, false), "fifo.pdf: skipped: not a regular file", "skipped"},
  };
  // All files go into one JSON report and one table, so files[i] in the JSON matches cases[i].
  std::vector<FileReport> files;
  for (const Case& c : cases) files.push_back(c.report);
  const nlohmann::json json = nlohmann::json::parse(hostsim::preflight::reportJsonText(files, 1, 2));
  const std::string table = hostsim::preflight::tableText(files);
  std::map<std::string, size_t> results;
  for (size_t i = 0; i < files.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.report.file);
    const std::string text = hostsim::preflight::fileText(c.report, true);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.line);
    EXPECT_EQ(json["files"][i]["result"], std::string(c.result));
    EXPECT_EQ(json["files"][i]["hits"].size(), c.report.hits.size());
    // A row ends with two spaces, the file name and a newline. Its result is the text from the
    // row's start up to the first double space, so no result may contain two spaces in a row.
    const size_t name = table.find("  " + c.report.file + "\n");
    ASSERT_NE(name, std::string::npos) << table;
    const size_t row = table.rfind('\n', name) + 1;
    EXPECT_EQ(table.substr(row, table.find("  ", row) - row), c.result) << table;
    // The results are tallied by their JSON text, so the summary below can be checked as sums of
    // them.
    ++results[json["files"][i]["result"].get<std::string>()];
  }
  // Without --verbose a file read in part still gets its line; a clean one does not.
  EXPECT_EQ(hostsim::preflight::fileText(cases[0].report, false), "");
  // Only the line's start is checked, since a file read in part also lists below its line what was
  // read in part.
  EXPECT_EQ(hostsim::preflight::fileText(cases[1].report, false).rfind(cases[1].line, 0), 0u);

  const nlohmann::json& summary = json["summary"];
  EXPECT_EQ(summary["clean"], results["clean"]);
  // A file with hits read in part counts twice: among files with hits and among those not read
  // whole. Here that makes filesWithHits 2 and notRead 3.
  EXPECT_EQ(summary["filesWithHits"], results["hits"] + results["hits, read in part"]);
  EXPECT_EQ(summary["notRead"], results["not read"] + results["read in part"] + results["hits, read in part"]);
  EXPECT_EQ(summary["notChecked"], results["not checked"]);
  EXPECT_EQ(summary["skipped"], results["skipped"]);
  // The 3 hits are the 2 of the cut file plus the 1 of hits.pdf. The number read in part is 2,
  // from the same tallies.
  EXPECT_EQ(hostsim::preflight::summaryText(files, 1),
            "7 files in 1.00 s: 3 hits in 2 files, 1 clean, 1 not checked, 3 not read (" +
                std::to_string(results["read in part"] + results["hits, read in part"]) +
                " read in part), 1 skipped\n");
}

// Left-out art is listed under the file even for a clean file without --verbose. The unset object
// count shows as 0, and the JSON carries the same text in its leftOut array.
TEST(ReportText, ArtLeftOutThatCannotPrintIsNamedUnderTheFile) {
  FileReport clean;
  clean.file = "far.pdf";
  clean.outcome = FileOutcome::Clean;
  clean.pages = 1;
  clean.leftOut = {"page 1: a path wholly past the range, far off the page, was left out: it cannot print"};
  EXPECT_EQ(hostsim::preflight::fileText(clean, false),
            "far.pdf: clean; 1 page, 0 objects\n"
            "  left out: page 1: a path wholly past the range, far off the page, was left out: it cannot print\n");
  EXPECT_EQ(nlohmann::json::parse(hostsim::preflight::reportJsonText({clean}, 1, 0))["files"][0]["leftOut"],
            nlohmann::json::array({clean.leftOut.front()}));
}

// The plain forms of wrapped and shownNumber, against which the fast ones are checked.
std::string plainWrapped(const std::vector<std::string>& pieces, const std::string& separator, size_t indent,
                         size_t width) {
  // A byte counts as a column unless it is a UTF-8 continuation byte (10xxxxxx). So the two bytes
  // C3 A9 make one column.
  const auto columns = [](const std::string& text) {
    size_t count = 0;
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
  };
  const auto trimmed = [](std::string text) {
    // For an all-space text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  std::string text, line;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Every piece but the last carries the separator, so no line ends with a separator after the
    // final piece.
    const std::string piece = i + 1 < pieces.size() ? pieces[i] + separator : pieces[i];
    // A line that is empty or holds only its indent always takes the next piece. A piece wider
    // than the limit then sits alone on a line, and no empty line is emitted.
    const bool fresh = line.empty() || line.find_first_not_of(' ') == std::string::npos;
    // The width is measured after trimming, so a trailing separator space never forces a break.
    if (!fresh && columns(trimmed(line + piece)) > width) {
      text += trimmed(line) + "\n";
      line = std::string(indent, ' ');
    }
    line += piece;
  }
  // The result always ends in a newline, so no pieces at all give "\n".
  return text + trimmed(line) + "\n";
}

std::string plainNumber(double value, int decimals) {
  const double factor = std::pow(10.0, decimals);
  // std::round rounds halves away from zero; -12.5 at 0 decimals becomes -13.
  double rounded = std::round(value * factor) / factor;
  // Both -0.0 and a negative value that rounds to zero (such as -0.004 at two decimals) compare
  // equal to 0. Storing +0 here keeps "%f" from printing "-0".
  if (rounded == 0) rounded = 0;
  // 1e300 at four decimals prints over 300 characters, so the buffer is sized for it.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  std::string shown = text;
  // Zeros are stripped only after a decimal point, so "100" keeps its zeros. "12.50" becomes
  // "12.5", and "3.000" becomes "3." and then "3".
  if (shown.find('.') != std::string::npos) {
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
  }
  return shown;
}

// The fast wrapped is compared with plainWrapped on 3000 generated inputs. The words include
// empty, all-space, space-padded, two-byte UTF-8 and over-wide words, and the separators include
// the empty one.
TEST(ReportText, WrappingBreaksWhereThePlainFormBreaks) {
  const std::string words[] = {"a", "bb", "ccc ", "  ", "", " d", "\xc3\xa9\xc3\xa9", "eeeeeeeeeeee", "f  "};
  const std::string separators[] = {" ", "; ", "  ", ", ", ""};
  unsigned seed = 7;
  // A linear congruential step with a fixed seed, so every run sees the same inputs. The bits from
  // 16 up are used because the low bits of such a generator repeat quickly.
  const auto next = [&seed](unsigned below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  for (int round = 0; round < 3000; ++round) {
    // From 0 to 6 pieces, so an empty list is covered.
    std::vector<std::string> pieces(next(7));
    for (std::string& piece : pieces) piece = words[next(9)];
    const std::string& separator = separators[next(5)];
    // A width of 0 makes every line overflow, which tests the rule that a fresh line always takes
    // a piece.
    const size_t indent = next(5), width = next(14);
    // ASSERT stops at the first differing round and names it.
    ASSERT_EQ(wrapped(pieces, separator, indent, width), plainWrapped(pieces, separator, indent, width))
        << "round " << round;
  }
}

TEST(ReportText, NumbersShowAsPrintfShowsThemWithoutTrailingZeros) {
  // The values include halfway points, negative zero, values just below and at a rounding step,
  // magnitudes past exact cents, and a denormal-scale value.
  const double values[] = {0,        -0.0,     0.004, -0.004,   0.005, 1.005,   2.675, -2.675,
                           595.2756, 841.8898, 1e9,   -1e9,     1e14,  1e16,    1e300, 0.00049,
                           0.0005,   12.5,     -12.5, 99.99999, 100.0, 1.0 / 3, -7.25, 1e-300};
  for (const double value : values)
    for (int decimals = 0; decimals <= 4; ++decimals)
      EXPECT_EQ(hostsim::preflight::shownNumber(value, decimals), plainNumber(value, decimals))
          << value << " to " << decimals;
  for (int i = -100000; i <= 100000; i += 7) {
    // Adding 0.0005 puts each value near a point where the second decimal's rounding turns.
    const double value = i / 1000.0 + 0.0005;
    EXPECT_EQ(hostsim::preflight::shownNumber(value, 2), plainNumber(value, 2)) << value;
    // This also covers the pt-to-mm conversion at one decimal, as the box and page sizes use.
    EXPECT_EQ(hostsim::preflight::shownNumber(value * 25.4 / 72, 1), plainNumber(value * 25.4 / 72, 1)) << value;
  }
}

}  // namespace
