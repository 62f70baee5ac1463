/*
 * Rounds doubles to saturating 64-bit integers, clamps, replaces not-a-number, infinities and
 * zeros, snaps tiny trigonometric results to +0 and draws pseudo-random values. Each rounding
 * function picks floor or ceil by sign and passes the integral result to toInt64. Each
 * trigonometric function makes its argument finite, calls the library function, then snaps the
 * result. The random functions share one generator, which is seeded on the first draw.
 */
#include "core/geometry/NumericUtils.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <random>

namespace qen {
namespace utils {

namespace {

const double kTerminatorTolerance = 1e-6;
const double kRandomWidening = 1e-10;
const double kRandomDivisor = 32767.0;

// 2^63: the first double beyond the signed 64-bit range.
const double kInt64Limit = 9223372036854775808.0;

// x must already be integral (or not a number, or out of range).
int64_t toInt64(double x) {
  if (std::isnan(x)) return 0;
  // 2^63 itself does not fit in int64_t, so it saturates as well; -2^63 is exactly representable
  // and falls through to the cast.
  if (x >= kInt64Limit) return std::numeric_limits<int64_t>::max();
  if (x < -kInt64Limit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

bool randomSeeded = false;
std::mt19937 randomGenerator;

// A draw from 0 to 32767.
int randomDraw() {
  if (!randomSeeded) {
    randomSeeded = true;
    // Summed as unsigned 32-bit values so that the wrap-around is defined.
    const uint32_t seed = static_cast<uint32_t>(std::time(nullptr)) + static_cast<uint32_t>(getpid()) +
                          static_cast<uint32_t>(std::clock());
    randomGenerator.seed(seed);
    randomGenerator();
  }
  // Shifting the generator's 32-bit output right by 17 keeps its top 15 bits, giving 0 to 32767.
  return static_cast<int>(randomGenerator() >> 17);
}

double snapped(double r, double tolerance) {
  const double t = std::fabs(tolerance);
  // Example: cos(pi/2) is about 6e-17, so with a tolerance of 1e-10 it becomes 0.
  if (t > 0 && t > std::fabs(r)) return 0.0;
  // Without a positive tolerance only an exact zero is changed, and -0 comes back as +0.
  if (!(t > 0) && r == 0) return 0.0;
  return r;
}

// Not-a-number becomes 0, infinities the largest finite values.
double finiteArgument(double radians) { return replaceInfinity(replaceNaN(radians, 0.0), kLargestDouble); }

}  // namespace

// Characters below '0' wrap to large unsigned values, so they fail the test: '/' gives 255.
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

int64_t roundToInteger(double x) { return toInt64(x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5)); }

int64_t truncateToInteger(double x) { return toInt64(x < 0 ? std::ceil(x) : std::floor(x)); }

int64_t roundAwayFromZero(double x) { return toInt64(x < 0 ? std::floor(x) : std::ceil(x)); }

double minOf(double a, double b) { return b < a ? b : a; }

double maxOf(double a, double b) { return b > a ? b : a; }

namespace detail {

double extremeOfList(std::initializer_list<double> values, double terminator, bool largest) {
  auto value = values.begin();
  double result = *value;
  for (++value; value != values.end(); ++value) {
    // Only the values after the first are compared with the terminator, within 1e-6. For example,
    // maxOfList(3, 7, -kLargestDouble, 9) stops at the terminator and gives 7.
    if (std::fabs(terminator - *value) < kTerminatorTolerance) break;
    if (largest ? *value > result : *value < result) result = *value;
  }
  return result;
}

}  // namespace detail

int32_t clampInt(int32_t value, int32_t bound1, int32_t bound2) {
  const int32_t lo = std::min(bound1, bound2);
  const int32_t hi = std::max(bound1, bound2);
  // Example: clampInt(15, 10, 0) gives lo 0 and hi 10, and returns 10.
  return std::max(std::min(value, hi), lo);
}

double clampDouble(double value, double bound1, double bound2) {
  if (std::isnan(value)) return value;
  const double lo = minOf(bound1, bound2);
  const double hi = maxOf(bound1, bound2);
  return maxOf(minOf(value, hi), lo);
}

double replaceNaN(double x, double substitute) { return std::isnan(x) ? substitute : x; }

double replaceInfinity(double x, double substitute) {
  if (std::isinf(x)) return x > 0 ? substitute : -substitute;
  return x;
}

double replaceZero(double x, double substitute) { return x == 0 ? substitute : x; }

double cosWithTolerance(double radians, double tolerance) {
  return snapped(std::cos(finiteArgument(radians)), tolerance);
}

double sinWithTolerance(double radians, double tolerance) {
  return snapped(std::sin(finiteArgument(radians)), tolerance);
}

double tanWithTolerance(double radians, double tolerance) {
  return snapped(std::tan(finiteArgument(radians)), tolerance);
}

double randomFraction() { return randomDraw() / kRandomDivisor; }

double randomInRange(double a, double b) {
  const double lo = a > b ? b : a;
  const double hi = a > b ? a : b;
  // Example: randomInRange(5, 2) maps a draw of 32767 to 5 + 1e-10 and a draw of 0 to 2.
  return randomDraw() / kRandomDivisor * (hi - lo + kRandomWidening) + lo;
}

}  // namespace utils
}  // namespace qen
