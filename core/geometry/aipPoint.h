// The host-bound point: a plain point that converts to and from the host's integer point.
#pragma once

#include <cstdint>

#include "core/geometry/geoPoint.h"
#include "platform/host/HostGeometry.h"

namespace qen {
namespace aip {

class Point : public geo::Point {
 public:
  Point();
  Point(double x, double y);
  Point(const Point& other);
  Point(const geo::Point& plain);
  // Each integer converted exactly.
  Point(const HostIntegerPoint& host);
  ~Point() override;

  Point& operator=(const Point& other) = default;

  // Coordinates rounded half away from zero, each kept to its low 32 bits.
  HostIntegerPoint toHostIntegerPoint() const;
};

// v rounded half away from zero and kept to its low 32 bits, as host integer records take it.
int32_t roundedLow32(double v);

}  // namespace aip
}  // namespace qen
