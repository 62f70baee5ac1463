// A white image surface with a DC drawing into it, for the GDI tests.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/win/WinGdi.h"

namespace gditest {

// A BI_RGB header of that size (a negative height is top-down) and bit count.
inline BITMAPINFO dibInfo(LONG width, LONG height, WORD bitCount) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitCount;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

class SurfaceDC {
 public:
  explicit SurfaceDC(int width = 40, int height = 30, POINT origin = {0, 0}, RECT clip = {0, 0, 0, 0}, int dpi = 96)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (clip.right == 0) clip = RECT{0, 0, width, height};
    dc_ = winstub::gdi::createSurfaceDC(surface_, origin, clip, dpi);
  }
  ~SurfaceDC() {
    winstub::gdi::destroySurfaceDC(dc_);
    cairo_surface_destroy(surface_);
  }
  SurfaceDC(const SurfaceDC&) = delete;
  SurfaceDC& operator=(const SurfaceDC&) = delete;

  HDC dc() const { return dc_; }
  cairo_surface_t* surface() const { return surface_; }
  // The pixel at surface coordinates as a COLORREF.
  COLORREF at(int x, int y) const {
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  // Pixels differing from white inside the surface.
  int inked() const {
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface_); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(surface_); ++x) count += at(x, y) != RGB(255, 255, 255);
    return count;
  }
  // The smallest rectangle holding every non-white pixel; empty when none.
  RECT inkBounds() const {
    RECT bounds{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < cairo_image_surface_get_height(surface_); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(surface_); ++x)
        if (at(x, y) != RGB(255, 255, 255)) {
          if (x < bounds.left) bounds.left = x;
          if (y < bounds.top) bounds.top = y;
          if (x + 1 > bounds.right) bounds.right = x + 1;
          if (y + 1 > bounds.bottom) bounds.bottom = y + 1;
        }
    if (bounds.right < 0) return RECT{0, 0, 0, 0};
    return bounds;
  }

 private:
  cairo_surface_t* surface_;
  HDC dc_ = nullptr;
};

}  // namespace gditest
