/*
 * Forwards the public artboard rectangle to its implementation rectangle through the
 * __IntValueAccess helpers. The edge and reference-point members come from macros that expand once
 * for each edge and each of the nine reference points. Area, perimeter and overlap use the plane
 * routines on the implementation's numbers. Members that change the rectangle or fill output
 * parameters copy results back into the public fields or the output.
 */
#include "core/geometry/ArtboardRect.h"

#include "core/geometry/Angle.h"
#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;
using Impl = aip::ArtboardRect;

QEN_DEFINE_PUBLIC_VALUE_LIFETIME(ArtboardRect)

ArtboardRect& ArtboardRect::assign(const ArtboardRect& other) { return Access::assign(*this, other); }

// Compares the public origin and size with their own operators, without using the implementation.
bool ArtboardRect::operator==(const ArtboardRect& other) const { return origin == other.origin && size == other.size; }

bool ArtboardRect::operator!=(const ArtboardRect& other) const { return !(*this == other); }

// Each edge expands to a getter through Access::query and a setter through Access::update.
#define QEN_DEFINE_EDGE(getter, setter) \
  double ArtboardRect::getter() const { \
    return Access::query(*this, [](Impl& r) { return r.getter(); }); \
  } \
  void ArtboardRect::setter(double v) { \
    Access::update(*this, [v](Impl& r) { r.setter(v); }); \
  }
// Expands the edge macro for left, top, right and bottom.
QEN_RECT_EDGES(QEN_DEFINE_EDGE)
#undef QEN_DEFINE_EDGE

ArtboardRect ArtboardRect::inset(double dx, double dy) const {
  return Access::make<ArtboardRect>(*this, [dx, dy](Impl& r) { return r.inset(dx, dy); });
}

#define QEN_DEFINE_REFERENCE_POINT(context, name, code) \
  ArtboardPoint ArtboardRect::name() const { \
    return Access::make<ArtboardPoint>(*this, [](Impl& r) { return r.name(); }); \
  }
// Expands the reference-point macro for all nine named points.
QEN_RECT_REFERENCE_POINTS(QEN_DEFINE_REFERENCE_POINT, )
#undef QEN_DEFINE_REFERENCE_POINT

ArtboardPoint ArtboardRect::referencePoint(uint32_t code) const {
  // Code 0 gives (0, 0) before the rectangle is read.
  if (code == 0) return ArtboardPoint(0, 0);
  // Codes above bottom-right fall back to top-left: code 12 becomes 1. Code 1 passes through as
  // itself.
  if (code < kRectTopCenter || code > kRectBottomRight) code = kRectTopLeft;
  return Access::make<ArtboardPoint>(*this, [code](Impl& r) { return r.referencePoint(code); });
}

double ArtboardRect::area() const {
  // Only the implementation's width and height are used, so the origin does not affect the area.
  return Access::query(*this, [](Impl& r) { return geo::plane::rectArea(r.size.width, r.size.height); });
}

double ArtboardRect::perimeter() const {
  return Access::query(*this, [](Impl& r) { return geo::plane::rectPerimeter(r.size.width, r.size.height); });
}

bool ArtboardRect::isNearlyEqual(const ArtboardRect& other, double tolerance) const {
  return Access::query(*this, [&](Impl& r) { return r.isNearlyEqual(Access::push(other), tolerance); });
}

bool ArtboardRect::containsPoint(const ArtboardPoint& p) const {
  return Access::query(*this, [&p](Impl& r) { return r.containsPoint(Access::push(p)); });
}

bool ArtboardRect::overlaps(const ArtboardRect& other) const {
  return Access::query(*this, [&other](Impl& r) {
    // Both rectangles are turned into their edges, and the plane routine decides whether those
    // edges meet.
    return geo::plane::edgesMeet(geo::plane::edgesOf(r), geo::plane::edgesOf(Access::push(other)));
  });
}

bool ArtboardRect::extendToInclude(const ArtboardPoint& p) {
  const bool changed = Access::query(*this, [&p](Impl& r) { return r.extendToInclude(Access::push(p)); });
  // The public fields are refreshed from the implementation only when it reports a change.
  if (changed) Access::pull(*this);
  return changed;
}

ArtboardRect ArtboardRect::unionWith(const ArtboardRect& other) const {
  return Access::make<ArtboardRect>(*this, [&other](Impl& r) { return r.unionWith(Access::push(other)); });
}

ArtboardRect ArtboardRect::scaledSize(double sx, double sy) const {
  return Access::make<ArtboardRect>(*this, [sx, sy](Impl& r) { return r.scaledSize(sx, sy); });
}

bool ArtboardRect::intersection(const ArtboardRect& other, ArtboardRect& out) const {
  Impl common;
  // The common part goes into a local rectangle, so out is untouched when there is no
  // intersection.
  if (!Access::query(*this, [&](Impl& r) { return r.intersection(Access::push(other), common); })) return false;
  geo::fields::copy<Fields>(common, out);
  return true;
}

void ArtboardRect::circumscribedEllipseSize(double& width, double& height) const {
  // The results go straight into the caller's width and height.
  Access::push(*this).circumscribedEllipseSize(width, height);
}

uint8_t ArtboardRect::edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, const Angle& angle,
                                    ArtboardPoint& out1, ArtboardPoint& out2) const {
  aip::ArtboardPoint first;
  aip::ArtboardPoint second;
  const uint8_t count =
      Access::push(*this).edgeCrossings(Access::push(a), Access::push(b), *Access::impl(angle), first, second);
  // Both out points are copied whatever the count.
  geo::fields::copy<geo::fields::XY>(first, out1);
  geo::fields::copy<geo::fields::XY>(second, out2);
  // Any count other than 1 or 2 is reported as 0; the out points were still written above.
  return count == 1 || count == 2 ? count : 0;
}

uint8_t ArtboardRect::edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                    ArtboardPoint& out2) const {
  // The same test with the zero angle.
  return edgeCrossings(a, b, Angle::zero(), out1, out2);
}

}  // namespace core
}  // namespace qen
