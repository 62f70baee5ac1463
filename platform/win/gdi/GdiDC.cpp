/*
 * Keeps every device context in one process-wide table keyed by its handle, which is the address
 * of its DeviceContext, so findDC both checks a handle and resolves it. Surface DCs reference a
 * caller's cairo surface, while memory DCs draw into whichever bitmap selectBitmap puts in them.
 * New DCs start with the black pen, white brush and system font. Public calls take the recursive
 * GDI mutex, and the helpers here assume the caller already holds it.
 */
#include "platform/win/gdi/GdiDC.h"

#include <map>

#include "platform/win/gdi/GdiState.h"

namespace winstub::gdi {
namespace {

struct DCTable {
  std::map<HDC, std::unique_ptr<DeviceContext>> contexts;
};

// Never destroyed: libraries being unloaded may still release their DCs at exit.
DCTable& table() {
  static DCTable* instance = new DCTable;
  return *instance;
}

HDC addDC(std::unique_ptr<DeviceContext> dc) {
  dc->pen = stockObject(BLACK_PEN);
  dc->brush = stockObject(WHITE_BRUSH);
  dc->font = stockObject(SYSTEM_FONT);
  // The handle stays unique while the entry lives; erasing the entry frees the DeviceContext and
  // makes the handle unknown to findDC.
  const HDC handle = reinterpret_cast<HDC>(dc.get());
  table().contexts.emplace(handle, std::move(dc));
  return handle;
}

}  // namespace

std::recursive_mutex& gdiMutex() {
  static std::recursive_mutex* mutex = new std::recursive_mutex;
  return *mutex;
}

DeviceContext* findDC(HDC dc) {
  auto found = table().contexts.find(dc);
  return found == table().contexts.end() ? nullptr : found->second.get();
}

// Walks every live DC, so its cost grows with the number of DCs.
bool objectInUse(const GdiObject* object) {
  for (const auto& entry : table().contexts) {
    const DeviceContext& dc = *entry.second;
    if (dc.pen == object || dc.brush == object || dc.font == object || dc.bitmap == object) return true;
  }
  return false;
}

void selectBitmap(DeviceContext& dc, GdiObject* bitmap) {
  // The previous bitmap is detached first so its selectedInto stops naming this DC; stock bitmaps
  // never record a DC.
  if (dc.bitmap) dc.bitmap->selectedInto = nullptr;
  dc.bitmap = bitmap;
  if (!bitmap->stock) bitmap->selectedInto = reinterpret_cast<HDC>(&dc);
  dc.surface = bitmap->surface.get();
  // The clip becomes the whole bitmap, so selecting a 100x50 bitmap gives clip {0, 0, 100, 50};
  // the origin is left as it was.
  dc.clip = RECT{0, 0, cairo_image_surface_get_width(dc.surface), cairo_image_surface_get_height(dc.surface)};
}

HDC createSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT& clip, int dpi) {
  if (!surface) return nullptr;
  GdiLock lock(gdiMutex());
  auto dc = std::make_unique<DeviceContext>();
  // The DC holds its own reference, released in destroySurfaceDC.
  dc->surface = cairo_surface_reference(surface);
  dc->origin = origin;
  dc->clip = clip;
  dc->dpi = dpi;
  return addDC(std::move(dc));
}

void destroySurfaceDC(HDC handle) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  // Memory DCs are refused here and go through DeleteDC, which destroys no surface because theirs
  // belongs to the selected bitmap.
  if (!dc || dc->memory) return;
  cairo_surface_destroy(dc->surface);
  table().contexts.erase(handle);
}

cairo_surface_t* surfaceOf(HDC handle, POINT* origin) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  if (!dc) return nullptr;
  if (origin) *origin = dc->origin;
  return dc->surface;
}

cairo_t* createContext(HDC handle, cairo_antialias_t antialias) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  if (!dc) return nullptr;
  cairo_t* cr = cairo_create(dc->surface);
  // The clip is set before the translation, so it is in surface pixels while drawing is logical:
  // with origin (10, 20), logical (0, 0) lands on surface pixel (10, 20).
  cairo_rectangle(cr, dc->clip.left, dc->clip.top, dc->clip.right - dc->clip.left, dc->clip.bottom - dc->clip.top);
  cairo_clip(cr);
  cairo_translate(cr, dc->origin.x, dc->origin.y);
  cairo_set_antialias(cr, antialias);
  return cr;
}

