// The host's geometry and colour records, in the host's own layouts. Real coordinates are artwork
// coordinates: v grows upwards. The integer point and rectangle share their layout with native
// window points and rectangles.
#pragma once

#include <cstdint>

struct HostIntegerPoint {
  int32_t h;
  int32_t v;
};

struct HostIntegerRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct HostRealPoint {
  double h;
  double v;
};

struct HostRealSize {
  double width;
  double height;
};

// top > bottom for a rectangle of positive height.
struct HostRealRect {
  double left;
  double top;
  double right;
  double bottom;
};

// (h, v) maps to (a·h + c·v + tx, b·h + d·v + ty).
struct HostRealMatrix {
  double a;
  double b;
  double c;
  double d;
  double tx;
  double ty;
};

// One cubic segment: start, first control, second control, end.
struct HostRealBezier {
  HostRealPoint p0;
  HostRealPoint p1;
  HostRealPoint p2;
  HostRealPoint p3;
};

// Channels of 0 to 65535 with the range code kHostColorDepth16Bit beside the record, else 0 to 255.
struct HostRGBColor {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};
constexpr int32_t kHostColorDepth16Bit = 20;

// The host's theme colour: each channel 0 to 1.
struct HostThemeColor {
  double alpha;
  double red;
  double green;
  double blue;
};

// Native drawing colour 0x00BBGGRR.
using HostPackedColor = uint32_t;

static_assert(sizeof(HostIntegerPoint) == 8 && sizeof(HostIntegerRect) == 16, "integer record layout");
static_assert(sizeof(HostRealRect) == 32 && sizeof(HostRealMatrix) == 48 && sizeof(HostRealBezier) == 64,
              "real record layout");
static_assert(sizeof(HostRGBColor) == 6 && sizeof(HostThemeColor) == 32, "colour record layout");
