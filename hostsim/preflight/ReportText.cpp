#include "hostsim/preflight/ReportText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "hostsim/pdf/PdfPaints.h"
#include "hostsim/preflight/HitPaints.h"

namespace hostsim {
namespace preflight {

namespace {

std::string counted(size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", value);
  return text;
}

// Characters as a terminal shows them (UTF-8 continuation bytes take no column).
size_t columns(std::string_view text) {
  // Text all ASCII, as most is, takes a column a byte.
  unsigned char bits = 0;
  for (const char byte : text) bits |= static_cast<unsigned char>(byte);
  if (bits < 0x80) return text.size();
  size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// "306,6 to 310,10 pt", "108,2.1 to 109.4,3.5 mm", appended to `text`.
void appendBox(std::string& text, const Hit& hit, bool inMillimetres) {
  if (!hit.box) {
    text += "no box";
    return;
  }
  const std::vector<double>& b = *hit.box;
  const double factor = inMillimetres ? millimetres(1) : 1;
  const int decimals = inMillimetres ? 1 : 2;
  for (size_t i = 0; i < 4; ++i) {
    appendNumber(text, b[i] * factor, decimals);
    text += i == 0 || i == 2 ? "," : i == 1 ? " to " : inMillimetres ? " mm" : " pt";
  }
}

// Lengths in millimetres and points: "210 x 297 mm (595.28 x 841.89 pt)".
std::string sizeText(double width, double height) {
  return shownNumber(millimetres(width), 1) + " x " + shownNumber(millimetres(height), 1) + " mm (" +
         shownNumber(width, 2) + " x " + shownNumber(height, 2) + " pt)";
}

// "knocks out: OPM 0, gray", each reason once, appended to `text`; nothing where no paint knocks out.
void appendKnockouts(std::string& text, const Hit& hit) {
  bool any = false;
  for (auto paint = hit.paints.begin(); paint != hit.paints.end(); ++paint) {
    const auto sameReason = [&paint](const HitPaint& earlier) { return earlier.knocksOut == paint->knocksOut; };
    if (paint->knocksOut.empty() || std::any_of(hit.paints.begin(), paint, sameReason)) continue;
    text += any ? ", " : "knocks out: ";
    text += paint->knocksOut;
    any = true;
  }
}

// The texts that are not empty.
std::vector<std::string> pieces(std::initializer_list<std::string> texts) {
  std::vector<std::string> out;
  for (const std::string& text : texts)
    if (!text.empty()) out.push_back(text);
  return out;
}

// `wrapped`, a piece at a time, onto the end of a text: the line being made is the text's end.
class LineWrapper {
 public:
  // `separator` outlives the wrapper.
  LineWrapper(std::string& text, std::string_view separator, size_t indent, size_t width = kLineWidth)
      : text_(text),
        separator_(separator),
        separatorKept_(keptBytes(separator, 0)),
        separatorColumns_(columns(separator)),
        separatorKeptColumns_(columns(separator.substr(0, separatorKept_))),
        indent_(indent),
        width_(width),
        lineStart_(text.size()) {}

  // The next piece; `last` leaves out the separator after it.
  void add(std::string_view piece, bool last) {
    const size_t pieceColumns = columns(piece);
    // The piece's columns up to its last character that is not a space, its separator's included.
    size_t pieceKeptColumns = 0;
    if (!last && separatorKept_ > 0) {
      pieceKeptColumns = pieceColumns + separatorKeptColumns_;
    } else {
      // The spaces after the last character take a column each.
      const size_t kept = keptBytes(piece, 0);
      pieceKeptColumns = kept > 0 ? pieceColumns - (piece.size() - kept) : 0;
    }
    const size_t joined = pieceKeptColumns > 0 ? lineColumns_ + pieceKeptColumns : lineKeptColumns_;
    if (lineKeptColumns_ > 0 && joined > width_) {
      trimLine();
      text_ += '\n';
      lineStart_ = text_.size();
      text_.append(indent_, ' ');
      lineColumns_ = indent_;
      lineKeptColumns_ = 0;
    }
    if (pieceKeptColumns > 0) lineKeptColumns_ = lineColumns_ + pieceKeptColumns;
    text_ += piece;
    lineColumns_ += pieceColumns;
    if (!last) {
      text_ += separator_;
      lineColumns_ += separatorColumns_;
    }
  }
  // The line's end.
  void end() {
    trimLine();
    text_ += '\n';
  }

 private:
  // The bytes of `text` from `from` up to its last that is not a space.
  static size_t keptBytes(std::string_view text, size_t from) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string::npos || last < from ? 0 : last + 1 - from;
  }
  void trimLine() { text_.resize(lineStart_ + keptBytes(text_, lineStart_)); }

  std::string& text_;
  const std::string_view separator_;
  size_t separatorKept_, separatorColumns_, separatorKeptColumns_;
  size_t indent_, width_;
  size_t lineStart_;
  // The line's columns, and those up to its last character that is not a space (0: none).
  size_t lineColumns_ = 0, lineKeptColumns_ = 0;
};

// A number appended to `text`.
void appendInteger(std::string& text, int number) {
  char digits[16];
  text.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
}

// Cells of text one after another in one text.
class Cells {
 public:
  explicit Cells(size_t count) { ends_.reserve(count); }
  // The text of the cell being made.
  std::string& text() { return text_; }
  // Ends the cell being made.
  void end() { ends_.push_back(text_.size()); }
  size_t size() const { return ends_.size(); }
  std::string_view operator[](size_t i) const {
    const size_t start = i > 0 ? ends_[i - 1] : 0;
    return std::string_view(text_).substr(start, ends_[i] - start);
  }

