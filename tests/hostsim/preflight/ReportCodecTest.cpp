// A file's report as a child hands it over and as the command writes it: every field comes back as
// it went, a report cut short or corrupt is refused with a reason, and the JSON text is the text a
// JSON library lays out from the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/preflight/JsonWriter.h"
#include "hostsim/preflight/PreflightReport.h"
#include "hostsim/preflight/ReportCodec.h"

namespace {

using hostsim::preflight::CheckNotice;
using hostsim::preflight::decodeReport;
using hostsim::preflight::encodeNotice;
using hostsim::preflight::encodeReport;
using hostsim::preflight::FileOutcome;
using hostsim::preflight::FileReport;
using hostsim::preflight::Hit;
using hostsim::preflight::HitPaint;
using hostsim::preflight::MendReport;
using hostsim::preflight::PageSize;
using hostsim::preflight::takeNotices;

// A report with every field set, names that are not UTF-8 and values at their extremes.
FileReport fullReport() {
  // Every field gets a value a codec could mangle: names with bytes that are not UTF-8, counts at
  // the edge of their range, an empty text inside a list, and a number of seconds far below one.
  FileReport report;
  report.file = "caf\xe9/\xff\x01.pdf";
  report.outcome = FileOutcome::Hits;
  report.message = "This document may contain white paths or text that are set to overprint!";
  // 2147483647 is 2^31 - 1, the top of a 32-bit signed range, and the -1 below checks that a
  // negative count keeps its sign.
  report.pages = 2147483647;
  report.objects = -1;
  report.readInPart = {"page 3: the content stream ends early", ""};
  report.leftOut = {"page 2: a path far off the page was left out: it cannot print"};
  report.seconds = 1.0e-300;
  report.pageSizes = {PageSize{595.2756, 841.8898, 2}, PageSize{1e9, 0.001, 1}};
  report.inks = {"Cyan", "Black", "Gold \xc3\xa9", "\x80"};
  HitPaint paint;
  paint.side = "fill";
  paint.space = "DeviceN";
  // -0.0 differs from 0 only in its sign bit, which expectSamePaint sees because it compares
  // bytes; 1.0 / 3 needs every bit of the double to come back equal.
  paint.values = {0, -0.0, 100, 1.0 / 3, 1e300};
  paint.base = "ICCBased CMYK";
  paint.colorants = {"Gold", "Silver"};
  paint.spot = "Gold";
  paint.color = "DeviceN Gold 0 %, Silver 0 %";
  paint.knocksOut = "erases \"Gold\" below";
  paint.run = 3;
  // The explicit length of 9 keeps the NUL after "Tot", so a text is carried by its length and not
  // cut at a zero byte; the newline, quote and backslash must also pass unchanged.
  paint.runText = std::string("Tot\0al\n\"\\", 9);
  Hit hit;
  hit.number = 1;
  hit.page = 7;
  hit.name = "<Path> \xc0";
  hit.kind = "compound path";
  // The second paint is left at its defaults, so empty texts and lists are carried too.
  hit.paints = {paint, HitPaint{}};
  hit.overprintMode = 0;
  hit.box = std::vector<double>{-1.5, 2.25, 1e9, -1e-9};
  hit.hidden = "layer \"Notes\" off for print";
  Hit plain;
  // Only the number is set, so this hit carries every other field at its default.
  plain.number = 2;
  report.hits = {hit, plain};
  // SIZE_MAX puts the count at the top of size_t; the JSON test below expects the same value back.
  report.hitsNotListed = SIZE_MAX;
  report.pictures = {"/tmp/out/caf\xe9-p7.png"};
  MendReport mend;
  // The second mended hit has no sides, an empty list inside a list.
  mend.hits = {MendReport::Mended{1, {"fill", "stroke"}}, MendReport::Mended{2, {}}};
  mend.file = "/tmp/fixed.pdf";
  mend.error = "cannot write";
  mend.replaced = true;
  mend.pictures = {"/tmp/fixed-mended-p1.png", "/tmp/fixed-mended-p2.png"};
  mend.signatures = {"Approval.Sig1", "Caf\xc3\xa9"};
  report.mend = mend;
  report.pictureFailures = {"p9.png: the page is too large"};
  return report;
}

// Many hits, as a large file gives them.
FileReport largeReport() {
  // The mend is dropped, the first hit is copied 10000 times and the message grows to 100000
  // bytes, so long texts and long lists go through the codec.
  FileReport report = fullReport();
  report.mend.reset();
  const Hit hit = report.hits.front();
  report.hits.assign(10000, hit);
  // Numbering the copies 1 to 10000 makes each hit differ, so a hit lost, doubled or moved would
  // show.
  for (size_t i = 0; i < report.hits.size(); ++i) report.hits[i].number = static_cast<int>(i + 1);
  report.message = std::string(100000, 'x');
  return report;
}

void expectSamePaint(const HitPaint& a, const HitPaint& b) {
  EXPECT_EQ(a.side, b.side);
  EXPECT_EQ(a.space, b.space);
  EXPECT_EQ(a.values.size(), b.values.size());
  // The loop stops at the shorter list, so a size mismatch, already reported just above, never
  // reads past an end.
  for (size_t i = 0; i < a.values.size() && i < b.values.size(); ++i)
    EXPECT_EQ(std::memcmp(&a.values[i], &b.values[i], sizeof(double)), 0) << "value " << i;
  EXPECT_EQ(a.base, b.base);
  EXPECT_EQ(a.colorants, b.colorants);
  EXPECT_EQ(a.spot, b.spot);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.knocksOut, b.knocksOut);
  EXPECT_EQ(a.run, b.run);
  EXPECT_EQ(a.runText, b.runText);
}

