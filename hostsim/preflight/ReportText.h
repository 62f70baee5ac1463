// The preflight's report as text, hits first, in lines that fit a terminal of kLineWidth columns (a
// longer line wraps at a column, the rest indented), and the progress line shown on a terminal.
//
// A file with hits or problems (every file with --verbose) gets a line: its name (its bytes as
// `shownName` shows them), its result (its hits, "read in part" as `resultOf` says, or why it was
// not checked), its pages' sizes (the trim box where a page has one, in millimetres and points) and
// the inks its paints use ("CMYK" for the process plates used, then the spot colours). A hit's line
// below it gives its number, page ("p1"; "-" for art of a document that is not a PDF), the art's
// name and kind, its white overprinting paints ("fill CMYK 0/0/0/0"; a text's run with its number
// and text), the overprint mode ("OPM 1"; "OPM -" where the document gives none), "knocks out: ..."
// for a paint that still paints on press, "hidden: ..." for art in content that does not print or
// show, and its box (left, bottom to right, top; a path's points, without its stroke's width) in
// points and in millimetres; the columns line up within a file. Then the pictures written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

constexpr size_t kLineWidth = 100;

// The lines of one file; none for a clean file unless `verbose`.
std::string fileText(const FileReport& report, bool verbose);
// The table of all files, one line per file, the result (`resultName`) first so that the lines sort by
// it.
std::string tableText(const std::vector<FileReport>& files);
// The closing line: the counts and the run's time.
std::string summaryText(const std::vector<FileReport>& files, double seconds);
// "checked 3 of 10 files, 2 hits" (without the terminal's control characters).
std::string progressText(size_t done, size_t total, size_t hits);

// A hit's paints as its line shows them, appended to `text`.
void appendPaints(std::string& text, const Hit& hit);
// The pages' sizes: "1 page of 210 x 297 mm (595.28 x 841.89 pt)".
std::string pagesText(const FileReport& report);
// The inks: "inks CMYK, \"Gold\""; "" for none.
std::string inksText(const std::vector<std::string>& inks);

// The text as lines of at most `width` columns, broken after a `separator` (kept at the line's end
// without its trailing spaces), each line after the first indented by `indent` spaces. A piece too
// wide for any line gets a line of its own.
std::string wrapped(const std::vector<std::string>& pieces, const std::string& separator, size_t indent,
                    size_t width = kLineWidth);

}  // namespace preflight
}  // namespace hostsim
