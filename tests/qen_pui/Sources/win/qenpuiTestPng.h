// PNG bytes made for tests: a square in one opaque colour.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// Paints a size-by-size surface in one opaque colour and returns its PNG encoding; a test that
// passes only a size gets the default colour.
inline std::vector<uint8_t> solidPng(int size, double r = 0.2, double g = 0.4, double b = 0.6) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::vector<uint8_t> bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  // Destroyed only after the write, because the stream reads from the surface.
  cairo_surface_destroy(surface);
  return bytes;
}

}  // namespace testsupport