void expectSameReport(const FileReport& a, const FileReport& b) {
  EXPECT_EQ(a.file, b.file);
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(a.message, b.message);
  EXPECT_EQ(a.pages, b.pages);
  EXPECT_EQ(a.objects, b.objects);
  EXPECT_EQ(a.readInPart, b.readInPart);
  EXPECT_EQ(a.leftOut, b.leftOut);
  EXPECT_EQ(a.seconds, b.seconds);
  // ASSERT returns from this helper on a size mismatch, before the loop indexes past the shorter
  // list.
  ASSERT_EQ(a.pageSizes.size(), b.pageSizes.size());
  for (size_t i = 0; i < a.pageSizes.size(); ++i) {
    EXPECT_EQ(a.pageSizes[i].width, b.pageSizes[i].width);
    EXPECT_EQ(a.pageSizes[i].height, b.pageSizes[i].height);
    EXPECT_EQ(a.pageSizes[i].pages, b.pageSizes[i].pages);
  }
  EXPECT_EQ(a.inks, b.inks);
  ASSERT_EQ(a.hits.size(), b.hits.size());
  for (size_t i = 0; i < a.hits.size(); ++i) {
    const Hit &x = a.hits[i], &y = b.hits[i];
    EXPECT_EQ(x.number, y.number);
    EXPECT_EQ(x.page, y.page);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.kind, y.kind);
    ASSERT_EQ(x.paints.size(), y.paints.size());
    for (size_t p = 0; p < x.paints.size(); ++p) expectSamePaint(x.paints[p], y.paints[p]);
    EXPECT_EQ(x.overprintMode, y.overprintMode);
    EXPECT_EQ(x.box, y.box);
    EXPECT_EQ(x.hidden, y.hidden);
  }
  EXPECT_EQ(a.hitsNotListed, b.hitsNotListed);
  EXPECT_EQ(a.pictures, b.pictures);
  // If only one side has a mend, the helper returns here instead of dereferencing an empty
  // optional.
  ASSERT_EQ(a.mend.has_value(), b.mend.has_value());
  if (a.mend) {
    ASSERT_EQ(a.mend->hits.size(), b.mend->hits.size());
    for (size_t i = 0; i < a.mend->hits.size(); ++i) {
      EXPECT_EQ(a.mend->hits[i].hit, b.mend->hits[i].hit);
      EXPECT_EQ(a.mend->hits[i].sides, b.mend->hits[i].sides);
    }
    EXPECT_EQ(a.mend->file, b.mend->file);
    EXPECT_EQ(a.mend->error, b.mend->error);
    EXPECT_EQ(a.mend->replaced, b.mend->replaced);
    EXPECT_EQ(a.mend->pictures, b.mend->pictures);
    EXPECT_EQ(a.mend->signatures, b.mend->signatures);
  }
  EXPECT_EQ(a.pictureFailures, b.pictureFailures);
}

