// The plain size: width and height, either may be negative.
#pragma once

#include "core/geometry/ValueDeclarations.h"

namespace qen {
namespace geo {

class Size {
 public:
  Size();
  Size(double width, double height);
  Size(const Size& other);
  virtual ~Size();

  virtual Size& operator=(const Size& s);
  QEN_DECLARE_VALUE_ARITHMETIC(Size)
  // Direction of the diagonal on a screen whose y grows downwards.
  virtual Angle angle() const;
  virtual double length() const;

  double width;
  double height;
};

}  // namespace geo
}  // namespace qen
