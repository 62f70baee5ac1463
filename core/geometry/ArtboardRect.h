// The public artboard rectangle: a public origin and size mirrored into an owned implementation
// rectangle (only those four numbers move; the members' own implementation objects are not used).
#pragma once

#include <cstdint>

#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/GeometryCodes.h"
#include "core/geometry/Size.h"

namespace qen {
namespace geo {
namespace fields {
struct OriginSize;
}
}  // namespace geo
namespace aip {
class ArtboardRect;
}
namespace core {

class Angle;

class ArtboardRect {
 public:
  ArtboardRect();
  ArtboardRect(const ArtboardRect& other);
  // Framework-internal: owns a copy of the implementation rectangle.
  explicit ArtboardRect(const aip::ArtboardRect& impl);
  virtual ~ArtboardRect();

  // Public fields only.
  virtual ArtboardRect& assign(const ArtboardRect& other);
  // Origins exactly equal, sizes by relative tolerance.
  virtual bool operator==(const ArtboardRect& other) const;
  virtual bool operator!=(const ArtboardRect& other) const;
#define QEN_DECLARE_EDGE_GETTER(getter, setter) virtual double getter() const;
  QEN_RECT_EDGES(QEN_DECLARE_EDGE_GETTER)
#undef QEN_DECLARE_EDGE_GETTER
#define QEN_DECLARE_EDGE_SETTER(getter, setter) virtual void setter(double v);
  QEN_RECT_EDGES(QEN_DECLARE_EDGE_SETTER)
#undef QEN_DECLARE_EDGE_SETTER
  virtual ArtboardRect inset(double dx, double dy) const;
#define QEN_DECLARE_REFERENCE_POINT(name, code) virtual ArtboardPoint name() const;
  QEN_RECT_REFERENCE_POINTS(QEN_DECLARE_REFERENCE_POINT)
#undef QEN_DECLARE_REFERENCE_POINT
  // Code 0 gives (0, 0) whatever the rectangle; codes 2 to 9 name their point; others the top-left.
  virtual ArtboardPoint referencePoint(uint32_t code) const;
  virtual double area() const;
  virtual double perimeter() const;
  virtual bool isNearlyEqual(const ArtboardRect& other, double tolerance) const;
  // Closed on every edge, for either sign of size.
  virtual bool containsPoint(const ArtboardPoint& p) const;
  // Closed normalised extents meet on both axes.
  virtual bool overlaps(const ArtboardRect& other) const;
  virtual bool extendToInclude(const ArtboardPoint& p);
  virtual ArtboardRect unionWith(const ArtboardRect& other) const;
  virtual ArtboardRect scaledSize(double sx, double sy) const;
  // out is written only when the rectangles overlap; otherwise it keeps its values.
  virtual bool intersection(const ArtboardRect& other, ArtboardRect& out) const;
  virtual void circumscribedEllipseSize(double& width, double& height) const;
  // Both out points are written: a crossing, or (0, 0) where there is none.
  virtual uint8_t edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, const Angle& angle, ArtboardPoint& out1,
                                ArtboardPoint& out2) const;
  virtual uint8_t edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                ArtboardPoint& out2) const;

  ArtboardRect& operator=(const ArtboardRect& other) { return assign(other); }

  ArtboardPoint origin;
  Size size;

 private:
  friend struct __IntValueAccess;
  using Impl = aip::ArtboardRect;
  using Fields = geo::fields::OriginSize;

  aip::ArtboardRect* impl;
};

}  // namespace core
}  // namespace qen