 private:
  std::string text_;
  std::vector<size_t> ends_;
};

// The columns of a hit's line that line up within a file, added to `cells`: "#3", "p12" (or "-"),
// its name, its kind, its paints, "OPM 1" (or "OPM -").
constexpr size_t kHitColumns = 6;
void addHitColumns(const Hit& hit, Cells& cells) {
  std::string& text = cells.text();
  text += '#';
  appendInteger(text, hit.number);
  cells.end();
  if (hit.page > 0) {
    text += 'p';
    appendInteger(text, hit.page);
  } else {
    text += '-';
  }
  cells.end();
  text += hit.name;
  cells.end();
  text += hit.kind;
  cells.end();
  appendPaints(text, hit);
  cells.end();
  text += "OPM ";
  if (hit.overprintMode)
    appendInteger(text, *hit.overprintMode);
  else
    text += '-';
  cells.end();
}

// A hit's line: its columns (`cells`, of `cellColumns` each, padded to `widths`; a column empty in
// every line left out), then what it gives after them. Each piece is made in `piece`.
void addHitLine(std::string& text, const Hit& hit, const Cells& cells, size_t first, const size_t* cellColumns,
                const size_t* widths, std::string& piece) {
  LineWrapper line(text, "  ", 8);
  for (size_t i = 0; i < kHitColumns; ++i) {
    if (widths[i] == 0) continue;
    piece.clear();
    if (i == 0) piece += "  ";
    piece += cells[first + i];
    if (i + 1 < kHitColumns) piece.append(widths[i] - cellColumns[i], ' ');
    line.add(piece, false);
  }
  piece.clear();
  appendKnockouts(piece, hit);
  if (!piece.empty()) line.add(piece, false);
  if (!hit.hidden.empty()) {
    piece.clear();
    piece += "hidden: ";
    piece += hit.hidden;
    line.add(piece, false);
  }
  piece.clear();
  appendBox(piece, hit, false);
  line.add(piece, !hit.box);
  if (hit.box) {
    piece.clear();
    appendBox(piece, hit, true);
    line.add(piece, true);
  }
  line.end();
}

// Rows of cells, each padded to its column's widest cell (or right-aligned where `right` says; the
// last cell unpadded); columns empty in every row are left out.
std::vector<std::vector<std::string>> aligned(std::vector<std::vector<std::string>> rows,
                                              const std::vector<bool>& right = {}) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], columns(row[i]));
  }
  for (auto& row : rows) {
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
      if (widths[i] == 0) continue;
      std::string& cell = row[i];
      const size_t pad = widths[i] - columns(cell);
      if (i < right.size() && right[i])
        cell.insert(0, pad, ' ');
      else if (i + 1 < row.size())
        cell.append(pad, ' ');
      cells.push_back(std::move(cell));
    }
    row = std::move(cells);
  }
  return rows;
}

