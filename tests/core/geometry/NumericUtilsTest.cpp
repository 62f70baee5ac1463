/*
 * Exercises the qen::utils helpers. The cases cover conversions to int64_t that saturate or give 0
 * for out-of-range input, strict tolerance comparison, and min and max over argument lists that
 * stop at a terminator value. They also cover clamping with bounds in either order, replacement of
 * NaN, infinity and zero, the digit test, trigonometry that snaps tiny results to zero, and random
 * values within a range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometry/NumericUtils.h"

namespace qen {
namespace utils {
namespace {

// The non-finite and extreme inputs are named once here so the table rows read plainly.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const int64_t kMax = std::numeric_limits<int64_t>::max();
const int64_t kMin = std::numeric_limits<int64_t>::min();

// One input with its expected result from each of the three conversions.
struct Conversion {
  double x;
  int64_t rounded;
  int64_t truncated;
  int64_t awayFromZero;
};

TEST(NumericUtils, IntegerConversionsRoundTruncateAndSaturate) {
  // Rounding goes half away from zero (2.5 to 3, -2.5 to -3), truncation goes toward zero, and
  // awayFromZero takes the next whole magnitude (-0.49 to -1, 1.2 to 2). The last row's double is
  // 2^63, just past the int64_t range, so it saturates to kMax.
  const Conversion cases[] = {
      {0.5, 1, 0, 1},
      {-0.5, -1, 0, -1},
      {-0.49, 0, 0, -1},
      {2.5, 3, 2, 3},
      {-2.5, -3, -2, -3},
      {-1.7, -2, -1, -2},
      {1.2, 1, 1, 2},
      {-1.2, -1, -1, -2},
      {3.0, 3, 3, 3},
      {-0.0, 0, 0, 0},
      // Not-a-number and values beyond the 64-bit range no longer reach an undefined conversion.
      {kNaN, 0, 0, 0},
      {kInf, kMax, kMax, kMax},
      {-kInf, kMin, kMin, kMin},
      {1e300, kMax, kMax, kMax},
      {-1e300, kMin, kMin, kMin},
      {9223372036854775807.0, kMax, kMax, kMax},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(roundToInteger(c.x), c.rounded);
    EXPECT_EQ(truncateToInteger(c.x), c.truncated);
    EXPECT_EQ(roundAwayFromZero(c.x), c.awayFromZero);
  }
}

TEST(NumericUtils, NearlyEqualIsStrictAndExactAtZeroTolerance) {
  // A gap equal to the tolerance fails, a negative tolerance acts by its magnitude, and NaN is
  // never near anything.
  EXPECT_TRUE(isNearlyEqual(1.0, 1.0, 0));
  EXPECT_FALSE(isNearlyEqual(1.0, 1.0 + 1e-15, 0));
  EXPECT_FALSE(isNearlyEqual(1.0, 1.5, 0.5));
  EXPECT_TRUE(isNearlyEqual(1.0, 1.4, 0.5));
  EXPECT_TRUE(isNearlyEqual(1.0, 1.4, -0.5));
  EXPECT_FALSE(isNearlyEqual(kNaN, kNaN, 0));
  EXPECT_FALSE(isNearlyEqual(1.0, 1.0 + 1e-15, kNaN));
}

TEST(NumericUtils, ListsTakeTheirExtremeAndStopAtTheOldTerminator) {
  EXPECT_EQ(maxOfList(-3.0), -3.0);
  EXPECT_EQ(maxOfList(2.0, 7.0, 5.0), 7.0);
  // Arguments of mixed type, such as int and float, are read as doubles.
  EXPECT_EQ(minOfList(2.0, 7, -5.0f), -5.0);
  // The first value is taken untested; not-a-number later on changes nothing.
  EXPECT_TRUE(std::isnan(maxOfList(kNaN, 1.0)));
  EXPECT_EQ(maxOfList(1.0, kNaN, 0.5), 1.0);
  // A caller still writing the terminator gets what it always got: nothing after it is read.
  EXPECT_EQ(maxOfList(2.0, -kLargestDouble, 9.0), 2.0);
  EXPECT_EQ(minOfList(2.0, kLargestDouble, -9.0), 2.0);
  EXPECT_EQ(minOf(1.0, 2.0), 1.0);
  EXPECT_EQ(maxOf(1.0, 2.0), 2.0);
}

TEST(NumericUtils, ClampTakesBoundsInEitherOrder) {
  // The bounds may come in either order, so 15 clamps to 10.
  EXPECT_EQ(clampInt(15, 10, 0), 10);
  EXPECT_EQ(clampInt(-4, 0, 10), 0);
  EXPECT_EQ(clampDouble(-1, 0, 1), 0);
  EXPECT_EQ(clampDouble(0.25, 1, 0), 0.25);
  // NaN passes through unclamped.
  EXPECT_TRUE(std::isnan(clampDouble(kNaN, 0, 1)));
}

TEST(NumericUtils, ReplacementsAndDigits) {
  EXPECT_EQ(replaceNaN(kNaN, 4), 4);
  EXPECT_EQ(replaceNaN(3, 4), 3);
  // The replacement keeps the infinity's sign.
  EXPECT_EQ(replaceInfinity(-kInf, 5), -5);
  EXPECT_EQ(replaceInfinity(kInf, 5), 5);
  // Negative zero also counts as zero.
  EXPECT_EQ(replaceZero(-0.0, 1e-5), 1e-5);
  EXPECT_EQ(replaceZero(2, 1e-5), 2);
  for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(isDigit(c));
  // The neighbours of '0' and '9' and a negative char are all rejected.
  for (char c : {'/', ':', 'a', ' ', '\xff'}) EXPECT_FALSE(isDigit(c));
}

TEST(NumericUtils, TrigonometrySnapsBelowTheTolerance) {
  const double pi = 3.141592653589793;
  // sin(pi) is a tiny nonzero double below 1e-10, so it comes back as exactly 0.
  EXPECT_EQ(sinWithTolerance(pi, 1e-10), 0.0);
  EXPECT_EQ(cosWithTolerance(pi / 2, 1e-10), 0.0);
  // With zero tolerance nothing snaps.
  EXPECT_EQ(cosWithTolerance(pi / 2, 0), std::cos(pi / 2));
  // -0 comes back as +0.
  EXPECT_FALSE(std::signbit(sinWithTolerance(-0.0, 0)));
  EXPECT_EQ(tanWithTolerance(pi, 1e-10), 0.0);
  EXPECT_EQ(sinWithTolerance(kNaN, 0), 0.0);
  // An infinite input gives the same result as kLargestDouble, and NaN gives 0.
  EXPECT_EQ(cosWithTolerance(kInf, 0), std::cos(kLargestDouble));
}

TEST(NumericUtils, RandomValuesStayInTheirRanges) {
  // 5000 draws check the range limits statistically.
  for (int i = 0; i < 5000; ++i) {
    const double fraction = randomFraction();
    ASSERT_GE(fraction, 0.0);
    ASSERT_LE(fraction, 1.0);
    // The reversed bounds (3, 1) still give values from 1 to 3, with 1e-10 slack at the top.
    const double inRange = randomInRange(3, 1);
    ASSERT_GE(inRange, 1.0);
    ASSERT_LE(inRange, 3.0 + 1e-10);
  }
  // Equal bounds give the bound itself, within the same slack.
  const double same = randomInRange(2, 2);
  EXPECT_GE(same, 2.0);
  EXPECT_LE(same, 2.0 + 1e-10);
}

}  // namespace
}  // namespace utils
}  // namespace qen
