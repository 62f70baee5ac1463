/*
 * Exercises core::Rect, the public origin-and-size rectangle, together with geo::Rect and
 * aip::Rect. The cases cover rounding to host integer rectangles and building from host records
 * without 32-bit overflow, and extent tests that accept negative sizes. They also cover the
 * reference point codes, edge setters, and operations seeing fields written directly. The rest
 * covers union, intersection and growth, segment crossings of the edges with their tolerance and a
 * rotated form, and intersectSegments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/geometry/Angle.h"
#include "core/geometry/Rect.h"
#include "core/geometry/aipRect.h"
#include "tests/core/geometry/GeometryExpect.h"

namespace qen {
namespace {

using core::Point;
using core::Rect;

TEST(HostRect, IntegerRectanglesRoundFromTheFloatEdges) {
  HostIntegerRect out{};
  // Each edge rounds on its own: left 0.5 becomes 1, and right 0.5 + 10.4 = 10.9 becomes 11.
  aip::Rect(0.5, 0.5, 10.4, 10.4).toHostIntegerRect(out);
  EXPECT_EQ(out.left, 1);
  EXPECT_EQ(out.top, 1);
  EXPECT_EQ(out.right, 11);
  EXPECT_EQ(out.bottom, 11);
  // Right is -0.5 + 0.4 = -0.1, which rounds to 0. The top and bottom are both -2.5, since the
  // height is 0, and both become -3.
  aip::Rect(-0.5, -2.5, 0.4, 0.0).toHostIntegerRect(out);
  EXPECT_EQ(out.left, -1);
  EXPECT_EQ(out.top, -3);
  EXPECT_EQ(out.right, 0);
  EXPECT_EQ(out.bottom, -3);

  // Host fields are left, top, right and bottom, so the size is (30 - 10, 60 - 20).
  const aip::Rect fromHost(HostIntegerRect{10, 20, 30, 60});
  EXPECT_EQ(fromHost.origin.x, 10);
  EXPECT_EQ(fromHost.origin.y, 20);
  EXPECT_EQ(fromHost.size.width, 20);
  EXPECT_EQ(fromHost.size.height, 40);
  // Extreme edges give their true extent instead of overflowing 32-bit arithmetic.
  const int32_t lo = std::numeric_limits<int32_t>::min();
  const int32_t hi = std::numeric_limits<int32_t>::max();
  // hi - lo is 4294967295, more than an int32_t can hold.
  const aip::Rect widest(HostIntegerRect{lo, lo, hi, hi});
  EXPECT_EQ(widest.size.width, 4294967295.0);
  EXPECT_EQ(widest.size.height, 4294967295.0);
}

TEST(PlainRect, ExtentTestsAcceptNegativeSizes) {
  // Width -4 from x 10 spans 6 to 10 inclusive.
  const geo::Rect r(10, 0, -4, 5);
  EXPECT_TRUE(r.containsX(6));
  EXPECT_TRUE(r.containsX(8));
  EXPECT_TRUE(r.containsX(10));
  EXPECT_FALSE(r.containsX(5.9));
  EXPECT_TRUE(r.containsPoint(geo::Point(7, 5)));
  // The area uses magnitudes, 4 * 5 = 20, and the perimeter is 2 * (4 + 5) = 18.
  EXPECT_EQ(r.area(), 20);
  EXPECT_EQ(r.perimeter(), 18);
  // Touching edges overlap, and so do a zero-size rectangle inside another and a negative width
  // spanning 10 to 20.
  EXPECT_TRUE(geo::Rect(0, 0, 10, 10).overlaps(geo::Rect(10, 0, 5, 5)));
  EXPECT_TRUE(geo::Rect(5, 5, 0, 0).overlaps(geo::Rect(0, 0, 10, 10)));
  EXPECT_TRUE(geo::Rect(20, 0, -10, 10).overlaps(geo::Rect(0, 0, 10, 10)));
  EXPECT_FALSE(geo::Rect(0, 0, 10, 10).overlaps(geo::Rect(10.5, 0, 5, 5)));
  // Each side moves in, so the width is 10 - 2 = 8 and the height is 20 - 4 = 16.
  const geo::Rect inset = geo::Rect(0, 0, 10, 20).inset(1, 2);
  EXPECT_EQ(inset.origin.x, 1);
  EXPECT_EQ(inset.origin.y, 2);
  EXPECT_EQ(inset.size.width, 8);
  EXPECT_EQ(inset.size.height, 16);
  // + adds all four fields: origin y 2 + 20 and width 3 + 30.
  const geo::Rect sum = geo::Rect(1, 2, 3, 4) + geo::Rect(10, 20, 30, 40);
  EXPECT_EQ(sum.origin.y, 22);
  EXPECT_EQ(sum.size.width, 33);
}

TEST(PublicRect, ReferencePointsAndEdges) {
  const Rect r(10, 20, 30, 40);
  // Codes 1 to 9 walk a grid row by row: x is left, middle or right (10, 25, 40) and y is top,
  // middle or bottom (20, 40, 60). Codes 0 and 10 both answer the top-left corner.
  const struct {
    uint32_t code;
    double x;
    double y;
  } points[] = {{1, 10, 20}, {2, 25, 20}, {3, 40, 20}, {4, 10, 40}, {5, 25, 40}, {6, 40, 40},
                {7, 10, 60}, {8, 25, 60}, {9, 40, 60}, {0, 10, 20}, {10, 10, 20}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.code);
    const Point point = r.referencePoint(p.code);
    EXPECT_EQ(point.x, p.x);
    EXPECT_EQ(point.y, p.y);
  }
  EXPECT_EQ(r.bottomRight().x, 40);
  EXPECT_EQ(r.right(), 40);
  EXPECT_EQ(r.bottom(), 60);

  Rect edges(0, 0, 10, 10);
  // Each setter keeps the opposite edge: left 4 leaves width 6, top -2 leaves height 12, right 20
  // gives width 16 and bottom 5 gives height 7.
  edges.setLeft(4);
  expectRect(edges, 4, 0, 6, 10);
  edges.setTop(-2);
  expectRect(edges, 4, -2, 6, 12);
  edges.setRight(20);
  edges.setBottom(5);
  expectRect(edges, 4, -2, 16, 7);
}

TEST(PublicRect, DelegatedOperationsSeeWrittenFields) {
  Rect r;
  r.origin.x = 5;
  r.size.width = 10;
  r.size.height = 2;
  // Fields written on a default rectangle are moved together, so the origin (5,0) becomes (6,1).
  r.moveBy(1, 1);
  expectRect(r, 6, 1, 10, 2);
  EXPECT_EQ(r.area(), 20);
  // (16,3) is the far corner, and it counts as contained.
  EXPECT_TRUE(r.containsPoint(Point(16, 3)));
  r.setSize(1, 1);
  expectRect(r, 6, 1, 1, 1);
  // += adds all four fields: (6,1,1,1) + (1,1,1,1).
  r += Rect(1, 1, 1, 1);
  expectRect(r, 7, 2, 2, 2);
  Rect copy(r);
  copy.origin.x = 0;
  // Changing only a field is enough for the copy to compare unequal.
  EXPECT_TRUE(copy != r);
  copy = r;
  EXPECT_TRUE(copy == r);
  // scaledBy scales only the size: 2*2 and 2*3.
  expectRect(r.scaledBy(2, 3), 7, 2, 4, 6);
  double w = 0, h = 0;
  // The negative width counts by magnitude: 3 * sqrt(2) = 6/sqrt(2).
  Rect(0, 0, -3, 4).circumscribedEllipseSize(w, h);
  EXPECT_DOUBLE_EQ(w, 6 / 1.4142135623730951);
  EXPECT_DOUBLE_EQ(h, 8 / 1.4142135623730951);
}

TEST(PublicRect, UnionIntersectionAndGrowth) {
  expectRect(Rect(0, 0, 10, 10).unionWith(Rect(20, 5, 5, 20)), 0, 0, 25, 25);

  Rect out(1, 2, 3, 4);
  // Rectangles touching at x 10 intersect with width 0.
  EXPECT_TRUE(Rect(0, 0, 10, 10).intersection(Rect(10, 0, 10, 10), out));
  expectRect(out, 10, 0, 0, 10);
  // The overlap spans x 5 to 10 and y 0 to 5.
  EXPECT_TRUE(Rect(0, 0, 10, 10).intersection(Rect(5, -5, 10, 10), out));
  expectRect(out, 5, 0, 5, 5);
  // A miss zeroes the out rectangle, unlike the public ArtboardRect.
  EXPECT_FALSE(Rect(0, 0, 10, 10).intersection(Rect(11, 0, 5, 5), out));
  expectRect(out, 0, 0, 0, 0);

  Rect grown(0, 0, 10, 10);
  // Growth moves only the side facing the point, so the width becomes 15.
  EXPECT_TRUE(grown.extendToInclude(Point(15, 5)));
  expectRect(grown, 0, 0, 15, 10);
  EXPECT_FALSE(grown.extendToInclude(Point(5, 5)));
  Rect both(0, 0, 10, 10);
  // A point beyond two sides moves the origin to x -5 and stretches the height to 20.
  EXPECT_TRUE(both.extendToInclude(Point(-5, 20)));
  expectRect(both, -5, 0, 15, 20);
}

// A segment's ends, its expected crossing count and up to two expected points. The points past the
// count are unused.
struct Crossing {
  Point a;
  Point b;
  uint8_t count;
  Point first;
  Point second;
};

TEST(PublicRect, EdgeCrossingsCountPointsOnTheSegment) {
  const Rect square(0, 0, 10, 10);
  const Crossing cases[] = {
      {Point(-5, 5), Point(15, 5), 2, Point(0, 5), Point(10, 5)},
      // Through two corners: the corner met by two edges counts once.
      {Point(-5, -5), Point(15, 15), 2, Point(0, 0), Point(10, 10)},
      {Point(2, 5), Point(8, 5), 0, Point(), Point()},
      // Crossings half a unit beyond the segment's ends still count; 0.6 beyond do not.
      {Point(0.5, 5), Point(9.5, 5), 2, Point(0, 5), Point(10, 5)},
      {Point(0.6, 5), Point(9.4, 5), 0, Point(), Point()},
      {Point(-5, 5), Point(5, 5), 1, Point(0, 5), Point()},
      {Point(-0.0005, 5), Point(10.0005, 5), 2, Point(0, 5), Point(10, 5)},
  };
  // Only the out points up to the expected count are checked.
  for (const Crossing& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
    Point out1(-1, -1), out2(-1, -1);
    ASSERT_EQ(square.edgeCrossings(c.a, c.b, out1, out2), c.count);
    if (c.count >= 1) {
      EXPECT_TRUE(out1.isNearlyEqual(c.first, 1e-9));
    }
    if (c.count == 2) {
      EXPECT_TRUE(out2.isNearlyEqual(c.second, 1e-9));
    }
  }
  // Turned by 45 degrees the square's corners lie on the axes through its centre.
  Point out1, out2;
  // The 45-degree turn is about the centre (5,5), so the line y 5 meets corners 5 * sqrt(2) either
  // side of x 5.
  ASSERT_EQ(square.edgeCrossings(Point(-10, 5), Point(20, 5), core::Angle(45, core::kDegrees), out1, out2), 2);
  EXPECT_NEAR(out1.x, 5 - 5 * 1.4142135623730951, 1e-9);
  EXPECT_NEAR(out2.x, 5 + 5 * 1.4142135623730951, 1e-9);
}

TEST(PublicRect, SegmentsCrossOnlyWhenNotParallel) {
  // Parallel segments fail, clear the flag and leave out untouched.
  Point out(7, 7);
  bool within = true;
  EXPECT_FALSE(core::intersectSegments(Point(0, 0), Point(10, 0), Point(0, 1), Point(10, 1), out, within));
  EXPECT_FALSE(within);
  EXPECT_EQ(out.x, 7);
  // Crossing lines succeed even 0.6 beyond an end. The flag marks 0.4 beyond as within and 0.6
  // beyond as not.
  EXPECT_TRUE(core::intersectSegments(Point(0, 0), Point(10, 0), Point(10.4, -5), Point(10.4, 5), out, within));
  EXPECT_DOUBLE_EQ(out.x, 10.4);
  EXPECT_TRUE(within);
  EXPECT_TRUE(core::intersectSegments(Point(0, 0), Point(10, 0), Point(10.6, -5), Point(10.6, 5), out, within));
  EXPECT_FALSE(within);
  EXPECT_TRUE(core::intersectSegments(Point(0, 0), Point(10, 0), Point(3, -5), Point(3, 5), out, within));
  EXPECT_TRUE(within);
}

}  // namespace
}  // namespace qen
