/*
 * Implements part of the GDI+ flat API over cairo. Images are premultiplied ARGB32 image surfaces.
 * A graphics wraps a cairo context either on a GDI DC or on an image, and pens, brushes and paths
 * are plain records. Every drawing call goes through onGraphics, which applies smoothing and
 * compositing and shifts by half a pixel; fills and image draws shift back so they cover whole
 * pixels. Creating graphics, paths, pens, brushes and bitmaps needs a GdiplusStartup not yet
 * matched by a shutdown. The bitmap constructors convert between GDI DIB memory, raw scan lines
 * and premultiplied surfaces.
 */
#include "platform/win/gdiplus/GdiPlus.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"

namespace Gdiplus {

// A path as cairo path pieces in GDI+ coordinates, with the fill mode and the open figure's start.
struct GpPath {
  // Move and Line use points[0], Curve uses its two control points and end point, and Close uses
  // none.
  struct Segment {
    enum Kind { Move, Line, Curve, Close } kind;
    PointF points[3];
  };
  FillMode fillMode = FillModeAlternate;
  std::vector<Segment> segments;
  // Tells whether the next piece joins the current figure. Starting or closing a figure clears it.
  bool figureOpen = false;
  // The end of the last piece added. continueFigure compares the next piece's start with it.
  PointF last;
  // Counts the points of Move, Line and Curve segments but not of Close. One line in a fresh
  // figure counts 2.
  INT pointCount = 0;
};

struct GpImage {
  cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied; owned
  // The format as asked for. The surface is ARGB32 either way, and opaque formats get alpha 255
  // wherever pixels are written.
  PixelFormat format = PixelFormat32bppARGB;
};

struct GpPen {
  ARGB color;
  REAL width;
};

struct GpBrush {
  ARGB color;
};

struct GpGraphics {
  cairo_t* cr = nullptr;  // owned
  SmoothingMode smoothing = SmoothingModeDefault;
  CompositingMode compositing = CompositingModeSourceOver;
};

namespace {

// The number of startups not yet shut down; started() is true while it is positive.
int gStarted = 0;

bool started() { return gStarted > 0; }

void setSource(cairo_t* cr, ARGB color) {
  const Color c(color);
  // Scales the ARGB channels to cairo's 0..1 range. The colour is given unpremultiplied, because
  // cairo applies the alpha itself.
  cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

// Runs `draw` with the graphics' antialiasing and compositing, in GDI+ coordinates: pixel centres
// at integer positions.
template <class Draw>
GpStatus onGraphics(GpGraphics* graphics, Draw draw) {
  if (!started()) return GdiplusNotInitialized;
  if (!graphics) return InvalidParameter;
  cairo_t* cr = graphics->cr;
  // Save and restore keep the antialias, operator and translation from leaking into later calls on
  // the same graphics.
  cairo_save(cr);
  const bool smooth = graphics->smoothing == SmoothingModeAntiAlias || graphics->smoothing == SmoothingModeHighQuality;
  cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr,
                     graphics->compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  // The half-pixel shift puts GDI+ integer coordinates at pixel centres, so a 1-wide stroke along
  // y = 3 covers exactly row 3.
  cairo_translate(cr, 0.5, 0.5);
  draw(cr);
  cairo_restore(cr);
  // Flushing after each draw keeps the target's memory current for code that reads the pixels
  // directly.
  cairo_surface_flush(cairo_get_target(cr));
  return Ok;
}

// Replays the recorded segments onto a fresh cairo path. After a Close, cairo starts a new
// sub-path at the figure's start.
void appendPath(cairo_t* cr, const GpPath& path) {
  cairo_new_path(cr);
  for (const GpPath::Segment& segment : path.segments) {
    const PointF* p = segment.points;
    switch (segment.kind) {
      case GpPath::Segment::Move: cairo_move_to(cr, p[0].X, p[0].Y); break;
      case GpPath::Segment::Line: cairo_line_to(cr, p[0].X, p[0].Y); break;
      case GpPath::Segment::Curve: cairo_curve_to(cr, p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y); break;
      case GpPath::Segment::Close: cairo_close_path(cr); break;
    }
  }
}

// Builds a unit circle scaled to the box. cairo stores the path in device space, so the restore
// keeps the shape but removes the scale before stroking, and the line width stays unscaled.
void ellipsePath(cairo_t* cr, REAL x, REAL y, REAL width, REAL height) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x + width / 2.0, y + height / 2.0);
  cairo_scale(cr, width / 2.0, height / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void stroke(cairo_t* cr, const GpPen& pen) {
  setSource(cr, pen.color);
  // Widths below 1, including 0, are drawn 1 pixel wide.
  cairo_set_line_width(cr, std::max<REAL>(pen.width, 1.0f));
  cairo_stroke(cr);
}

// Fills the outline with the brush. Fills cover the pixels whose centres they hold.
template <class Outline>
GpStatus fillOutline(GpGraphics* graphics, GpBrush* brush, Outline outline) {
  if (!brush) return InvalidParameter;
  return onGraphics(graphics, [&](cairo_t* cr) {
    // Undoing the half-pixel shift makes a fill of the rectangle 0,0,2,2 cover exactly pixels 0
    // and 1 in each direction.
    cairo_translate(cr, -0.5, -0.5);
    cairo_new_path(cr);
    outline(cr);
    setSource(cr, brush->color);
    cairo_fill(cr);
  });
}

template <class Outline>
GpStatus strokeOutline(GpGraphics* graphics, GpPen* pen, Outline outline) {
  if (!pen) return InvalidParameter;
  return onGraphics(graphics, [&](cairo_t* cr) {
    cairo_new_path(cr);
    outline(cr);
    stroke(cr, *pen);
  });
}

// The integer form of a call that takes a rectangle in reals.
template <auto Call, class Tool>
GpStatus withReals(GpGraphics* graphics, Tool* tool, INT x, INT y, INT width, INT height) {
  // Converts the integers to REAL and forwards them, so the integer and real forms behave the
  // same.
  return Call(graphics, tool, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
              static_cast<REAL>(height));
}

// Joins the figure: a figure starts where the first point of a new piece lies unless it continues.
void continueFigure(GpPath& path, PointF start) {
  // A new figure begins with a Move at the piece's start. An open figure gets a joining Line only
  // when the start differs from the last end. Lines (0,0)-(5,0) and then (5,0)-(5,5) add no join,
  // but a second line starting at (6,0) adds one from (5,0).
  if (!path.figureOpen) {
    path.segments.push_back({GpPath::Segment::Move, {start, {}, {}}});
    path.figureOpen = true;
    ++path.pointCount;
  } else if (start.X != path.last.X || start.Y != path.last.Y) {
    path.segments.push_back({GpPath::Segment::Line, {start, {}, {}}});
    ++path.pointCount;
  }
}

GpImage* newImage(int width, int height, PixelFormat format) {
  // The surface is ARGB32 whatever the format. A surface that fails to create, such as one with an
  // invalid size, yields null.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  auto* image = new GpImage;
  image->surface = surface;
  image->format = format;
  return image;
}

bool opaqueFormat(PixelFormat format) { return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB; }
bool knownFormat(PixelFormat format) {
  return opaqueFormat(format) || format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB;
}

// Addresses one pixel using cairo's stride, so padded rows are handled. Callers here flush before
// reading and mark the surface dirty after writing.
uint32_t* pixelAt(cairo_surface_t* surface, int x, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     y * cairo_image_surface_get_stride(surface)) +
         x;
}

// Scales each colour channel by alpha with rounding. Red 200 at alpha 128 gives (200*128+127)/255
// = 100.
uint32_t premultiply(ARGB color) {
  const uint32_t a = color >> 24;
  const auto channel = [&](int shift) { return (((color >> shift) & 0xFF) * a + 127) / 255; };
  return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// Reverses premultiply with rounding and clamps to 255. Fully transparent pixels become 0 whatever
// their colour. A channel of 100 at alpha 128 gives (25500+64)/128 = 199.
ARGB unpremultiply(uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  if (a == 0) return 0;
  const auto channel = [&](int shift) {
    return std::min<uint32_t>((((pixel >> shift) & 0xFF) * 255 + a / 2) / a, 255);
  };
  return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// The read cursor for cairo's PNG stream callback. The caller keeps ownership of the bytes.
struct PngSource {
  const std::vector<unsigned char>* bytes;
  size_t position;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<PngSource*>(closure);
  // A read past the end fails, and cairo then reports a decode error instead of reading beyond the
  // buffer.
  if (source->position + length > source->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, source->bytes->data() + source->position, length);
  source->position += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Accepts version 1 only. Each success increments the count and returns the new count as the
// token.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  *token = static_cast<ULONG_PTR>(++gStarted);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  // Any nonzero token decrements the count, so a shutdown matches some startup, not necessarily
  // the token's own.
  if (token && gStarted > 0) --gStarted;
}

namespace DllExports {

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
  if (!started()) return GdiplusNotInitialized;
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  cairo_t* cr = winstub::gdi::createContext(dc, CAIRO_ANTIALIAS_NONE);
  // A null context is reported as OutOfMemory, and *graphics stays null.
  if (!cr) return OutOfMemory;
  *graphics = new GpGraphics{cr, SmoothingModeDefault, CompositingModeSourceOver};
  return Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!started()) return GdiplusNotInitialized;
  if (!image || !graphics) return InvalidParameter;
  *graphics = new GpGraphics{cairo_create(image->surface), SmoothingModeDefault, CompositingModeSourceOver};
  return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  // Flushes before destroying, so the drawing reaches the target's memory.
  cairo_surface_flush(cairo_get_target(graphics->cr));
  cairo_destroy(graphics->cr);
  delete graphics;
  return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
  // The range is checked by the enum values' order.
  if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return InvalidParameter;
  graphics->smoothing = mode;
  return Ok;
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->smoothing;
  return Ok;
}

GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode) {
  if (!graphics || (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)) return InvalidParameter;
  graphics->compositing = mode;
  return Ok;
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
  return onGraphics(graphics, [&](cairo_t* cr) {
    // The SOURCE operator replaces every pixel, alpha included, whatever the compositing mode. The
    // context's clip still applies.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setSource(cr, color);
    cairo_paint(cr);
  });
}

GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  return fillOutline(graphics, brush, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, width, height); });
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  return withReals<GdipFillRectangle>(graphics, brush, x, y, width, height);
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  return fillOutline(graphics, brush, [&](cairo_t* cr) { ellipsePath(cr, x, y, width, height); });
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  return withReals<GdipFillEllipse>(graphics, brush, x, y, width, height);
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  return strokeOutline(graphics, pen, [&](cairo_t* cr) { ellipsePath(cr, x, y, width, height); });
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  return withReals<GdipDrawEllipse>(graphics, pen, x, y, width, height);
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
  if (!path) return InvalidParameter;
  return fillOutline(graphics, brush, [&](cairo_t* cr) {
    appendPath(cr, *path);
    // The fill rule is set inside the outline, so it is in force when fillOutline fills. Alternate
    // maps to even-odd.
    cairo_set_fill_rule(cr, path->fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  });
}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
  if (!path) return InvalidParameter;
  return strokeOutline(graphics, pen, [&](cairo_t* cr) { appendPath(cr, *path); });
}