// A sentence as lines broken between its words.
std::string wordsWrapped(const std::string& text, size_t indent) {
  std::vector<std::string> words;
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find(' ', from), text.size());
    words.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return wrapped(words, " ", indent);
}

std::string counts(const FileReport& report) {
  return counted(static_cast<size_t>(report.pages), "page", "pages") + ", " +
         counted(static_cast<size_t>(report.objects), "object", "objects");
}

}  // namespace

std::string wrapped(const std::vector<std::string>& pieces, const std::string& separator, size_t indent, size_t width) {
  std::string text;
  LineWrapper line(text, separator, indent, width);
  for (size_t i = 0; i < pieces.size(); ++i) line.add(pieces[i], i + 1 == pieces.size());
  line.end();
  return text;
}

void appendPaints(std::string& text, const Hit& hit) {
  const size_t start = text.size();
  for (size_t i = 0; i < hit.paints.size(); ++i) {
    const HitPaint& paint = hit.paints[i];
    // A fill and a stroke of the same colour (on the same run) read as one.
    const bool both = i + 1 < hit.paints.size() && paint.side == "fill" && hit.paints[i + 1].side == "stroke" &&
                      hit.paints[i + 1].color == paint.color && hit.paints[i + 1].run == paint.run;
    if (text.size() > start) text += ", ";
    if (both)
      text += "fill and stroke";
    else
      text += paint.side;
    text += ' ';
    text += paint.color;
    if (paint.run > 0) {
      text += " in run ";
      appendInteger(text, paint.run);
      text += " \"";
      text += paint.runText;
      text += '"';
    }
    if (both) ++i;
  }
  if (text.size() == start) text += "no paint read";
}

std::string pagesText(const FileReport& report) {
  const std::vector<PageSize>& sizes = report.pageSizes;
  const std::string pages = counted(static_cast<size_t>(report.pages), "page", "pages");
  if (sizes.empty()) return pages;
  if (sizes.size() == 1) return pages + " of " + sizeText(sizes[0].width, sizes[0].height);
  constexpr size_t kSizesShown = 3;
  std::string text = pages + ": ";
  for (size_t i = 0; i < sizes.size() && i < kSizesShown; ++i)
    text += (i ? ", " : "") + std::to_string(sizes[i].pages) + " of " + sizeText(sizes[i].width, sizes[i].height);
  if (sizes.size() > kSizesShown) text += " and " + counted(sizes.size() - kSizesShown, "other size", "other sizes");
  return text;
}

std::string inksText(const std::vector<std::string>& inks) {
  std::string process, spots;
  for (const std::string& ink : inks) {
    if (isProcessColorant(ink))
      process += "CMYK"[processPlate(ink)];
    else
      spots += (spots.empty() ? "" : ", ") + ("\"" + shownName(ink) + "\"");
  }
  if (process.empty() && spots.empty()) return std::string();
  return "inks " + process + (!process.empty() && !spots.empty() ? ", " : "") + spots;
}

// A line for each place the file was read only in part, and for what was left out.
std::string readInPartText(const FileReport& report) {
  std::string text;
  for (const std::string& where : report.readInPart) text += wordsWrapped("  read in part: " + where, 4);
  for (const std::string& what : report.leftOut) text += wordsWrapped("  left out: " + what, 4);
  return text;
}

