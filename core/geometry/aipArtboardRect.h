// The host-bound artboard rectangle: an origin (the top-left corner on screen when the size is
// positive) and a size in artboard coordinates. Containment and overlap use the normalised extent;
// the edge accessors, union and intersection use the values as stored.
#pragma once

#include <cstdint>

#include "core/geometry/ValueDeclarations.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipSize.h"
#include "platform/host/HostGeometry.h"

// The edges, inset and reference points of both artboard rectangle layers, in slot order;
// `ArtboardRect` and `ArtboardPoint` name the layer's own classes. The left and top setters keep the
// opposite edge where it is; referencePoint gives the top-left point for codes outside 2 to 9.
#define QEN_ARTBOARD_RECT_GEOMETRY \
  QEN_DECLARE_RECT_EDGES \
  virtual ArtboardRect inset(double dx, double dy) const; \
  QEN_DECLARE_RECT_REFERENCE_POINTS(ArtboardPoint) \
  virtual ArtboardPoint referencePoint(uint32_t code) const;

// Growth, union, scaling, intersection and the circumscribed ellipse of both layers, in slot order.
// extendToInclude moves the nearer edges out to the point and is false when it was inside already.
#define QEN_ARTBOARD_RECT_COMBINATIONS \
  virtual bool extendToInclude(const ArtboardPoint& p); \
  virtual ArtboardRect unionWith(const ArtboardRect& other) const; \
  virtual ArtboardRect scaledSize(double sx, double sy) const; \
  virtual bool intersection(const ArtboardRect& other, ArtboardRect& out) const; \
  virtual void circumscribedEllipseSize(double& width, double& height) const;

namespace qen {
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
  QEN_ARTBOARD_RECT_GEOMETRY
  // Top-left and bottom-right corners each within the tolerance.
  virtual bool isNearlyEqual(const ArtboardRect& other, double tolerance) const;
  // intersection zeroes out, then sets it to the common part when the rectangles overlap.
  QEN_ARTBOARD_RECT_COMBINATIONS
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
