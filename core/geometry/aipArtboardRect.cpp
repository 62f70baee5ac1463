/*
 * Implements the host-bound artboard rectangle as an origin point plus a size. Host rectangles are
 * converted by negating their vertical edges. Union and intersection turn both rectangles into
 * geo::plane edge sets, combine those, and rebuild a rectangle with fromEdges. The remaining
 * queries pass origin and size numbers to geo::plane helpers.
 */
#include "core/geometry/aipArtboardRect.h"

#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace aip {

namespace {
// Size comes out as right - left and bottom - top, so edges given in reverse yield a negative
// size.
ArtboardRect fromEdges(const geo::plane::Edges& edges) {
  return ArtboardRect(edges.left, edges.top, edges.right, edges.bottom);
}
}  // namespace

ArtboardRect::ArtboardRect() {}

ArtboardRect::ArtboardRect(const ArtboardRect& other) : origin(other.origin), size(other.size) {}

ArtboardRect::ArtboardRect(const HostRealRect& host) { setFromHostRealRect(host); }

// First (1, 2) and second (4, 6) give origin (1, 2) and size (3, 4); swapping them gives origin
// (4, 6) and size (-3, -4).
ArtboardRect::ArtboardRect(const ArtboardPoint& first, const ArtboardPoint& second)
    : origin(first), size(second.x - first.x, second.y - first.y) {}

ArtboardRect::ArtboardRect(const ArtboardPoint& origin, const Size& size) : origin(origin), size(size) {}

ArtboardRect::ArtboardRect(double left, double top, double right, double bottom)
    : origin(left, top), size(right - left, bottom - top) {}

ArtboardRect::~ArtboardRect() {}

void ArtboardRect::setFromHostRealRect(const HostRealRect& host) {
  // Host left 0, top 10, right 5, bottom 2 gives origin (0, -10) and size (5, 8).
  origin = ArtboardPoint(host.left, -host.top);
  size = Size(host.right - host.left, host.top - host.bottom);
}

HostRealRect ArtboardRect::toHostRealRect() const { return HostRealRect{left(), -top(), right(), -bottom()}; }

QEN_DEFINE_RECT_EDGES(ArtboardRect)

ArtboardRect ArtboardRect::inset(double dx, double dy) const {
  // Origin (0, 0) and size (10, 10) inset by (2, 3) becomes origin (2, 3) and size (6, 4);
  // negative insets grow the rectangle.
  return ArtboardRect(origin + ArtboardPoint(dx, dy), Size(size - geo::Size(2 * dx, 2 * dy)));
}

#define QEN_DEFINE_REFERENCE_POINT(context, name, code) \
  ArtboardPoint ArtboardRect::name() const { return referencePoint(code); }
QEN_RECT_REFERENCE_POINTS(QEN_DEFINE_REFERENCE_POINT, )
#undef QEN_DEFINE_REFERENCE_POINT

ArtboardPoint ArtboardRect::referencePoint(uint32_t code) const {
  return geo::plane::referencePointOf<ArtboardPoint>(origin.x, origin.y, size.width, size.height, code);
}

bool ArtboardRect::isNearlyEqual(const ArtboardRect& other, double tolerance) const {
  return topLeft().isNearlyEqual(other.topLeft(), tolerance) &&
         bottomRight().isNearlyEqual(other.bottomRight(), tolerance);
}

bool ArtboardRect::extendToInclude(const ArtboardPoint& p) { return geo::plane::extendToInclude(*this, p.x, p.y); }

ArtboardRect ArtboardRect::unionWith(const ArtboardRect& other) const {
  return fromEdges(geo::plane::unionOf(geo::plane::edgesOf(*this), geo::plane::edgesOf(other)));
}

ArtboardRect ArtboardRect::scaledSize(double sx, double sy) const {
  return ArtboardRect(origin, Size(size.width * sx, size.height * sy));
}

bool ArtboardRect::intersection(const ArtboardRect& other, ArtboardRect& out) const {
  // Zeroing first leaves out as an empty rectangle at the origin when there is no overlap.
  out.origin = ArtboardPoint();
  out.size = Size();
  const geo::plane::Edges mine = geo::plane::edgesOf(*this);
  const geo::plane::Edges theirs = geo::plane::edgesOf(other);
  if (!geo::plane::edgesMeet(mine, theirs)) return false;
  out = fromEdges(geo::plane::commonOf(mine, theirs));
  return true;
}

void ArtboardRect::circumscribedEllipseSize(double& width, double& height) const {
  width = geo::plane::ellipseAxis(size.width);
  height = geo::plane::ellipseAxis(size.height);
}

uint8_t ArtboardRect::edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, const geo::Angle& angle,
                                    ArtboardPoint& out1, ArtboardPoint& out2) const {
  // The segment test is passed in so the outline crossing works with artboard points.
  return geo::plane::crossTurnedOutline(*this, a, b, angle, out1, out2, segmentIntersection);
}

uint8_t ArtboardRect::edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                    ArtboardPoint& out2) const {
  // A zero angle tests the outline as stored, unturned.
  return edgeCrossings(a, b, geo::Angle::zero(), out1, out2);
}

bool ArtboardRect::containsPoint(const ArtboardPoint& p) const {
  // Each axis is checked on its own against the two stored edges, which need not be in ascending
  // order.
  return geo::plane::withinExtent(p.x, left(), right()) && geo::plane::withinExtent(p.y, top(), bottom());
}

}  // namespace aip
}  // namespace qen
