// The public screen colour: r, g, b, a mirrored into an owned implementation colour.
#pragma once

#include "core/geometry/ValueDeclarations.h"

namespace qen {
namespace core {

class Color {
 public:
  // The default colour is opaque black.
  QEN_PUBLIC_VALUE_LIFETIME(Color, aip::Color)

  virtual void lighten(double factor);
  virtual void darken(double factor);
  virtual Color& operator=(const Color& other);
  // r, g, b, a by relative tolerance.
  virtual bool operator==(const Color& other) const;
  virtual bool operator!=(const Color& other) const;

  static Color black();
  static Color red();

  double r;
  double g;
  double b;
  double a;

  QEN_PUBLIC_VALUE_IMPLEMENTATION(aip::Color, geo::fields::RGBA);
};

}  // namespace core
}  // namespace qen
