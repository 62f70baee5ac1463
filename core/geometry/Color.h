// The public screen colour: r, g, b, a mirrored into an owned implementation colour.
#pragma once

namespace qen {
namespace geo {
namespace fields {
struct RGBA;
}
}  // namespace geo
namespace aip {
class Color;
}
namespace core {

struct __IntValueAccess;

class Color {
 public:
  // Black, opaque.
  Color();
  Color(const Color& other);
  // Framework-internal: owns a copy of the implementation colour.
  explicit Color(const aip::Color& impl);
  virtual ~Color();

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

 private:
  friend struct __IntValueAccess;
  using Impl = aip::Color;
  using Fields = geo::fields::RGBA;

  aip::Color* impl;
};

}  // namespace core
}  // namespace qen