TEST(ReportCodec, EveryFieldComesBackAsItWent) {
  FileReport notRead;
  notRead.outcome = FileOutcome::NotRead;
  notRead.message = "not a PDF";
  FileReport skipped;
  skipped.outcome = FileOutcome::Skipped;
  FileReport noMend = fullReport();
  noMend.mend.reset();
  noMend.hits.front().overprintMode.reset();
  noMend.hits.front().box.reset();
  // The cases run from a default report, through NotRead with a message and Skipped, to the full
  // report, one with its optionals unset, and the large one.
  const FileReport cases[] = {FileReport(), notRead, skipped, fullReport(), noMend, largeReport()};
  for (const FileReport& original : cases) {
    // The trace tells the cases apart, since a failure inside expectSameReport would otherwise not
    // say which case it came from.
    SCOPED_TRACE(hostsim::preflight::outcomeName(original.outcome) + std::string(", hits ") +
                 std::to_string(original.hits.size()));
    FileReport read;
    // The three hits held before must be gone after decoding; for FileReport() the hit count must
    // come back as 0, not 3.
    read.hits.resize(3);  // what the reader held before is replaced
    std::string why;
    ASSERT_TRUE(decodeReport(encodeReport(original), read, why)) << why;
    expectSameReport(read, original);
  }
}

// What a check tells ahead of its report comes back as it went, the report after it read as ever; a
// notice cut short (its check killed as it wrote it) is left out with what follows it.
TEST(ReportCodec, NoticesAheadOfTheReportComeBackAndOneCutShortIsLeftOut) {
  CheckNotice picture;
  picture.picture = "pictures/caf\xe9-p1.png";
  CheckNotice mend;
  mend.mend = fullReport().mend;
  mend.device = UINT64_MAX;
  mend.inode = 1;
  const std::string report = encodeReport(fullReport());
  std::vector<CheckNotice> notices;
  // Two notices sit ahead of a whole report; takeNotices takes out each complete notice and
  // returns the bytes after them.
  const std::string rest = takeNotices(encodeNotice(picture) + encodeNotice(mend) + report, notices);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].picture, picture.picture);
  EXPECT_FALSE(notices[0].mend);
  EXPECT_EQ(notices[1].picture, "");
  ASSERT_TRUE(notices[1].mend);
  EXPECT_EQ(notices[1].mend->file, mend.mend->file);
  EXPECT_EQ(notices[1].mend->replaced, true);
  EXPECT_EQ(notices[1].mend->pictures, mend.mend->pictures);
  EXPECT_EQ(notices[1].device, UINT64_MAX);
  EXPECT_EQ(notices[1].inode, 1u);
  // The rest must be exactly the report's bytes: nothing of a notice left in front, nothing of the
  // report taken.
  EXPECT_EQ(rest, report);
  FileReport read;
  std::string why;
  ASSERT_TRUE(decodeReport(rest, read, why)) << why;
  expectSameReport(read, fullReport());

  const std::string whole = encodeNotice(mend);
  // The mend notice is cut after one byte, after sixteen bytes and one byte short of its end; each
  // time the cut piece is handed back untaken, and only the picture notice ahead of it is taken.
  for (const size_t cut : {size_t(1), size_t(16), whole.size() - 1}) {
    SCOPED_TRACE(cut);
    notices.clear();
    EXPECT_EQ(takeNotices(encodeNotice(picture) + whole.substr(0, cut), notices), whole.substr(0, cut));
    EXPECT_EQ(notices.size(), 1u);
  }
}

