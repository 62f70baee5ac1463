/*
 * Wraps the plain point with conversions to and from the host's integer point. The outward
 * conversion goes through roundedLow32, which the host-bound rectangle also uses for its edges.
 */
#include "core/geometry/aipPoint.h"

#include "core/geometry/NumericUtils.h"

namespace qen {
namespace aip {

Point::Point() {}

Point::Point(double x, double y) : geo::Point(x, y) {}

Point::Point(const Point& other) : geo::Point(other) {}

Point::Point(const geo::Point& plain) : geo::Point(plain) {}

Point::Point(const HostIntegerPoint& host) : geo::Point(host.h, host.v) {}

Point::~Point() {}

HostIntegerPoint Point::toHostIntegerPoint() const { return HostIntegerPoint{roundedLow32(x), roundedLow32(y)}; }

// For example, 2.5 rounds to 3, then passes through 64-bit and 32-bit unsigned forms on its way to
// int32.
int32_t roundedLow32(double v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(utils::roundToInteger(v))));
}

}  // namespace aip
}  // namespace qen