// Clips to the destination box, then scales the image to fill it; a 10x10 image drawn into 20x5
// scales by 2 and 0.5. Nearest sampling keeps 1:1 copies exact. PAD stops bilinear filtering from
// blending edge pixels with transparency.
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
  if (!image) return InvalidParameter;
  return onGraphics(graphics, [&](cairo_t* cr) {
    cairo_translate(cr, -0.5, -0.5);
    const int w = cairo_image_surface_get_width(image->surface);
    const int h = cairo_image_surface_get_height(image->surface);
    // An empty image or a zero destination draws nothing, and the call still returns Ok.
    if (w <= 0 || h <= 0 || width == 0 || height == 0) return;
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / w, height / h);
    cairo_set_source_surface(cr, image->surface, 0, 0);
    // Compares truncated sizes, so a width of 10.7 against an image 10 wide counts as unscaled.
    const bool scaled = static_cast<int>(width) != w || static_cast<int>(height) != h;
    cairo_pattern_set_filter(cairo_get_source(cr), scaled ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
  });
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
  return withReals<GdipDrawImageRect>(graphics, image, x, y, width, height);
}

GpStatus GdipCreatePath(FillMode mode, GpPath** path) {
  if (!started()) return GdiplusNotInitialized;
  if (!path || (mode != FillModeAlternate && mode != FillModeWinding)) return InvalidParameter;
  *path = new GpPath;
  (*path)->fillMode = mode;
  return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
  if (!path) return InvalidParameter;
  delete path;
  return Ok;
}

