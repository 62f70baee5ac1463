#include "hostsim/preflight/PagePictures.h"

#include <PDFDoc.h>
#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

namespace hostsim {
namespace preflight {

namespace {

// Widths of the outline's two lines and the gap left around a hit's box, in pixels at 100 dpi.
constexpr double kDarkWidth = 6;
constexpr double kBrightWidth = 3;
constexpr double kMargin = 4;
constexpr double kLabelSize = 15;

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
void drawLabel(cairo_t* cr, int number, double left, double top, double unit) {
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
  setColor(cr, kOutlineBright);
  cairo_set_line_width(cr, kBrightWidth * unit);
  cairo_stroke(cr);
  cairo_move_to(cr, x + pad - extents.x_bearing, y + pad + kLabelSize * unit * 0.85);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, text.c_str());
}

void drawOutline(cairo_t* cr, const Hit& hit, const double crop[4], int rotation, double scale, double unit) {
  const std::vector<double>& box = *hit.box;
  double u1, v1, u2, v2;
  pagePointInPicture(crop, rotation, scale, box[0], box[1], u1, v1);
  pagePointInPicture(crop, rotation, scale, box[2], box[3], u2, v2);
  const double margin = kMargin * unit;
  const double left = std::min(u1, u2) - margin, top = std::min(v1, v2) - margin;
  const double width = std::fabs(u2 - u1) + 2 * margin, height = std::fabs(v2 - v1) + 2 * margin;
  cairo_rectangle(cr, left, top, width, height);
  setColor(cr, kOutlineDark);
  cairo_set_line_width(cr, kDarkWidth * unit);
  cairo_stroke_preserve(cr);
  setColor(cr, kOutlineBright);
  cairo_set_line_width(cr, kBrightWidth * unit);
  cairo_stroke(cr);
  drawLabel(cr, hit.number, left - kDarkWidth * unit / 2, top - kDarkWidth * unit / 2, unit);
}

// The page's rotation as poppler's renderer applies it: 0, 90, 180 or 270.
int pageRotation(PDFDoc& document, int page) {
  return document.isOk() ? ((document.getPageRotate(page) % 360) + 360) % 360 : 0;
}

}  // namespace

void pagePointInPicture(const double crop[4], int rotation, double scale, double x, double y, double& u, double& v) {
  switch (rotation) {
    case 90:
      u = y - crop[1];
      v = x - crop[0];
      break;
    case 180:
      u = crop[2] - x;
      v = y - crop[1];
      break;
    case 270:
      u = crop[3] - y;
      v = crop[2] - x;
      break;
    default:
      u = x - crop[0];
      v = crop[3] - y;
      break;
  }
  u *= scale;
  v *= scale;
}

std::vector<std::string> drawPagePictures(const std::string& pdfPath, const std::vector<Hit>& hits,
                                          const std::string& folder, const std::string& name, double resolution,
                                          std::string& why) {
  std::vector<std::string> written;
  std::map<int, std::vector<const Hit*>> byPage;
  for (const Hit& hit : hits)
    if (hit.page > 0 && hit.box) byPage[hit.page].push_back(&hit);
  if (byPage.empty()) return written;
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    why = "cannot make the folder " + folder + ": " + made.message();
    return written;
  }
  const std::string absolute = std::filesystem::absolute(pdfPath).string();
  char* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
  GError* error = nullptr;
  const Document document(uri ? poppler_document_new_from_file(uri, nullptr, &error) : nullptr);
  g_free(uri);
  if (!document) {
    why = "poppler cannot open " + pdfPath + (error ? std::string(": ") + error->message : std::string());
    if (error) g_error_free(error);
    return written;
  }
  PDFDoc pages(std::make_unique<GooString>(absolute.c_str()));
  const double scale = resolution / 72.0, unit = resolution / 100.0;
  for (const auto& page : byPage) {
    const Page rendered(poppler_document_get_page(document.get(), page.first - 1));
    if (!rendered) {
      why = "poppler has no page " + std::to_string(page.first) + " in " + pdfPath;
      continue;
    }
    double width = 0, height = 0;
    poppler_page_get_size(rendered.get(), &width, &height);
    PopplerRectangle box{};
    poppler_page_get_crop_box(rendered.get(), &box);
    const double crop[4] = {std::min(box.x1, box.x2), std::min(box.y1, box.y2), std::max(box.x1, box.x2),
                            std::max(box.y1, box.y2)};
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, int(std::ceil(width * scale))),
                                                     std::max(1, int(std::ceil(height * scale)))));
    const Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_save(cr.get());
    cairo_scale(cr.get(), scale, scale);
    poppler_page_render(rendered.get(), cr.get());
    cairo_restore(cr.get());
    const int rotation = pageRotation(pages, page.first);
    for (const Hit* hit : page.second) drawOutline(cr.get(), *hit, crop, rotation, scale, unit);
    cairo_surface_flush(surface.get());
    const std::string path = folder + "/" + name + "-p" + std::to_string(page.first) + ".png";
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
      why = "cannot write " + path;
    else
      written.push_back(path);
  }
  return written;
}

}  // namespace preflight
}  // namespace hostsim
