/*
 * Holds a rectangle as a public origin and size. Moves, resizing, insets, reference points, area,
 * perimeter, containment and overlap go to the implementation rectangle through Access. Edges,
 * extension, union, intersection, scaling, the circumscribed ellipse and edge crossings work on
 * the public fields through the plane templates, so they read origin and size directly.
 */
#include "core/geometry/Rect.h"

#include "core/geometry/Angle.h"
#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipRect.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;

namespace {
Rect rectFromEdges(const geo::plane::Edges& edges) {
  // Edges are taken as stored: {0, 0, 10, 5} gives Rect(0, 0, 10, 5), and a right edge to the left
  // of the left edge gives a negative width.
  return Rect(edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top);
}
}  // namespace

QEN_DEFINE_PUBLIC_VALUE_LIFETIME(Rect)

Rect::Rect(double x, double y, double width, double height) : impl(new aip::Rect(x, y, width, height)) {
  Access::pull(*this);
}

Rect& Rect::operator=(const Rect& r) {
  if (&r == this) return *this;
  geo::fields::copy<Fields>(r, *impl);
  Access::pull(*this);
  return *this;
}

bool Rect::operator==(const Rect& r) const { return !(origin != r.origin) && !(size != r.size); }

bool Rect::operator!=(const Rect& r) const { return !(*this == r); }

QEN_PUBLIC_VALUE_ARITHMETIC(Rect)

void Rect::moveBy(double dx, double dy) {
  Access::update(*this, [dx, dy](aip::Rect& r) { r.moveBy(dx, dy); });
}

void Rect::setSize(double width, double height) {
  Access::update(*this, [width, height](aip::Rect& r) { r.setSize(width, height); });
}

Rect Rect::inset(double dx, double dy) const {
  return Access::make<Rect>(*this, [dx, dy](aip::Rect& r) { return r.inset(dx, dy); });
}

#define QEN_DEFINE_REFERENCE_POINT(context, name, code) \
  Point Rect::name() const { \
    return Access::make<Point>(*this, [](aip::Rect& r) { return r.name(); }); \
  }
QEN_RECT_REFERENCE_POINTS(QEN_DEFINE_REFERENCE_POINT, )
#undef QEN_DEFINE_REFERENCE_POINT

Point Rect::referencePoint(uint32_t code) const {
#define QEN_REFERENCE_POINT_ENTRY(context, name, code) &Rect::name,
  static Point (Rect::*const kPoints[])() const = {QEN_RECT_REFERENCE_POINTS(QEN_REFERENCE_POINT_ENTRY, )};
#undef QEN_REFERENCE_POINT_ENTRY
  // The table follows the order of QEN_RECT_REFERENCE_POINTS, so entry code - 1 is that code's
  // point. Out-of-range codes are replaced first, which keeps the index inside the table.
  if (code < kRectTopCenter || code > kRectBottomRight) code = kRectTopLeft;
  return (this->*kPoints[code - 1])();
}

QEN_DEFINE_RECT_EDGES(Rect)

double Rect::area() const {
  return Access::query(*this, [](aip::Rect& r) { return r.area(); });
}

double Rect::perimeter() const {
  return Access::query(*this, [](aip::Rect& r) { return r.perimeter(); });
}

bool Rect::containsPoint(const Point& p) const {
  return Access::query(*this, [&p](aip::Rect& r) { return r.containsPoint(Access::push(p)); });
}

bool Rect::overlaps(const Rect& other) const {
  return Access::query(*this, [&other](aip::Rect& r) { return r.overlaps(Access::push(other)); });
}

bool Rect::extendToInclude(const Point& p) { return geo::plane::extendToInclude(*this, p.x, p.y); }

Rect Rect::unionWith(const Rect& r) const {
  return rectFromEdges(geo::plane::unionOf(geo::plane::edgesOf(*this), geo::plane::edgesOf(r)));
}

Rect Rect::scaledBy(double sx, double sy) const {
  Rect scaled(*this);
  scaled.size.width = size.width * sx;
  scaled.size.height = size.height * sy;
  return scaled;
}

bool Rect::intersection(const Rect& r, Rect& out) const {
  // out is zeroed before the overlap test, so a false result still leaves it zeroed. Example: (0,
  // 0, 10, 10) and (5, 5, 10, 10) give (5, 5, 5, 5), and touching rectangles give a zero width or
  // height.
  geo::fields::zero<Fields>(out);
  if (!overlaps(r)) return false;
  out = rectFromEdges(geo::plane::commonOf(geo::plane::edgesOf(*this), geo::plane::edgesOf(r)));
  return true;
}

void Rect::circumscribedEllipseSize(double& width, double& height) const {
  // Each axis is the extent times the square root of 2, so a 10 by 4 rectangle gives about 14.14
  // by 5.66.
  width = geo::plane::ellipseAxis(size.width);
  height = geo::plane::ellipseAxis(size.height);
}

uint8_t Rect::edgeCrossings(const Point& p1, const Point& p2, const Angle& angle, Point& out1, Point& out2) const {
  return geo::plane::crossTurnedOutline(*this, p1, p2, angle, out1, out2, intersectSegments);
}

uint8_t Rect::edgeCrossings(const Point& p1, const Point& p2, Point& out1, Point& out2) const {
  return edgeCrossings(p1, p2, Angle::zero(), out1, out2);
}

// Example: the segment (0, 0)-(10, 0) against (5, -5)-(5, 5) crosses at (5, 0) with no detour, so
// within is true.
bool intersectSegments(const Point& A, const Point& B, const Point& C, const Point& D, Point& out, bool& within) {
  return geo::plane::crossSegments(A, B, C, D, out, within);
}

}  // namespace core
}  // namespace qen
