/*
 * Implements the angle: unit conversion through a table of factors, normalisation of the stored
 * radians into a one-turn window, and on top of these the wrapping comparisons, window reductions,
 * snapping, bisector, separation and quadrant tests. N, the [0, 2pi] normalisation, is the common
 * step. Comparisons and direction tests normalise both sides first, while addition, subtraction
 * and negation work on the raw radians and leave the result unnormalised. Trigonometry also reads
 * the raw radians.
 */
#include "core/geometry/geoAngle.h"

#include <cmath>
#include <utility>

#include "core/geometry/NumericUtils.h"

namespace qen {
namespace geo {

namespace {

const double kPi = 3.141592653589793;
const double kHalfPi = 1.5707963267948966;
const double kThreeHalfPi = 4.71238898038469;
const double kTwoPi = 6.283185307179586;
const double kEighthPi = 0.39269908169872414;
const double kThreeEighthsPi = 1.1780972450961724;
const double kFiveEighthsPi = 1.9634954084936207;
const double kSevenEighthsPi = 2.748893571891069;

const double kRelativeTolerance = 2.220446049250313e-15;
const double kQuadrantTolerance = 1e-4;
const double kWindowTolerance = 1e-5;

// Beyond this many turns a value is first reduced with fmod (exact), so that the turn-by-turn
// stepping below always ends after a few steps; values within it step exactly as they always did.
const double kSteppedTurns = 16 * kTwoPi;

// Multipliers to radians and back for one unit; each pair is reciprocal.
struct UnitFactors {
  double toRadians;
  double fromRadians;
};

UnitFactors factorsOf(core::AngleUnit unit) {
  switch (unit) {
    case core::kDegrees: return {0.017453292519943295, 57.29577951308232};
    case core::kGradians: return {0.015707963267948967, 63.66197723675813};
    case core::kTurns: return {6.283185307179586, 0.15915494309189535};
    // Radians and any unlisted unit pass through unchanged.
    default: return {1.0, 1.0};
  }
}

// x brought into [lo, hi] (hi = lo + 2pi) by whole turns, with a value within the relative tolerance
// of hi answered as hi exactly. 0 and -0 give +0; infinities and not-a-number come back unchanged.
double normalizedInto(double x, double lo, double hi) {
  if (!std::isfinite(x)) return x;
  // Since the tolerance is below 1, this holds only for zero of either sign, which returns +0.
  if (x * kRelativeTolerance >= std::fabs(x)) return 0.0;
  if (std::fabs(x) > kSteppedTurns) {
    // fmod keeps the sign of x, so a negative value stays negative and is lifted by the loop
    // below.
    x = std::fmod(x, kTwoPi);
    if (x == 0) return 0.0;
  }
  while (x < lo) x += kTwoPi;
  // Checked after stepping up but before stepping down. So 2pi returns 2pi rather than 0, while
  // -2pi steps up to exactly 0 and returns 0.
  if (std::fabs(x - hi) <= kRelativeTolerance * std::max(std::fabs(x), hi)) return hi;
  while (x > hi) x -= kTwoPi;
  return x;
}

Angle radiansAngle(double radians) { return Angle(radians, core::kRadians); }

double N(const Angle& angle) { return normalizedInto(angle.storedRadians, 0.0, kTwoPi); }

}  // namespace

Angle::Angle() : storedRadians(0) {}

Angle::Angle(double value, core::AngleUnit unit) : storedRadians(0) { setValue(value, unit); }

Angle::Angle(const Angle& other) : storedRadians(other.storedRadians) {}

Angle::~Angle() {}

bool Angle::isNearlyEqual(const Angle& other, const Angle& tolerance) const {
  const double a = N(*this);
  const double b = N(other);
  const double t = tolerance.storedRadians;
  // Tries the raw pair and each side shifted by a turn, so a value just above 0 and one just below
  // 2pi can be near each other within a small tolerance.
  return utils::isNearlyEqual(a, b, t) || utils::isNearlyEqual(a + kTwoPi, b, t) ||
         utils::isNearlyEqual(a - kTwoPi, b, t) || utils::isNearlyEqual(a, b + kTwoPi, t) ||
         utils::isNearlyEqual(a, b - kTwoPi, t);
}

bool Angle::operator==(const Angle& other) const {
  const double a = N(*this);
  const double b = N(other);
  const double d = a - b;
  // The tolerance is relative to the larger magnitude, and the difference is also tried one turn
  // either way, so 2pi equals 0 here.
  const double e = std::max(std::fabs(a), std::fabs(b)) * kRelativeTolerance;
  return e >= std::fabs(d) || e >= std::fabs(d - kTwoPi) || e >= std::fabs(d + kTwoPi);
}

bool Angle::operator!=(const Angle& other) const { return !(*this == other); }

bool Angle::operator<(const Angle& other) const { return N(*this) < N(other); }

// Combines a strict test on normalised values with the wrapping equality, so 2pi <= 0 is true
// although 2pi < 0 is false.
bool Angle::operator<=(const Angle& other) const { return N(*this) < N(other) || *this == other; }

bool Angle::operator>(const Angle& other) const { return N(*this) > N(other); }

bool Angle::operator>=(const Angle& other) const { return N(*this) > N(other) || *this == other; }

Angle Angle::operator-(const Angle& other) const { return radiansAngle(storedRadians - other.storedRadians); }

Angle Angle::operator-() const { return radiansAngle(-storedRadians); }

Angle Angle::operator+(const Angle& other) const { return radiansAngle(other.storedRadians + storedRadians); }

Angle Angle::operator*(const Angle& other) const {
  // Fractions of a turn multiply: 90 degrees times 180 degrees is 0.25 times 0.5 turn, which is
  // 0.125 turn, or 45 degrees.
  return radiansAngle(normalized().turns() * other.normalized().turns() * kTwoPi);
}

Angle Angle::operator/(const Angle& other) const {
  return radiansAngle(normalized().turns() / other.normalized().turns() * kTwoPi);
}

Angle& Angle::operator=(const Angle& other) {
  storedRadians = other.storedRadians;
  return *this;
}

Angle& Angle::operator+=(const Angle& other) { return *this = *this + other; }

Angle& Angle::operator-=(const Angle& other) { return *this = *this - other; }

Angle& Angle::operator*=(const Angle& other) { return *this = *this * other; }

Angle& Angle::operator/=(const Angle& other) { return *this = *this / other; }

double Angle::radians() const { return value(core::kRadians); }

double Angle::degrees() const { return value(core::kDegrees); }

double Angle::gradians() const { return value(core::kGradians); }

double Angle::turns() const { return value(core::kTurns); }

double Angle::value(core::AngleUnit unit) const { return storedRadians * factorsOf(unit).fromRadians; }

// Only storedRadians is kept and the unit is not remembered; value() in any unit converts back
// from radians.
void Angle::setValue(double value, core::AngleUnit unit) { storedRadians = value * factorsOf(unit).toRadians; }

Angle Angle::zero() { return Angle(); }

Angle Angle::normalized() const { return radiansAngle(N(*this)); }

Angle Angle::normalizedSigned() const { return radiansAngle(normalizedInto(storedRadians, -kPi, kPi)); }

Angle Angle::snappedTo45Degrees() const {
  const double s = normalizedSigned().storedRadians;
  // Not-a-number would fail every range test and land on pi, so it is passed through first.
  if (std::isnan(s)) return radiansAngle(s);
  // Ties go toward zero, on both sides.
  if (-kEighthPi <= s && s <= kEighthPi) return radiansAngle(0.0);
  // Each band is pi/4 wide around its target. An s of exactly pi/8 goes to 0, and exactly 3pi/8
  // goes to pi/4.
  if (kEighthPi < s && s <= kThreeEighthsPi) return radiansAngle(kPi / 4);
  if (kThreeEighthsPi < s && s <= kFiveEighthsPi) return radiansAngle(kHalfPi);
  if (kFiveEighthsPi < s && s <= kSevenEighthsPi) return radiansAngle(3 * kPi / 4);
  if (-kThreeEighthsPi <= s && s < -kEighthPi) return radiansAngle(-kPi / 4);
  if (-kFiveEighthsPi <= s && s < -kThreeEighthsPi) return radiansAngle(-kHalfPi);
  if (-kSevenEighthsPi <= s && s < -kFiveEighthsPi) return radiansAngle(-3 * kPi / 4);
  // Anything beyond 7pi/8 on either side snaps to pi.
  return radiansAngle(kPi);
}

Angle Angle::reducedToRange(double lo, double hi) const {
  // The stored angle is normalised to [0, 2pi] first, so the window is always reached from a
  // non-negative start.
  const double v = N(*this);
  if (!std::isfinite(v)) return radiansAngle(v);
  if (lo > hi) std::swap(lo, hi);
  double w = hi - lo;
  // An empty or unbounded window has nothing to step by.
  if (!(w > 0) || !std::isfinite(w)) return radiansAngle(lo);
  // Widths within 1e-5 of a quarter, half or full turn are snapped to the exact value, so the
  // stepping below lands on exact multiples.
  if (utils::isNearlyEqual(w, kHalfPi, kWindowTolerance))
    w = kHalfPi;
  else if (utils::isNearlyEqual(w, kPi, kWindowTolerance))
    w = kPi;
  else if (utils::isNearlyEqual(w, kTwoPi, kWindowTolerance))
    w = kTwoPi;
  if (utils::isNearlyEqual(v, lo, kWindowTolerance)) return radiansAngle(lo);
  // Example for reducedTo0ToPi with 3pi/2: w is pi, the first loop does nothing, and d is above
  // pi, so it steps down once to pi/2.
  double d = v;
  while (lo > d) d += w;
  // Checked before stepping down, so a value at hi stays at hi instead of dropping to lo.
  if (utils::isNearlyEqual(d, hi, kWindowTolerance)) return radiansAngle(hi);
  while (d > hi) d -= w;
  return radiansAngle(d);
}

Angle Angle::reducedTo0ToPi() const { return reducedToRange(0.0, kPi); }

Angle Angle::reducedToMinusHalfPiToHalfPi() const { return reducedToRange(-kHalfPi, kHalfPi); }

Angle Angle::reducedToHalfPiTo3HalfPi() const { return reducedToRange(kHalfPi, kThreeHalfPi); }

Angle Angle::reducedToPiTo2Pi() const { return reducedToRange(kPi, kTwoPi); }

Angle Angle::bisector(const Angle& other) const {
  const double a = N(*this);
  const double b = N(other);
  double result = (b + a) * 0.5;
  const double spread = std::fabs(b - a);
  // When the two directions are more than a half turn apart, the plain mean points the long way
  // round and is turned by pi. For 30 and 330 degrees, the mean is 180 and the spread is 300,
  // giving 360, the direction 0. The result is not renormalised.
  if (kPi < spread && spread < kTwoPi) result += kPi;
  return radiansAngle(result);
}

Angle Angle::separation(const Angle& other) const {
  // Example: for this at 350 degrees and other at 10 degrees, d is -340 degrees, which is below
  // -pi, so a turn is added to give 20 degrees.
  double d = N(other) - N(*this);
  if (d > kPi)
    d -= kTwoPi;
  else if (d < -kPi)
    d += kTwoPi;
  return radiansAngle(std::fabs(d));
}

bool Angle::isInFirstQuadrant() const {
  const double n = N(*this);
  // Values within 1e-4 of 0 count as first quadrant; 2pi itself, which N keeps, falls to the
  // fourth-quadrant test.
  return utils::isNearlyEqual(n, 0.0, kQuadrantTolerance) || (0 <= n && n < kHalfPi);
}

bool Angle::isInSecondQuadrant() const {
  const double n = N(*this);
  return kHalfPi <= n && n < kPi;
}

bool Angle::isInThirdQuadrant() const {
  const double n = N(*this);
  return kPi <= n && n < kThreeHalfPi;
}

bool Angle::isInFourthQuadrant() const {
  const double n = N(*this);
  // Includes 2pi itself and anything within 1e-4 of it. quadrant() tests the first quadrant before
  // this one.
  return utils::isNearlyEqual(n, kTwoPi, kQuadrantTolerance) || (kThreeHalfPi <= n && n <= kTwoPi);
}

int32_t Angle::quadrant() const {
  if (isInFirstQuadrant()) return 1;
  if (isInSecondQuadrant()) return 2;
  if (isInThirdQuadrant()) return 3;
  if (isInFourthQuadrant()) return 4;
  return 0;
}

double Angle::sin(double tolerance) const { return utils::sinWithTolerance(storedRadians, tolerance); }

double Angle::cos(double tolerance) const { return utils::cosWithTolerance(storedRadians, tolerance); }

double Angle::tan(double tolerance) const { return utils::tanWithTolerance(storedRadians, tolerance); }

}  // namespace geo
}  // namespace qen
