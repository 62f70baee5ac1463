// The framework's numeric conventions: rounding to integers, tolerance comparison, clamping and
// trigonometry that snaps tiny results to exactly zero.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace qen {
namespace utils {

// Largest finite double: the end marker of the old terminated lists, and the stand-in for infinity.
constexpr double kLargestDouble = 1.7976931348623157e308;

// True for '0' to '9' only.
bool isDigit(char c);

// Float to integer conversions. Not-a-number gives 0 and values beyond the 64-bit range saturate.
// Half away from zero: 2.5 gives 3, -2.5 gives -3.
int64_t roundToInteger(double x);
// Toward zero.
int64_t truncateToInteger(double x);
// Ceiling for non-negative values, floor for negative ones: 1.2 gives 2, -1.2 gives -2.
int64_t roundAwayFromZero(double x);

// |b - a| < |tolerance| (strict); a tolerance of 0 or not-a-number means exact equality.
inline bool isNearlyEqual(double a, double b, double tolerance) {
  const double t = std::fabs(tolerance);
  if (t > 0) return std::fabs(b - a) < t;
  return a == b;
}

double minOf(double a, double b);
double maxOf(double a, double b);

namespace detail {
double extremeOfList(std::initializer_list<double> values, double terminator, bool largest);
template <class... T>
constexpr bool allArithmetic() {
  return (std::is_arithmetic<T>::value && ...);
}
}  // namespace detail

// The largest (smallest) of the values. A value equal to -kLargestDouble (kLargestDouble) still ends
// the list, as it did when that value was the list terminator; ties and not-a-number values leave the
// running result unchanged.
template <class... T>
double maxOfList(double first, T... rest) {
  static_assert(detail::allArithmetic<T...>(), "maxOfList takes numbers");
  return detail::extremeOfList({first, static_cast<double>(rest)...}, -kLargestDouble, true);
}
template <class... T>
double minOfList(double first, T... rest) {
  static_assert(detail::allArithmetic<T...>(), "minOfList takes numbers");
  return detail::extremeOfList({first, static_cast<double>(rest)...}, kLargestDouble, false);
}

// value limited to the closed range between the bounds, given in either order.
int32_t clampInt(int32_t value, int32_t bound1, int32_t bound2);
// The same for doubles; not-a-number comes back unchanged.
double clampDouble(double value, double bound1, double bound2);

double replaceNaN(double x, double substitute);
// +infinity gives substitute, -infinity gives -substitute.
double replaceInfinity(double x, double substitute);
// 0 and -0 give substitute.
double replaceZero(double x, double substitute);

// Results smaller in magnitude than |tolerance| become +0.
double cosWithTolerance(double radians, double tolerance);
double sinWithTolerance(double radians, double tolerance);
double tanWithTolerance(double radians, double tolerance);

// Pseudo-random numbers from 15-bit draws; the generator is seeded on the first call.
// From 0 to 1 inclusive.
double randomFraction();
// From min(a, b) to max(a, b) + 1e-10.
double randomInRange(double a, double b);

}  // namespace utils
}  // namespace qen
