// The public bezier segment: owns one implementation curve (absent after a failed allocation) and
// forwards every operation to it; without one every operation answers a neutral value.
#pragma once

#include <cstdint>

#include "core/art/aipBezier.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/ArtboardRect.h"
#include "core/geometry/ValueDeclarations.h"

namespace qen {
namespace core {

class Bezier {
 public:
  Bezier();
  Bezier(const Bezier& other);
  // Framework-internal: owns a copy of the implementation curve.
  explicit Bezier(const aip::Bezier& impl);
  virtual ~Bezier();

  // Copies the other's four points; nothing when either curve has no implementation.
  virtual Bezier& assign(const Bezier& other);
  // reshape passes on the host's flags 1, 2, 4 and 8.
  QEN_BEZIER_POINTS
  // first and second receive the parts before and after t.
  virtual void split(double t, Bezier& first, Bezier& second) const;
  virtual Bezier subCurve(double t1, double t2) const;
  QEN_BEZIER_MEASURES
  virtual void set(const ArtboardPoint& start, const ArtboardPoint& control1, const ArtboardPoint& control2,
                   const ArtboardPoint& end);
  virtual Angle tangentAngle(double t) const;
  virtual Angle normalAngle(double t) const;
  // centerAt and curvatureAt write the centre whatever the result: (0, 0) where the curve is straight.
  QEN_BEZIER_SHAPE
  virtual bool operator==(const Bezier& other) const;
  virtual bool operator!=(const Bezier& other) const;

  Bezier& operator=(const Bezier& other) { return assign(other); }

 private:
  friend struct __IntValueAccess;
  using Impl = aip::Bezier;

  // Takes `adopted` (may be null) over.
  static Bezier adopting(aip::Bezier* adopted);
  // Takes `adopted` (may be null) over in place of the implementation curve, which goes.
  void adopt(aip::Bezier* adopted);

  aip::Bezier* impl;
};

}  // namespace core
}  // namespace qen
