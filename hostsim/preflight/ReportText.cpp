#include "hostsim/preflight/ReportText.h"

#include <algorithm>
#include <cstdio>
#include <set>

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
size_t columns(const std::string& text) {
  size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

std::string padded(const std::string& text, size_t width) {
  return text + std::string(width > columns(text) ? width - columns(text) : 0, ' ');
}
std::string rightAligned(const std::string& text, size_t width) {
  return std::string(width > columns(text) ? width - columns(text) : 0, ' ') + text;
}

std::string pointText(double x, double y, double factor, int decimals) {
  return shownNumber(x * factor, decimals) + "," + shownNumber(y * factor, decimals);
}

std::string boxText(const Hit& hit, bool inMillimetres) {
  if (!hit.box) return "no box";
  const std::vector<double>& b = *hit.box;
  const double factor = inMillimetres ? millimetres(1) : 1;
  const int decimals = inMillimetres ? 1 : 2;
  return pointText(b[0], b[1], factor, decimals) + " to " + pointText(b[2], b[3], factor, decimals) +
         (inMillimetres ? " mm" : " pt");
}

std::string knockoutText(const Hit& hit) {
  std::set<std::string> reasons;
  std::string text;
  for (const HitPaint& paint : hit.paints) {
    if (paint.knocksOut.empty() || !reasons.insert(paint.knocksOut).second) continue;
    text += (text.empty() ? "knocks out: " : ", ") + paint.knocksOut;
  }
  return text;
}

// The columns of a hit's line.
std::vector<std::string> hitColumns(const FileReport& file, const Hit& hit) {
  return {file.file,
          hit.page > 0 ? "p" + std::to_string(hit.page) : "-",
          "#" + std::to_string(hit.number),
          hit.name,
          hit.kind,
          paintsText(hit),
          hit.overprintMode ? "OPM " + std::to_string(*hit.overprintMode) : "OPM -",
          knockoutText(hit),
          boxText(hit, false),
          boxText(hit, true)};
}

// Lines of columns two spaces apart, each column as wide as its widest cell (the last one unpadded).
std::string aligned(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right = {}) {
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], columns(row[i]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      if (widths[i] == 0) continue;
      if (!line.empty()) line += "  ";
      const bool last = i + 1 == row.size();
      line += i < right.size() && right[i] ? rightAligned(row[i], widths[i])
              : last                       ? row[i]
                                           : padded(row[i], widths[i]);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

}  // namespace

std::string paintsText(const Hit& hit) {
  std::string text;
  for (size_t i = 0; i < hit.paints.size(); ++i) {
    const HitPaint& paint = hit.paints[i];
    // A fill and a stroke of the same colour (on the same run) read as one.
    const bool both = i + 1 < hit.paints.size() && paint.side == "fill" && hit.paints[i + 1].side == "stroke" &&
                      hit.paints[i + 1].color == paint.color && hit.paints[i + 1].run == paint.run;
    if (!text.empty()) text += ", ";
    text += (both ? std::string("fill and stroke") : paint.side) + " " + paint.color;
    if (paint.run > 0) text += " in run " + std::to_string(paint.run) + " \"" + paint.runText + "\"";
    if (both) ++i;
  }
  return text.empty() ? "no paint read" : text;
}

std::string summaryLine(const FileReport& report) {
  const std::string counts = counted(static_cast<size_t>(report.pages), "page", "pages") + ", " +
                             counted(static_cast<size_t>(report.objects), "object", "objects");
  switch (report.outcome) {
    case FileOutcome::Hits:
    case FileOutcome::Clean:
      return report.file + ": " + counts + ", " + counted(report.hits.size(), "hit", "hits") + ", " +
             seconds(report.seconds) +
             (report.readInPart.empty() ? "" : ", read in part: " + report.readInPart.front()) + "\n";
    case FileOutcome::NotChecked:
      return report.file + ": not checked: " + report.message + " (" + counts + ", " + seconds(report.seconds) + ")\n";
    case FileOutcome::NotRead: return report.file + ": not read: " + report.message + "\n";
  }
  return std::string();
}

std::string fileText(const FileReport& report) {
  std::vector<std::vector<std::string>> rows;
  for (const Hit& hit : report.hits) rows.push_back(hitColumns(report, hit));
  return aligned(rows) + summaryLine(report);
}

std::string tableText(const std::vector<FileReport>& files) {
  std::vector<std::vector<std::string>> rows = {{"file", "pages", "objects", "hits", "time", "result"}};
  size_t hits = 0, withHits = 0, clean = 0, notChecked = 0, notRead = 0;
  for (const FileReport& file : files) {
    const bool read = file.outcome != FileOutcome::NotRead;
    const bool checked = file.outcome == FileOutcome::Hits || file.outcome == FileOutcome::Clean;
    std::string result = outcomeName(file.outcome);
    if (file.outcome == FileOutcome::NotChecked || file.outcome == FileOutcome::NotRead) result += ": " + file.message;
    rows.push_back({file.file, read ? std::to_string(file.pages) : "-", read ? std::to_string(file.objects) : "-",
                    checked ? std::to_string(file.hits.size()) : "-", read ? seconds(file.seconds) : "-", result});
    hits += file.hits.size();
    withHits += file.outcome == FileOutcome::Hits;
    clean += file.outcome == FileOutcome::Clean;
    notChecked += file.outcome == FileOutcome::NotChecked;
    notRead += file.outcome == FileOutcome::NotRead;
  }
  std::string closing = counted(files.size(), "file", "files") + ": " + counted(hits, "hit", "hits") + " in " +
                        counted(withHits, "file", "files") + ", " + std::to_string(clean) + " clean";
  if (notChecked) closing += ", " + std::to_string(notChecked) + " not checked";
  if (notRead) closing += ", " + std::to_string(notRead) + " not read";
  return aligned(rows, {false, true, true, true, true, false}) + closing + "\n";
}

std::string progressText(size_t done, size_t total, size_t hits) {
  return "checked " + std::to_string(done) + " of " + counted(total, "file", "files") + ", " +
         counted(hits, "hit", "hits");
}

}  // namespace preflight
}  // namespace hostsim
