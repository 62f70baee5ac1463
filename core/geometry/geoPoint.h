// The plain point: two doubles in the caller's units, y growing downwards.
#pragma once

#include <cstdint>

#include "core/geometry/ValueDeclarations.h"

namespace qen {
namespace geo {

class Point {
 public:
  Point();
  Point(double x, double y);
  Point(const Point& other);
  virtual ~Point();

  virtual Point& operator=(const Point& p);
  QEN_DECLARE_VALUE_ARITHMETIC(Point)
  virtual Point offsetBy(double dx, double dy) const;
  // Even-odd rule over the implicitly closed polygon; false for no vertices.
  virtual bool isInPolygon(const Point* vertices, uint32_t count) const;

  // Copies the two coordinates.
  Point& assign(const Point& p);

  double x;
  double y;
};

}  // namespace geo
}  // namespace qen
