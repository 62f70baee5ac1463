/*
 * Forwards the public artboard point to its implementation point through the __IntValueAccess
 * helpers. Methods that answer a number or flag use Access::query, and those that answer a new
 * point or angle use Access::make. The in-place operators use Access::update. Other points and the
 * matrix reach the implementation through Access::push, and angles through Access::impl. The
 * operator sets come from macros that expand once for each operator.
 */
#include "core/geometry/ArtboardPoint.h"

#include "core/geometry/Angle.h"
#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/TransformMatrix.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipTransformMatrix.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;
using Impl = aip::ArtboardPoint;

// Defines the lifetime members declared by QEN_PUBLIC_VALUE_LIFETIME.
QEN_DEFINE_PUBLIC_VALUE_LIFETIME(ArtboardPoint)

ArtboardPoint::ArtboardPoint(double x, double y) : x(0), y(0), impl(new Impl(x, y)) { Access::pull(*this); }

bool ArtboardPoint::isNearlyEqual(const ArtboardPoint& other, double tolerance) const {
  return Access::query(*this, [&](Impl& p) { return p.isNearlyEqual(Access::push(other), tolerance); });
}

double ArtboardPoint::dot(const ArtboardPoint& other) const {
  return Access::query(*this, [&](Impl& p) { return p.dot(Access::push(other)); });
}

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const {
  return Access::make<ArtboardPoint>(*this, [=](Impl& p) { return p.offset(dx, dy); });
}

ArtboardPoint ArtboardPoint::rotateAround(const ArtboardPoint& centre, const Angle& angle) const {
  // The angle's own plain angle is handed over by reference, not a copy.
  return Access::make<ArtboardPoint>(
      *this, [&](Impl& p) { return p.rotateAround(Access::push(centre), *Access::impl(angle)); });
}

ArtboardPoint ArtboardPoint::pointAt(double d, const Angle& angle) const {
  return Access::make<ArtboardPoint>(*this, [&](Impl& p) { return p.pointAt(d, *Access::impl(angle)); });
}

ArtboardPoint ArtboardPoint::transform(const TransformMatrix& matrix) const {
  // The matrix is converted with Access::push before the implementation transforms the point.
  return Access::make<ArtboardPoint>(*this, [&](Impl& p) { return p.transform(Access::push(matrix)); });
}

bool ArtboardPoint::inPolygon(const std::vector<ArtboardPoint>& vertices) const {
  // An empty list answers false before any point is converted.
  if (vertices.empty()) return false;
  std::vector<Impl> corners;
  corners.reserve(vertices.size());
  // Vertices keep their order, which the even-odd test follows.
  for (const ArtboardPoint& vertex : vertices) corners.push_back(Access::push(vertex));
  const Impl& point = Access::push(*this);
  // Only the point's coordinates and the corner count go to the plane routine.
  return geo::plane::evenOddContains(point.x, point.y, corners.data(), corners.size());
}

// Delegated to Access::assign; operator= in the header also goes through here.
ArtboardPoint& ArtboardPoint::assign(const ArtboardPoint& other) { return Access::assign(*this, other); }

// QEN_ARTBOARD_POINT_COMPARISONS expands this once for each comparison operator.
#define QEN_DEFINE_COMPARISON(op) \
  bool ArtboardPoint::operator op(const ArtboardPoint& other) const { \
    return Access::query(*this, [&other](Impl& p) { return p op Access::push(other); }); \
  }
QEN_ARTBOARD_POINT_COMPARISONS(QEN_DEFINE_COMPARISON)
#undef QEN_DEFINE_COMPARISON

#define QEN_DEFINE_ARITHMETIC(op, opAssign) \
  ArtboardPoint ArtboardPoint::operator op(const ArtboardPoint& other) const { \
    return Access::make<ArtboardPoint>(*this, [&other](Impl& p) { return p op Access::push(other); }); \
  } \
  ArtboardPoint ArtboardPoint::operator op(double scalar) const { \
    return Access::make<ArtboardPoint>(*this, [scalar](Impl& p) { return p op scalar; }); \
  } \
  ArtboardPoint& ArtboardPoint::operator opAssign(const ArtboardPoint& other) { \
    return Access::update(*this, [&other](Impl& p) { p opAssign Access::push(other); }); \
  } \
  ArtboardPoint& ArtboardPoint::operator opAssign(double scalar) { \
    return Access::update(*this, [scalar](Impl& p) { p opAssign scalar; }); \
  }
QEN_ARTBOARD_POINT_ARITHMETIC(QEN_DEFINE_ARITHMETIC)
#undef QEN_DEFINE_ARITHMETIC

Angle ArtboardPoint::angleTo(const ArtboardPoint& other) const {
  // The implementation's angle is wrapped as a public Angle by Access::make.
  return Access::make<Angle>(*this, [&other](Impl& p) { return p.angleTo(Access::push(other)); });
}

// A plain number, so Access::query rather than Access::make.
double ArtboardPoint::distanceTo(const ArtboardPoint& other) const {
  return Access::query(*this, [&other](Impl& p) { return p.distanceTo(Access::push(other)); });
}

}  // namespace core
}  // namespace qen