TEST(ReportCodec, AReportCutShortOrCorruptIsRefusedWithItsReason) {
  const std::string bytes = encodeReport(fullReport());
  // Cut anywhere.
  for (size_t size = 0; size < bytes.size(); ++size) {
    FileReport read;
    std::string why;
    EXPECT_FALSE(decodeReport(bytes.substr(0, size), read, why)) << size;
    EXPECT_FALSE(why.empty()) << size;
  }
  // Cut inside its fields with the header's length made to agree: the fields end early.
  const auto withLength = [](std::string text) {
    // The header is 16 bytes: magic at 0, version at 4 and, at 8, a 64-bit length of what follows,
    // written in this machine's byte order; a 116-byte text gets length 100.
    const std::uint64_t length = text.size() - 16;
    std::memcpy(&text[8], &length, sizeof length);
    return text;
  };
  const auto changed = [&bytes](size_t at, const std::string& with) {
    // The replacement overwrites as many bytes as it has, so the total size stays the same.
    std::string text = bytes;
    text.replace(at, with.size(), with);
    return text;
  };
  const std::string hugeLength("\xff\xff\xff\x7f", 4);
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"no report", "{\"file\": \"a.pdf\"}", "it is no report"},
      {"another magic", changed(0, "XFRT"), "it is no report"},
      {"another version", changed(4, std::string("\x02\0\0\0", 4)), "its version is 2, not 1"},
      {"bytes past its length", bytes + "x", "bytes after its header"},
      {"a text cut short", withLength(bytes.substr(0, bytes.size() - 3)), "a text runs past its end"},
      {"a number cut short", withLength(bytes.substr(0, bytes.size() - 1 - fullReport().pictureFailures[0].size())),
       "it ends in the middle of a field"},
      {"fields end early", withLength(bytes + std::string(8, '\0')), "its fields end before its length"},
      {"the file's name longer than the report", changed(16, hugeLength), "a text runs past its end"},
      {"an unknown result", changed(16 + 4 + fullReport().file.size(), "\x09"), "an unknown result"},
  };
  // Each case is damaged in one way only, so its reason is the one expected.
  for (const auto& c : cases) {
    FileReport read;
    std::string why;
    EXPECT_FALSE(decodeReport(c.bytes, read, why)) << c.what;
    // The reason is matched as a part, so the decoder may add detail such as the version it found.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

TEST(ReportCodec, ACountLargerThanTheReportTakesNoMemoryForIt) {
  // Offset 33 is 16 header bytes, 4 for the empty name's length, 1 for the result and three 4-byte
  // fields: the message's length, the pages and the objects.
  std::string bytes = encodeReport(FileReport());
  // The list of places read in part (after the name, result, message, pages and objects): a count of
  // 2^32 - 1 is refused before any element is made.
  const size_t at = 16 + 4 + 1 + 4 + 4 + 4;
  bytes.replace(at, 4, std::string("\xff\xff\xff\xff", 4));
  FileReport read;
  std::string why;
  // The count says far more elements than the bytes left could hold, so the decoder must weigh it
  // against those bytes instead of making room for it first.
  EXPECT_FALSE(decodeReport(bytes, read, why));
  EXPECT_EQ(why, "a list runs past its end");
}

// The text as a JSON library lays out the same values: members in sorted order, its numbers' form.
std::string relaid(const std::string& text) { return nlohmann::json::parse(text).dump(2); }

// The library's dump(2) writes object members in sorted order with two-space indentation, so
// equality means the writer sorts and indents the same way.
TEST(ReportJson, TheTextIsWhatAJsonLibraryLaysOutFromTheSameValues) {
  FileReport clean;
  clean.file = "clean.pdf";
  clean.outcome = FileOutcome::Clean;
  clean.pages = 1;
  FileReport notRead;
  notRead.file = "bad.pdf";
  notRead.outcome = FileOutcome::NotRead;
  notRead.message = "not a PDF";
  // The runs cover no files, one file, and several files with different results.
  const std::vector<std::vector<FileReport>> runs = {{}, {clean}, {fullReport(), notRead, clean}};
  for (const auto& files : runs) {
    const std::string text = hostsim::preflight::reportJsonText(files, 12.345, 2);
    EXPECT_EQ(text, relaid(text));
  }
  const nlohmann::json report = nlohmann::json::parse(hostsim::preflight::reportJsonText({fullReport()}, 0, 1));
  const nlohmann::json& hit = report["files"][0]["hits"][0];
  EXPECT_EQ(hit["paints"][0]["values"][2], 100.0);
  // 1.0 / 3 is written to thousandths as 0.333.
  EXPECT_EQ(hit["paints"][0]["values"][3], 0.333);
  // -1.5 × 25.4 / 72 = -0.52916..., rounded to thousandths as -0.529.
  EXPECT_EQ(hit["box"]["millimetres"][0], -0.529);
  // The name's bytes 0xe9, 0xff and 0x01 come out as the characters backslash, x and two hex
  // digits.
  EXPECT_EQ(report["files"][0]["file"], "caf\\xe9/\\xff\\x01.pdf");
  // The library holds unsigned 64-bit integers, so SIZE_MAX comes back exact.
  EXPECT_EQ(report["files"][0]["hitsNotListed"], SIZE_MAX);
  EXPECT_EQ(report["files"][0]["mend"]["pictures"][1], "/tmp/fixed-mended-p2.png");
  EXPECT_EQ(report["files"][0]["mend"]["replaced"], true);
  // The signature "Caf\xc3\xa9" is valid UTF-8 and is written unchanged.
  EXPECT_EQ(report["files"][0]["mend"]["signaturesNotCovering"][1], "Caf\xc3\xa9");
}

TEST(ReportJson, TextsAreEscapedAsAJsonLibraryEscapesThem) {
  const std::string cases[] = {
      "",
      "plain text",
      std::string("\0\x01\x1f\x7f", 4),
      "\b\t\n\f\r\"\\/",
      "caf\xc3\xa9 \xf0\x9f\x96\xa8",
      "caf\xe9",               // not UTF-8
      "a\xc3",                 // a sequence cut short at the end
      "\xe2\x82 x",            // cut short inside
      "\xc0\xaf\xed\xa0\x80",  // an overlong form, a surrogate
  };
  for (const std::string& text : cases) {
    // The leading "[" checks that appendJsonString adds to the text and does not replace it;
    // substr(1) drops it again.
    std::string out = "[";
    hostsim::preflight::appendJsonString(out, text);
    // The reference keeps non-ASCII as it is and replaces invalid UTF-8 with U+FFFD; the failure
    // message prints the ASCII-only form so that the bytes can be read.
    EXPECT_EQ(out.substr(1), nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  }
}

// The writer gathers its bytes in a buffer of 1 KiB: texts, runs and indentation longer than it, and
// a text not UTF-8 whose start was already handed on, come out as a JSON library writes them.
TEST(ReportJson, WhatOutgrowsTheWritersBufferIsWrittenWhole) {
  const std::string longText(3000, 'a');
  // The lists hold a text about three times the buffer, two such texts joined by an escaped
  // newline, a multi-byte character or a byte that is not UTF-8 after earlier output, 100 texts of
  // 37 bytes, and 1020 bytes that nearly fill the buffer before short texts.
  const std::vector<std::vector<std::string>> lists = {
      {longText},
      {longText + "\n" + longText},
      {std::string(1000, 'b'), "\xc3\xa9" + longText, std::string(700, 'c') + "\xe9" + longText},
      std::vector<std::string>(100, "thirty-seven bytes of text, no escape"),
      {std::string(1020, 'd'), "caf\xe9", "\"quoted\"", std::string(2000, 'e') + "\x01"},
  };
  for (const std::vector<std::string>& texts : lists) {
    // The "x" checks that the writer adds after what the string already holds.
    std::string ours = "x";
    {
      hostsim::preflight::JsonWriter out(ours);
      out.beginArray();
      for (const std::string& text : texts) out.value(text);
      out.endArray();
    }
    EXPECT_EQ(ours, "x" + nlohmann::json(texts).dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  // Nested deeper than the buffer holds spaces.
  constexpr int kDepth = 600;
  std::string ours;
  {
    hostsim::preflight::JsonWriter out(ours);
    for (int i = 0; i < kDepth; ++i) out.beginArray();
    out.value(1);
    for (int i = 0; i < kDepth; ++i) out.endArray();
  }
  nlohmann::json nested = 1;
  for (int i = 0; i < kDepth; ++i) nested = nlohmann::json::array({nested});
  EXPECT_EQ(ours, nested.dump(2));
}

TEST(ReportJson, AnEmptyObjectOrListStaysOnItsLine) {
  // The writer's default indentation is two spaces, as the expected text shows.
  std::string text;
  hostsim::preflight::JsonWriter out(text);
  out.beginObject();
  out.key("a");
  // An array closed right after it opens is written as [] on its key's line, with no line break
  // inside.
  out.beginArray();
  out.endArray();
  out.key("b");
  out.beginObject();
  out.endObject();
  out.key("c");
  out.beginArray();
  out.value(1.5);
  out.value(-3);
  out.null();
  out.value("x");
  out.endArray();
  out.endObject();
  // finish() is called while the writer is still alive, so its text can be checked before the
  // writer ends.
  out.finish();
  EXPECT_EQ(text, "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": [\n    1.5,\n    -3,\n    null,\n    \"x\"\n  ]\n}");
}

TEST(ReportJson, NumbersInThousandthsAreWrittenAsAJsonLibraryWritesThemRounded) {
  // -0.0004 rounds to negative zero, and 0.0005 becomes 0.5 thousandths, which std::round moves
  // away from zero to 0.001.
  std::vector<double> values = {
      0,    -0.0,           -0.0004,      0.0005,           1,    -1,   0.1,   0.125, 1.0 / 3, 2.675, 1e9,
      -1e9, 352777777.7777, 1e11 + 0.001, 999999999999.999, 1e12, 1e15, 1e300, -1e300};
  // These are 400001 values between about -200.6 and 200.6 whose fractions of 997ths rarely end in
  // thousandths.
  for (int i = -200000; i <= 200000; ++i) values.push_back(i / 997.0);
  // Steps of ×1.37 from 0.001 up to 1e13, with slightly larger negatives beside them, reach every
  // size in that range.
  for (double value = 1e-3; value < 1e13; value *= 1.37) {
    values.push_back(value);
    values.push_back(-value * 1.0001);
  }
  for (const double value : values) {
    std::string ours;
    hostsim::preflight::JsonWriter out(ours, -1);
    out.valueInThousandths(value);
    out.finish();
    // The reference is the library's default form of the value rounded to thousandths,
    // std::round(value * 1000.0) / 1000.0.
    const std::string theirs = nlohmann::json(std::round(value * 1000.0) / 1000.0).dump();
    // ASSERT stops at the first mismatch instead of reporting one for each of the hundreds of
    // thousands of values.
    ASSERT_EQ(ours, theirs) << value;
  }
}

}  // namespace
