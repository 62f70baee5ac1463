// Pictures of the pages with hits: each page as poppler's cairo renderer draws it, with each hit's
// box outlined and numbered as in the report. The outline is a dark line under a bright one
// (black under magenta), so that it shows on any background.
#pragma once

#include <string>
#include <vector>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

// The outline's colours, 0xRRGGBB.
constexpr unsigned kOutlineDark = 0x000000;
constexpr unsigned kOutlineBright = 0xFF00FF;

// Writes FOLDER/NAME-p<page>.png for each page of the PDF at `pdfPath` that holds a hit (hits of
// page 0 have none) at `resolution` pixels per inch; answers the files written, in page order.
// `why` says what could not be drawn or written (the other pictures are still written).
std::vector<std::string> drawPagePictures(const std::string& pdfPath, const std::vector<Hit>& hits,
                                          const std::string& folder, const std::string& name, double resolution,
                                          std::string& why);

// Where a point of a page's own space (PDF default user space, y up) lands in its picture at
// `scale` pixels per point, for the page's crop box [x1, y1, x2, y2] and rotation (0, 90, 180, 270),
// as poppler's renderer places the page.
void pagePointInPicture(const double cropBox[4], int rotation, double scale, double x, double y, double& u, double& v);

}  // namespace preflight
}  // namespace hostsim
