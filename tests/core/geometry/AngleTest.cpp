/*
 * Tests geo::Angle and the core::Angle wrapper around it. Angles convert between units through
 * radians, and an unknown unit is treated as radians. normalized keeps values in [0, 2π] with 2π
 * kept as 2π, normalizedSigned in [−π, π], and both end for infinite, NaN and huge inputs.
 * Comparisons treat angles as directions modulo a full turn, while products and quotients of two
 * angles work on turns. core::Angle forwards to its plain angle, and a copy changes independently
 * of the original.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometry/Angle.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace {

using core::kDegrees;
using core::kGradians;
using core::kRadians;
using core::kTurns;
using geo::Angle;

// Written as literals so the radians() results can be compared exactly with EXPECT_EQ.
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

Angle deg(double value) { return Angle(value, kDegrees); }
Angle rad(double value) { return Angle(value, kRadians); }

TEST(Angle, UnitsConvertThroughRadians) {
  const Angle half = deg(180);
  EXPECT_EQ(half.radians(), kPi);
  EXPECT_DOUBLE_EQ(half.gradians(), 200);
  EXPECT_DOUBLE_EQ(half.turns(), 0.5);
  EXPECT_DOUBLE_EQ(Angle(0.25, kTurns).degrees(), 90);
  EXPECT_DOUBLE_EQ(Angle(100, kGradians).degrees(), 90);
  // Unit 7 and unit 0 are not among the named units, and both act as radians: 1.5 in gives 1.5
  // out, and value(0) equals radians().
  EXPECT_EQ(Angle(1.5, static_cast<core::AngleUnit>(7)).radians(), 1.5);
  EXPECT_EQ(half.value(static_cast<core::AngleUnit>(0)), kPi);
}

struct Normalisation {
  double radians;
  double normalized;
  double normalizedSigned;
};

TEST(Angle, NormalisationKeepsItsBoundaries) {
  // Under normalized, 360° stays 2π and −π turns into π, while normalizedSigned maps 360° to 0 and
  // keeps −π; −0 becomes +0, which the signbit check confirms.
  const Normalisation cases[] = {
      {0.0, 0.0, 0.0},
      {-0.0, 0.0, 0.0},
      {deg(360).radians(), kTwoPi, 0.0},
      {deg(-360).radians(), 0.0, 0.0},
      {deg(370).radians(), 0.17453292519943275, 0.17453292519943275},
      {kPi, kPi, kPi},
      {-kPi, kPi, -kPi},
  };
  for (const Normalisation& c : cases) {
    SCOPED_TRACE(c.radians);
    EXPECT_EQ(rad(c.radians).normalized().radians(), c.normalized);
    EXPECT_FALSE(std::signbit(rad(c.radians).normalized().radians()));
    EXPECT_EQ(rad(c.radians).normalizedSigned().radians(), c.normalizedSigned);
  }
  EXPECT_DOUBLE_EQ(rad(3 * kPi).normalized().radians(), kPi);
  EXPECT_DOUBLE_EQ(rad(-kPi / 2).normalized().radians(), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(rad(-5 * kPi / 2).normalizedSigned().radians(), -kPi / 2);
}

TEST(Angle, NormalisationEndsForAnyValue) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(rad(inf).normalized().radians(), inf);
  EXPECT_EQ(rad(-inf).normalized().radians(), -inf);
  EXPECT_EQ(rad(-inf).normalizedSigned().radians(), -inf);
  EXPECT_TRUE(std::isnan(rad(std::nan("")).normalized().radians()));
  // Huge finite values must still land in [0, 2π] and agree with the fmod result within 1e-9.
  for (double huge : {1e20, -1e20, 1e300, -1.7976931348623157e308, 123456789.0}) {
    SCOPED_TRACE(huge);
    const double n = rad(huge).normalized().radians();
    EXPECT_GE(n, 0.0);
    EXPECT_LE(n, kTwoPi);
    EXPECT_NEAR(n, std::fmod(std::fmod(huge, kTwoPi) + kTwoPi, kTwoPi), 1e-9);
    const double s = rad(huge).normalizedSigned().radians();
    EXPECT_GE(s, -kPi);
    EXPECT_LE(s, kPi);
  }
  // Operations built on the normalisation end as well.
  EXPECT_EQ(rad(inf).reducedTo0ToPi().radians(), inf);
  // An infinite angle is not less than 1 radian.
  EXPECT_FALSE(rad(inf) < rad(1));
  EXPECT_EQ(rad(1e300).quadrant(), rad(std::fmod(1e300, kTwoPi)).quadrant());
}

TEST(Angle, ComparisonsTreatAnglesAsDirections) {
  EXPECT_TRUE(deg(0) == deg(360));
  EXPECT_TRUE(deg(10) == deg(370));
  EXPECT_TRUE(deg(10) != deg(11));
  EXPECT_TRUE(deg(350) > deg(10));
  // As a direction −10° is 350°, so it compares greater than 10°.
  EXPECT_TRUE(deg(-10) > deg(10));
  EXPECT_TRUE(deg(10) <= deg(370));
  EXPECT_TRUE(deg(370) >= deg(10));
  // Nearness is measured across zero: 359.99° and 0.005° are 0.015° apart, under 0.02°, while
  // 359.9° is 0.105° away.
  EXPECT_TRUE(deg(359.99).isNearlyEqual(deg(0.005), deg(0.02)));
  EXPECT_FALSE(deg(359.9).isNearlyEqual(deg(0.005), deg(0.02)));
}

TEST(Angle, SnapsToTheNearest45Degrees) {
  const struct {
    double degrees;
    double snapped;
  } cases[] = {{30, kPi / 4}, {22, 0}, {-100, -kPi / 2}, {170, kPi}, {-170, kPi}, {135, 3 * kPi / 4}, {-30, -kPi / 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_DOUBLE_EQ(deg(c.degrees).snappedTo45Degrees().radians(), c.snapped);
  }
  // Exactly -pi/8 ties toward zero, as +pi/8 does.
  EXPECT_EQ(rad(-0.39269908169872414).snappedTo45Degrees().radians(), 0.0);
  EXPECT_EQ(rad(0.39269908169872414).snappedTo45Degrees().radians(), 0.0);
}

TEST(Angle, ReducesToHalfTurnWindows) {
  // 270° drops by π to 90°, while 180° stays at π, so the window's upper bound is included.
  EXPECT_DOUBLE_EQ(deg(270).reducedTo0ToPi().radians(), kPi / 2);
  EXPECT_EQ(deg(180).reducedTo0ToPi().radians(), kPi);
  EXPECT_EQ(deg(0).reducedTo0ToPi().radians(), 0.0);
  EXPECT_DOUBLE_EQ(rad(7 * kPi / 4).reducedToMinusHalfPiToHalfPi().radians(), -kPi / 4);
  EXPECT_DOUBLE_EQ(deg(10).reducedToHalfPiTo3HalfPi().radians(), deg(190).radians());
  EXPECT_DOUBLE_EQ(deg(10).reducedToPiTo2Pi().radians(), deg(190).radians());
  // A window of zero width, from 1 to 1, gives its bound, 1.
  EXPECT_EQ(deg(10).reducedToRange(1, 1).radians(), 1.0);
}

TEST(Angle, BisectorSeparationAndQuadrants) {
  // The bisector of 10° and 350° comes out as 360°, which equals zero as a direction; separation
  // is 20° in either order.
  const Angle across = deg(10).bisector(deg(350));
  EXPECT_DOUBLE_EQ(across.degrees(), 360);
  EXPECT_TRUE(across == Angle::zero());
  EXPECT_DOUBLE_EQ(deg(30).bisector(deg(90)).degrees(), 60);
  EXPECT_NEAR(deg(10).separation(deg(350)).degrees(), 20, 1e-12);
  EXPECT_NEAR(deg(350).separation(deg(10)).degrees(), 20, 1e-12);
  const struct {
    double degrees;
    int32_t quadrant;
  } quadrants[] = {{0, 1}, {45, 1}, {90, 2}, {180, 3}, {270, 4}, {360, 4}, {-0.00001, 4}};
  for (const auto& q : quadrants) EXPECT_EQ(deg(q.degrees).quadrant(), q.quadrant) << q.degrees;
}

TEST(Angle, ArithmeticOnRadiansAndTurns) {
  // Products and quotients of two angles work on turns: 0.5 × 0.5 = 0.25 turn = 90°, and 0.25 ÷
  // 0.5 = 0.5 turn = 180°.
  EXPECT_DOUBLE_EQ((deg(180) * deg(180)).degrees(), 90);
  EXPECT_DOUBLE_EQ((deg(90) / deg(180)).degrees(), 180);
  EXPECT_DOUBLE_EQ((deg(30) - deg(50)).degrees(), -20);
  EXPECT_TRUE(std::signbit((-rad(0)).radians()));
  Angle a = deg(30);
  a += deg(15);
  EXPECT_DOUBLE_EQ(a.degrees(), 45);
  a -= deg(50);
  EXPECT_DOUBLE_EQ(a.degrees(), -5);
  // cos takes a tolerance: the raw 6.123e-17 lies within 1e-10 and is returned as 0, while a
  // tolerance of 0 returns it unchanged.
  EXPECT_EQ(deg(90).cos(1e-10), 0.0);
  EXPECT_EQ(deg(90).cos(0), 6.123233995736766e-17);
}

TEST(PublicAngle, ForwardsToItsPlainAngle) {
  core::Angle a(180, kDegrees);
  EXPECT_EQ(a.radians(), kPi);
  EXPECT_DOUBLE_EQ((a * 2.0).degrees(), 360);
  EXPECT_DOUBLE_EQ((a / 4.0).degrees(), 45);
  EXPECT_DOUBLE_EQ((a * a).degrees(), 90);
  core::Angle b(a);
  b *= 0.5;
  EXPECT_DOUBLE_EQ(b.degrees(), 90);
  EXPECT_DOUBLE_EQ(a.degrees(), 180);
  // Division by an angle works on turns: 0.25 turn ÷ 0.5 turn = 0.5 turn, which is 180°.
  b /= core::Angle(0.5, kTurns);
  EXPECT_DOUBLE_EQ(b.degrees(), 180);
  b = *&b;  // self-assignment
  EXPECT_DOUBLE_EQ(b.degrees(), 180);
  b = core::Angle(-90, kDegrees);
  // −90° normalises to 270°, hence quadrant 4; its 0-to-π reduction is 90°, and its separation
  // from 180° is 90°.
  EXPECT_EQ(b.quadrant(), 4);
  EXPECT_TRUE(b.normalized() == core::Angle(270, kDegrees));
  EXPECT_DOUBLE_EQ(b.normalizedSigned().degrees(), -90);
  EXPECT_DOUBLE_EQ(b.reducedTo0ToPi().degrees(), 90);
  EXPECT_DOUBLE_EQ(b.separation(a).degrees(), 90);
  EXPECT_TRUE(core::Angle::zero() == core::Angle(360, kDegrees));
  EXPECT_EQ(core::Angle(geo::Angle(2, kRadians)).radians(), 2.0);
}

}  // namespace
}  // namespace qen