GpStatus GdipSetPathFillMode(GpPath* path, FillMode mode) {
  if (!path || (mode != FillModeAlternate && mode != FillModeWinding)) return InvalidParameter;
  path->fillMode = mode;
  return Ok;
}

GpStatus GdipGetPathFillMode(GpPath* path, FillMode* mode) {
  if (!path || !mode) return InvalidParameter;
  *mode = path->fillMode;
  return Ok;
}

GpStatus GdipGetPointCount(GpPath* path, INT* count) {
  if (!path || !count) return InvalidParameter;
  *count = path->pointCount;
  return Ok;
}

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!path) return InvalidParameter;
  continueFigure(*path, PointF(x1, y1));
  // The line's end becomes the figure's end, so a next piece starting there continues without a
  // join.
  path->segments.push_back({GpPath::Segment::Line, {PointF(x2, y2), {}, {}}});
  path->last = PointF(x2, y2);
  ++path->pointCount;
  return Ok;
}

GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  if (!path) return InvalidParameter;
  continueFigure(*path, PointF(x1, y1));
  path->segments.push_back({GpPath::Segment::Curve, {PointF(x2, y2), PointF(x3, y3), PointF(x4, y4)}});
  path->last = PointF(x4, y4);
  // A Bezier adds its three further points. continueFigure counted its start if it began a figure
  // or needed a join.
  path->pointCount += 3;
  return Ok;
}

GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
  const auto r = [](INT v) { return static_cast<REAL>(v); };
  return GdipAddPathBezier(path, r(x1), r(y1), r(x2), r(y2), r(x3), r(y3), r(x4), r(y4));
}

GpStatus GdipAddPathBeziersI(GpPath* path, const Point* points, INT count) {
  // Needs 1 + 3n points with n at least 1, and consecutive curves share an end point. Seven points
  // make two curves, points 0-3 and 3-6.
  if (!path || !points || count < 4 || (count - 1) % 3 != 0) return InvalidParameter;
  for (INT i = 0; i + 3 < count; i += 3)
    GdipAddPathBezierI(path, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                       points[i + 2].Y, points[i + 3].X, points[i + 3].Y);
  return Ok;
}

GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path) return InvalidParameter;
  // Starting a new figure keeps the rectangle from joining earlier pieces. The close supplies the
  // fourth side, so the figure counts 4 points.
  GdipStartPathFigure(path);
  GdipAddPathLine(path, x, y, x + width, y);
  GdipAddPathLine(path, x + width, y, x + width, y + height);
  GdipAddPathLine(path, x + width, y + height, x, y + height);
  return GdipClosePathFigure(path);
}

GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path) return InvalidParameter;
  // The usual factor for placing cubic control points so that four Bezier quarters approximate an
  // ellipse.
  const REAL k = 0.5522847498f;
  const REAL rx = width / 2;
  const REAL ry = height / 2;
  const REAL cx = x + rx;
  const REAL cy = y + ry;
  GdipStartPathFigure(path);
  // The quarters run from the right point through the bottom, left and top back to the right. Each
  // starts at the previous end, so no joins are added.
  GdipAddPathBezier(path, cx + rx, cy, cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
  GdipAddPathBezier(path, cx, cy + ry, cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
  GdipAddPathBezier(path, cx - rx, cy, cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
  GdipAddPathBezier(path, cx, cy - ry, cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
  return GdipClosePathFigure(path);
}

GpStatus GdipStartPathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  // Only leaves the current figure. Nothing is recorded, so a figure with no pieces adds nothing.
  path->figureOpen = false;
  return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  // A Close is recorded only for an open figure, so closing twice adds one Close.
  if (path->figureOpen) path->segments.push_back({GpPath::Segment::Close, {}});
  path->figureOpen = false;
  return Ok;
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!started()) return GdiplusNotInitialized;
  if (!brush) return InvalidParameter;
  *brush = new GpBrush{color};
  return Ok;
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color) {
  if (!brush) return InvalidParameter;
  brush->color = color;
  return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  if (!brush) return InvalidParameter;
  delete brush;
  return Ok;
}

// The unit is not read; the width is in drawing units.
GpStatus GdipCreatePen1(ARGB color, REAL width, Unit, GpPen** pen) {
  if (!started()) return GdiplusNotInitialized;
  // Negative widths fail. A width of 0 is accepted and stroked at 1 pixel.
  if (!pen || width < 0) return InvalidParameter;
  *pen = new GpPen{color, width};
  return Ok;
}

GpStatus GdipDeletePen(GpPen* pen) {
  if (!pen) return InvalidParameter;
  delete pen;
  return Ok;
}

GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  if (!started()) return GdiplusNotInitialized;
  if (!stream || !bitmap) return InvalidParameter;
  *bitmap = nullptr;
  std::vector<unsigned char> bytes;
  unsigned char chunk[4096];
  ULONG read = 0;
  // Reads 4096-byte chunks until a short read, so the whole stream is buffered before decoding.
  do {
    if (FAILED(stream->Read(chunk, sizeof chunk, &read))) return InvalidParameter;
    bytes.insert(bytes.end(), chunk, chunk + read);
  } while (read == sizeof chunk);
  PngSource source{&bytes, 0};
  // Only PNG decodes. Other data fails with UnknownImageFormat, and an empty stream with
  // InvalidParameter.
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(&readPng, &source);
  if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(decoded);
    return bytes.empty() ? InvalidParameter : UnknownImageFormat;
  }
  GpImage* image =
      newImage(cairo_image_surface_get_width(decoded), cairo_image_surface_get_height(decoded), PixelFormat32bppARGB);
  if (!image) {
    cairo_surface_destroy(decoded);
    return OutOfMemory;
  }
  // A SOURCE copy into a fresh ARGB32 image gives the stored surface a known format, whatever
  // format cairo decoded into.
  cairo_t* cr = cairo_create(image->surface);
  cairo_set_source_surface(cr, decoded, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(decoded);
  cairo_surface_flush(image->surface);
  *bitmap = image;
  return Ok;
}

GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap) {
  return GdipCreateBitmapFromStream(stream, bitmap);
}

GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP source, HPALETTE, GpBitmap** bitmap) {
  if (!started()) return GdiplusNotInitialized;
  if (!bitmap) return InvalidParameter;
  *bitmap = nullptr;
  BITMAP described{};
  // Only GDI bitmaps whose full BITMAP record can be read are accepted.
  if (GetObjectType(source) != OBJ_BITMAP || GetObjectW(source, sizeof described, &described) != sizeof described)
    return InvalidParameter;
  GpImage* image = newImage(described.bmWidth, described.bmHeight, PixelFormat32bppRGB);
  if (!image) return OutOfMemory;
  for (int y = 0; y < described.bmHeight; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(described.bmBits) + y * described.bmWidthBytes);
    // Forcing alpha to 255 makes each GDI pixel a valid opaque premultiplied ARGB value.
    for (int x = 0; x < described.bmWidth; ++x) *pixelAt(image->surface, x, y) = row[x] | 0xFF000000u;
  }
  cairo_surface_mark_dirty(image->surface);
  *bitmap = image;
  return Ok;
}

GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits, GpBitmap** bitmap) {
  if (!started()) return GdiplusNotInitialized;
  if (!info || !bits || !bitmap) return InvalidParameter;
  *bitmap = nullptr;
  // Bits that belong to a DIB section are copied from that section, and info is not read.
  if (HBITMAP section = winstub::gdi::dibSectionOf(bits)) return GdipCreateBitmapFromHBITMAP(section, nullptr, bitmap);
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biCompression != BI_RGB || (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth <= 0 ||
      header.biHeight == 0)
    return InvalidParameter;
  const INT height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // Rows are padded to 4 bytes. A width of 10 at 24 bits gives ((240+31)/32)*4 = 32 bytes.
  const INT stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
  GpStatus status = GdipCreateBitmapFromScan0(header.biWidth, height, stride,
                                              header.biBitCount == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB,
                                              static_cast<BYTE*>(bits), bitmap);
  if (status != Ok || header.biHeight < 0) return status;
  // Bottom-up rows: turn the picture over.
  cairo_surface_t* surface = (*bitmap)->surface;
  // Swaps rows from both ends toward the middle. The middle row of an odd height stays where it
  // is.
  for (INT top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixelAt(surface, 0, top), pixelAt(surface, 0, top) + header.biWidth, pixelAt(surface, 0, bottom));
  cairo_surface_mark_dirty(surface);
  return Ok;
}

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap) {
  if (!started()) return GdiplusNotInitialized;
  if (!bitmap || width <= 0 || height <= 0 || !knownFormat(format)) return InvalidParameter;
  *bitmap = nullptr;
  GpImage* image = newImage(width, height, format);
  if (!image) return OutOfMemory;
  cairo_surface_flush(image->surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Without scan0 the image starts transparent, or opaque black for the opaque formats.
      uint32_t value = opaqueFormat(format) ? 0xFF000000u : 0;
      if (scan0) {
        // 24-bit pixels take 3 bytes and the others 4, in blue, green, red and then alpha order.
        const BYTE* at = scan0 + y * stride + x * (format == PixelFormat24bppRGB ? 3 : 4);
        value =
            static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16);
        // Straight ARGB is premultiplied here, PARGB is taken as already premultiplied, and the
        // RGB formats get alpha 255.
        if (format == PixelFormat32bppARGB)
          value = premultiply(value | (static_cast<uint32_t>(at[3]) << 24));
        else if (format == PixelFormat32bppPARGB)
          value |= static_cast<uint32_t>(at[3]) << 24;
        else
          value |= 0xFF000000u;
      }
      *pixelAt(image->surface, x, y) = value;
    }
  cairo_surface_mark_dirty(image->surface);
  *bitmap = image;
  return Ok;
}

GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* source,
                              GpBitmap** clone) {
  if (!started()) return GdiplusNotInitialized;
  // The area must lie wholly inside the source.
  if (!source || !clone || !knownFormat(format) || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      x + width > cairo_image_surface_get_width(source->surface) ||
      y + height > cairo_image_surface_get_height(source->surface))
    return InvalidParameter;
  *clone = nullptr;
  GpImage* image = newImage(width, height, format);
  if (!image) return OutOfMemory;
  cairo_surface_flush(source->surface);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      uint32_t value = *pixelAt(source->surface, x + column, y + row);
      // Opaque targets drop the alpha after unpremultiplying, so a half-transparent red becomes
      // near-full red, not dark red.
      if (opaqueFormat(format)) value = unpremultiply(value) | 0xFF000000u;
      *pixelAt(image->surface, column, row) = value;
    }
  cairo_surface_mark_dirty(image->surface);
  *clone = image;
  return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return InvalidParameter;
  // Releases the surface reference the image owns. Graphics made on the image hold their own cairo
  // reference.
  cairo_surface_destroy(image->surface);
  delete image;
  return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  if (!image || !width) return InvalidParameter;
  *width = static_cast<UINT>(cairo_image_surface_get_width(image->surface));
  return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  if (!image || !height) return InvalidParameter;
  *height = static_cast<UINT>(cairo_image_surface_get_height(image->surface));
  return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  if (!image || !format) return InvalidParameter;
  *format = image->format;
  return Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
  if (!bitmap || !color || x < 0 || y < 0 || x >= cairo_image_surface_get_width(bitmap->surface) ||
      y >= cairo_image_surface_get_height(bitmap->surface))
    return InvalidParameter;
  cairo_surface_flush(bitmap->surface);
  *color = unpremultiply(*pixelAt(bitmap->surface, x, y));
  return Ok;
}

GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color) {
  if (!bitmap || x < 0 || y < 0 || x >= cairo_image_surface_get_width(bitmap->surface) ||
      y >= cairo_image_surface_get_height(bitmap->surface))
    return InvalidParameter;
  cairo_surface_flush(bitmap->surface);
  *pixelAt(bitmap->surface, x, y) = premultiply(opaqueFormat(bitmap->format) ? color | 0xFF000000u : color);
  cairo_surface_mark_dirty(bitmap->surface);
  return Ok;
}

GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* result, ARGB background) {
  if (!started()) return GdiplusNotInitialized;
  if (!bitmap || !result) return InvalidParameter;
  *result = nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = cairo_image_surface_get_width(bitmap->surface);
  // The negative height asks for a top-down DIB, so its rows are in the image surface's order.
  info.bmiHeader.biHeight = -cairo_image_surface_get_height(bitmap->surface);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return OutOfMemory;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  cairo_t* cr = winstub::gdi::createContext(dc, CAIRO_ANTIALIAS_NONE);
  // Paints the background opaque, then composites the image over it, so transparent areas take the
  // background colour.
  setSource(cr, background | 0xFF000000u);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, bitmap->surface, 0, 0);
  cairo_paint(cr);
  cairo_surface_flush(cairo_get_target(cr));
  cairo_destroy(cr);
  // DeleteObject refuses selected objects. The DIB is therefore put back out before the DC is
  // deleted, and the caller gets a bitmap it can delete.
  SelectObject(dc, old);
  DeleteDC(dc);
  *result = dib;
  return Ok;
}

}  // namespace DllExports
}  // namespace Gdiplus
