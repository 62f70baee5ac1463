// The records behind GDI handles, shared by the GDI sources only.
#pragma once

#include <cairo.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/gdi/GdiTypes.h"

namespace winstub::gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region };

// The one-pixel bitmap every memory DC starts with, kept among the stock objects.
constexpr int kStockBitmap = 0x100;

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct GdiObject {
  ObjectKind kind = ObjectKind::Pen;
  bool stock = false;
  // Pens and brushes: a null pen or brush draws nothing.
  bool hollow = false;
  COLORREF color = 0;
  int width = 1;
  LOGFONTW font{};
  // The 'name' table of the installed family the font maps to; empty when it maps to none.
  std::vector<uint8_t> nameTable;
  // Bitmaps: an RGB24 surface (DIB sections too, whatever bit count they were asked with).
  SurfacePtr surface;
  WORD bitsPerPixel = 32;
  // Regions: one rectangle, empty when right <= left or bottom <= top.
  RECT box{};
  HDC selectedInto = nullptr;
};

struct DeviceContext {
  cairo_surface_t* surface = nullptr;  // referenced
  POINT origin{};
  RECT clip{};
  int dpi = 96;
  bool memory = false;
  GdiObject* pen = nullptr;
  GdiObject* brush = nullptr;
  GdiObject* font = nullptr;
  GdiObject* bitmap = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  POINT position{};
};

// Every GDI entry point holds this while it reads or changes the tables.
std::recursive_mutex& gdiMutex();
using GdiLock = std::lock_guard<std::recursive_mutex>;

DeviceContext* findDC(HDC dc);
// Makes the bitmap the DC's drawing surface and its clip the bitmap's area.
void selectBitmap(DeviceContext& dc, GdiObject* bitmap);
// True while a DC has the object selected.
bool objectInUse(const GdiObject* object);
GdiObject* findObject(HGDIOBJ object);
GdiObject* stockObject(int index);
HGDIOBJ handleOf(GdiObject* object);
size_t liveObjectsOf(ObjectKind kind);
// False when the installed fonts refuse the face; otherwise the matching family's 'name' table.
bool mapInstalledFont(const LOGFONTW& font, std::vector<uint8_t>* nameTable);

// A cairo context on the DC's surface in logical coordinates, clipped to the DC; owns the context.
class Canvas {
 public:
  Canvas(const DeviceContext& dc, cairo_antialias_t antialias);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* get() const { return cr_; }
  void setColor(COLORREF color) const;
  // Fills whole pixels: left/top included, right/bottom excluded.
  void fillRect(int left, int top, int right, int bottom, COLORREF color) const;

 private:
  cairo_t* cr_;
};

}  // namespace winstub::gdi
