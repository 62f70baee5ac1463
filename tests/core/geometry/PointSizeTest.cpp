/*
 * Exercises the public core::Point and core::Size, which keep writable fields next to an
 * implementation reached through __IntValueAccess, together with the aip and geo types they wrap.
 * The cases check that field writes reach the implementation before each operation and that copies
 * own separate implementations. They also check relative-tolerance equality, angles with y growing
 * downward, the even-odd polygon test, Size angle and arithmetic, and conversions to host point
 * and size records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry/Angle.h"
#include "core/geometry/Point.h"
#include "core/geometry/Size.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipPoint.h"
#include "core/geometry/aipSize.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace {

using core::Angle;
using core::kDegrees;
using core::Point;
using core::Size;
using Access = core::__IntValueAccess;

const double kPi = 3.141592653589793;

TEST(PublicPoint, WrittenFieldsReachTheImplementationBeforeEachOperation) {
  // Writing x to 10 and adding (1,1) gives (11,3) in both the fields and the implementation.
  Point p(1, 2);
  p.x = 10;
  p += Point(1, 1);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 3);
  EXPECT_EQ(Access::impl(p)->x, 11);
  EXPECT_EQ(Access::impl(p)->y, 3);

  Point q(5, 5);
  // q becomes (5,-1), so offsetBy(1,2) gives (6,1) and subtracting (1,1) gives (4,-2).
  q.y = -1;
  const Point moved = q.offsetBy(1, 2);
  EXPECT_EQ(moved.x, 6);
  EXPECT_EQ(moved.y, 1);
  const Point difference = q - Point(1, 1);
  EXPECT_EQ(difference.x, 4);
  EXPECT_EQ(difference.y, -2);
  // Subtracting a point from itself, here through a pointer, still gives zero.
  q -= *&q;  // subtracting itself
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, 0);
}

TEST(PublicPoint, CopiesOwnTheirImplementation) {
  Point a(1, 2);
  a.x = 7;
  Point b(a);
  EXPECT_EQ(b.x, 7);
  // The copy holds a different implementation pointer, so assigning b later leaves a at 7.
  EXPECT_NE(Access::impl(a), Access::impl(b));
  b = Point(3, 4);
  EXPECT_EQ(a.x, 7);
  const Point made(aip::Point(8, 9));
  EXPECT_EQ(made.x, 8);
  EXPECT_EQ(made.y, 9);
}

TEST(PublicPoint, EqualityUsesARelativeTolerance) {
  // == compares relative to magnitude. A 2e-16 difference at 1 is equal, but 1e-300 against 0 is
  // not.
  EXPECT_TRUE(Point(1.0, 0) == Point(1.0 + 2e-16, 0));
  EXPECT_FALSE(Point(0.0, 0) == Point(1e-300, 0));
  EXPECT_TRUE(Point(0.0, 0) != Point(0, 1e-300));
  // 4e-15 is a relative 1e-15 of 4 and counts as equal; 1e-4 off does not.
  EXPECT_TRUE(Size(3, 4) == Size(3, 4 + 4e-15));
  EXPECT_FALSE(Size(3, 4) == Size(3, 4.0001));
  // isNearlyEqual uses an absolute tolerance: 0.0005 is within 0.001, but not within 0.
  EXPECT_TRUE(Point(1, 2).isNearlyEqual(Point(1.0005, 2.0), 0.001));
  EXPECT_FALSE(Point(1, 2).isNearlyEqual(Point(1.0005, 2.0), 0));
  EXPECT_TRUE(Point(1, 2).isNearlyEqual(Point(1, 2), 0));
}

TEST(PublicPoint, AnglesFollowTheDownwardYAxis) {
  // Up the screen is +pi/2, and straight left comes back as -pi rather than +pi.
  EXPECT_DOUBLE_EQ(Point(0, 0).angleTo(Point(0, -1)).radians(), kPi / 2);
  EXPECT_EQ(Point(0, 0).angleTo(Point(-1, 0)).radians(), -kPi);
  EXPECT_EQ(Point(0, 0).distanceTo(Point(3, 4)), 5);
  // 2*4 + 3*5 = 23.
  EXPECT_EQ(Point(2, 3).dot(Point(4, 5)), 23);

  // Length 2 straight up from (1,1) ends at (1,-1).
  const Point at = Point(1, 1).pointAt(2, Angle(90, kDegrees));
  EXPECT_EQ(at.x, 1);
  EXPECT_EQ(at.y, -1);
  const Point turned = Point(1, 0).rotateAround(Point(0, 0), Angle(90, kDegrees));
  EXPECT_EQ(turned.x, 0);
  EXPECT_EQ(turned.y, -1);
  const Point aroundCentre = Point(6, 2).rotateAround(Point(5, 2), Angle(90, kDegrees));
  EXPECT_EQ(aroundCentre.x, 5);
  EXPECT_EQ(aroundCentre.y, 1);
}

TEST(PublicPoint, PolygonUsesTheEvenOddRule) {
  const std::vector<Point> square = {Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10)};
  EXPECT_TRUE(Point(5, 5).isInPolygon(square));
  EXPECT_FALSE(Point(15, 5).isInPolygon(square));
  EXPECT_FALSE(Point(5, 5).isInPolygon({}));
  // A vertex written after construction counts.
  std::vector<Point> grown = square;
  // Widening two vertices to x 20 puts (15,5) inside.
  grown[1].x = 20;
  grown[2].x = 20;
  EXPECT_TRUE(Point(15, 5).isInPolygon(grown));
  // A null vertex array gives false even with a count of 3.
  EXPECT_FALSE(geo::Point(1, 1).isInPolygon(nullptr, 3));
}

TEST(Size, AngleLengthAndArithmetic) {
  EXPECT_EQ(Size(3, 4).length(), 5);
  const double vertical = Size(0, 10).angle().radians();
  // The expected value equals atan2(-10, 9.999999999999999e-6). The zero width acts as a tiny
  // positive one, so the angle sits just above -pi/2.
  EXPECT_EQ(vertical, std::atan2(-10, 9.999999999999999e-6));
  EXPECT_GT(vertical, -kPi / 2);
  // The height's sign is turned over, so (1,-1) gives +45 degrees.
  EXPECT_DOUBLE_EQ(Size(1, -1).angle().degrees(), 45);
  Size s(1, 2);
  // The written width 5 plus 1 gives 6.
  s.width = 5;
  s += Size(1, 1);
  EXPECT_EQ(s.width, 6);
  EXPECT_EQ(s.height, 3);
  const Size d = s - Size(6, 3);
  EXPECT_EQ(d.width, 0);
  EXPECT_EQ(d.height, 0);
}

TEST(HostPointAndSize, ConvertToHostRecords) {
  // Halves round away from zero in both directions.
  const HostIntegerPoint rounded = aip::Point(2.5, -2.5).toHostIntegerPoint();
  EXPECT_EQ(rounded.h, 3);
  EXPECT_EQ(rounded.v, -3);
  // Out-of-range coordinates keep their low 32 bits instead of converting undefinedly.
  const HostIntegerPoint wrapped = aip::Point(4294967296.0 + 7, std::nan("")).toHostIntegerPoint();
  // 2^32 + 7 keeps only 7, and NaN becomes 0.
  EXPECT_EQ(wrapped.h, 7);
  EXPECT_EQ(wrapped.v, 0);
  const aip::Point fromHost(HostIntegerPoint{-4, 9});
  EXPECT_EQ(fromHost.x, -4);
  EXPECT_EQ(fromHost.y, 9);
  HostRealSize record{};
  // toHostRealSize returns the record it filled.
  EXPECT_EQ(&aip::Size(2.5, -1).toHostRealSize(record), &record);
  EXPECT_EQ(record.width, 2.5);
  EXPECT_EQ(record.height, -1);
  const aip::Size back(record);
  EXPECT_EQ(back.width, 2.5);
  EXPECT_EQ(back.height, -1);
  geo::Point assigned;
  assigned.assign(geo::Point(3, 4));
  EXPECT_EQ(assigned.x, 3);
  EXPECT_EQ(assigned.y, 4);
}

}  // namespace
}  // namespace qen
