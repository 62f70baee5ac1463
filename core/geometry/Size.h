// The public size. width and height are authoritative; the implementation size is brought up to
// date from them before each delegated operation.
#pragma once

#include "core/geometry/ValueDeclarations.h"

namespace qen {
namespace core {

class Size {
 public:
  QEN_PUBLIC_VALUE_LIFETIME(Size, aip::Size)
  Size(double width, double height);

  virtual Size& operator=(const Size& s);
  // Relative tolerance of ten machine epsilons per field.
  virtual bool operator==(const Size& s) const;
  virtual bool operator!=(const Size& s) const;
  QEN_DECLARE_VALUE_ARITHMETIC(Size)
  // Direction of the diagonal, counter-clockwise as seen on screen.
  virtual Angle angle() const;
  virtual double length() const;

  double width;
  double height;

  QEN_PUBLIC_VALUE_IMPLEMENTATION(aip::Size, geo::fields::WidthHeight);
};

}  // namespace core
}  // namespace qen
