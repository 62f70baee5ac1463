// The host-bound artboard rectangle: an origin (the top-left corner on screen when the size is
// positive) and a size in artboard coordinates. Containment and overlap use the normalised extent;
// the edge accessors, union and intersection use the values as stored.
#pragma once

#include <cstdint>

#include "core/geometry/GeometryCodes.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipSize.h"
#include "platform/host/HostGeometry.h"

namespace qen {
namespace geo {
class Angle;
}
namespace aip {

class ArtboardRect {
 public:
  ArtboardRect();
  ArtboardRect(const ArtboardRect& other);
  ArtboardRect(const HostRealRect& host);
  // Origin `first`, size `second` - `first`.
  ArtboardRect(const ArtboardPoint& first, const ArtboardPoint& second);
  ArtboardRect(const ArtboardPoint& origin, const Size& size);
  // Origin (left, top), size (right - left, bottom - top).
  ArtboardRect(double left, double top, double right, double bottom);
  virtual ~ArtboardRect();

  // Origin (left, -top), size (right - left, top - bottom).
  virtual void setFromHostRealRect(const HostRealRect& host);
  virtual HostRealRect toHostRealRect() const;
#define QEN_DECLARE_EDGE_GETTER(getter, setter) virtual double getter() const;
  QEN_RECT_EDGES(QEN_DECLARE_EDGE_GETTER)
#undef QEN_DECLARE_EDGE_GETTER
  // The left and top setters keep the opposite edge where it is.
#define QEN_DECLARE_EDGE_SETTER(getter, setter) virtual void setter(double v);
  QEN_RECT_EDGES(QEN_DECLARE_EDGE_SETTER)
#undef QEN_DECLARE_EDGE_SETTER
  virtual ArtboardRect inset(double dx, double dy) const;
#define QEN_DECLARE_REFERENCE_POINT(name, code) virtual ArtboardPoint name() const;
  QEN_RECT_REFERENCE_POINTS(QEN_DECLARE_REFERENCE_POINT)
#undef QEN_DECLARE_REFERENCE_POINT
  // Codes 2 to 9 name their point; every other code gives the top-left point.
  virtual ArtboardPoint referencePoint(uint32_t code) const;
  // Top-left and bottom-right corners each within the tolerance.
  virtual bool isNearlyEqual(const ArtboardRect& other, double tolerance) const;
  // Moves the nearer edges out to the point; false when it was inside already.
  virtual bool extendToInclude(const ArtboardPoint& p);
  virtual ArtboardRect unionWith(const ArtboardRect& other) const;
  virtual ArtboardRect scaledSize(double sx, double sy) const;
  // out is zeroed, then set to the common part when the rectangles overlap (touching counts).
  virtual bool intersection(const ArtboardRect& other, ArtboardRect& out) const;
  virtual void circumscribedEllipseSize(double& width, double& height) const;
  // Where the line through a and b crosses the outline of this rectangle turned by the angle about
  // its centre: 0, 1 or 2 crossings.
  virtual uint8_t edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, const geo::Angle& angle,
                                ArtboardPoint& out1, ArtboardPoint& out2) const;
  virtual uint8_t edgeCrossings(const ArtboardPoint& a, const ArtboardPoint& b, ArtboardPoint& out1,
                                ArtboardPoint& out2) const;

  // Closed on every edge, for either sign of size.
  bool containsPoint(const ArtboardPoint& p) const;

  ArtboardRect& operator=(const ArtboardRect& other) = default;

  ArtboardPoint origin;
  Size size;
};

}  // namespace aip
}  // namespace qen
