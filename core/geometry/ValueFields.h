// Field lists of the geometry and colour values. Each list visits the same-named numbers of several
// objects at once, whatever layer they belong to, so that copying, component-wise arithmetic and the
// tolerance comparison are written once for all kinds and layers.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace qen {
namespace geo {
namespace fields {

struct XY {
  template <class F, class... V>
  static void each(F&& f, V&&... v) {
    f(v.x...);
    f(v.y...);
  }
};

struct WidthHeight {
  template <class F, class... V>
  static void each(F&& f, V&&... v) {
    f(v.width...);
    f(v.height...);
  }
};

// A rectangle's origin and size, whatever kinds of point and size it holds.
struct OriginSize {
  template <class F, class... V>
  static void each(F&& f, V&&... v) {
    XY::each(f, v.origin...);
    WidthHeight::each(f, v.size...);
  }
};

struct RGBA {
  template <class F, class... V>
  static void each(F&& f, V&&... v) {
    f(v.r...);
    f(v.g...);
    f(v.b...);
    f(v.a...);
  }
};

struct Affine {
  template <class F, class... V>
  static void each(F&& f, V&&... v) {
    f(v.a...);
    f(v.b...);
    f(v.c...);
    f(v.d...);
    f(v.tx...);
    f(v.ty...);
  }
};

// Copies every field of `from` into `to`.
template <class Fields, class From, class To>
void copy(const From& from, To& to) {
  Fields::each([](double source, double& target) { target = source; }, from, to);
}

// Sets every field of `value` to 0.
template <class Fields, class T>
void zero(T& value) {
  Fields::each([](double& target) { target = 0; }, value);
}

// A copy of `first` whose every field is op(first's field, second's field).
template <class Fields, class T, class Op>
T combine(const T& first, const T& second, Op op) {
  T result(first);
  Fields::each([&op](double& r, double a, double b) { r = op(a, b); }, result, first, second);
  return result;
}

// Ten times the machine epsilon.
constexpr double kRelativeTolerance = 2.220446049250313e-15;

// Equal unless some field pair differs by more than kRelativeTolerance of the larger magnitude.
template <class Fields, class A, class B>
bool nearlyEqualRelative(const A& first, const B& second) {
  bool equal = true;
  Fields::each(
      [&equal](double a, double b) {
        if (std::fabs(a - b) > std::max(std::fabs(a), std::fabs(b)) * kRelativeTolerance) equal = false;
      },
      first, second);
  return equal;
}

}  // namespace fields
}  // namespace geo
}  // namespace qen

// Assignment and component-wise + and - of a plain value class whose fields `Fields` lists. Results
// are new plain values; the compound forms assign the result through operator=.
#define QEN_PLAIN_VALUE_ARITHMETIC(Class, Fields) \
  Class& Class::operator=(const Class& other) { \
    ::qen::geo::fields::copy<Fields>(other, *this); \
    return *this; \
  } \
  Class Class::operator+(const Class& other) const { \
    return ::qen::geo::fields::combine<Fields>(other, static_cast<const Class&>(*this), std::plus<double>()); \
  } \
  Class& Class::operator+=(const Class& other) { return *this = *this + other; } \
  Class Class::operator-(const Class& other) const { \
    return ::qen::geo::fields::combine<Fields>(static_cast<const Class&>(*this), other, std::minus<double>()); \
  } \
  Class& Class::operator-=(const Class& other) { return *this = *this - other; }
