/*
 * Checks the thresholds of the white predicates for each colour kind: gray, four inks, RGB, tint,
 * path and text Lab, and HSB. Each test sets values just inside and just outside a boundary. The
 * Lab predicates take the `within` helper as their tolerance test.
 */
#include "product/melq/WhiteRules.h"

#include <cmath>

#include <gtest/gtest.h>

namespace melq {
namespace white {
namespace {

// What the in-memory host's real-math suite answers.
bool within(double value, double centre, double tolerance) { return std::fabs(value - centre) <= tolerance; }

// At 0.00009 the gray is white and at 0.0001 it is not. Four inks of 0.00002 (sum 0.00008) pass,
// and four of 0.00003 (sum 0.00012) fail.
TEST(WhiteRules, NearZeroBoundaryForGrayAndInks) {
  EXPECT_TRUE(grayIsWhite(0.0));
  EXPECT_TRUE(grayIsWhite(0.00009));
  EXPECT_FALSE(grayIsWhite(0.0001));
  EXPECT_TRUE(inksAreWhite(0.00002, 0.00002, 0.00002, 0.00002));
  EXPECT_FALSE(inksAreWhite(0.00003, 0.00003, 0.00003, 0.00003));
  EXPECT_FALSE(inksAreWhite(0, 0, 0, 1));
}

// A blue of 0.99999 already fails, so no tolerance is applied to the RGB channels.
TEST(WhiteRules, RgbSumIsComparedExactly) {
  EXPECT_TRUE(rgbIsWhite(1, 1, 1));
  EXPECT_FALSE(rgbIsWhite(1, 1, 0.99999));
  EXPECT_FALSE(rgbIsWhite(1, 0, 1));
}

// The threshold falls between 0.9999 and 0.99995.
TEST(WhiteRules, TintAboveNearFullIsWhite) {
  EXPECT_TRUE(tintIsWhite(0.99995));
  EXPECT_TRUE(tintIsWhite(1.0));
  EXPECT_FALSE(tintIsWhite(0.9999));
  EXPECT_FALSE(tintIsWhite(0.5));
}

struct LabCase {
  double lightness, a, b;
  bool white;
};

// Because `within` uses <=, an a and b of exactly 0.5 still count as white, while 0.6 on either
// channel does not. A lightness of 99.99 also fails.
TEST(WhiteRules, PathLabAllowsHalfALabUnit) {
  const LabCase cases[] = {
      {100, 0.4, -0.4, true}, {100, 0.5, 0.5, true}, {100, 0.6, 0, false},
      {100, 0, -0.6, false},  {99.99, 0, 0, false},  {100, 0, 0, true},
  };
  for (const LabCase& c : cases)
    EXPECT_EQ(pathLabIsWhite(c.lightness, c.a, c.b, within), c.white) << c.lightness << " " << c.a << " " << c.b;
}

// The stored a and b are the Lab values divided by kLabChannelScale, so each case divides by `s`,
// and the failure message multiplies back to Lab units.
TEST(WhiteRules, TextLabAllowsTheSameHalfUnitOnStoredChannels) {
  const double s = kLabChannelScale;
  const LabCase cases[] = {
      {1.0, 0.4 / s, -0.4 / s, true}, {1.0, 0.6 / s, 0, false}, {1.0, 60 / s, 0, false},  // a red tint is not white
      {1.0, 0, -60 / s, false},       {0.9999, 0, 0, false},    {1.0, 0, 0, true},
  };
  for (const LabCase& c : cases)
    EXPECT_EQ(textLabIsWhite(c.lightness, c.a, c.b, within), c.white)
        << c.lightness << " " << c.a * s << " " << c.b * s;
}

// Per the calls, the first argument must be 0 and the second must be 1. Being off by 0.0001 on the
// first or by 0.00001 on the second is already not white.
TEST(WhiteRules, HsbNeedsFullBrightnessAndNoSaturation) {
  EXPECT_TRUE(hsbIsWhite(0, 1));
  EXPECT_FALSE(hsbIsWhite(1, 1));  // pure red
  EXPECT_FALSE(hsbIsWhite(0.0001, 1));
  EXPECT_FALSE(hsbIsWhite(0, 0.99999));
}

}  // namespace
}  // namespace white
}  // namespace melq
