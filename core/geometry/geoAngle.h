// An angle stored in radians (any value, not kept normalised) that speaks four units. Comparisons
// treat angles as directions: they use the value normalised to one turn, and equality wraps around.
#pragma once

#include <cstdint>

#include "core/geometry/GeometryCodes.h"
#include "core/geometry/RecycledBlocks.h"

// The operations both angle layers open their slot list with; `Angle` names the layer's own class.
// isNearlyEqual holds within the tolerance's radians, also across the full turn.
#define QEN_ANGLE_COMPARISONS \
  virtual bool isNearlyEqual(const Angle& other, const Angle& tolerance) const; \
  virtual bool operator==(const Angle& other) const; \
  virtual bool operator!=(const Angle& other) const; \
  virtual bool operator<(const Angle& other) const; \
  virtual bool operator<=(const Angle& other) const; \
  virtual bool operator>(const Angle& other) const; \
  virtual bool operator>=(const Angle& other) const; \
  virtual Angle operator-(const Angle& other) const; \
  virtual Angle operator-() const; \
  virtual Angle operator+(const Angle& other) const;

// The value in each unit, in slot order.
#define QEN_ANGLE_UNITS \
  virtual double radians() const; \
  virtual double degrees() const; \
  virtual double gradians() const; \
  virtual double turns() const; \
  virtual double value(::qen::core::AngleUnit unit) const; \
  virtual void setValue(double value, ::qen::core::AngleUnit unit);

// Bisector, separation, quadrants and trigonometry: virtual in the public layer (`virtual`), plain
// operations in the plain one (empty argument).
#define QEN_ANGLE_DIRECTIONS(virtualness) \
  virtualness Angle bisector(const Angle& other) const; \
  virtualness Angle separation(const Angle& other) const; \
  virtualness bool isInFirstQuadrant() const; \
  virtualness bool isInSecondQuadrant() const; \
  virtualness bool isInThirdQuadrant() const; \
  virtualness bool isInFourthQuadrant() const; \
  virtualness int32_t quadrant() const; \
  virtualness double sin(double tolerance) const; \
  virtualness double cos(double tolerance) const; \
  virtualness double tan(double tolerance) const;

namespace qen {
namespace geo {

class Angle {
 public:
  // Each public angle owns one (a colour's channels make two).
  QEN_RECYCLED_ALLOCATION
  Angle();
  Angle(double value, core::AngleUnit unit);
  Angle(const Angle& other);
  virtual ~Angle();

  QEN_ANGLE_COMPARISONS
  // Products and quotients of the normalised angles taken as fractions of a turn.
  virtual Angle operator*(const Angle& other) const;
  virtual Angle operator/(const Angle& other) const;
  virtual Angle& operator=(const Angle& other);
  virtual Angle& operator+=(const Angle& other);
  virtual Angle& operator-=(const Angle& other);
  virtual Angle& operator*=(const Angle& other);
  virtual Angle& operator/=(const Angle& other);
  QEN_ANGLE_UNITS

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
  // separation is the smaller turn between the two directions, 0 to pi; quadrant is 1 to 4, or 0
  // when no quadrant test holds; sin, cos and tan take the stored (not normalised) radians and snap
  // results below |tolerance| to 0.
  QEN_ANGLE_DIRECTIONS()

  double storedRadians;
};

}  // namespace geo
}  // namespace qen
