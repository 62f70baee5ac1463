// The public size. width and height are authoritative; the implementation size is brought up to
// date from them before each delegated operation.
#pragma once

namespace qen {
namespace geo {
namespace fields {
struct WidthHeight;
}
}  // namespace geo
namespace aip {
class Size;
}
namespace core {

class Angle;
struct __IntValueAccess;

class Size {
 public:
  Size();
  Size(double width, double height);
  Size(const Size& other);
  // Framework-internal: owns a copy of the implementation size.
  explicit Size(const aip::Size& impl);
  virtual ~Size();

  virtual Size& operator=(const Size& s);
  // Relative tolerance of ten machine epsilons per field.
  virtual bool operator==(const Size& s) const;
  virtual bool operator!=(const Size& s) const;
  virtual Size operator+(const Size& s) const;
  virtual Size& operator+=(const Size& s);
  virtual Size operator-(const Size& s) const;
  virtual Size& operator-=(const Size& s);
  // Direction of the diagonal, counter-clockwise as seen on screen.
  virtual Angle angle() const;
  virtual double length() const;

  double width;
  double height;

 private:
  friend struct __IntValueAccess;
  using Impl = aip::Size;
  using Fields = geo::fields::WidthHeight;

  aip::Size* impl;
};

}  // namespace core
}  // namespace qen
