// The public artboard point: x and y mirrored into an owned implementation point, which does the work.
#pragma once

#include <vector>

#include "core/geometry/ValueDeclarations.h"
#include "core/geometry/aipArtboardPoint.h"

namespace qen {
namespace core {

class ArtboardPoint {
 public:
  QEN_PUBLIC_VALUE_LIFETIME(ArtboardPoint, aip::ArtboardPoint)
  ArtboardPoint(double x, double y);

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
  QEN_ARTBOARD_POINT_OPERATORS
  virtual Angle angleTo(const ArtboardPoint& other) const;
  virtual double distanceTo(const ArtboardPoint& other) const;

  ArtboardPoint& operator=(const ArtboardPoint& other) { return assign(other); }

  double x;
  double y;

  QEN_PUBLIC_VALUE_IMPLEMENTATION(aip::ArtboardPoint, geo::fields::XY);
};

}  // namespace core
}  // namespace qen
