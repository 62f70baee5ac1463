// The public angle: owns one plain angle and forwards every operation to it.
#pragma once

#include <cstdint>

#include "core/geometry/ValueDeclarations.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

// Every constructor allocates the angle's own plain angle and the destructor deletes it, so two
// public angles never share one.
class Angle {
 public:
  Angle();
  Angle(double value, AngleUnit unit);
  Angle(const Angle& other);
  // Framework-internal: owns a copy of the plain angle.
  explicit Angle(const geo::Angle& impl);
  // Virtual, so deleting through a base pointer also frees the plain angle.
  virtual ~Angle();

  QEN_ANGLE_COMPARISONS
  virtual Angle operator*(double factor) const;
  virtual Angle operator*(const Angle& other) const;
  virtual Angle operator/(double divisor) const;
  virtual Angle operator/(const Angle& other) const;
  // Copies into this angle's existing plain angle rather than replacing it.
  virtual Angle& operator=(const Angle& other);
  virtual Angle& operator+=(const Angle& other);
  virtual Angle& operator-=(const Angle& other);
  virtual Angle& operator*=(double factor);
  virtual Angle& operator*=(const Angle& other);
  virtual Angle& operator/=(double divisor);
  virtual Angle& operator/=(const Angle& other);
  QEN_ANGLE_UNITS
  virtual Angle normalized() const;
  virtual Angle normalizedSigned() const;
  virtual Angle snappedTo45Degrees() const;
  virtual Angle reducedTo0ToPi() const;
  virtual Angle reducedToHalfPiTo3HalfPi() const;
  virtual Angle reducedToPiTo2Pi() const;
  virtual Angle reducedToMinusHalfPiToHalfPi() const;
  QEN_ANGLE_DIRECTIONS(virtual)

  static Angle zero();

 private:
  // Gives __IntValueAccess the plain angle; the point and rectangle code reaches it through
  // Access::impl.
  friend struct __IntValueAccess;
  using Impl = geo::Angle;

  // Set by every constructor and non-null until the destructor runs.
  geo::Angle* impl;
};

}  // namespace core
}  // namespace qen
