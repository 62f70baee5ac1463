/*
 * Implements the host-bound artboard point, which keeps the host's horizontal coordinate and the
 * negated vertical one. Conversions flip the vertical sign in both directions. Geometric
 * operations hand plain numbers to geo::plane helpers. Comparisons and arithmetic work coordinate
 * by coordinate with no tolerance.
 */
#include "core/geometry/aipArtboardPoint.h"

#include <cmath>

#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/geoAngle.h"
#include "core/geometry/geoTransformMatrix.h"

namespace qen {
namespace aip {

ArtboardPoint::ArtboardPoint() : x(0), y(0) {}

ArtboardPoint::ArtboardPoint(double x, double y) : x(x), y(y) {}

ArtboardPoint::ArtboardPoint(const ArtboardPoint& other) : x(other.x), y(other.y) {}

// Host (10, 20) gives (10, -20); toHostRealPoint negates again, so the round trip restores the
// host point.
ArtboardPoint::ArtboardPoint(const HostRealPoint& host) : x(host.h), y(-host.v) {}

ArtboardPoint::ArtboardPoint(double d, const geo::Angle& angle)
    : x(geo::plane::polarX(d, angle.radians())), y(geo::plane::polarY(d, angle.radians())) {}

ArtboardPoint::~ArtboardPoint() {}

void ArtboardPoint::setFromHostRealPoint(const HostRealPoint& host) {
  x = host.h;
  y = -host.v;
}

// Artboard (3, -4) returns host {3, 4}.
HostRealPoint ArtboardPoint::toHostRealPoint() const { return HostRealPoint{x, -y}; }

bool ArtboardPoint::isNearlyEqual(const ArtboardPoint& other, double tolerance) const {
  return geo::plane::nearlyEqualXY(*this, other, tolerance);
}

double ArtboardPoint::dot(const ArtboardPoint& other) const { return x * other.x + y * other.y; }

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const { return ArtboardPoint(x + dx, y + dy); }

ArtboardPoint ArtboardPoint::rotateAround(const ArtboardPoint& centre, const geo::Angle& angle) const {
  // The rotation is expressed as a geo::TransformMatrix turning about the centre and applied
  // through transform.
  return transform(geo::plane::turnAbout<geo::TransformMatrix>(centre.x, centre.y, angle));
}

ArtboardPoint ArtboardPoint::pointAt(double d, const geo::Angle& angle) const {
  // Adds the polar offset of length d at the angle to this point rather than to the origin.
  return ArtboardPoint(x + geo::plane::polarX(d, angle.radians()), y + geo::plane::polarY(d, angle.radians()));
}

ArtboardPoint ArtboardPoint::transform(const geo::TransformMatrix& m) const {
  return ArtboardPoint(geo::plane::affineX(m, x, y), geo::plane::affineY(m, x, y));
}

// Exact comparison; isNearlyEqual is the tolerant form.
bool ArtboardPoint::operator==(const ArtboardPoint& other) const { return x == other.x && y == other.y; }

bool ArtboardPoint::operator!=(const ArtboardPoint& other) const { return !(*this == other); }

// Each ordering needs both coordinates to agree, so neither (1, 5) < (2, 3) nor (2, 3) < (1, 5)
// holds; this is not a total order.
#define QEN_DEFINE_ORDERING(op) \
  bool ArtboardPoint::operator op(const ArtboardPoint& other) const { return x op other.x && y op other.y; }
QEN_DEFINE_ORDERING(<)
QEN_DEFINE_ORDERING(<=)
QEN_DEFINE_ORDERING(>)
QEN_DEFINE_ORDERING(>=)
#undef QEN_DEFINE_ORDERING

#define QEN_DEFINE_ARITHMETIC(op, opAssign) \
  ArtboardPoint ArtboardPoint::operator op(const ArtboardPoint& other) const { \
    return ArtboardPoint(x op other.x, y op other.y); \
  } \
  ArtboardPoint ArtboardPoint::operator op(double scalar) const { return ArtboardPoint(x op scalar, y op scalar); } \
  ArtboardPoint& ArtboardPoint::operator opAssign(const ArtboardPoint& other) { \
    x opAssign other.x; \
    y opAssign other.y; \
    return *this; \
  } \
  ArtboardPoint& ArtboardPoint::operator opAssign(double scalar) { \
    x opAssign scalar; \
    y opAssign scalar; \
    return *this; \
  }
QEN_ARTBOARD_POINT_ARITHMETIC(QEN_DEFINE_ARITHMETIC)
#undef QEN_DEFINE_ARITHMETIC

geo::Angle ArtboardPoint::angleTo(const ArtboardPoint& other) const {
  // The direction from this point to the other is computed in radians and wrapped with the radian
  // unit.
  return geo::Angle(geo::plane::screenDirection(x, y, other.x, other.y), core::kRadians);
}

double ArtboardPoint::distanceTo(const ArtboardPoint& other) const {
  return geo::plane::distanceBetween(x, y, other.x, other.y);
}

bool lineIntersection(const ArtboardPoint& A, const ArtboardPoint& B, const ArtboardPoint& C, const ArtboardPoint& D,
                      ArtboardPoint& out) {
  return geo::plane::crossLines(A, B, C, D, out);
}

bool segmentIntersection(const ArtboardPoint& A, const ArtboardPoint& B, const ArtboardPoint& C, const ArtboardPoint& D,
                         ArtboardPoint& out, bool& within) {
  // This ArtboardPoint form is also what ArtboardRect::edgeCrossings hands to the turned-outline
  // test.
  return geo::plane::crossSegments(A, B, C, D, out, within);
}

}  // namespace aip
}  // namespace qen
