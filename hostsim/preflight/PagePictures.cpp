#include "hostsim/preflight/PagePictures.h"

#include <GfxState.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <cairo.h>
#include <glib.h>
#include <poppler.h>
#include <splash/Splash.h>
#include <splash/SplashBitmap.h>
#include <splash/SplashPath.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/pdf/PdfPaints.h"
#include "hostsim/preflight/HitPaints.h"

namespace hostsim {
namespace preflight {

namespace {

// Widths of the outline's two lines and the gap left around a hit's box, in pixels at 100 dpi.
constexpr double kDarkWidth = 6;
constexpr double kBrightWidth = 3;
constexpr double kMargin = 4;
constexpr double kLabelSize = 15;
// The caption bar's height and the gap between the halves, in pixels at 100 dpi.
constexpr double kCaptionHeight = 26;
constexpr double kGap = 16;
constexpr unsigned kCaptionBar = 0xEEEEEE;
constexpr unsigned kCaptionText = 0x222222;
constexpr unsigned kGapColor = 0xBBBBBB;

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* object) const { Free(object); }
};
void unrefObject(void* object) { g_object_unref(object); }
using Document = std::unique_ptr<PopplerDocument, Freer<void, unrefObject>>;
using Page = std::unique_ptr<PopplerPage, Freer<void, unrefObject>>;
using Surface = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;

void setColor(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The hit's number in a dark box with a bright edge, beside the outline's top left corner.
void drawLabel(cairo_t* cr, int number, double left, double top, double unit, unsigned bright) {
  const std::string text = std::to_string(number);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kLabelSize * unit);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double pad = 3 * unit;
  const double width = extents.x_advance + 2 * pad, height = kLabelSize * unit + 2 * pad;
  // Above the box where there is room, else inside it.
  const double y = top - height >= 0 ? top - height : top;
  const double x = std::max(0.0, left);
  cairo_rectangle(cr, x, y, width, height);
  setColor(cr, kOutlineDark);
  cairo_fill_preserve(cr);
  setColor(cr, bright);
  cairo_set_line_width(cr, kBrightWidth * unit);
  cairo_stroke(cr);
  cairo_move_to(cr, x + pad - extents.x_bearing, y + pad + kLabelSize * unit * 0.85);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, text.c_str());
}

void drawOutline(cairo_t* cr, const Hit& hit, const double crop[4], double scale, double unit, unsigned bright) {
  const std::vector<double>& box = *hit.box;
  double u1, v1, u2, v2;
  pagePointInPicture(crop, scale, box[0], box[1], u1, v1);
  pagePointInPicture(crop, scale, box[2], box[3], u2, v2);
  const double margin = kMargin * unit;
  const double left = std::min(u1, u2) - margin, top = std::min(v1, v2) - margin;
  const double width = std::fabs(u2 - u1) + 2 * margin, height = std::fabs(v2 - v1) + 2 * margin;
  cairo_rectangle(cr, left, top, width, height);
  setColor(cr, kOutlineDark);
  cairo_set_line_width(cr, kDarkWidth * unit);
  cairo_stroke_preserve(cr);
  setColor(cr, bright);
  cairo_set_line_width(cr, kBrightWidth * unit);
  cairo_stroke(cr);
  drawLabel(cr, hit.number, left - kDarkWidth * unit / 2, top - kDarkWidth * unit / 2, unit, bright);
}

// The half's caption, at its left on the bar above it, made smaller where it would pass `width`.
void drawCaption(cairo_t* cr, const std::string& text, double left, double width, double unit) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kLabelSize * unit);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double room = width - 12 * unit;
  if (extents.x_advance > room && room > 0)
    cairo_set_font_size(cr, std::max(kLabelSize * unit * room / extents.x_advance, kLabelSize * unit / 3));
  setColor(cr, kCaptionText);
  cairo_move_to(cr, left + 6 * unit, kCaptionHeight * unit * 0.72);
  cairo_show_text(cr, text.c_str());
}

