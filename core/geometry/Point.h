// The public point. x and y are authoritative and may be written at any time; the implementation
// point is brought up to date from them before each delegated operation.
#pragma once

#include <vector>

#include "core/geometry/ValueDeclarations.h"

namespace qen {
namespace core {

class Point {
 public:
  QEN_PUBLIC_VALUE_LIFETIME(Point, aip::Point)
  Point(double x, double y);

  virtual Point& operator=(const Point& p);
  // Relative tolerance of ten machine epsilons per coordinate.
  virtual bool operator==(const Point& p) const;
  virtual bool operator!=(const Point& p) const;
  QEN_DECLARE_VALUE_ARITHMETIC(Point)
  // Counter-clockwise as seen on screen, -pi to pi: a point straight above is +pi/2.
  virtual Angle angleTo(const Point& p) const;
  virtual double distanceTo(const Point& p) const;
  // x, then y, within the tolerance (strict); tolerance 0 is exact.
  virtual bool isNearlyEqual(const Point& p, double tolerance) const;
  virtual double dot(const Point& p) const;
  virtual Point offsetBy(double dx, double dy) const;
  // Turned about the centre, counter-clockwise as seen on screen.
  virtual Point rotateAround(const Point& centre, const Angle& angle) const;
  // The point at distance d in direction a.
  virtual Point pointAt(double d, const Angle& a) const;
  virtual Point transform(const TransformMatrix& matrix) const;
  // Even-odd rule; false for no vertices.
  virtual bool isInPolygon(const std::vector<Point>& vertices) const;

  double x;
  double y;

  QEN_PUBLIC_VALUE_IMPLEMENTATION(aip::Point, geo::fields::XY);
};

}  // namespace core
}  // namespace qen