std::string fileText(const FileReport& report, bool verbose) {
  const std::string name = shownName(report.file) + ":";
  const std::string read = pagesText(report) + ", " + counted(static_cast<size_t>(report.objects), "object", "objects");
  const FileResult result = resultOf(report);
  switch (result) {
    case FileResult::Clean:
      if (!verbose && report.leftOut.empty()) return std::string();
      [[fallthrough]];
    case FileResult::ReadInPart:
      return wrapped(pieces({name + " " + resultName(result), read, inksText(report.inks)}), "; ", 4) +
             readInPartText(report);
    case FileResult::NotChecked:
      return wordsWrapped(name + " not checked: " + report.message + " (" + counts(report) + ")", 4);
    case FileResult::NotRead:
      // A check that ended after its mended file took its name still says so.
      return wordsWrapped(name + " not read: " + report.message, 4) + (report.mend ? mendText(*report.mend) : "");
    case FileResult::Skipped: return wordsWrapped(name + " skipped: " + report.message, 4);
    case FileResult::Hits:
    case FileResult::HitsReadInPart: break;
  }
  // "2 hits", "2 hits, read in part".
  std::string found = name + " " + counted(report.hits.size() + report.hitsNotListed, "hit", "hits");
  if (result == FileResult::HitsReadInPart) found += std::string(", ") + resultName(FileResult::ReadInPart);
  std::string text = wrapped(pieces({found, read, inksText(report.inks)}), "; ", 4);
  Cells cells(report.hits.size() * kHitColumns);
  cells.text().reserve(report.hits.size() * 64);
  for (const Hit& hit : report.hits) addHitColumns(hit, cells);
  std::vector<size_t> cellColumns(cells.size());
  size_t widths[kHitColumns] = {};
  for (size_t i = 0; i < cells.size(); ++i) {
    cellColumns[i] = columns(cells[i]);
    widths[i % kHitColumns] = std::max(widths[i % kHitColumns], cellColumns[i]);
  }
  text.reserve(text.size() + report.hits.size() * 128);
  std::string piece;
  for (size_t i = 0; i < report.hits.size(); ++i)
    addHitLine(text, report.hits[i], cells, i * kHitColumns, &cellColumns[i * kHitColumns], widths, piece);
  if (!report.pictures.empty()) {
    std::vector<std::string> pictures = {"  pictures:"};
    for (const std::string& picture : report.pictures) pictures.push_back(shownName(picture));
    text += wrapped(pictures, " ", 4);
  }
  for (const std::string& failure : report.pictureFailures)
    text += wordsWrapped("  picture not written: " + shownName(failure), 4);
  if (report.hitsNotListed > 0)
    text += wordsWrapped("  " + counted(report.hitsNotListed, "more hit", "more hits") + " not listed", 4);
  if (report.mend) text += mendText(*report.mend);
  text += readInPartText(report);
  return text;
}

std::string tableText(const std::vector<FileReport>& files) {
  std::vector<std::vector<std::string>> rows = {{"result", "hits", "pages", "objects", "time", "file"}};
  for (const FileReport& file : files) {
    const bool read = file.outcome != FileOutcome::NotRead && file.outcome != FileOutcome::Skipped;
    const bool checked = file.outcome == FileOutcome::Hits || file.outcome == FileOutcome::Clean;
    rows.push_back({resultName(resultOf(file)), checked ? std::to_string(file.hits.size() + file.hitsNotListed) : "-",
                    read ? std::to_string(file.pages) : "-", read ? std::to_string(file.objects) : "-",
                    read ? seconds(file.seconds) : "-", shownName(file.file)});
  }
  std::string text;
  for (const std::vector<std::string>& row : aligned(std::move(rows), {false, true, true, true, true, false}))
    text += wrapped(row, "  ", 4, SIZE_MAX);
  return text;
}

std::string summaryText(const std::vector<FileReport>& files, double runSeconds) {
  const OutcomeCounts counts = countOutcomes(files);
  std::vector<std::string> pieces = {counted(files.size(), "file", "files") + " in " + seconds(runSeconds) + ": " +
                                         counted(counts.hits, "hit", "hits") + " in " +
                                         counted(counts.filesWithHits, "file", "files"),
                                     std::to_string(counts.clean) + " clean"};
  if (counts.notChecked) pieces.push_back(std::to_string(counts.notChecked) + " not checked");
  if (counts.notRead)
    pieces.push_back(std::to_string(counts.notRead) + " not read" +
                     (counts.readInPart ? " (" + std::to_string(counts.readInPart) + " read in part)" : ""));
  if (counts.skipped) pieces.push_back(std::to_string(counts.skipped) + " skipped");
  return wrapped(pieces, ", ", 4);
}

std::string progressText(size_t done, size_t total, size_t hits) {
  return "checked " + std::to_string(done) + " of " + counted(total, "file", "files") + ", " +
         counted(hits, "hit", "hits");
}

}  // namespace preflight
}  // namespace hostsim