// Poppler's Splash renderer draws the page in process and spot inks (one plate each) with overprint
// simulated, as the press prints it. A white set to overprint is drawn on the plates the report's
// decision gives it (describeDocumentPaint, from the import's own reading of the paint): on none
// where it vanishes; on the four process plates where it knocks out as process colour; on every
// plate for the registration colour; on the plates a Separation or DeviceN names; and a spot at tint
// 0 on its own plate, so that it erases ink below it and leaves the rest. Other paint is Splash's.
// Splash has a plate for the first four spot colorants of a page, and none for a DeviceN's spots
// that no Separation of the page names; such inks are drawn in their alternate colours, and a white
// text whose plates Splash cannot be given is drawn as Splash decides: the caption says so.
class PrintedPage : public SplashOutputDev {
 public:
  PrintedPage(PDFDoc& document, SplashColorPtr paper)
      : SplashOutputDev(splashModeDeviceN8, 1, false, paper, true, splashThinLineDefault, true),
        document_(document),
        paints_(document) {}

  // The blending space of the groups the art is painted in, as the import reads it.
  void startPage(int pageNumber, GfxState* state, XRef* xref) override {
    SplashOutputDev::startPage(pageNumber, state, xref);
    ::Page* page = document_.getPage(pageNumber);
    paints_.startPage(page ? page->getGroup() : nullptr, state);
  }
  void beginTransparencyGroup(GfxState* state, const double* bbox, GfxColorSpace* blendingColorSpace, bool isolated,
                              bool knockout, bool forSoftMask) override {
    SplashOutputDev::beginTransparencyGroup(state, bbox, blendingColorSpace, isolated, knockout, forSoftMask);
    paints_.beginGroup(blendingColorSpace, isolated);
  }
  void endTransparencyGroup(GfxState* state) override {
    SplashOutputDev::endTransparencyGroup(state);
    paints_.endGroup();
  }

  void fill(GfxState* state) override {
    if (!paintPath(*state, true, false)) SplashOutputDev::fill(state);
  }
  void eoFill(GfxState* state) override {
    if (!paintPath(*state, true, true)) SplashOutputDev::eoFill(state);
  }
  void stroke(GfxState* state) override {
    if (!paintPath(*state, false, false)) SplashOutputDev::stroke(state);
  }
  void updateFillColorSpace(GfxState* state) override {
    SplashOutputDev::updateFillColorSpace(state);
    noteUnplated(*state->getFillColorSpace());
  }
  void updateStrokeColorSpace(GfxState* state) override {
    SplashOutputDev::updateStrokeColorSpace(state);
    noteUnplated(*state->getStrokeColorSpace());
  }

