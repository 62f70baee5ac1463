// The host-bound screen colour: red, green, blue and opacity from 0 to 1, converted to and from the
// host's RGB and theme colour records and the packed native drawing colour. Nothing clamps the
// channels except lighten (at 1) and darken (at 0).
#pragma once

#include <cstdint>

#include "platform/host/HostGeometry.h"

namespace qen {
namespace aip {

class Color {
 public:
  // Black, opaque.
  Color();
  Color(double r, double g, double b, double a);
  Color(const Color& other);
  // Channels over 65535 with range code kHostColorDepth16Bit, else over 255; opaque.
  Color(const HostRGBColor& host, int32_t rangeCode);
  Color(const HostThemeColor& host);
  // Each byte over 255; opaque.
  explicit Color(HostPackedColor packed);
  virtual ~Color();

  // Cleared, then each channel scaled and rounded half away from zero; alpha is dropped.
  virtual HostRGBColor& toHostRGB(HostRGBColor& out, int32_t rangeCode) const;
  // Each of r, g, b becomes min(c * f + c, 1).
  virtual void lighten(double factor);
  // Each of r, g, b becomes max(c - c * f, 0).
  virtual void darken(double factor);
  virtual HostThemeColor& toHostThemeColor(HostThemeColor& out) const;
  virtual Color& operator=(const Color& other);
  virtual Color& setPackedRGB(HostPackedColor packed);
  virtual Color& setHostThemeColor(const HostThemeColor& host);
  // Each channel times 255 truncated toward zero (not rounded); alpha is dropped.
  virtual HostPackedColor toPackedRGB() const;

  static Color black();
  static Color darkGrey();
  static Color red();

  double r;
  double g;
  double b;
  double a;
};

}  // namespace aip
}  // namespace qen
