/*
 * Defines the plain point's constructors, its offset and its polygon test. The arithmetic comes
 * from a shared macro over the XY field list.
 */
#include "core/geometry/geoPoint.h"

#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/ValueFields.h"

namespace qen {
namespace geo {

Point::Point() : x(0), y(0) {}

Point::Point(double x, double y) : x(x), y(y) {}

Point::Point(const Point& other) : x(other.x), y(other.y) {}

Point::~Point() {}

QEN_PLAIN_VALUE_ARITHMETIC(Point, fields::XY)

Point& Point::assign(const Point& p) { return Point::operator=(p); }

Point Point::offsetBy(double dx, double dy) const { return Point(x + dx, y + dy); }

bool Point::isInPolygon(const Point* vertices, uint32_t count) const {
  // A null vertex array gives false before the even-odd helper is called.
  return vertices && plane::evenOddContains(x, y, vertices, count);
}

}  // namespace geo
}  // namespace qen