size_t liveDeviceContexts() {
  GdiLock lock(gdiMutex());
  return table().contexts.size();
}

Canvas::Canvas(const DeviceContext& dc, cairo_antialias_t antialias)
    : cr_(createContext(reinterpret_cast<HDC>(const_cast<DeviceContext*>(&dc)), antialias)) {}

Canvas::~Canvas() {
  // Flushing before destroying makes the drawing visible to code that reads the surface's pixels
  // directly.
  cairo_surface_flush(cairo_get_target(cr_));
  cairo_destroy(cr_);
}

void Canvas::setColor(COLORREF color) const {
  cairo_set_source_rgb(cr_, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

void Canvas::fillRect(int left, int top, int right, int bottom, COLORREF color) const {
  if (right <= left || bottom <= top) return;
  setColor(color);
  cairo_rectangle(cr_, left, top, right - left, bottom - top);
  cairo_fill(cr_);
}

}  // namespace winstub::gdi

using namespace winstub::gdi;

HDC CreateCompatibleDC(HDC like) {
  GdiLock lock(gdiMutex());
  const DeviceContext* model = like ? findDC(like) : nullptr;
  if (like && !model) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = true;
  // The DPI is copied from the model DC, or is 96 when there is none; a non-null but unknown model
  // fails with null.
  dc->dpi = model ? model->dpi : 96;
  selectBitmap(*dc, stockObject(kStockBitmap));
  return addDC(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  if (!dc || !dc->memory) return FALSE;
  // Clearing selectedInto means later selections no longer see this DC as the bitmap's owner.
  if (dc->bitmap) dc->bitmap->selectedInto = nullptr;
  table().contexts.erase(handle);
  return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return dc->dpi;
    case HORZRES: return cairo_image_surface_get_width(dc->surface);
    case VERTRES: return cairo_image_surface_get_height(dc->surface);
    // Every DC reports 32 bits per pixel, and indexes not listed here answer 0.
    case BITSPIXEL: return 32;
    default: return 0;
  }
}

namespace {

// Sets one field of a DC's state and answers the old value; `failed` for an unknown DC.
template <class Value>
Value exchangeState(HDC handle, Value DeviceContext::*field, Value value, Value failed) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  if (!dc) return failed;
  const Value previous = dc->*field;
  dc->*field = value;
  return previous;
}

template <class Value>
Value readState(HDC handle, Value DeviceContext::*field, Value failed) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  return dc ? dc->*field : failed;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return exchangeState(dc, &DeviceContext::textColor, color, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return readState(dc, &DeviceContext::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return exchangeState(dc, &DeviceContext::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return readState(dc, &DeviceContext::bkColor, CLR_INVALID); }

int SetBkMode(HDC dc, int mode) {
  // Any other mode fails with 0 and leaves the DC unchanged.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return exchangeState(dc, &DeviceContext::bkMode, mode, 0);
}

int GetBkMode(HDC dc) { return readState(dc, &DeviceContext::bkMode, 0); }

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  // The recursive lock keeps the existence check and the exchange together, so the POINT{}
  // fallback cannot be returned.
  GdiLock lock(gdiMutex());
  if (!findDC(dc)) return FALSE;
  const POINT old = exchangeState(dc, &DeviceContext::position, POINT{x, y}, POINT{});
  if (previous) *previous = old;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
  GdiLock lock(gdiMutex());
  if (!position || !findDC(dc)) return FALSE;
  *position = readState(dc, &DeviceContext::position, POINT{});
  return TRUE;
}

int GetClipBox(HDC handle, LPRECT rect) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc || !rect) return ERROR;
  *rect = RECT{dc->clip.left - dc->origin.x, dc->clip.top - dc->origin.y, dc->clip.right - dc->origin.x,
               dc->clip.bottom - dc->origin.y};
  return rect->right > rect->left && rect->bottom > rect->top ? SIMPLEREGION : NULLREGION;
}
