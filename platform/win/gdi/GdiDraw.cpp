/*
 * Implements the GDI drawing calls on the cairo surfaces of device contexts, with no antialiasing
 * and GDI's pixel coverage. Most exported calls take the shared GDI lock, look the handle up with
 * findDC, append their arguments to the draw log and then draw through a Canvas built for that
 * context. Lines and outlines go through strokeLine, which plots one-pixel pens pixel by pixel so
 * that end points are left out. PatBlt and every BitBlt other than SRCCOPY share patternBlt.
 * BitBlt reads its source into a temporary surface before writing, so an overlapping source is
 * read before it is overwritten.
 */
#include "platform/win/gdi/GdiDraw.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiLog.h"
#include "platform/win/gdi/GdiState.h"

using namespace winstub::gdi;

namespace {

// The pixels of a one-pixel line from a to b, b left out.
std::vector<POINT> linePixels(POINT a, POINT b) {
  std::vector<POINT> pixels;
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  // error tracks the scaled distance between the plotted pixels and the ideal line; because dy is
  // negative, a step in x adds dy and a step in y adds dx. Example a=(0,0), b=(3,1): dx=3, dy=-1,
  // error=2, which plots (0,0), (1,0), (2,1) and stops on reaching (3,1).
  int error = dx + dy;
  POINT at = a;
  // The loop stops when it reaches b, before b is pushed, so the end point is left out; when a
  // equals b no pixels are returned.
  while (at.x != b.x || at.y != b.y) {
    pixels.push_back(at);
    const int doubled = 2 * error;
    // Both tests can pass in one step, which moves diagonally.
    if (doubled >= dy) {
      error += dy;
      at.x += sx;
    }
    if (doubled <= dx) {
      error += dx;
      at.y += sy;
    }
  }
  return pixels;
}

void strokeLine(const Canvas& canvas, const GdiObject& pen, POINT a, POINT b) {
  // A hollow pen draws nothing, but callers such as LineTo still update their state.
  if (pen.hollow) return;
  cairo_t* cr = canvas.get();
  canvas.setColor(pen.color);
  // Thin pens are plotted as one-pixel rectangles and filled in one pass, so the exact pixels come
  // from linePixels and not from cairo's rasteriser.
  if (pen.width <= 1) {
    for (const POINT& pixel : linePixels(a, b)) cairo_rectangle(cr, pixel.x, pixel.y, 1, 1);
    cairo_fill(cr);
    return;
  }
  // Wider pens are stroked by cairo. The +0.5 puts the path on pixel centres, and the round caps
  // cover both ends, so this path does not leave out b.
  cairo_set_line_width(cr, pen.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
  cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
  cairo_stroke(cr);
}

void strokeOutline(const Canvas& canvas, const GdiObject& pen, const POINT* points, int count, bool closed) {
  // Each segment leaves out its end point, which is the next segment's start, so a shared vertex
  // is plotted once. A closed outline adds the edge from the last point back to the first. A count
  // below 2 strokes nothing.
  for (int i = 0; i + 1 < count; ++i) strokeLine(canvas, pen, points[i], points[i + 1]);
  if (closed && count > 1) strokeLine(canvas, pen, points[count - 1], points[0]);
}

// Turns a corner and a signed size into a rectangle with left <= right and top <= bottom; for
// example x=10, width=-4 gives left 6, right 10.
RECT normalised(int x, int y, int width, int height) {
  RECT rect{x, y, x + width, y + height};
  if (rect.right < rect.left) std::swap(rect.left, rect.right);
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
  return rect;
}

// Returns false for raster operations it does not handle, and callers turn that into failure.
// PATCOPY with a hollow brush succeeds without drawing. BLACKNESS keeps the initial colour of 0.
bool patternBlt(const DeviceContext& dc, const RECT& rect, DWORD rop) {
  COLORREF color = 0;
  switch (rop) {
    case PATCOPY:
      if (dc.brush->hollow) return true;
      color = dc.brush->color;
      break;
    case BLACKNESS: break;
    case WHITENESS: color = RGB(255, 255, 255); break;
    default: return false;
  }
  Canvas(dc, CAIRO_ANTIALIAS_NONE).fillRect(rect.left, rect.top, rect.right, rect.bottom, color);
  return true;
}

// Null unless the handle names a live or stock brush, so passing a pen or font handle makes the
// callers fail.
GdiObject* brushOf(HBRUSH brush) {
  GdiObject* object = findObject(brush);
  return object && object->kind == ObjectKind::Brush ? object : nullptr;
}

}  // namespace

// Fails (returns 0) when the DC, the rectangle or the brush is missing. A hollow brush is still
// logged and reports 1 without drawing.
int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  const GdiObject* fill = brushOf(brush);
  if (!dc || !rect || !fill) return 0;
  winstub::recordDrawCall("FillRect", {rect->left, rect->top, rect->right, rect->bottom, fill->color});
  if (!fill->hollow)
    Canvas(*dc, CAIRO_ANTIALIAS_NONE).fillRect(rect->left, rect->top, rect->right, rect->bottom, fill->color);
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  const GdiObject* fill = brushOf(brush);
  if (!dc || !rect || !fill) return 0;
  winstub::recordDrawCall("FrameRect", {rect->left, rect->top, rect->right, rect->bottom, fill->color});
  // An empty or inverted rectangle, or a hollow brush, draws nothing but still reports success.
  if (fill->hollow || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  const Canvas canvas(*dc, CAIRO_ANTIALIAS_NONE);
  const RECT& r = *rect;
  // Four one-pixel strips inside the rectangle: the top row, the bottom row at bottom-1, the left
  // column and the right column at right-1. For 0,0,4,3 these are row 0, row 2, column 0 and
  // column 3.
  canvas.fillRect(r.left, r.top, r.right, r.top + 1, fill->color);
  canvas.fillRect(r.left, r.bottom - 1, r.right, r.bottom, fill->color);
  canvas.fillRect(r.left, r.top, r.left + 1, r.bottom, fill->color);
  canvas.fillRect(r.right - 1, r.top, r.right, r.bottom, fill->color);
  return 1;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc || !rect) return FALSE;
  winstub::recordDrawCall("DrawFocusRect", {rect->left, rect->top, rect->right, rect->bottom});
  const Canvas canvas(*dc, CAIRO_ANTIALIAS_NONE);
  cairo_t* cr = canvas.get();
  const RECT& r = *rect;
  // Top and bottom rows, marking only pixels with x+y even. The bottom row is skipped when the
  // rectangle is one pixel tall, so that row's pixels are added once.
  for (int x = r.left; x < r.right; ++x)
    for (int y : {static_cast<int>(r.top), static_cast<int>(r.bottom - 1)})
      if ((x + y) % 2 == 0 && (y == r.top || r.bottom - 1 > r.top)) cairo_rectangle(cr, x, y, 1, 1);
  // The side columns run only between the top and bottom rows, which the loop above already
  // covered.
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x : {static_cast<int>(r.left), static_cast<int>(r.right - 1)})
      if ((x + y) % 2 == 0 && (x == r.left || r.right - 1 > r.left)) cairo_rectangle(cr, x, y, 1, 1);
  // DIFFERENCE with white turns each marked pixel c into 1-c, so a second identical call restores
  // the original pixels.
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  if (!dc) return FALSE;
  // The current position moves to (x, y) even when the pen is hollow and nothing is drawn.
  winstub::recordDrawCall("LineTo", {x, y, dc->pen->color});
  strokeLine(Canvas(*dc, CAIRO_ANTIALIAS_NONE), *dc->pen, dc->position, POINT{x, y});
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  // Fewer than two points fails and draws nothing.
  if (!dc || !points || count < 2) return FALSE;
  winstub::recordDrawCall("Polyline", {count});
  strokeOutline(Canvas(*dc, CAIRO_ANTIALIAS_NONE), *dc->pen, points, count, false);
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc || !points || count < 2) return FALSE;
  winstub::recordDrawCall("Polygon", {count});
  const Canvas canvas(*dc, CAIRO_ANTIALIAS_NONE);
  // The fill uses the even-odd rule, so the overlapping parts of a self-crossing polygon are left
  // unfilled. The fill is drawn before the outline, so the pen lies on top of the brush.
  if (!dc->brush->hollow) {
    cairo_t* cr = canvas.get();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    canvas.setColor(dc->brush->color);
    cairo_fill(cr);
  }
  strokeOutline(canvas, *dc->pen, points, count, true);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc) return FALSE;
  winstub::recordDrawCall("Ellipse", {left, top, right, bottom});
  // Inverted corners are normalised first; for example left 10 and right 4 give the box 4..10.
  const RECT box = normalised(left, top, right - left, bottom - top);
  const double rx = (box.right - box.left) / 2.0;
  const double ry = (box.bottom - box.top) / 2.0;
  // A box narrower or shorter than 2 pixels draws nothing but reports success.
  if (rx < 1 || ry < 1) return TRUE;
  const Canvas canvas(*dc, CAIRO_ANTIALIAS_NONE);
  cairo_t* cr = canvas.get();
  // The outline's pixel centres lie half a pixel inside the box.
  cairo_save(cr);
  // A unit circle is scaled to the box. For a box from 0 to 10, rx is 5 and the radius 4.5, so the
  // path runs through x 0.5 and 9.5, the centres of columns 0 and 9.
  cairo_translate(cr, box.left + rx, box.top + ry);
  cairo_scale(cr, rx - 0.5, ry - 0.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  // Restoring the state keeps the path in device coordinates but drops the scale, so the pen width
  // below is not stretched by rx and ry.
  cairo_restore(cr);
  if (!dc->brush->hollow) {
    canvas.setColor(dc->brush->color);
    // The fill keeps the path so the stroke can reuse it.
    cairo_fill_preserve(cr);
  }
  if (!dc->pen->hollow) {
    canvas.setColor(dc->pen->color);
    cairo_set_line_width(cr, dc->pen->width);
    cairo_stroke(cr);
  }
  // Clears the path that a fill leaves behind when the pen is hollow, so it does not carry into
  // later drawing on this context.
  cairo_new_path(cr);
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc) return FALSE;
  // Unlike the other shapes, Rectangle is not logged. The brush fills the whole normalised box.
  const RECT box = normalised(left, top, right - left, bottom - top);
  const Canvas canvas(*dc, CAIRO_ANTIALIAS_NONE);
  if (!dc->brush->hollow) canvas.fillRect(box.left, box.top, box.right, box.bottom, dc->brush->color);
  // The corners sit at right-1 and bottom-1, so the outline stays inside the box. Its closed edges
  // cover every border pixel once.
  const POINT corners[] = {
      {box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}};
  strokeOutline(canvas, *dc->pen, corners, 4, true);
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc) return CLR_INVALID;
  // Only the low 24 bits (the RGB part) are drawn and returned; the returned colour is the masked
  // input, not a value read back from the surface.
  winstub::recordDrawCall("SetPixel", {x, y, color & 0xFFFFFF});
  Canvas(*dc, CAIRO_ANTIALIAS_NONE).fillRect(x, y, x + 1, y + 1, color & 0xFFFFFF);
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc) return CLR_INVALID;
  // Logical coordinates become surface coordinates by adding the DC origin. They are then tested
  // against the clip and against the surface bounds.
  const int sx = x + dc->origin.x;
  const int sy = y + dc->origin.y;
  if (sx < dc->clip.left || sx >= dc->clip.right || sy < dc->clip.top || sy >= dc->clip.bottom) return CLR_INVALID;
  cairo_surface_t* surface = dc->surface;
  if (sx >= cairo_image_surface_get_width(surface) || sy >= cairo_image_surface_get_height(surface) || sx < 0 || sy < 0)
    return CLR_INVALID;
  // Flushing makes pending cairo drawing visible in the raw pixel memory read below.
  cairo_surface_flush(surface);
  const auto* row =
      cairo_image_surface_get_data(surface) + static_cast<ptrdiff_t>(sy) * cairo_image_surface_get_stride(surface);
  // In cairo's RGB24 layout a pixel is a 32-bit word with red in bits 16–23, green in 8–15 and
  // blue in 0–7; RGB() repacks it in COLORREF order.
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[sx];
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  // The call is logged only when the DC exists. The area is normalised, so a negative width or
  // height still fills.
  if (dc) winstub::recordDrawCall("PatBlt", {x, y, width, height, rop});
  return dc && patternBlt(*dc, normalised(x, y, width, height), rop) ? TRUE : FALSE;
}

