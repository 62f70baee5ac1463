// The preflight's report as text: one line per hit, one summary line per file, a table of all files
// at the end, and the progress line shown on a terminal.
//
// A hit's line: the file and page ("p1"; "-" for art of a document that is not a PDF), the hit's
// number, the art's name and kind, its white overprinting paints ("fill CMYK 0/0/0/0"; a text run's
// with its number and text), the overprint mode ("OPM 1"; "OPM -" where the document gives none),
// "knocks out: ..." for a paint that still paints on press, and its box (left, bottom to right, top)
// in points and in millimetres. The columns line up within a file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

// The lines of one file: its hits, then its summary ("FILE: 1 page, 14 objects, 2 hits, 0.31 s").
std::string fileText(const FileReport& report);
std::string summaryLine(const FileReport& report);
// The table of all files and the closing count.
std::string tableText(const std::vector<FileReport>& files);
// "checked 3 of 10 files, 2 hits" (without the terminal's control characters).
std::string progressText(size_t done, size_t total, size_t hits);

// A hit's paints as its line shows them.
std::string paintsText(const Hit& hit);

}  // namespace preflight
}  // namespace hostsim
