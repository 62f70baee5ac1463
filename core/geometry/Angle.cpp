/*
 * Forwards each public angle operation to one plain angle that the public angle allocates on
 * construction and deletes on destruction. Most operations are generated by macros that call the
 * same operator or method on the plain angle, and return new values as fresh public angles built
 * from a copy. Multiplying or dividing by a number instead goes through the value in radians.
 */
#include "core/geometry/Angle.h"

#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

Angle::Angle() : impl(new geo::Angle()) {}

Angle::Angle(double value, AngleUnit unit) : impl(new geo::Angle(value, unit)) {}

// Builds the copy from the other angle's stored radians rather than copying its plain angle.
Angle::Angle(const Angle& other) : impl(new geo::Angle(other.impl->storedRadians, kRadians)) {}

Angle::Angle(const geo::Angle& source) : impl(new geo::Angle(source)) {}

// The pointer is nulled after the delete.
Angle::~Angle() {
  delete impl;  // the angle's one implementation object
  impl = nullptr;
}

bool Angle::isNearlyEqual(const Angle& other, const Angle& tolerance) const {
  return impl->isNearlyEqual(*other.impl, *tolerance.impl);
}

// Forwarders, one line per operation.
#define QEN_ANGLE_COMPARISON(op) \
  bool Angle::operator op(const Angle& other) const { return *impl op * other.impl; }
// The plain result is copied into a new public angle through the explicit constructor.
#define QEN_ANGLE_ARITHMETIC(op) \
  Angle Angle::operator op(const Angle& other) const { return Angle(*impl op * other.impl); }
// Changes this angle's plain angle in place and returns this angle, so calls can be chained.
#define QEN_ANGLE_IN_PLACE(op) \
  Angle& Angle::operator op(const Angle& other) { \
    *impl op* other.impl; \
    return *this; \
  }
#define QEN_ANGLE_NUMBER(name) \
  double Angle::name() const { return impl->name(); }
#define QEN_ANGLE_FLAG(name) \
  bool Angle::name() const { return impl->name(); }
#define QEN_ANGLE_DERIVED(name) \
  Angle Angle::name() const { return Angle(impl->name()); }
#define QEN_ANGLE_PAIRED(name) \
  Angle Angle::name(const Angle& other) const { return Angle(impl->name(*other.impl)); }
// The tolerance is passed straight to the plain angle.
#define QEN_ANGLE_TRIGONOMETRY(name) \
  double Angle::name(double tolerance) const { return impl->name(tolerance); }

// Each expansion below defines one public member from the forwarders above.
QEN_ANGLE_COMPARISON(==)
QEN_ANGLE_COMPARISON(!=)
QEN_ANGLE_COMPARISON(<)
QEN_ANGLE_COMPARISON(<=)
QEN_ANGLE_COMPARISON(>)
QEN_ANGLE_COMPARISON(>=)
QEN_ANGLE_ARITHMETIC(-)
QEN_ANGLE_ARITHMETIC(+)
QEN_ANGLE_ARITHMETIC(*)
QEN_ANGLE_ARITHMETIC(/)
QEN_ANGLE_IN_PLACE(+=)
QEN_ANGLE_IN_PLACE(-=)
QEN_ANGLE_IN_PLACE(*=)
QEN_ANGLE_IN_PLACE(/=)
QEN_ANGLE_NUMBER(radians)
QEN_ANGLE_NUMBER(degrees)
QEN_ANGLE_NUMBER(gradians)
QEN_ANGLE_NUMBER(turns)
QEN_ANGLE_DERIVED(normalized)
QEN_ANGLE_DERIVED(normalizedSigned)
QEN_ANGLE_DERIVED(snappedTo45Degrees)
QEN_ANGLE_DERIVED(reducedTo0ToPi)
QEN_ANGLE_DERIVED(reducedToHalfPiTo3HalfPi)
QEN_ANGLE_DERIVED(reducedToPiTo2Pi)
QEN_ANGLE_DERIVED(reducedToMinusHalfPiToHalfPi)
QEN_ANGLE_PAIRED(bisector)
QEN_ANGLE_PAIRED(separation)
QEN_ANGLE_FLAG(isInFirstQuadrant)
QEN_ANGLE_FLAG(isInSecondQuadrant)
QEN_ANGLE_FLAG(isInThirdQuadrant)
QEN_ANGLE_FLAG(isInFourthQuadrant)
QEN_ANGLE_TRIGONOMETRY(sin)
QEN_ANGLE_TRIGONOMETRY(cos)
QEN_ANGLE_TRIGONOMETRY(tan)

#undef QEN_ANGLE_COMPARISON
#undef QEN_ANGLE_ARITHMETIC
#undef QEN_ANGLE_IN_PLACE
#undef QEN_ANGLE_NUMBER
#undef QEN_ANGLE_FLAG
#undef QEN_ANGLE_DERIVED
#undef QEN_ANGLE_PAIRED
#undef QEN_ANGLE_TRIGONOMETRY

Angle Angle::operator-() const { return Angle(-*impl); }

// The value in radians is scaled and the result built in radians: 90 degrees times 2 gives a new
// angle of pi radians.
Angle Angle::operator*(double factor) const { return Angle(impl->radians() * factor, kRadians); }

Angle Angle::operator/(double divisor) const { return Angle(impl->radians() / divisor, kRadians); }

// Copies into the existing plain angle, so the pointer stays the same; assigning an angle to
// itself does nothing.
Angle& Angle::operator=(const Angle& other) {
  if (&other != this) *impl = *other.impl;
  return *this;
}

// Goes through the value in radians, as the scalar operator* does.
Angle& Angle::operator*=(double factor) {
  impl->setValue(impl->radians() * factor, kRadians);
  return *this;
}

Angle& Angle::operator/=(double divisor) {
  impl->setValue(impl->radians() / divisor, kRadians);
  return *this;
}

double Angle::value(AngleUnit unit) const { return impl->value(unit); }

void Angle::setValue(double value, AngleUnit unit) { impl->setValue(value, unit); }

int32_t Angle::quadrant() const { return impl->quadrant(); }

// The zero angle is the default-constructed angle.
Angle Angle::zero() { return Angle(); }

}  // namespace core
}  // namespace qen