  // Text: a white fill set to overprint is drawn on its plates; a white stroke that vanishes is left
  // out, and one that knocks out is drawn by Splash with overprint or overprint mode off, which gives
  // it every plate or the process plates where its space has them.
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                CharCode code, int nBytes, const Unicode* u, int uLen) override {
    const int render = state->getRender();
    const bool filled = (render & 3) == 0 || (render & 3) == 2, stroked = (render & 3) == 1 || (render & 3) == 2;
    const std::optional<unsigned> fillPlates = filled ? whitePlates(*state, true) : std::nullopt;
    const std::optional<unsigned> strokePlates = stroked ? whitePlates(*state, false) : std::nullopt;
    if (fillPlates && *fillPlates != 0) {
      doUpdateFont(state);
      if (SplashFont* font = getCurrentFont()) {
        getSplash()->setOverprintMask(*fillPlates, false);
        getSplash()->fillChar(x - originX, y - originY, static_cast<int>(code), font);
      }
    }
    const bool splashFills = filled && !fillPlates;
    const bool splashStrokes = stroked && !(strokePlates && *strokePlates == 0);
    const int drawn = (render & 4) | (splashFills && splashStrokes ? 2 : splashFills ? 0 : splashStrokes ? 1 : 3);
    const bool fillOverprint = state->getFillOverprint(), strokeOverprint = state->getStrokeOverprint();
    const int mode = state->getOverprintMode();
    if (splashStrokes && strokePlates) {
      if (*strokePlates == kAllPlates)
        state->setStrokeOverprint(false);
      else
        state->setOverprintMode(0);
      approximateText_ = approximateText_ || !splashGives(*state, *strokePlates);
    }
    state->setRender(drawn);
    SplashOutputDev::drawChar(state, x, y, dx, dy, originX, originY, code, nBytes, u, uLen);
    state->setRender(render);
    state->setFillOverprint(fillOverprint);
    state->setStrokeOverprint(strokeOverprint);
    state->setOverprintMode(mode);
  }

  // What the picture could not draw as printed, for its caption; "" when it drew all.
  std::string shortfall() const {
    if (unplatedSpots_) return "some spots in process colours";
    if (approximateText_) return "white text approximate";
    return std::string();
  }

 private:
  static constexpr unsigned kProcessPlates = 0x0F;
  static constexpr unsigned kAllPlates = 0xFFFFFFFF;

  // The plate of a colorant: a process plate, or a spot colorant's among Splash's; 0 for one it
  // has no plate for.
  unsigned plateOf(const std::string& colorant) {
    const int process = processPlate(colorant);
    if (process >= 0) return 1u << process;
    if (colorant == "All") return kAllPlates;
    const std::vector<GfxSeparationColorSpace*>* spots = getBitmap() ? getBitmap()->getSeparationList() : nullptr;
    for (size_t i = 0; spots && i < spots->size() && i < SPOT_NCOMPS; ++i)
      if ((*spots)[i]->getName() && (*spots)[i]->getName()->toStr() == colorant) return 1u << (4 + i);
    return 0;
  }

  unsigned platesOf(const std::vector<std::string>& colorants) {
    unsigned plates = 0;
    for (const std::string& colorant : colorants)
      if (colorant != "None") plates |= plateOf(colorant);
    return plates;
  }

  // The report's decision on a white set to overprint: why it knocks out ("" where it vanishes) and
  // the colorants that decide its plates.
  struct Decision {
    std::string why;
    std::vector<std::string> colorants;
  };

  // The decision on the state's fill or stroke; none for paint that is no white set to overprint.
  std::optional<Decision> decide(GfxState& state, bool fill) {
    PdfPaints::Use use;
    (fill ? use.fill : use.stroke) = true;
    const SharedText& source = paints_.artSource(state, use);
    const auto known = decisions_.find(&source);
    if (known != decisions_.end()) return known->second;
    std::optional<Decision>& decision = decisions_[&source];
    const nlohmann::json parsed = nlohmann::json::parse(source.str(), nullptr, false);
    const char* side = fill ? "fill" : "stroke";
    if (!parsed.is_object() || !parsed.contains(side)) return decision;
    const SourceColor& given = fill ? source.paints().fill : source.paints().stroke;
    HitPaint described;
    bool noInk = false;
    if (!describeDocumentPaint(parsed.at(side), &given, paintRulesOf(parsed), described, noInk) || !noInk)
      return decision;
    decision = Decision{described.knocksOut, {}};
    const PaintSpace* space = given.space.get();
    if (space && space->kind == PaintSpace::Kind::Indexed) space = space->base.get();
    if ((decision->why == "Separation" || decision->why == "DeviceN") && space)
      decision->colorants = space->colorants;
    else if (decision->why.empty() || decision->why.rfind("erases", 0) == 0)
      decision->colorants = erasedColorants(given);
    return decision;
  }

  // The plates a white set to overprint is drawn on; none for other paint (Splash's own decision
  // stands). A spot colour at tint 0 is drawn on its own plates, where it erases what ink lies below.
  std::optional<unsigned> whitePlates(GfxState& state, bool fill) {
    if (!(fill ? state.getFillOverprint() : state.getStrokeOverprint())) return std::nullopt;
    const std::optional<Decision> decision = decide(state, fill);
    if (!decision) return std::nullopt;
    if (decision->why == "registration") return kAllPlates;
    if (decision->why.empty() || decision->why.rfind("erases", 0) == 0 || decision->why == "Separation" ||
        decision->why == "DeviceN")
      return platesOf(decision->colorants);
    return kProcessPlates;
  }

  // Whether Splash paints these plates with the state's stroke, overprint or overprint mode off.
  static bool splashGives(GfxState& state, unsigned plates) {
    if (plates == kAllPlates) return true;
    GfxColorSpace* space = state.getStrokeColorSpace();
    while (space && space->getMode() == csIndexed) space = static_cast<GfxIndexedColorSpace*>(space)->getBase();
    if (!space) return false;
    const GfxColorSpaceMode mode = space->getMode();
    if ((mode == csSeparation || mode == csDeviceN) && !space->getMapping()) return false;
    return space->getOverprintMask() == plates;
  }

  bool paintPath(GfxState& state, bool fill, bool evenOdd) {
    const std::optional<unsigned> plates = whitePlates(state, fill);
    if (!plates) return false;
    if (*plates == 0) return true;
    SplashPath path;
    const GfxPath& drawn = *state.getPath();
    for (int i = 0; i < drawn.getNumSubpaths(); ++i) {
      const GfxSubpath& subpath = *drawn.getSubpath(i);
      if (subpath.getNumPoints() <= (fill ? 1 : 0)) continue;
      path.moveTo(subpath.getX(0), subpath.getY(0));
      for (int j = 1; j < subpath.getNumPoints();) {
        if (subpath.getCurve(j) && j + 2 < subpath.getNumPoints()) {
          path.curveTo(subpath.getX(j), subpath.getY(j), subpath.getX(j + 1), subpath.getY(j + 1), subpath.getX(j + 2),
                       subpath.getY(j + 2));
          j += 3;
        } else {
          path.lineTo(subpath.getX(j), subpath.getY(j));
          ++j;
        }
      }
      if (subpath.isClosed()) path.close();
    }
    getSplash()->setOverprintMask(*plates, false);
    if (fill)
      getSplash()->fill(&path, evenOdd);
    else
      getSplash()->stroke(&path);
    return true;
  }

  // Notes a spot colorant Splash has no plate for.
  void noteUnplated(GfxColorSpace& space) {
    const GfxColorSpaceMode mode = space.getMode();
    if ((mode != csSeparation && mode != csDeviceN) || space.isNonMarking()) return;
    const int* mapping = space.getMapping();
    for (int i = 0; i < space.getNComps(); ++i) {
      const std::string name = mode == csDeviceN ? static_cast<GfxDeviceNColorSpace&>(space).getColorantName(i)
                                                 : static_cast<GfxSeparationColorSpace&>(space).getName()->toStr();
      if (name == "None" || name == "All" || isProcessColorant(name)) continue;
      if (!mapping || mapping[i] < 0) unplatedSpots_ = true;
    }
  }

  PDFDoc& document_;
  PdfPaints paints_;
  std::unordered_map<const SharedText*, std::optional<Decision>> decisions_;
  bool unplatedSpots_ = false;
  bool approximateText_ = false;
};

