/*
 * Exercises aip::ArtboardPoint and the public core::ArtboardPoint, whose vertical axis runs
 * opposite to the host's HostRealPoint records. The cases cover turning points to and from host
 * records, tolerance and ordering comparisons, per-component arithmetic, and angles and rotations
 * measured with y growing downward on screen. They also cover line and segment intersection
 * through out parameters, and polygon membership. The public tests write fields directly, then
 * check that the next operation, and the implementation reached through __IntValueAccess, both see
 * those writes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/geometry/Angle.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/TransformMatrix.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/geoAngle.h"
#include "core/geometry/geoTransformMatrix.h"

namespace qen {
namespace {

using aip::ArtboardPoint;

// Used only as the expected radians for EXPECT_DOUBLE_EQ, so it needs the closest double to pi
// rather than a rounded value.
const double kPi = 3.141592653589793;

// Lets the rotation cases state their angles in degrees by tagging the value with core::kDegrees.
geo::Angle degrees(double value) { return geo::Angle(value, core::kDegrees); }

TEST(ArtboardPoint, HostPointsHaveTheirVerticalAxisTurnedOver) {
  // Only the vertical coordinate changes sign: (10, 20) becomes h 10, v -20. The constructor from
  // a host record turns it back.
  const HostRealPoint host = ArtboardPoint(10, 20).toHostRealPoint();
  EXPECT_EQ(host.h, 10);
  EXPECT_EQ(host.v, -20);
  const ArtboardPoint back(host);
  EXPECT_EQ(back.x, 10);
  EXPECT_EQ(back.y, 20);
  ArtboardPoint set;
  // Setting from a record applies the same flip to an existing point, so host v 4 lands as y -4.
  set.setFromHostRealPoint(HostRealPoint{-3, 4});
  EXPECT_EQ(set.x, -3);
  EXPECT_EQ(set.y, -4);
}

TEST(ArtboardPoint, ToleranceAndOrderings) {
  // Zero tolerance means exact equality: a difference of 1e-12 already fails.
  EXPECT_TRUE(ArtboardPoint(1, 1).isNearlyEqual(ArtboardPoint(1, 1), 0));
  EXPECT_FALSE(ArtboardPoint(1, 1).isNearlyEqual(ArtboardPoint(1, 1 + 1e-12), 0));
  // The tolerance acts by its magnitude, so -0.5 admits a gap of 0.4. The next case shows that a
  // gap equal to the tolerance fails, so the bound is strict.
  EXPECT_TRUE(ArtboardPoint(1, 1).isNearlyEqual(ArtboardPoint(1.4, 1), -0.5));
  EXPECT_FALSE(ArtboardPoint(1, 1).isNearlyEqual(ArtboardPoint(1.5, 1), 0.5));
  // a is lower in x and b is lower in y, so no ordering holds either way. The operators need both
  // coordinates to agree with the relation.
  const ArtboardPoint a(1, 3), b(2, 2);
  for (const auto& pair : {std::make_pair(a, b), std::make_pair(b, a)}) {
    EXPECT_FALSE(pair.first < pair.second);
    EXPECT_FALSE(pair.first <= pair.second);
    EXPECT_FALSE(pair.first > pair.second);
    EXPECT_FALSE(pair.first >= pair.second);
  }
  EXPECT_TRUE(ArtboardPoint(1, 1) < ArtboardPoint(2, 2));
  // <= holds when one coordinate is equal and the other is lower.
  EXPECT_TRUE(ArtboardPoint(1, 1) <= ArtboardPoint(1, 2));
  EXPECT_TRUE(ArtboardPoint(1, 1) == ArtboardPoint(1, 1));
  // == is exact: a 1e-15 difference is already unequal.
  EXPECT_TRUE(ArtboardPoint(1, 1) != ArtboardPoint(1, 1 + 1e-15));
}

TEST(ArtboardPoint, ArithmeticWithPointsAndScalars) {
  const ArtboardPoint p(6, 8);
  const ArtboardPoint q(2, 4);
  // Each row pairs a computed point with its expected x and y. With a point operand, * and / act
  // per component: p * q = (6*2, 8*4) = (12, 32) and p / q = (3, 2). A scalar applies to both
  // coordinates.
  const struct {
    ArtboardPoint result;
    double x;
    double y;
  } cases[] = {{p + q, 8, 12},  {p + 1, 7, 9},   {p - q, 4, 4}, {p - 1, 5, 7},
               {p * q, 12, 32}, {p * 2, 12, 16}, {p / q, 3, 2}, {p / 2, 3, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.result.x, c.x);
    EXPECT_EQ(c.result.y, c.y);
  }
  // The compound operators return the point itself, so they chain: (6,8) += (2,4) gives (8,12), -=
  // 1 gives (7,11), *= (2,1) gives (14,11), and /= 2 gives (7, 5.5).
  ArtboardPoint r(6, 8);
  ((((r += q) -= 1) *= ArtboardPoint(2, 1)) /= 2);
  EXPECT_EQ(r.x, 7);
  EXPECT_EQ(r.y, 5.5);
  // 6*2 + 8*4 = 44.
  EXPECT_EQ(p.dot(q), 44);
  // From (6,8) to (3,4) the differences are 3 and 4, so the distance is 5.
  EXPECT_EQ(p.distanceTo(ArtboardPoint(3, 4)), 5);
  // offset adds to each coordinate, so y 8 becomes 7.
  EXPECT_EQ(p.offset(1, -1).y, 7);
}

TEST(ArtboardPoint, DirectionsAreCounterClockwiseOnScreen) {
  // With y growing downward, (1,-1) is up and to the right on screen, which gives +pi/4. Its
  // mirror (1,1) gives -pi/4.
  EXPECT_DOUBLE_EQ(ArtboardPoint(0, 0).angleTo(ArtboardPoint(1, -1)).radians(), kPi / 4);
  EXPECT_DOUBLE_EQ(ArtboardPoint(0, 0).angleTo(ArtboardPoint(1, 1)).radians(), -kPi / 4);
  // Coincident points yield an angle of exactly 0.
  EXPECT_EQ(ArtboardPoint(3, 3).angleTo(ArtboardPoint(3, 3)).radians(), 0);
  // 90 degrees points up the screen, so a length of 10 ends at y -10.
  const ArtboardPoint at = ArtboardPoint(0, 0).pointAt(10, degrees(90));
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, -10);
  // This constructor takes a length and an angle. Its exact comparisons show a y of exactly 0 at
  // 180 degrees.
  const ArtboardPoint polar(10, degrees(180));
  EXPECT_EQ(polar.x, -10);
  EXPECT_EQ(polar.y, 0);
  const ArtboardPoint turned = ArtboardPoint(1, 0).rotateAround(ArtboardPoint(0, 0), degrees(90));
  EXPECT_EQ(turned.x, 0);
  EXPECT_EQ(turned.y, -1);
  // The offset (1,0) from the centre (5,2) turns to (0,-1), which lands at (5,1).
  const ArtboardPoint aroundCentre = ArtboardPoint(6, 2).rotateAround(ArtboardPoint(5, 2), degrees(90));
  EXPECT_EQ(aroundCentre.x, 5);
  EXPECT_EQ(aroundCentre.y, 1);
  geo::TransformMatrix moved;
  moved.setTranslation(3, 4);
  // The result (4,-3) matches flipping y to host orientation, translating and flipping back: y 1
  // becomes -1, adding 4 gives 3, and turning back gives -3.
  const ArtboardPoint shifted = ArtboardPoint(1, 1).transform(moved);
  EXPECT_EQ(shifted.x, 4);
  EXPECT_EQ(shifted.y, -3);
}

TEST(ArtboardPoint, LinesAndSegments) {
  // (7,7) is a sentinel: the parallel case below must leave it untouched.
  ArtboardPoint out(7, 7);
  EXPECT_FALSE(
      aip::lineIntersection(ArtboardPoint(0, 0), ArtboardPoint(1, 1), ArtboardPoint(0, 1), ArtboardPoint(1, 2), out));
  EXPECT_EQ(out.x, 7);
  EXPECT_EQ(out.y, 7);
  // The lines y = x and x + y = 2 meet at (1,1).
  EXPECT_TRUE(
      aip::lineIntersection(ArtboardPoint(0, 0), ArtboardPoint(1, 1), ArtboardPoint(0, 2), ArtboardPoint(2, 0), out));
  EXPECT_DOUBLE_EQ(out.x, 1);
  EXPECT_DOUBLE_EQ(out.y, 1);

  // A vertical segment at x from yFrom to 5 against A(0,0)-B(10,0): a crossing up to about half a unit
  // beyond an end of either segment still counts (excess 2d up to 1.001).
  const struct {
    double x;
    double yFrom;
    bool within;
  } verticals[] = {{10.4, -5, true},    {10.6, -5, false},    {10.5, -5, true},  {10.5006, -5, false},
                   {-0.5004, -5, true}, {-0.5006, -5, false}, {5, -5, true},     {5, 0.4, true},
                   {5, 0.6, false},     {5, 0.5004, true},    {5, 0.5006, false}};
  // Each vertical crosses the horizontal line at y 0, so out.x always equals v.x. The flag only
  // reports whether that crossing lies within the allowance.
  for (const auto& v : verticals) {
    SCOPED_TRACE(testing::Message() << v.x << " from " << v.yFrom);
    // Seeding the flag with the opposite answer proves the call writes it in every case.
    bool within = !v.within;
    ASSERT_TRUE(aip::segmentIntersection(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(v.x, v.yFrom),
                                         ArtboardPoint(v.x, 5), out, within));
    EXPECT_NEAR(out.x, v.x, 1e-12);
    EXPECT_EQ(within, v.within);
  }
  // Parallel segments fail the call and also clear the flag seeded true.
  bool within = true;
  EXPECT_FALSE(aip::segmentIntersection(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(0, 1),
                                        ArtboardPoint(10, 1), out, within));
  EXPECT_FALSE(within);
}

// Writing x and y directly and then scaling gives (8,4), and the implementation holds 8 as well.
// Field writes are pushed before the operation, and the result is pulled back into the fields.
TEST(PublicArtboardPoint, ForwardsWithItsFieldsPushed) {
  core::ArtboardPoint p;
  p.x = 4;
  p.y = 2;
  p *= 2.0;
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(core::__IntValueAccess::impl(p)->x, 8);
  // other starts at (1,1) and its written y makes it (1,3). The sum with (8,4) is (9,7).
  core::ArtboardPoint other(1, 1);
  other.y = 3;
  const core::ArtboardPoint sum = p + other;
  EXPECT_EQ(sum.x, 9);
  EXPECT_EQ(sum.y, 7);
  // (1,3) is below (8,4) in both coordinates.
  EXPECT_TRUE(other < p);
  EXPECT_FALSE(p == other);
  p.assign(other);
  EXPECT_TRUE(p == other);
  const core::ArtboardPoint turned =
      core::ArtboardPoint(1, 0).rotateAround(core::ArtboardPoint(), core::Angle(90, core::kDegrees));
  EXPECT_EQ(turned.x, 0);
  EXPECT_EQ(turned.y, -1);
  // (0,-1) is straight up on screen, which is 90 degrees.
  EXPECT_DOUBLE_EQ(core::ArtboardPoint(0, 0).angleTo(core::ArtboardPoint(0, -1)).degrees(), 90);
  core::TransformMatrix m;
  // Only the horizontal translation is set, so x moves from 1 to 6.
  m.tx = 5;
  EXPECT_EQ(core::ArtboardPoint(1, 1).transform(m).x, 6);
  EXPECT_EQ(core::ArtboardPoint(0, 0).pointAt(2, core::Angle(180, core::kDegrees)).x, -2);
}

TEST(PublicArtboardPoint, PolygonIncludesItsLowEdges) {
  // A ten-unit square; the cases below probe its interior and each edge.
  const std::vector<core::ArtboardPoint> square = {core::ArtboardPoint(0, 0), core::ArtboardPoint(10, 0),
                                                   core::ArtboardPoint(10, 10), core::ArtboardPoint(0, 10)};
  // An empty vertex list contains nothing.
  EXPECT_FALSE(core::ArtboardPoint(5, 5).inPolygon({}));
  EXPECT_TRUE(core::ArtboardPoint(5, 5).inPolygon(square));
  // Points on the edges at x 0 and y 0 count as inside, while those on the edges at x 10 and y 10
  // do not.
  EXPECT_TRUE(core::ArtboardPoint(0, 5).inPolygon(square));
  EXPECT_TRUE(core::ArtboardPoint(5, 0).inPolygon(square));
  EXPECT_FALSE(core::ArtboardPoint(10, 5).inPolygon(square));
  EXPECT_FALSE(core::ArtboardPoint(5, 10).inPolygon(square));
}

}  // namespace
}  // namespace qen
