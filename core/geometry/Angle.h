// The public angle: owns one plain angle and forwards every operation to it.
#pragma once

#include <cstdint>

#include "core/geometry/GeometryCodes.h"

namespace qen {
namespace geo {
class Angle;
}
namespace core {

struct __IntValueAccess;

class Angle {
 public:
  Angle();
  Angle(double value, AngleUnit unit);
  Angle(const Angle& other);
  // Framework-internal: owns a copy of the plain angle.
  explicit Angle(const geo::Angle& impl);
  virtual ~Angle();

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
  virtual Angle operator*(double factor) const;
  virtual Angle operator*(const Angle& other) const;
  virtual Angle operator/(double divisor) const;
  virtual Angle operator/(const Angle& other) const;
  virtual Angle& operator=(const Angle& other);
  virtual Angle& operator+=(const Angle& other);
  virtual Angle& operator-=(const Angle& other);
  virtual Angle& operator*=(double factor);
  virtual Angle& operator*=(const Angle& other);
  virtual Angle& operator/=(double divisor);
  virtual Angle& operator/=(const Angle& other);
  virtual double radians() const;
  virtual double degrees() const;
  virtual double gradians() const;
  virtual double turns() const;
  virtual double value(AngleUnit unit) const;
  virtual void setValue(double value, AngleUnit unit);
  virtual Angle normalized() const;
  virtual Angle normalizedSigned() const;
  virtual Angle snappedTo45Degrees() const;
  virtual Angle reducedTo0ToPi() const;
  virtual Angle reducedToHalfPiTo3HalfPi() const;
  virtual Angle reducedToPiTo2Pi() const;
  virtual Angle reducedToMinusHalfPiToHalfPi() const;
  virtual Angle bisector(const Angle& other) const;
  virtual Angle separation(const Angle& other) const;
  virtual bool isInFirstQuadrant() const;
  virtual bool isInSecondQuadrant() const;
  virtual bool isInThirdQuadrant() const;
  virtual bool isInFourthQuadrant() const;
  virtual int32_t quadrant() const;
  virtual double sin(double tolerance) const;
  virtual double cos(double tolerance) const;
  virtual double tan(double tolerance) const;

  static Angle zero();

 private:
  friend struct __IntValueAccess;
  using Impl = geo::Angle;

  geo::Angle* impl;
};

}  // namespace core
}  // namespace qen
