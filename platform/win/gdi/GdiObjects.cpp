/*
 * Creates, looks up, selects and deletes GDI objects: pens, brushes, fonts, bitmaps and regions.
 * Created objects are owned by one process-wide table keyed by handle, and a handle is simply the
 * object's address. Stock objects live in a separate map keyed by stock index; each is made on
 * first request and never erased by DeleteObject. SelectObject swaps the pointer in the device
 * context slot for the object's kind, or passes bitmaps to selectBitmap. DeleteObject refuses
 * objects still selected or in use.
 */
#include "platform/win/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/win/gdi/GdiState.h"

namespace winstub::gdi {
namespace {

struct ObjectTable {
  std::map<HGDIOBJ, std::unique_ptr<GdiObject>> objects;
  std::map<int, std::unique_ptr<GdiObject>> stock;
};

// Never destroyed: libraries being unloaded may still delete their objects at exit.
ObjectTable& table() {
  static ObjectTable* instance = new ObjectTable;
  return *instance;
}

// Brushes come from the table, and pens, fonts and the stock bitmap from the switch; an unknown
// index gives nullptr. NULL_BRUSH and NULL_PEN are marked hollow.
std::unique_ptr<GdiObject> makeStock(int index) {
  auto object = std::make_unique<GdiObject>();
  object->stock = true;
  struct Brush {
    int index;
    COLORREF color;
  };
  static const Brush brushes[] = {{WHITE_BRUSH, RGB(255, 255, 255)}, {LTGRAY_BRUSH, RGB(192, 192, 192)},
                                  {GRAY_BRUSH, RGB(128, 128, 128)},  {DKGRAY_BRUSH, RGB(64, 64, 64)},
                                  {BLACK_BRUSH, RGB(0, 0, 0)},       {NULL_BRUSH, 0}};
  for (const Brush& brush : brushes)
    if (brush.index == index) {
      object->kind = ObjectKind::Brush;
      object->color = brush.color;
      object->hollow = index == NULL_BRUSH;
      return object;
    }
  switch (index) {
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
      object->kind = ObjectKind::Pen;
      object->color = index == WHITE_PEN ? RGB(255, 255, 255) : 0;
      object->hollow = index == NULL_PEN;
      return object;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
      object->kind = ObjectKind::Font;
      // SYSTEM_FONT's positive height of 16 is a cell height and the font is bold;
      // DEFAULT_GUI_FONT's -11 asks for an 11-pixel em.
      object->font.lfHeight = index == SYSTEM_FONT ? 16 : -11;
      object->font.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
      const std::u16string face = u"Tahoma";
      std::copy(face.begin(), face.end(), object->font.lfFaceName);
      return object;
    }
    case kStockBitmap:
      object->kind = ObjectKind::Bitmap;
      // The stock bitmap is a 1x1 surface.
      object->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
      return object;
    default: return nullptr;
  }
}

template <class Handle>
Handle addObject(std::unique_ptr<GdiObject> object) {
  GdiLock lock(gdiMutex());
  const HGDIOBJ handle = object.get();
  table().objects.emplace(handle, std::move(object));
  return static_cast<Handle>(handle);
}

// Rejects sizes of zero or less and surfaces cairo could not create. The storage is always 32-bit
// RGB24; bitsPerPixel is only recorded.
std::unique_ptr<GdiObject> makeBitmap(int width, int height, WORD bitsPerPixel) {
  if (width <= 0 || height <= 0) return nullptr;
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  auto object = std::make_unique<GdiObject>();
  object->kind = ObjectKind::Bitmap;
  object->surface = std::move(surface);
  object->bitsPerPixel = bitsPerPixel;
  return object;
}

// Regions have no slot, so SelectObject returns null for them.
GdiObject** slotFor(DeviceContext& dc, ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Pen: return &dc.pen;
    case ObjectKind::Brush: return &dc.brush;
    case ObjectKind::Font: return &dc.font;
    case ObjectKind::Bitmap: return &dc.bitmap;
    case ObjectKind::Region: break;
  }
  return nullptr;
}

}  // namespace

// Takes no lock of its own; callers hold the GDI lock. Created objects are found by map lookup,
// stock objects by a linear scan.
GdiObject* findObject(HGDIOBJ handle) {
  ObjectTable& objects = table();
  auto found = objects.objects.find(handle);
  if (found != objects.objects.end()) return found->second.get();
  for (const auto& stock : objects.stock)
    if (stock.second.get() == handle) return stock.second.get();
  return nullptr;
}

