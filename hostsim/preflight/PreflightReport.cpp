/*
 * Turns the checks' file reports into the run's results, its exit status and its JSON report, with
 * helpers that show names as UTF-8 with bad or control bytes escaped and that write fixed-point
 * digits. resultOf folds a file's outcome and its readInPart list into one FileResult, which
 * countOutcomes, exitStatusOf and each file's "result" member all use. reportJsonText drives
 * writeFile, which calls writeHit, writePaint, writeMend and writePageSize, all through one
 * JsonWriter. Each object is then written with its members in the byte order of their names, so
 * any new member must be placed by that order.
 */
#include "hostsim/preflight/PreflightReport.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "hostsim/preflight/JsonWriter.h"

namespace hostsim {
namespace preflight {

namespace {

// outcomeName scans this table in order and gives "" for an outcome it does not list.
const std::pair<FileOutcome, const char*> kOutcomes[] = {{FileOutcome::Hits, "hits"},
                                                         {FileOutcome::Clean, "clean"},
                                                         {FileOutcome::NotChecked, "not checked"},
                                                         {FileOutcome::NotRead, "not read"},
                                                         {FileOutcome::Skipped, "skipped"}};
// The names of the results resultOf derives; resultName gives "" for a result not listed here.
const std::pair<FileResult, const char*> kResults[] = {{FileResult::Hits, "hits"},
                                                       {FileResult::HitsReadInPart, "hits, read in part"},
                                                       {FileResult::Clean, "clean"},
                                                       {FileResult::ReadInPart, "read in part"},
                                                       {FileResult::NotChecked, "not checked"},
                                                       {FileResult::NotRead, "not read"},
                                                       {FileResult::Skipped, "skipped"}};

// The members of each object are written in the order of their names' bytes, as a JSON object
// read and written again would hold them.

// A member, its name then its value.
template <class Value>
void member(JsonWriter& out, const char* name, const Value& value) {
  out.key(name);
  out.value(value);
}
// A text member that is left out when empty.
void textIfAny(JsonWriter& out, const char* name, const std::string& text) {
  if (!text.empty()) member(out, name, text);
}
// A text member that is null when empty.
void textOrNull(JsonWriter& out, const char* name, const std::string& text) {
  // Unlike textIfAny, the member is always written, so a reader finds the key with null when the
  // text is empty.
  out.key(name);
  if (text.empty())
    out.null();
  else
    out.value(text);
}

// Lengths in points, or as millimetres, kept to 1/1000 of their unit, so that the report reads the
// same from any run.
void writeNumbers(JsonWriter& out, const double* values, size_t count, bool inMillimetres = false) {
  out.beginArray();
  // With inMillimetres, each length in points is converted first, e.g. 72 points gives 25.4.
  for (size_t i = 0; i < count; ++i) out.valueInThousandths(inMillimetres ? millimetres(values[i]) : values[i]);
  out.endArray();
}

void writeTexts(JsonWriter& out, const std::vector<std::string>& texts, bool shown = false) {
  out.beginArray();
  for (const std::string& text : texts) out.value(shown ? shownName(text) : text);
  out.endArray();
}

// Points and millimetres of the same lengths.
void writeLengths(JsonWriter& out, const double* points, size_t count) {
  // Writes only the "millimetres" member; each caller writes "points" after it itself, since
  // "millimetres" sorts before "page", "pages" and "points".
  out.key("millimetres");
  writeNumbers(out, points, count, true);
}

void writePaint(JsonWriter& out, const HitPaint& paint) {
  out.beginObject();
  textIfAny(out, "base", paint.base);
  member(out, "color", paint.color);
  if (!paint.colorants.empty()) {
    out.key("colorants");
    writeTexts(out, paint.colorants);
  }
  // "knocksOut" is always present, and null when the paint has no text for it.
  textOrNull(out, "knocksOut", paint.knocksOut);
  // "run" and "runText" appear only for a positive run, and always together.
  if (paint.run > 0) {
    member(out, "run", paint.run);
    member(out, "runText", paint.runText);
  }
  member(out, "side", paint.side);
  member(out, "space", paint.space);
  textIfAny(out, "spot", paint.spot);
  out.key("values");
  writeNumbers(out, paint.values.data(), paint.values.size());
  out.endObject();
}

void writeHit(JsonWriter& out, const Hit& hit) {
  out.beginObject();
  out.key("box");
  // A hit without a box gets a null box; a box gets millimetres then points.
  if (hit.box) {
    out.beginObject();
    writeLengths(out, hit.box->data(), hit.box->size());
    out.key("points");
    writeNumbers(out, hit.box->data(), hit.box->size());
    out.endObject();
  } else {
    out.null();
  }
  textOrNull(out, "hidden", hit.hidden);
  member(out, "kind", hit.kind);
  member(out, "name", hit.name);
  member(out, "number", hit.number);
  out.key("overprintMode");
  // The overprint mode is null when the hit has none.
  if (hit.overprintMode)
    out.value(*hit.overprintMode);
  else
    out.null();
  member(out, "page", hit.page);
  out.key("paints");
  out.beginArray();
  for (const HitPaint& paint : hit.paints) writePaint(out, paint);
  out.endArray();
  out.endObject();
}

void writePageSize(JsonWriter& out, const PageSize& size) {
  const double points[] = {size.width, size.height};
  out.beginObject();
  writeLengths(out, points, 2);
  member(out, "pages", size.pages);
  out.key("points");
  writeNumbers(out, points, 2);
  out.endObject();
}

void writeMend(JsonWriter& out, const MendReport& mend) {
  out.beginObject();
  textIfAny(out, "error", mend.error);
  textIfAny(out, "file", mend.file);
  out.key("hits");
  out.beginArray();
  for (const MendReport::Mended& mended : mend.hits) {
    out.beginObject();
    member(out, "hit", mended.hit);
    out.key("sides");
    writeTexts(out, mended.sides);
    out.endObject();
  }
  out.endArray();
  if (!mend.pictures.empty()) {
    out.key("pictures");
    // Picture paths go through shownName, so control and invalid UTF-8 bytes appear escaped; the
    // sides' texts are written as they are.
    writeTexts(out, mend.pictures, true);
  }
  if (mend.replaced) member(out, "replaced", true);
  if (!mend.signatures.empty()) {
    out.key("signaturesNotCovering");
    writeTexts(out, mend.signatures);
  }
  out.endObject();
}

void writeFile(JsonWriter& out, const FileReport& report) {
  // A file not read or skipped gets no inks, objects, pageSizes or pages members; its other
  // members are written as for any file.
  const bool read = report.outcome != FileOutcome::NotRead && report.outcome != FileOutcome::Skipped;
  out.beginObject();
  member(out, "file", shownName(report.file));
  out.key("hits");
  out.beginArray();
  for (const Hit& hit : report.hits) writeHit(out, hit);
  out.endArray();
  if (report.hitsNotListed > 0) member(out, "hitsNotListed", static_cast<unsigned long long>(report.hitsNotListed));
  if (read) {
    out.key("inks");
    writeTexts(out, report.inks);
  }
  if (!report.leftOut.empty()) {
    out.key("leftOut");
    writeTexts(out, report.leftOut);
  }
  if (report.mend) {
    out.key("mend");
    writeMend(out, *report.mend);
  }
  member(out, "message", report.message);
  if (read) {
    member(out, "objects", report.objects);
    out.key("pageSizes");
    out.beginArray();
    for (const PageSize& size : report.pageSizes) writePageSize(out, size);
    out.endArray();
    member(out, "pages", report.pages);
  }
  if (!report.pictureFailures.empty()) {
    out.key("pictureFailures");
    writeTexts(out, report.pictureFailures, true);
  }
  // "pictures" is always written, as an empty array when there are none.
  out.key("pictures");
  writeTexts(out, report.pictures, true);
  if (!report.readInPart.empty()) {
    out.key("readInPart");
    writeTexts(out, report.readInPart);
  }
  member(out, "result", resultName(resultOf(report)));
  // Rounded to hundredths: 1.236 seconds gives 123.6, rounded to 124, then 1.24.
  member(out, "seconds", std::round(report.seconds * 100.0) / 100.0);
  out.endObject();
}

}  // namespace

// Gives the length of the valid UTF-8 sequence starting at `at`, or 0 when it is invalid; `at`
// must be inside the text. Leads C0 and C1 are rejected as overlong, and the min check rejects
// longer overlong forms. Surrogates are rejected too, as is anything above U+10FFFF that an F4
// lead can reach. Example: E2 82 AC decodes to 0x20AC, at least 0x800, so the length is 3.
size_t utf8Length(const std::string& text, size_t at) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  unsigned code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

const char* outcomeName(FileOutcome outcome) {
  for (const auto& known : kOutcomes)
    if (known.first == outcome) return known.second;
  return "";
}

// A nonempty readInPart turns Hits into HitsReadInPart and Clean into ReadInPart; the other
// outcomes ignore it. The final return covers a value outside the enum.
FileResult resultOf(const FileReport& report) {
  const bool inPart = !report.readInPart.empty();
  switch (report.outcome) {
    case FileOutcome::Hits: return inPart ? FileResult::HitsReadInPart : FileResult::Hits;
    case FileOutcome::Clean: return inPart ? FileResult::ReadInPart : FileResult::Clean;
    case FileOutcome::NotChecked: return FileResult::NotChecked;
    case FileOutcome::NotRead: return FileResult::NotRead;
    case FileOutcome::Skipped: return FileResult::Skipped;
  }
  return FileResult::NotRead;
}

const char* resultName(FileResult result) {
  for (const auto& known : kResults)
    if (known.first == result) return known.second;
  return "";
}

double millimetres(double points) { return points * 25.4 / 72.0; }

// Writes units / 10^decimals backwards into a buffer ending just before `end` and returns where
// the text starts; the caller must leave enough room before `end`. Trailing zero decimals are
// dropped down to keptDecimals. Example: units 12500, decimals 3, kept 0 gives 125 with one
// decimal, so "12.5". Units 5 with 3 decimals gives "0.005", and units 0 with 0 decimals gives
// "0".
char* fixedDigits(char* end, unsigned long long units, int decimals, int keptDecimals) {
  for (; decimals > keptDecimals && units % 10 == 0; --decimals) units /= 10;
  char* at = end;
  for (int place = 0; units > 0 || place <= decimals; ++place) {
    if (place == decimals && place > 0) *--at = '.';
    *--at = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  return at;
}

// Each byte that begins no valid sequence, and each C0 control or DEL, becomes \xNN (a newline
// gives \x0a). The scan then resumes at the next byte, so valid text after a bad byte is kept.
// Eight bytes hold "\xff" and its terminator.
std::string shownName(const std::string& bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = utf8Length(bytes, at);
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
      ++at;
      continue;
    }
    shown.append(bytes, at, length);
    at += length;
  }
  return shown;
}

OutcomeCounts countOutcomes(const std::vector<FileReport>& files) {
  OutcomeCounts counts;
  for (const FileReport& file : files) {
    // Hits not listed in the report still count toward the total.
    counts.hits += file.hits.size() + file.hitsNotListed;
    const FileResult result = resultOf(file);
    const bool inPart = result == FileResult::HitsReadInPart || result == FileResult::ReadInPart;
    counts.readInPart += inPart;
    switch (result) {
      case FileResult::Hits: ++counts.filesWithHits; break;
      // A file with hits read in part counts both as a file with hits and as not read.
      case FileResult::HitsReadInPart:
        ++counts.filesWithHits;
        ++counts.notRead;
        break;
      case FileResult::Clean: ++counts.clean; break;
      case FileResult::ReadInPart:
      case FileResult::NotRead: ++counts.notRead; break;
      case FileResult::NotChecked: ++counts.notChecked; break;
      case FileResult::Skipped: ++counts.skipped; break;
    }
  }
  return counts;
}

// Any file not read, not checked or read in part, or any failed mend, returns 2 at once. Otherwise
// any hits give 1. For example, Hits then NotRead gives 2, and Hits then Clean gives 1.
int exitStatusOf(const std::vector<FileReport>& files) {
  int status = 0;
  for (const FileReport& file : files) {
    switch (resultOf(file)) {
      case FileResult::NotRead:
      case FileResult::NotChecked:
      case FileResult::ReadInPart:
      case FileResult::HitsReadInPart: return 2;
      case FileResult::Hits: status = 1; break;
      case FileResult::Clean:
      case FileResult::Skipped: break;
    }
    if (file.mend && !file.mend->error.empty()) return 2;
  }
  return status;
}

std::string reportJsonText(const std::vector<FileReport>& files, double seconds, int exitStatus) {
  // Room for the usual report, so that the text is not copied as it grows.
  constexpr size_t kFileBytes = 2048, kHitBytes = 1024;
  // The reserve is one file's room more than the files need: three files with ten hits in all
  // reserve 2048 × 4 + 10 × 1024 = 18432 bytes.
  size_t room = kFileBytes;
  for (const FileReport& file : files) room += kFileBytes + file.hits.size() * kHitBytes;
  std::string text;
  text.reserve(room);
  JsonWriter out(text);
  out.beginObject();
  out.key("files");
  out.beginArray();
  for (const FileReport& file : files) writeFile(out, file);
  out.endArray();
  const auto count = [&out](const char* name, size_t value) {
    member(out, name, static_cast<unsigned long long>(value));
  };
  const OutcomeCounts counts = countOutcomes(files);
  out.key("summary");
  out.beginObject();
  count("clean", counts.clean);
  // The exit status is written as the caller passes it, not computed from the files here, so it
  // can also reflect failures outside the reports.
  member(out, "exitStatus", exitStatus);
  count("files", files.size());
  count("filesWithHits", counts.filesWithHits);
  count("hits", counts.hits);
  count("notChecked", counts.notChecked);
  count("notRead", counts.notRead);
  member(out, "seconds", std::round(seconds * 100.0) / 100.0);
  count("skipped", counts.skipped);
  out.endObject();
  out.endObject();
  out.finish();
  return text;
}

}  // namespace preflight
}  // namespace hostsim
