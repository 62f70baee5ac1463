// The public rectangle: a public origin and size (each with its own implementation object) mirrored
// into an owned implementation rectangle before each delegated operation.
#pragma once

#include <cstdint>

#include "core/geometry/Point.h"
#include "core/geometry/Size.h"
#include "core/geometry/ValueDeclarations.h"

namespace qen {
namespace core {

class Rect {
 public:
  QEN_PUBLIC_VALUE_LIFETIME(Rect, aip::Rect)
  Rect(double x, double y, double width, double height);

  virtual Rect& operator=(const Rect& r);
  // Origins and sizes by their relative-tolerance equality.
  virtual bool operator==(const Rect& r) const;
  virtual bool operator!=(const Rect& r) const;
  QEN_DECLARE_VALUE_ARITHMETIC(Rect)
  virtual void moveBy(double dx, double dy);
  virtual void setSize(double width, double height);
  virtual Rect inset(double dx, double dy) const;
  QEN_DECLARE_RECT_REFERENCE_POINTS(Point)
  // Codes 2 to 9 name their point; every other code gives the top-left point.
  virtual Point referencePoint(uint32_t code) const;
  // left and top are the origin, right and bottom the origin plus the size; the left and top setters
  // keep the opposite edge where it is.
  QEN_DECLARE_RECT_EDGES
  virtual double area() const;
  virtual double perimeter() const;
  virtual bool containsPoint(const Point& p) const;
  virtual bool overlaps(const Rect& r) const;
  // Moves the nearer edges out to the point; false when it was inside already.
  virtual bool extendToInclude(const Point& p);
  virtual Rect unionWith(const Rect& r) const;
  // Width and height scaled, origin unchanged.
  virtual Rect scaledBy(double sx, double sy) const;
  // out is zeroed, then set to the common part when the rectangles overlap (touching counts).
  virtual bool intersection(const Rect& r, Rect& out) const;
  // Axes of the ellipse of the rectangle's proportions through its corners.
  virtual void circumscribedEllipseSize(double& width, double& height) const;
  // Where the line through p1 and p2 crosses the outline of this rectangle turned by the angle about
  // its centre: 0, 1 or 2 crossings, in out1 and out2.
  virtual uint8_t edgeCrossings(const Point& p1, const Point& p2, const Angle& angle, Point& out1, Point& out2) const;
  virtual uint8_t edgeCrossings(const Point& p1, const Point& p2, Point& out1, Point& out2) const;

  Point origin;
  Size size;

  QEN_PUBLIC_VALUE_IMPLEMENTATION(aip::Rect, geo::fields::OriginSize);
};

// Where the lines through A-B and C-D cross, written into out's public fields; false (out untouched)
// for parallel or degenerate lines. within: the crossing lies on both segments, up to about half a unit beyond their
// ends.
bool intersectSegments(const Point& A, const Point& B, const Point& C, const Point& D, Point& out, bool& within);

}  // namespace core
}  // namespace qen