GdiObject* stockObject(int index) {
  GdiLock lock(gdiMutex());
  // operator[] inserts an empty slot for an unknown index, so the slot is erased again when
  // makeStock returns null. This keeps failed requests from leaving entries.
  auto& slot = table().stock[index];
  if (!slot) slot = makeStock(index);
  if (!slot) table().stock.erase(index);
  auto found = table().stock.find(index);
  return found == table().stock.end() ? nullptr : found->second.get();
}

HGDIOBJ handleOf(GdiObject* object) { return object; }

// Counts created objects only; stock objects are not included.
size_t liveObjects() {
  GdiLock lock(gdiMutex());
  return table().objects.size();
}

// Maps a DIB section's pixel pointer back to its bitmap by comparing surface data addresses,
// scanning every object.
HBITMAP dibSectionOf(const void* bits) {
  GdiLock lock(gdiMutex());
  if (!bits) return nullptr;
  for (const auto& entry : table().objects) {
    const GdiObject& object = *entry.second;
    if (object.kind == ObjectKind::Bitmap && cairo_image_surface_get_data(object.surface.get()) == bits)
      return static_cast<HBITMAP>(entry.first);
  }
  return nullptr;
}

size_t liveObjectsOf(ObjectKind kind) {
  GdiLock lock(gdiMutex());
  return static_cast<size_t>(std::count_if(table().objects.begin(), table().objects.end(),
                                           [&](const auto& entry) { return entry.second->kind == kind; }));
}

}  // namespace winstub::gdi

using namespace winstub::gdi;

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<GdiObject>();
  brush->kind = ObjectKind::Brush;
  // The high byte is dropped, so only the RGB part is kept.
  brush->color = color & 0xFFFFFF;
  return addObject<HBRUSH>(std::move(brush));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Only solid and null styles are accepted. A width of 0 or less becomes 1, which draws with the
  // pixel-exact thin-line path.
  if (style != PS_SOLID && style != PS_NULL) return nullptr;
  auto pen = std::make_unique<GdiObject>();
  pen->kind = ObjectKind::Pen;
  pen->color = color & 0xFFFFFF;
  pen->width = std::max(width, 1);
  pen->hollow = style == PS_NULL;
  return addObject<HPEN>(std::move(pen));
}

HFONT CreateFontIndirectW(const LOGFONTW* description) {
  if (!description) return nullptr;
  auto font = std::make_unique<GdiObject>();
  font->kind = ObjectKind::Font;
  font->font = *description;
  // Forces a terminator so later face reads stay within the array.
  font->font.lfFaceName[LF_FACESIZE - 1] = u'\0';
  GdiLock lock(gdiMutex());
  // Fails when the face's first installed family is not creatable; otherwise that family's name
  // table is copied into the object.
  if (!mapInstalledFont(font->font, &font->nameTable)) return nullptr;
  return addObject<HFONT>(std::move(font));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = static_cast<BYTE>(italic);
  font.lfUnderline = static_cast<BYTE>(underline);
  font.lfStrikeOut = static_cast<BYTE>(strikeOut);
  font.lfCharSet = static_cast<BYTE>(charSet);
  font.lfOutPrecision = static_cast<BYTE>(outPrecision);
  font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most LF_FACESIZE-1 units; the rest of the zero-initialised name stays NUL.
  for (size_t i = 0; face && face[i] && i + 1 < LF_FACESIZE; ++i) font.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&font);
}

HGDIOBJ GetStockObject(int index) { return handleOf(stockObject(index)); }

// Returns the previously selected handle. Returns null for an unknown DC or object, a region, a
// bitmap selected into a DC that is not a memory DC, or a bitmap already selected into another DC.
// Other kinds just replace the slot pointer.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ selected) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  GdiObject* object = findObject(selected);
  if (!dc || !object) return nullptr;
  GdiObject** slot = slotFor(*dc, object->kind);
  if (!slot) return nullptr;
  GdiObject* previous = *slot;
  if (object->kind == ObjectKind::Bitmap) {
    if (!dc->memory) return nullptr;
    if (object->selectedInto && object->selectedInto != handle) return nullptr;
    selectBitmap(*dc, object);
  } else {
    *slot = object;
  }
  return handleOf(previous);
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiLock lock(gdiMutex());
  GdiObject* object = findObject(handle);
  if (!object) return FALSE;
  // Deleting a stock object reports success and keeps it. A created object still selected or in
  // use is refused. Erasing destroys the object, and its handle no longer resolves.
  if (object->stock) return TRUE;
  if (object->selectedInto) return FALSE;
  if (objectInUse(object)) return FALSE;
  table().objects.erase(handle);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  GdiLock lock(gdiMutex());
  // DC handles are checked before GDI objects.
  if (const DeviceContext* dc = findDC(static_cast<HDC>(handle))) return dc->memory ? OBJ_MEMDC : OBJ_DC;
  const GdiObject* object = findObject(handle);
  if (!object) return 0;
  switch (object->kind) {
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Region: return OBJ_REGION;
  }
  return 0;
}

