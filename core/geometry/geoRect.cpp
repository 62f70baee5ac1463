/*
 * Defines the plain rectangle as a point plus a size. Area, perimeter, reference points, overlap
 * and extent tests go to the plane helpers, which take the raw origin and size numbers. The
 * arithmetic comes from a shared macro over the OriginSize field list.
 */
#include "core/geometry/geoRect.h"

#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/ValueFields.h"

namespace qen {
namespace geo {

Rect::Rect() {}

Rect::Rect(double x, double y, double width, double height) : origin(x, y), size(width, height) {}

Rect::Rect(const Rect& other) : origin(other.origin), size(other.size) {}

Rect::~Rect() {}

QEN_PLAIN_VALUE_ARITHMETIC(Rect, fields::OriginSize)

void Rect::moveBy(double dx, double dy) { origin = origin.offsetBy(dx, dy); }

void Rect::setSize(double width, double height) { size = Size(width, height); }

Rect Rect::inset(double dx, double dy) const {
  // Rect(0, 0, 10, 10).inset(2, 2) is (2, 2, 6, 6); negative amounts grow the rectangle.
  return Rect(origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy);
}

// Each reference point listed by QEN_RECT_REFERENCE_POINTS gets a method that passes its code to
// referencePointOf.
#define QEN_DEFINE_REFERENCE_POINT(context, name, code) \
  Point Rect::name() const { return plane::referencePointOf<Point>(origin.x, origin.y, size.width, size.height, code); }
QEN_RECT_REFERENCE_POINTS(QEN_DEFINE_REFERENCE_POINT, )
#undef QEN_DEFINE_REFERENCE_POINT

double Rect::area() const { return plane::rectArea(size.width, size.height); }

double Rect::perimeter() const { return plane::rectPerimeter(size.width, size.height); }

// Both axis tests must hold, each on the edge pair from origin to origin plus size.
bool Rect::containsPoint(const Point& p) const { return containsX(p.x) && containsY(p.y); }

bool Rect::overlaps(const Rect& r) const {
  return plane::edgesMeet(plane::edgesOf(origin.x, origin.y, size.width, size.height),
                          plane::edgesOf(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

bool Rect::containsX(double v) const { return plane::withinExtent(v, origin.x, origin.x + size.width); }

bool Rect::containsY(double v) const { return plane::withinExtent(v, origin.y, origin.y + size.height); }

}  // namespace geo
}  // namespace qen