// Draws the page as printed; the inks, turned into RGB, are copied into the surface at (left, top).
// Answers what could not be drawn as printed ("" for nothing).
std::string drawAsPrinted(PDFDoc& document, int page, double dpi, cairo_surface_t* surface, int left, int top,
                          int width, int height) {
  SplashColor paper = {};  // no ink
  PrintedPage splash(document, paper);
  splash.setFontAntialias(true);
  splash.setVectorAntialias(true);
  splash.startDoc(&document);
  document.displayPage(&splash, page, dpi, dpi, 0, false, true, false);
  SplashBitmap* bitmap = splash.getBitmap();
  if (!bitmap) return std::string();
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int rows = std::min(height, bitmap->getHeight()), columns = std::min(width, bitmap->getWidth());
  std::vector<unsigned char> line(static_cast<size_t>(bitmap->getWidth()) * 3);
  for (int y = 0; y < rows; ++y) {
    bitmap->getRGBLine(y, line.data());
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(top + y) * stride) + left;
    for (int x = 0; x < columns; ++x)
      row[x] = (uint32_t{line[3 * x]} << 16) | (uint32_t{line[3 * x + 1]} << 8) | line[3 * x + 2];
  }
  cairo_surface_mark_dirty(surface);
  return splash.shortfall();
}