namespace {

template <class Record>
int answerRecord(const Record& record, int size, LPVOID buffer) {
  if (!buffer) return static_cast<int>(sizeof record);
  if (size < static_cast<int>(sizeof record)) return 0;
  std::memcpy(buffer, &record, sizeof record);
  return static_cast<int>(sizeof record);
}

}  // namespace

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
  GdiLock lock(gdiMutex());
  const GdiObject* object = findObject(handle);
  if (!object) return 0;
  switch (object->kind) {
    case ObjectKind::Pen:
      // LOGPEN keeps the pen width in the x of its POINT.
      return answerRecord(
          LOGPEN{static_cast<UINT>(object->hollow ? PS_NULL : PS_SOLID), POINT{object->width, 0}, object->color}, size,
          buffer);
    case ObjectKind::Brush:
      return answerRecord(LOGBRUSH{static_cast<UINT>(object->hollow ? BS_NULL : BS_SOLID), object->color, 0}, size,
                          buffer);
    case ObjectKind::Font: return answerRecord(object->font, size, buffer);
    case ObjectKind::Bitmap: {
      cairo_surface_t* surface = object->surface.get();
      // widthBytes is the surface stride. The bit count is always 32, matching the RGB24 storage.
      // bmBits points at the surface's own pixels.
      BITMAP bitmap{0,
                    cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface),
                    cairo_image_surface_get_stride(surface),
                    1,
                    32,
                    cairo_image_surface_get_data(surface)};
      return answerRecord(bitmap, size, buffer);
    }
    case ObjectKind::Region: return 0;
  }
  return 0;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  GdiLock lock(gdiMutex());
  DeviceContext* dc = findDC(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return handleOf(dc->pen);
    case OBJ_BRUSH: return handleOf(dc->brush);
    case OBJ_FONT: return handleOf(dc->font);
    case OBJ_BITMAP: return handleOf(dc->bitmap);
    default: return nullptr;
  }
}

// The bitmap is always 32 bits per pixel, whatever the DC.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  GdiLock lock(gdiMutex());
  if (!findDC(dc)) return nullptr;
  auto bitmap = makeBitmap(width, height, 32);
  return bitmap ? addObject<HBITMAP>(std::move(bitmap)) : nullptr;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, LPVOID* bits, HANDLE section, DWORD) {
  // *bits is cleared first, so every failure leaves it null.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1 ||
      (header.biBitCount != 24 && header.biBitCount != 32))
    return nullptr;
  // A negative height is taken as its absolute value. 24-bit requests still get 32-bit RGB24
  // storage.
  auto bitmap = makeBitmap(header.biWidth, std::abs(header.biHeight), header.biBitCount);
  if (!bitmap) return nullptr;
  cairo_surface_t* surface = bitmap->surface.get();
  // Every row is zeroed. mark_dirty tells cairo that its pixel memory changed outside cairo.
  std::memset(
      cairo_image_surface_get_data(surface), 0,
      static_cast<size_t>(cairo_image_surface_get_stride(surface)) * static_cast<size_t>(std::abs(header.biHeight)));
  cairo_surface_mark_dirty(surface);
  if (bits) *bits = cairo_image_surface_get_data(surface);
  return addObject<HBITMAP>(std::move(bitmap));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<GdiObject>();
  region->kind = ObjectKind::Region;
  // The corners are normalised with min and max, so a region never has right below left or bottom
  // above top.
  region->box = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return addObject<HRGN>(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int GetRgnBox(HRGN handle, LPRECT box) {
  GdiLock lock(gdiMutex());
  const GdiObject* region = findObject(handle);
  if (!region || region->kind != ObjectKind::Region || !box) return ERROR;
  const RECT& r = region->box;
  // A zero-width or zero-height region reports an all-zero box and NULLREGION.
  const bool empty = r.right <= r.left || r.bottom <= r.top;
  *box = empty ? RECT{0, 0, 0, 0} : r;
  return empty ? NULLREGION : SIMPLEREGION;
}
