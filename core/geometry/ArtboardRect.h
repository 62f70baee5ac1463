// The public artboard rectangle: a public origin and size mirrored into an owned implementation
// rectangle (only those four numbers move; the members' own implementation objects are not used).
#pragma once

#include <cstdint>

#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/Size.h"
#include "core/geometry/ValueDeclarations.h"
#include "core/geometry/aipArtboardRect.h"

namespace qen {
namespace core {

class ArtboardRect {
 public:
  QEN_PUBLIC_VALUE_LIFETIME(ArtboardRect, aip::ArtboardRect)

  // Public fields only.
  virtual ArtboardRect& assign(const ArtboardRect& other);
  // Origins exactly equal, sizes by relative tolerance.
  virtual bool operator==(const ArtboardRect& other) const;
  virtual bool operator!=(const ArtboardRect& other) const;
  // referencePoint gives (0, 0) for code 0, whatever the rectangle.
  QEN_ARTBOARD_RECT_GEOMETRY
  virtual double area() const;
  virtual double perimeter() const;
  virtual bool isNearlyEqual(const ArtboardRect& other, double tolerance) const;
  // Closed on every edge, for either sign of size.
  virtual bool containsPoint(const ArtboardPoint& p) const;
  // Closed normalised extents meet on both axes.
  virtual bool overlaps(const ArtboardRect& other) const;
  // intersection writes out only when the rectangles overlap; otherwise out keeps its values.
  QEN_ARTBOARD_RECT_COMBINATIONS
  // Both out points are written: a crossing, or (0, 0) where there is none.
  virtual uint8_t edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, const Angle& angle, ArtboardPoint& out1,
                                ArtboardPoint& out2) const;
  virtual uint8_t edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                ArtboardPoint& out2) const;

  ArtboardRect& operator=(const ArtboardRect& other) { return assign(other); }

  ArtboardPoint origin;
  Size size;

  QEN_PUBLIC_VALUE_IMPLEMENTATION(aip::ArtboardRect, geo::fields::OriginSize);
};

}  // namespace core
}  // namespace qen