BOOL BitBlt(HDC handle, int x, int y, int width, int height, HDC sourceHandle, int sourceX, int sourceY, DWORD rop) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc) return FALSE;
  winstub::recordDrawCall("BitBlt", {x, y, width, height, sourceX, sourceY, rop});
  // Any operation other than SRCCOPY ignores the source and goes to patternBlt.
  if (rop != SRCCOPY) return patternBlt(*dc, normalised(x, y, width, height), rop) ? TRUE : FALSE;
  const DeviceContext* source = findDC(sourceHandle);
  // Unlike PatBlt, SRCCOPY fails for a width or height of zero or less.
  if (!source || width <= 0 || height <= 0) return FALSE;
  const int fromX = sourceX + source->origin.x;
  const int fromY = sourceY + source->origin.y;
  // Copy the source area first: source and destination may share a surface.
  SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* grab = cairo_create(copy.get());
  cairo_set_source_surface(grab, source->surface, -fromX, -fromY);
  cairo_set_operator(grab, CAIRO_OPERATOR_SOURCE);
  cairo_paint(grab);
  cairo_destroy(grab);
  const Canvas canvas(*dc, CAIRO_ANTIALIAS_NONE);
  cairo_t* cr = canvas.get();
  // The SOURCE operator replaces destination pixels instead of blending them, and the rectangle
  // limits the write to the destination area.
  cairo_set_source_surface(cr, copy.get(), x, y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  return TRUE;
}

// Right and bottom are exclusive and a null rectangle contains nothing; for 0,0,10,10 the point
// (9,9) is inside and (10,5) is not.
BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}
