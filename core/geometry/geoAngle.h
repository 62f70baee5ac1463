// An angle stored in radians (any value, not kept normalised) that speaks four units. Comparisons
// treat angles as directions: they use the value normalised to one turn, and equality wraps around.
#pragma once

#include <cstdint>

#include "core/geometry/GeometryCodes.h"

namespace qen {
namespace geo {

class Angle {
 public:
  Angle();
  Angle(double value, core::AngleUnit unit);
  Angle(const Angle& other);
  virtual ~Angle();

  // Within the tolerance's radians, also across the full turn.
  virtual bool isNearlyEqual(const Angle& other, const Angle& tolerance) const;
  virtual bool operator==(const Angle& other) const;
  virtual bool operator!=(const Angle& other) const;
  virtual bool operator<(const Angle& other) const;
  virtual bool operator<=(const Angle& other) const;
  virtual bool operator>(const Angle& other) const;
  virtual bool operator>=(const Angle& other) const;
  virtual Angle operator-(const Angle& other) const;
  virtual Angle operator-() const;
  virtual Angle operator+(const Angle& other) const;
  // Products and quotients of the normalised angles taken as fractions of a turn.
  virtual Angle operator*(const Angle& other) const;
  virtual Angle operator/(const Angle& other) const;
  virtual Angle& operator=(const Angle& other);
  virtual Angle& operator+=(const Angle& other);
  virtual Angle& operator-=(const Angle& other);
  virtual Angle& operator*=(const Angle& other);
  virtual Angle& operator/=(const Angle& other);
  virtual double radians() const;
  virtual double degrees() const;
  virtual double gradians() const;
  virtual double turns() const;
  virtual double value(core::AngleUnit unit) const;
  virtual void setValue(double value, core::AngleUnit unit);

  static Angle zero();

  // In [0, 2pi]; a full turn stays a full turn.
  Angle normalized() const;
  // In [-pi, pi].
  Angle normalizedSigned() const;
  // The nearest multiple of pi/4.
  Angle snappedTo45Degrees() const;
  // The direction modulo a half turn, inside the window [lo, hi].
  Angle reducedToRange(double lo, double hi) const;
  Angle reducedTo0ToPi() const;
  Angle reducedToMinusHalfPiToHalfPi() const;
  Angle reducedToHalfPiTo3HalfPi() const;
  Angle reducedToPiTo2Pi() const;
  Angle bisector(const Angle& other) const;
  // The smaller turn between the two directions, 0 to pi.
  Angle separation(const Angle& other) const;
  bool isInFirstQuadrant() const;
  bool isInSecondQuadrant() const;
  bool isInThirdQuadrant() const;
  bool isInFourthQuadrant() const;
  // 1 to 4, 0 when no quadrant test holds.
  int32_t quadrant() const;
  // Of the stored (not normalised) radians, snapped to 0 below |tolerance|.
  double sin(double tolerance) const;
  double cos(double tolerance) const;
  double tan(double tolerance) const;

  double storedRadians;
};

}  // namespace geo
}  // namespace qen
