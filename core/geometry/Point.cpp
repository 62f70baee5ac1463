/*
 * Computes angles, distances, tolerance checks, dot products and affine transforms directly from
 * the public x and y through the plane templates. Offsetting and polygon tests go to the
 * implementation point through Access. Rotation is a transform by a turnAbout matrix.
 */
#include "core/geometry/Point.h"

#include "core/geometry/Angle.h"
#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/TransformMatrix.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipPoint.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;

QEN_DEFINE_PUBLIC_VALUE_LIFETIME(Point)

Point::Point(double x, double y) : x(0), y(0), impl(new aip::Point(x, y)) { Access::pull(*this); }

QEN_PUBLIC_VALUE_COMPARISON(Point)
QEN_PUBLIC_VALUE_ARITHMETIC(Point)

Angle Point::angleTo(const Point& p) const { return Angle(geo::plane::screenDirection(x, y, p.x, p.y), kRadians); }

double Point::distanceTo(const Point& p) const { return geo::plane::distanceBetween(x, y, p.x, p.y); }

bool Point::isNearlyEqual(const Point& p, double tolerance) const {
  return geo::plane::nearlyEqualXY(*this, p, tolerance);
}

double Point::dot(const Point& p) const { return p.y * y + p.x * x; }

Point Point::offsetBy(double dx, double dy) const {
  return Access::make<Point>(*this, [dx, dy](aip::Point& point) { return point.offsetBy(dx, dy); });
}

Point Point::rotateAround(const Point& centre, const Angle& angle) const {
  return transform(geo::plane::turnAbout<TransformMatrix>(centre.x, centre.y, angle));
}

// Example: d = 2 at pi/2 gives an offset of (0, -2), because the cosine snaps to 0 and polarY
// negates, so the point moves up the screen.
Point Point::pointAt(double d, const Angle& a) const {
  const double radians = a.radians();
  return *this + Point(geo::plane::polarX(d, radians), geo::plane::polarY(d, radians));
}

Point Point::transform(const TransformMatrix& m) const {
  return Point(geo::plane::affineX(m, x, y), geo::plane::affineY(m, x, y));
}

bool Point::isInPolygon(const std::vector<Point>& vertices) const {
  // With no vertices this returns false before any conversion. Otherwise each vertex goes through
  // Access::push into a contiguous array for the implementation's test.
  if (vertices.empty()) return false;
  std::vector<geo::Point> corners;
  corners.reserve(vertices.size());
  for (const Point& vertex : vertices) corners.push_back(Access::push(vertex));
  return Access::query(*this, [&corners](aip::Point& point) {
    return point.isInPolygon(corners.data(), static_cast<uint32_t>(corners.size()));
  });
}

}  // namespace core
}  // namespace qen
