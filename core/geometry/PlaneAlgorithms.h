// Plane geometry shared by the point and rectangle kinds of every layer. The templates work on any
// point type with public x and y (and, where said, distanceTo) and any rectangle type with the edge
// accessors, so each algorithm is written once.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/geometry/NumericUtils.h"

namespace qen {
namespace geo {
namespace plane {

// Tolerance of the trigonometry of turns and polar offsets.
constexpr double kTrigTolerance = 1e-10;
// Denominators this close to 0 mean parallel lines.
constexpr double kParallelTolerance = 1e-14;
// How far a crossing's detour may exceed a segment's length and still count as on it: a crossing up
// to about half a unit beyond an end still counts (the detour of a crossing d beyond an end is 2d).
constexpr double kWithinExcessLow = -0.001;
constexpr double kWithinExcessHigh = 1.001;
// Crossings of one line with two edges closer than this are one crossing (a corner).
constexpr double kCornerTolerance = 0.001;
constexpr double kSqrt2 = 1.4142135623730951;

// Even-odd rule over the implicitly closed polygon v[0..n-1]; a point on an edge may land on
// either side. An edge with equal end y never passes the first test, so nothing divides by zero.
template <class V>
bool evenOddContains(double px, double py, const V* v, size_t n) {
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    if ((v[i].y > py) != (v[j].y > py) && px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside;
}

// Direction from (x1, y1) to (x2, y2) in radians, counter-clockwise as seen on a screen whose y
// grows downwards.
inline double screenDirection(double x1, double y1, double x2, double y2) { return -std::atan2(y2 - y1, x2 - x1); }

inline double distanceBetween(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Both coordinates within the tolerance, x tested first (strict; tolerance 0 is exact).
template <class P, class Q>
bool nearlyEqualXY(const P& p, const Q& q, double tolerance) {
  return utils::isNearlyEqual(p.x, q.x, tolerance) && utils::isNearlyEqual(p.y, q.y, tolerance);
}

// Offset of distance d in direction `radians` on that screen.
inline double polarX(double d, double radians) { return d * utils::cosWithTolerance(radians, kTrigTolerance); }
inline double polarY(double d, double radians) { return -(d * utils::sinWithTolerance(radians, kTrigTolerance)); }

// The image of (x, y) under a matrix with fields a, b, c, d, tx, ty.
template <class M>
double affineX(const M& m, double x, double y) {
  return m.a * x + m.c * y + m.tx;
}
template <class M>
double affineY(const M& m, double x, double y) {
  return m.b * x + m.d * y + m.ty;
}

// The matrix that turns a point about (cx, cy) by `angle`, counter-clockwise on screen. The matrix
// translations take their vertical offset in screen orientation and store it negated.
template <class Matrix, class AngleType>
Matrix turnAbout(double cx, double cy, const AngleType& angle) {
  Matrix m;
  m.setIdentity();
  m.setTranslation(-cx, cy);
  m.concatRotation(-angle);
  m.concatTranslation(cx, -cy);
  return m;
}

// Where the line through A and B crosses the line through C and D; false (out untouched) when they
// are parallel or degenerate.
template <class P>
bool crossLines(const P& A, const P& B, const P& C, const P& D, P& out) {
  const double den = (A.y - B.y) * (C.x - D.x) - (A.x - B.x) * (C.y - D.y);
  if (utils::isNearlyEqual(den, 0.0, kParallelTolerance)) return false;
  const double t = ((C.x - D.x) * (D.y - B.y) - (D.x - B.x) * (C.y - D.y)) / den;
  out.x = t * A.x + (1 - t) * B.x;
  out.y = t * A.y + (1 - t) * B.y;
  return true;
}

// crossLines, and whether the crossing lies on both segments: the detour through it exceeds each
// segment's length by an amount in [kWithinExcessLow, kWithinExcessHigh].
template <class P>
bool crossSegments(const P& A, const P& B, const P& C, const P& D, P& out, bool& within) {
  within = false;
  if (!crossLines(A, B, C, D, out)) return false;
  const double excessAB = A.distanceTo(out) + B.distanceTo(out) - A.distanceTo(B);
  const double excessCD = C.distanceTo(out) + D.distanceTo(out) - C.distanceTo(D);
  within = kWithinExcessLow <= excessAB && excessAB <= kWithinExcessHigh && kWithinExcessLow <= excessCD &&
           excessCD <= kWithinExcessHigh;
  return true;
}

// The crossings of the line through a and b with the outline of `rect` turned by `angle` about its
// centre. Edges are tried left, top, right, bottom; a crossing within kCornerTolerance of the first
// one found is the same corner. Answers 0, 1 or 2. `cross` is the segment crossing of the point type.
template <class R, class P, class AngleType, class Cross>
uint8_t crossTurnedOutline(const R& rect, const P& a, const P& b, const AngleType& angle, P& out1, P& out2,
                           Cross cross) {
  const P c = rect.center();
  const P corners[4] = {rect.topLeft().rotateAround(c, angle), rect.topRight().rotateAround(c, angle),
                        rect.bottomLeft().rotateAround(c, angle), rect.bottomRight().rotateAround(c, angle)};
  static const int kEdges[4][2] = {{0, 2}, {0, 1}, {1, 3}, {2, 3}};
  uint8_t count = 0;
  for (const auto& edge : kEdges) {
    P crossing;
    bool within = false;
    if (!cross(a, b, corners[edge[0]], corners[edge[1]], crossing, within) || !within) continue;
    if (count == 0) {
      out1 = crossing;
      count = 1;
    } else if (!out1.isNearlyEqual(crossing, kCornerTolerance)) {
      out2 = crossing;
      return 2;
    }
  }
  return count;
}

// The edges of a rectangle as stored (not normalised).
struct Edges {
  double left;
  double top;
  double right;
  double bottom;
};

inline Edges edgesOf(double x, double y, double width, double height) { return {x, y, x + width, y + height}; }

// The edges of any rectangle type with the edge accessors.
template <class R>
Edges edgesOf(const R& rect) {
  return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

// v within the closed extent between two edges given in either order.
inline bool withinExtent(double v, double edge1, double edge2) {
  return utils::minOfList(edge1, edge2) <= v && v <= utils::maxOfList(edge1, edge2);
}

// The closed normalised extents meet on both axes; touching counts.
inline bool edgesMeet(const Edges& p, const Edges& q) {
  auto meet = [](double p1, double p2, double q1, double q2) {
    return !(utils::minOf(p1, p2) > utils::maxOf(q1, q2) || utils::maxOf(p1, p2) < utils::minOf(q1, q2));
  };
  return meet(p.left, p.right, q.left, q.right) && meet(p.top, p.bottom, q.top, q.bottom);
}

inline Edges unionOf(const Edges& p, const Edges& q) {
  return {utils::minOfList(p.left, q.left), utils::minOfList(p.top, q.top), utils::maxOfList(p.right, q.right),
          utils::maxOfList(p.bottom, q.bottom)};
}

inline Edges commonOf(const Edges& p, const Edges& q) {
  return {utils::maxOfList(p.left, q.left), utils::maxOfList(p.top, q.top), utils::minOfList(p.right, q.right),
          utils::minOfList(p.bottom, q.bottom)};
}

inline double rectArea(double width, double height) { return std::fabs(width * height); }
inline double rectPerimeter(double width, double height) { return std::fabs(2 * width) + std::fabs(2 * height); }
// The axes of the ellipse of the rectangle's proportions through its corners.
inline double ellipseAxis(double extent) { return std::fabs(2 * extent) / kSqrt2; }

// Position along an extent: its start, its middle or its end.
inline double along(double start, double extent, uint32_t step) {
  return step == 0 ? start : step == 1 ? extent * 0.5 + start : start + extent;
}

// The reference point of code 1 to 9 (top-left, top-centre, ... bottom-right); other codes give the
// top-left point.
template <class P>
P referencePointOf(double x, double y, double width, double height, uint32_t code) {
  if (code < 1 || code > 9) code = 1;
  return P(along(x, width, (code - 1) % 3), along(y, height, (code - 1) / 3));
}

// Grows a rectangle (any type with the edge accessors and setters) to take in (px, py), moving the
// nearer edge on each axis where the point lies outside (a tie moves the right or bottom edge).
// False when the point was already inside.
template <class R>
bool extendToInclude(R& rect, double px, double py) {
  const bool insideX = withinExtent(px, rect.left(), rect.right());
  const bool insideY = withinExtent(py, rect.top(), rect.bottom());
  if (insideX && insideY) return false;
  if (!insideX) {
    if (std::fabs(px - rect.left()) < std::fabs(px - rect.right()))
      rect.setLeft(px);
    else
      rect.setRight(px);
  }
  if (!insideY) {
    if (std::fabs(py - rect.top()) < std::fabs(py - rect.bottom()))
      rect.setTop(py);
    else
      rect.setBottom(py);
  }
  return true;
}

}  // namespace plane
}  // namespace geo
}  // namespace qen

// The edge accessors and setters of a rectangle class with `origin` (x, y) and `size` (width,
// height): left and top are the origin, right and bottom the origin plus the size; setting the left
// or top edge keeps the opposite edge where it is.
#define QEN_DEFINE_RECT_EDGES(Class) \
  double Class::left() const { return origin.x; } \
  double Class::top() const { return origin.y; } \
  double Class::right() const { return origin.x + size.width; } \
  double Class::bottom() const { return origin.y + size.height; } \
  void Class::setLeft(double v) { \
    size.width = (origin.x - v) + size.width; \
    origin.x = v; \
  } \
  void Class::setTop(double v) { \
    size.height = (origin.y - v) + size.height; \
    origin.y = v; \
  } \
  void Class::setRight(double v) { size.width = v - origin.x; } \
  void Class::setBottom(double v) { size.height = v - origin.y; }
