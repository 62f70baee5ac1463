// The public artboard point: x and y mirrored into an owned implementation point, which does the work.
#pragma once

#include <vector>

#include "core/geometry/aipArtboardPoint.h"

namespace qen {
namespace geo {
namespace fields {
struct XY;
}
}  // namespace geo
namespace core {

class Angle;
class TransformMatrix;
struct __IntValueAccess;

class ArtboardPoint {
 public:
  ArtboardPoint();
  ArtboardPoint(double x, double y);
  ArtboardPoint(const ArtboardPoint& other);
  // Framework-internal: owns a copy of the implementation point.
  explicit ArtboardPoint(const aip::ArtboardPoint& impl);
  virtual ~ArtboardPoint();

  virtual bool isNearlyEqual(const ArtboardPoint& other, double tolerance) const;
  virtual double dot(const ArtboardPoint& other) const;
  virtual ArtboardPoint offset(double dx, double dy) const;
  virtual ArtboardPoint rotateAround(const ArtboardPoint& centre, const Angle& angle) const;
  virtual ArtboardPoint pointAt(double d, const Angle& angle) const;
  virtual ArtboardPoint transform(const TransformMatrix& matrix) const;
  // Even-odd rule over the vertices in order; false for none.
  virtual bool inPolygon(const std::vector<ArtboardPoint>& vertices) const;
  // Public fields only.
  virtual ArtboardPoint& assign(const ArtboardPoint& other);
#define QEN_DECLARE_COMPARISON(op) virtual bool operator op(const ArtboardPoint& other) const;
  QEN_ARTBOARD_POINT_COMPARISONS(QEN_DECLARE_COMPARISON)
#undef QEN_DECLARE_COMPARISON
#define QEN_DECLARE_ARITHMETIC(op, opAssign)                        \
  virtual ArtboardPoint operator op(const ArtboardPoint& other) const; \
  virtual ArtboardPoint operator op(double scalar) const;
  QEN_ARTBOARD_POINT_ARITHMETIC(QEN_DECLARE_ARITHMETIC)
#undef QEN_DECLARE_ARITHMETIC
#define QEN_DECLARE_COMPOUND(op, opAssign)                         \
  virtual ArtboardPoint& operator opAssign(const ArtboardPoint& other); \
  virtual ArtboardPoint& operator opAssign(double scalar);
  QEN_ARTBOARD_POINT_ARITHMETIC(QEN_DECLARE_COMPOUND)
#undef QEN_DECLARE_COMPOUND
  virtual Angle angleTo(const ArtboardPoint& other) const;
  virtual double distanceTo(const ArtboardPoint& other) const;

  ArtboardPoint& operator=(const ArtboardPoint& other) { return assign(other); }

  double x;
  double y;

 private:
  friend struct __IntValueAccess;
  using Impl = aip::ArtboardPoint;
  using Fields = geo::fields::XY;

  aip::ArtboardPoint* impl;
};

}  // namespace core
}  // namespace qen
