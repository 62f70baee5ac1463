/*
 * Wraps the plain size and copies width and height field by field to and from the host's real
 * size, with no rounding or checks.
 */
#include "core/geometry/aipSize.h"

namespace qen {
namespace aip {

Size::Size() {}

Size::Size(double width, double height) : geo::Size(width, height) {}

Size::Size(const Size& other) : geo::Size(other) {}

Size::Size(const geo::Size& plain) : geo::Size(plain) {}

Size::Size(const HostRealSize& host) : geo::Size(host.width, host.height) {}

Size::~Size() {}

HostRealSize& Size::toHostRealSize(HostRealSize& out) const {
  out.width = width;
  out.height = height;
  return out;
}

}  // namespace aip
}  // namespace qen
