// Ghostscript as a second PDF interpreter for tests: renders pages as the press would print them
// (overprint simulated) or as a screen shows them, into CMYK rasters of one byte per colorant, or
// into the press's separations: one plate per colorant the page uses, spots included.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testgs {

// The `gs` program on PATH, or "" when it is not installed.
std::string program();

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cmyk;  // rows top to bottom, C M Y K per pixel
  // Separations: each plate's ink by the colorant's name, one byte per pixel (0 none, 255 full).
  std::map<std::string, std::vector<uint8_t>> plates;

  // The bytes of the box [x0, x1) × [y0, y1) in pixels from the top left, row by row.
  std::vector<uint8_t> box(int x0, int y0, int x1, int y1) const;
  // The same of a plate; no ink where the page has no such plate.
  std::vector<uint8_t> plateBox(const std::string& colorant, int x0, int y0, int x1, int y1) const;
};

struct Render {
  std::vector<Raster> pages;  // in page order
  std::string error;          // why the render failed; "" when it did not
};

// How overprint is rendered: as the press prints it, or as a screen shows it (each object painting
// over what is below).
enum class Overprint { Simulate, Disable };

struct RenderRequest {
  std::string path;  // the PDF
  // PDFs rendered after it by the same process, their pages following its own (one process only).
  std::vector<std::string> morePaths;
  int pageCount = 0;  // of all the files
  // Every page's size, multiples of 72 / `resolution`.
  int widthPoints = 0;
  int heightPoints = 0;
  int resolution = 36;
  Overprint overprint = Overprint::Simulate;
  // Separations (Ghostscript's tiffsep) in place of the composite: `plates` of each raster, the
  // process plates and these spot colorants' (Ghostscript finds a page's own spots only when it
  // renders that page alone).
  bool separations = false;
  std::vector<std::string> spotColorants;
  // The file's output intent is the output profile (-dUsePDFX3Profile).
  bool outputIntent = false;
  // The pages are split over up to this many Ghostscript processes run side by side.
  int processes = 2;
  std::string workFolder;  // where the rendered pages and Ghostscript's messages go
};

Render render(const RenderRequest& request);

}  // namespace testgs
