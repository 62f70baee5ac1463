// Pictures of the pages with hits: each page as designed and as printed, side by side, with each
// hit's box outlined and numbered as in the report on both. The outline is the box's, a few pixels
// outside it (a path's stroke, which the box leaves out, is painted past it), a dark line under a
// bright one (black under magenta), so that it shows on any background. The mended file's pages are
// drawn the same way, the mended objects outlined in green.
#pragma once

#include <string>
#include <vector>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {
namespace preflight {

// The outline's dark colour, 0xRRGGBB.
constexpr unsigned kOutlineDark = 0x000000;

// How a picture marks its boxes and what it is called: the hits found, or the objects mended.
struct PictureMarks {
  unsigned bright;       // the outline's bright line over the dark one, 0xRRGGBB
  const char* designed;  // the halves' captions
  const char* printed;
  const char* suffix;  // the file is NAME<suffix>-p<page>.png
};
constexpr PictureMarks kHitMarks = {0xFF00FF, "as designed", "as printed", ""};
constexpr PictureMarks kMendedMarks = {0x00E000, "mended, as designed", "mended, as printed", "-mended"};

// The largest side of a picture's half, in pixels: a larger page is drawn smaller.
constexpr int kMaxPictureSide = 4096;

// Writes FOLDER/NAME<suffix>-p<page>.png for each page of the PDF at `pdfPath` that holds a hit (hits of
// page 0 have none) at `resolution` pixels per inch; answers the files written, in page order. Each
// picture holds the page twice, side by side under a caption: as designed (poppler's cairo
// renderer) and as printed (poppler's Splash renderer in process and spot inks with overprint
// simulated, each white set to overprint drawn on the plates the report's decision gives it: a white
// that vanishes on press is gone, one that knocks out stays; the caption says where spots have no
// plate of their own and are drawn in process colours). Each of `failures` names a picture or
// folder not written and why (the other pictures are still written). `marks` gives the outline's
// colour, the captions and the suffix.
std::vector<std::string> drawPagePictures(const std::string& pdfPath, const std::vector<Hit>& hits,
                                          const std::string& folder, const std::string& name, double resolution,
                                          std::vector<std::string>& failures, double maxSide = kMaxPictureSide,
                                          const PictureMarks& marks = kHitMarks);

// The pictures `drawPagePictures` writes for `hits`, in page order, whether or not it can.
std::vector<std::string> picturePaths(const std::vector<Hit>& hits, const std::string& folder, const std::string& name,
                                      const PictureMarks& marks = kHitMarks);

// Pixels per point for a page of `width` by `height` points at `resolution` pixels per inch, made
// smaller where a side would pass `maxSide` pixels.
double pictureScale(double width, double height, double resolution, double maxSide);

// Where a point of a page as displayed (the space of a hit's box: with the page's rotation, the
// bottom left corner of its media box at the origin, y up) lands in its picture at `scale` pixels
// per point, for the page's crop box in that space [left, bottom, right, top].
void pagePointInPicture(const double cropBox[4], double scale, double x, double y, double& u, double& v);

}  // namespace preflight
}  // namespace hostsim
