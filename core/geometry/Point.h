// The public point. x and y are authoritative and may be written at any time; the implementation
// point is brought up to date from them before each delegated operation.
#pragma once

#include <vector>

namespace qen {
namespace geo {
namespace fields {
struct XY;
}
}  // namespace geo
namespace aip {
class Point;
}
namespace core {

class Angle;
class TransformMatrix;
struct __IntValueAccess;

class Point {
 public:
  Point();
  Point(double x, double y);
  Point(const Point& other);
  // Framework-internal: owns a copy of the implementation point.
  explicit Point(const aip::Point& impl);
  virtual ~Point();

  virtual Point& operator=(const Point& p);
  // Relative tolerance of ten machine epsilons per coordinate.
  virtual bool operator==(const Point& p) const;
  virtual bool operator!=(const Point& p) const;
  virtual Point operator+(const Point& p) const;
  virtual Point& operator+=(const Point& p);
  virtual Point operator-(const Point& p) const;
  virtual Point& operator-=(const Point& p);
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

 private:
  friend struct __IntValueAccess;
  using Impl = aip::Point;
  using Fields = geo::fields::XY;

  aip::Point* impl;
};

}  // namespace core
}  // namespace qen