cairo_status_t writeToFile(void* file, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<FILE*>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                          : CAIRO_STATUS_WRITE_ERROR;
}

// Writes the surface as PNG; "" when written, else why not.
std::string writePng(cairo_surface_t* surface, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::strerror(errno);
  errno = 0;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeToFile, file);
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (status == CAIRO_STATUS_SUCCESS && closed) return std::string();
  std::remove(path.c_str());
  if (status == CAIRO_STATUS_WRITE_ERROR || !closed)
    return writeError ? std::strerror(writeError) : std::string(cairo_status_to_string(status));
  return cairo_status_to_string(status);
}

// The page's crop box on the page as displayed, [left, bottom, right, top]: placed as poppler places
// the page's media box for its rotation, as the import reads the page.
void displayedCropBox(PDFDoc& document, int number, double crop[4]) {
  ::Page* page = document.isOk() ? document.getPage(number) : nullptr;
  if (!page) return;
  const GfxState state(72, 72, page->getMediaBox(), page->getRotate(), false);
  const PDFRectangle* box = page->getCropBox();
  bool any = false;
  for (const auto& corner : {std::make_pair(box->x1, box->y1), std::make_pair(box->x2, box->y1),
                             std::make_pair(box->x1, box->y2), std::make_pair(box->x2, box->y2)}) {
    double x = 0, y = 0;
    state.transform(corner.first, corner.second, &x, &y);
    crop[0] = any ? std::min(crop[0], x) : x;
    crop[1] = any ? std::min(crop[1], y) : y;
    crop[2] = any ? std::max(crop[2], x) : x;
    crop[3] = any ? std::max(crop[3], y) : y;
    any = true;
  }
}

// FOLDER/NAME<suffix>-p<page>.png.
std::string picturePath(const std::string& folder, const std::string& name, const PictureMarks& marks, int page) {
  return folder + "/" + name + marks.suffix + "-p" + std::to_string(page) + ".png";
}

}  // namespace

void pagePointInPicture(const double crop[4], double scale, double x, double y, double& u, double& v) {
  u = (x - crop[0]) * scale;
  v = (crop[3] - y) * scale;
}

double pictureScale(double width, double height, double resolution, double maxSide) {
  const double largest = std::max(width, height);
  return largest * resolution / 72.0 > maxSide ? maxSide / largest : resolution / 72.0;
}

std::vector<std::string> picturePaths(const std::vector<Hit>& hits, const std::string& folder, const std::string& name,
                                      const PictureMarks& marks) {
  std::set<int> pages;
  for (const Hit& hit : hits)
    if (hit.page > 0 && hit.box) pages.insert(hit.page);
  std::vector<std::string> paths;
  for (const int page : pages) paths.push_back(picturePath(folder, name, marks, page));
  return paths;
}

