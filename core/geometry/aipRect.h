// The host-bound rectangle: a plain rectangle that converts to and from integer rectangles (the
// host's, and native window frames).
#pragma once

#include "core/geometry/aipPoint.h"
#include "core/geometry/aipSize.h"
#include "core/geometry/geoRect.h"
#include "platform/host/HostGeometry.h"

namespace qen {
namespace aip {

class Rect : public geo::Rect {
 public:
  Rect();
  Rect(double x, double y, double width, double height);
  Rect(const Rect& other);
  Rect(const geo::Rect& plain);
  Rect(const Point& origin, const Size& size);
  // Origin (left, top), size (right - left, bottom - top).
  Rect(const HostIntegerRect& host);
  ~Rect() override;

  Rect& operator=(const Rect& other) = default;

  // Each edge rounded half away from zero (right and bottom from the float sums), kept to its low
  // 32 bits; writes `out` and returns it.
  HostIntegerRect& toHostIntegerRect(HostIntegerRect& out) const;
};

}  // namespace aip
}  // namespace qen
