/*
 * Exercises aip::ArtboardRect and the public core::ArtboardRect, rectangles kept as an origin and
 * a size whose vertical axis is turned over against HostRealRect. The cases cover conversion with
 * host records, edge setters, reference points, inclusive containment that accepts negative sizes,
 * and growth, union and intersection. They also cover segment crossings of the edges and where the
 * public ArtboardRect answers differently from core::Rect. expectRect compares origin x, origin y,
 * width and height, in that order.
 */
#include <gtest/gtest.h>

#include "core/geometry/Angle.h"
#include "core/geometry/ArtboardRect.h"
#include "core/geometry/Rect.h"
#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/geoAngle.h"
#include "tests/core/geometry/GeometryExpect.h"

namespace qen {
namespace {

using aip::ArtboardPoint;
using aip::ArtboardRect;

TEST(ArtboardRect, HostRectanglesTurnOver) {
  // The record's fields are left, top, right and bottom. The origin becomes (10, -50) and the size
  // becomes (30 - 10, 50 - 20) = (20, 30).
  const ArtboardRect r(HostRealRect{10, 50, 30, 20});
  expectRect(r, 10, -50, 20, 30);
  const HostRealRect back = r.toHostRealRect();
  EXPECT_EQ(back.left, 10);
  EXPECT_EQ(back.top, 50);
  EXPECT_EQ(back.right, 30);
  EXPECT_EQ(back.bottom, 20);
  // Two corner points, four edge numbers and a point with a size all describe the same (1,2)
  // origin. The edge forms give width 4 - 1 = 3 and height 8 - 2 = 6.
  expectRect(ArtboardRect(ArtboardPoint(1, 2), ArtboardPoint(4, 8)), 1, 2, 3, 6);
  expectRect(ArtboardRect(1, 2, 4, 8), 1, 2, 3, 6);
  expectRect(ArtboardRect(ArtboardPoint(1, 2), aip::Size(3, 4)), 1, 2, 3, 4);
}

TEST(ArtboardRect, EdgesPointsAndContainment) {
  ArtboardRect r(ArtboardPoint(10, 0), aip::Size(20, 10));
  // Moving the left edge keeps the right edge at 30, so the width grows from 20 to 25.
  r.setLeft(5);
  expectRect(r, 5, 0, 25, 10);
  EXPECT_EQ(r.right(), 30);
  // The centre is (5 + 25/2, 0 + 10/2) = (17.5, 5).
  const ArtboardPoint centre = r.referencePoint(core::kRectCenter);
  EXPECT_EQ(centre.x, 17.5);
  EXPECT_EQ(centre.y, 5);
  // Code 12 answers the left x here.
  EXPECT_EQ(r.referencePoint(12).x, 5);
  EXPECT_EQ(r.bottomRight().y, 10);
  // The second box is the same square described from its far corner with a negative size. Both
  // give the same answers, with all four edges inclusive.
  for (const ArtboardRect& box : {ArtboardRect(ArtboardPoint(0, 0), aip::Size(10, 10)),
                                  ArtboardRect(ArtboardPoint(10, 10), aip::Size(-10, -10))}) {
    for (const ArtboardPoint& p :
         {ArtboardPoint(0, 0), ArtboardPoint(10, 5), ArtboardPoint(5, 10), ArtboardPoint(0, 10)})
      EXPECT_TRUE(box.containsPoint(p));
    EXPECT_FALSE(box.containsPoint(ArtboardPoint(10.001, 5)));
  }
  // Edge differences of 5e-5 are within 1e-4, while one of 2e-4 is not.
  EXPECT_TRUE(r.isNearlyEqual(ArtboardRect(5.00005, 0, 30.00005, 10), 0.0001));
  EXPECT_FALSE(r.isNearlyEqual(ArtboardRect(5, 0, 30.0002, 10), 0.0001));
  // Each side moves in: width 25 - 2 = 23 and height 10 - 4 = 6.
  const ArtboardRect inset = r.inset(1, 2);
  expectRect(inset, 6, 2, 23, 6);
  double w = 0, h = 0;
  // The expected width 50/sqrt(2) equals 25 * sqrt(2), the 25-unit width scaled by sqrt(2).
  r.circumscribedEllipseSize(w, h);
  EXPECT_DOUBLE_EQ(w, 50 / 1.4142135623730951);
}

TEST(ArtboardRect, GrowthUnionAndIntersection) {
  ArtboardRect empty;
  // Growth from the zero rectangle keeps the origin and stores a width of -5 instead of moving the
  // origin left.
  EXPECT_TRUE(empty.extendToInclude(ArtboardPoint(-5, 0)));
  expectRect(empty, 0, 0, -5, 0);
  // Containment accepts the negative width.
  EXPECT_TRUE(empty.containsPoint(ArtboardPoint(-5, 0)));
  // A point already covered leaves the rectangle as it is and returns false.
  EXPECT_FALSE(empty.extendToInclude(ArtboardPoint(-2, 0)));

  // These four-number constructors take edges. The union spans from (0,0) to (25,25).
  expectRect(ArtboardRect(0, 0, 10, 10).unionWith(ArtboardRect(20, 5, 25, 25)), 0, 0, 25, 25);
  ArtboardRect out(1, 1, 2, 2);
  // Rectangles that only touch at x 10 still intersect, giving a zero-width result.
  EXPECT_TRUE(ArtboardRect(0, 0, 10, 10).intersection(ArtboardRect(10, 0, 20, 10), out));
  expectRect(out, 10, 0, 0, 10);
  // A one-unit gap fails, and this type zeroes the out rectangle.
  EXPECT_FALSE(ArtboardRect(0, 0, 10, 10).intersection(ArtboardRect(11, 0, 16, 5), out));
  expectRect(out, 0, 0, 0, 0);
}

TEST(ArtboardRect, EdgeCrossings) {
  const ArtboardRect square(0, 0, 10, 10);
  ArtboardPoint out1, out2;
  // A horizontal line through the middle meets the left edge first and then the right edge.
  EXPECT_EQ(square.edgeCrossings(ArtboardPoint(-5, 5), ArtboardPoint(15, 5), out1, out2), 2);
  EXPECT_EQ(out1.x, 0);
  EXPECT_EQ(out2.x, 10);
  // A diagonal through two corners still yields exactly two points.
  EXPECT_EQ(square.edgeCrossings(ArtboardPoint(-5, -5), ArtboardPoint(15, 15), out1, out2), 2);
  EXPECT_TRUE(out1.isNearlyEqual(ArtboardPoint(0, 0), 1e-12));
  EXPECT_TRUE(out2.isNearlyEqual(ArtboardPoint(10, 10), 1e-12));
  // Ends that stop 0.5 short of an edge still reach it; ends 0.6 short do not.
  EXPECT_EQ(square.edgeCrossings(ArtboardPoint(0.5, 5), ArtboardPoint(9.5, 5), out1, out2), 2);
  EXPECT_EQ(square.edgeCrossings(ArtboardPoint(0.6, 5), ArtboardPoint(9.4, 5), out1, out2), 0);
  // This overload also takes a rotation, and the 90-degree turn still leaves two crossings.
  EXPECT_EQ(
      square.edgeCrossings(ArtboardPoint(-10, 5), ArtboardPoint(20, 5), geo::Angle(90, core::kDegrees), out1, out2), 2);
}

TEST(PublicArtboardRect, KeepsItsOwnRulesApartFromRect) {
  core::ArtboardRect r;
  r.origin.x = 3;
  r.origin.y = 4;
  r.size.width = 10;
  // A negative height makes the rectangle span y 2 to 4.
  r.size.height = -2;
  // Code 0 is the zero point here, while the public Rect answers the top-left corner.
  EXPECT_EQ(r.referencePoint(0).x, 0);
  EXPECT_EQ(r.referencePoint(0).y, 0);
  EXPECT_EQ(core::Rect(3, 4, 10, -2).referencePoint(0).x, 3);
  // Code 12 answers the origin x 3, and code 9 answers origin plus width, 13.
  EXPECT_EQ(r.referencePoint(12).x, 3);
  EXPECT_EQ(r.referencePoint(9).x, 13);
  // The area uses magnitudes, 10 * 2 = 20, and the perimeter is 2 * (10 + 2) = 24.
  EXPECT_EQ(r.area(), 20);
  EXPECT_EQ(r.perimeter(), 24);
  // The bottom is origin y plus height: 4 + (-2) = 2.
  EXPECT_EQ(r.bottom(), 2);
  EXPECT_TRUE(r.containsPoint(core::ArtboardPoint(13, 2)));

  // A failed intersection leaves the out rectangle as it was (the public Rect zeroes it).
  core::ArtboardRect out;
  // x 7 marks the out rectangle, so the miss below can show it is left unchanged.
  out.origin.x = 7;
  EXPECT_FALSE(r.intersection(core::ArtboardRect(aip::ArtboardRect(50, 50, 60, 60)), out));
  EXPECT_EQ(out.origin.x, 7);
  // r spans x 3 to 13, so the overlap with x 5 onward is 8 wide. The result keeps r's origin y 4
  // and its negative height.
  EXPECT_TRUE(r.intersection(core::ArtboardRect(aip::ArtboardRect(5, 0, 60, 60)), out));
  expectRect(out, 5, 4, 8, -2);
  // Touching at the corner (13,2) counts as overlap, while a 0.5 gap does not.
  EXPECT_TRUE(r.overlaps(core::ArtboardRect(aip::ArtboardRect(13, 2, 20, 20))));
  EXPECT_FALSE(r.overlaps(core::ArtboardRect(aip::ArtboardRect(13.5, 2, 20, 20))));

  // Both out points are written, (0, 0) where there is no crossing.
  core::ArtboardPoint out1(9, 9), out2(9, 9);
  // A segment far from the rectangle gives 0, and both out points are written.
  EXPECT_EQ(r.edgeCrossings(core::ArtboardPoint(100, 100), core::ArtboardPoint(101, 100), out1, out2), 0);
  EXPECT_EQ(out1.x, 0);
  EXPECT_EQ(out2.y, 0);

  core::ArtboardRect grown;
  EXPECT_TRUE(grown.extendToInclude(core::ArtboardPoint(4, 5)));
  expectRect(grown, 0, 0, 4, 5);
  // setTop keeps the bottom at 5, so the height becomes 5 - (-1) = 6.
  grown.setTop(-1);
  expectRect(grown, 0, -1, 4, 6);
  core::ArtboardRect copy(grown);
  EXPECT_TRUE(copy == grown);
  // Even 1e-300 away from a zero origin makes == false.
  copy.origin.x = 1e-300;
  EXPECT_FALSE(copy == grown);
  copy = grown;
  EXPECT_TRUE(copy.isNearlyEqual(grown, 0));
  // The added rectangle spans x -1 to 1 and y 0 to 1. Its union with (0,-1)-(4,5) gives origin
  // (-1,-1) and size (5,6).
  expectRect(grown.unionWith(core::ArtboardRect(aip::ArtboardRect(-1, 0, 1, 1))), -1, -1, 5, 6);
  // scaledSize scales only the size, to 4*2 = 8 and 6*0.5 = 3.
  expectRect(grown.scaledSize(2, 0.5), 0, -1, 8, 3);
  expectRect(grown.inset(1, 1), 1, 0, 2, 4);
  // The centre x is 0 + 4/2.
  EXPECT_EQ(grown.center().x, 2);
}

}  // namespace
}  // namespace qen