std::vector<std::string> drawPagePictures(const std::string& pdfPath, const std::vector<Hit>& hits,
                                          const std::string& folder, const std::string& name, double resolution,
                                          std::vector<std::string>& failures, double maxSide,
                                          const PictureMarks& marks) {
  std::vector<std::string> written;
  std::map<int, std::vector<const Hit*>> byPage;
  for (const Hit& hit : hits)
    if (hit.page > 0 && hit.box) byPage[hit.page].push_back(&hit);
  if (byPage.empty()) return written;
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    failures.push_back(folder + ": cannot make the folder: " + made.message());
    return written;
  }
  const std::string absolute = std::filesystem::absolute(pdfPath).string();
  char* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
  GError* error = nullptr;
  const Document document(uri ? poppler_document_new_from_file(uri, nullptr, &error) : nullptr);
  g_free(uri);
  if (!document) {
    failures.push_back(pdfPath + ": poppler cannot open it" +
                       (error ? std::string(": ") + error->message : std::string()));
    if (error) g_error_free(error);
    return written;
  }
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  PDFDoc pages(std::make_unique<GooString>(absolute.c_str()));
  const double unit = resolution / 100.0;
  for (const auto& page : byPage) {
    const std::string path = picturePath(folder, name, marks, page.first);
    const Page rendered(poppler_document_get_page(document.get(), page.first - 1));
    if (!rendered || !pages.isOk()) {
      failures.push_back(path + ": poppler has no page " + std::to_string(page.first) + " in " + pdfPath);
      continue;
    }
    double width = 0, height = 0;
    poppler_page_get_size(rendered.get(), &width, &height);
    double crop[4] = {0, 0, width, height};
    displayedCropBox(pages, page.first, crop);
    const double scale = pictureScale(width, height, resolution, maxSide);
    const int halfWidth = std::max(1, int(std::ceil(width * scale))),
              halfHeight = std::max(1, int(std::ceil(height * scale)));
    const int gap = int(std::lround(kGap * unit)), top = int(std::lround(kCaptionHeight * unit));
    const int printedLeft = halfWidth + gap;
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * halfWidth + gap, top + halfHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      failures.push_back(path + ": cannot draw page " + std::to_string(page.first) + ": " +
                         cairo_status_to_string(cairo_surface_status(surface.get())));
      continue;
    }
    const std::string shortfall =
        drawAsPrinted(pages, page.first, scale * 72.0, surface.get(), printedLeft, top, halfWidth, halfHeight);
    const Context cr(cairo_create(surface.get()));
    setColor(cr.get(), kGapColor);
    cairo_rectangle(cr.get(), halfWidth, 0, gap, top + halfHeight);
    cairo_fill(cr.get());
    setColor(cr.get(), kCaptionBar);
    cairo_rectangle(cr.get(), 0, 0, 2 * halfWidth + gap, top);
    cairo_fill(cr.get());
    drawCaption(cr.get(), marks.designed, 0, halfWidth, unit);
    drawCaption(cr.get(),
                shortfall.empty() ? std::string(marks.printed) : std::string(marks.printed) + ", " + shortfall,
                printedLeft, halfWidth, unit);
    // As designed: poppler's cairo renderer on white.
    cairo_save(cr.get());
    cairo_rectangle(cr.get(), 0, top, halfWidth, halfHeight);
    cairo_clip(cr.get());
    cairo_translate(cr.get(), 0, top);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    poppler_page_render(rendered.get(), cr.get());
    cairo_restore(cr.get());
    for (const int left : {0, printedLeft}) {
      cairo_save(cr.get());
      cairo_translate(cr.get(), left, top);
      for (const Hit* hit : page.second) drawOutline(cr.get(), *hit, crop, scale, unit, marks.bright);
      cairo_restore(cr.get());
    }
    cairo_surface_flush(surface.get());
    const std::string wrong = writePng(surface.get(), path);
    if (!wrong.empty())
      failures.push_back(path + ": cannot write it: " + wrong);
    else
      written.push_back(path);
  }
  return written;
}

}  // namespace preflight
}  // namespace hostsim
