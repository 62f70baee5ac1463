#include "core/geometry/aipRect.h"

#include <cstdint>

namespace qen {
namespace aip {

namespace {
// The extent between two integer edges, taken in 64 bits so that no edge pair overflows.
double extent(int32_t from, int32_t to) { return static_cast<double>(int64_t(to) - int64_t(from)); }
}  // namespace

Rect::Rect() {}

Rect::Rect(double x, double y, double width, double height) : geo::Rect(x, y, width, height) {}

Rect::Rect(const Rect& other) : geo::Rect(other) {}

Rect::Rect(const geo::Rect& plain) : geo::Rect(plain) {}

Rect::Rect(const Point& origin, const Size& size) : geo::Rect(origin.x, origin.y, size.width, size.height) {}

Rect::Rect(const HostIntegerRect& host)
    : geo::Rect(host.left, host.top, extent(host.left, host.right), extent(host.top, host.bottom)) {}

Rect::~Rect() {}

HostIntegerRect& Rect::toHostIntegerRect(HostIntegerRect& out) const {
  out.left = roundedLow32(origin.x);
  out.top = roundedLow32(origin.y);
  out.right = roundedLow32(origin.x + size.width);
  out.bottom = roundedLow32(origin.y + size.height);
  return out;
}

}  // namespace aip
}  // namespace qen
