// The plain rectangle: an origin (the top-left corner when the size is positive) and a size, y
// growing downwards. The extent tests take the smaller and larger of the two edges, so negative sizes
// are accepted there.
#pragma once

#include "core/geometry/ValueDeclarations.h"
#include "core/geometry/geoPoint.h"
#include "core/geometry/geoSize.h"

namespace qen {
namespace geo {

class Rect {
 public:
  Rect();
  Rect(double x, double y, double width, double height);
  Rect(const Rect& other);
  virtual ~Rect();

  virtual Rect& operator=(const Rect& r);
  QEN_DECLARE_VALUE_ARITHMETIC(Rect)
  virtual void moveBy(double dx, double dy);
  virtual void setSize(double width, double height);
  // Moved in by dx and dy on every side.
  virtual Rect inset(double dx, double dy) const;
  QEN_DECLARE_RECT_REFERENCE_POINTS(Point)
  virtual double area() const;
  virtual double perimeter() const;
  virtual bool containsPoint(const Point& p) const;
  // Closed extents: rectangles that only touch overlap.
  virtual bool overlaps(const Rect& r) const;
  virtual bool containsX(double v) const;
  virtual bool containsY(double v) const;

  Point origin;
  Size size;
};

}  // namespace geo
}  // namespace qen
