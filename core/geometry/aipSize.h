// The host-bound size: a plain size that converts to and from the host's real size.
#pragma once

#include "core/geometry/geoSize.h"
#include "platform/host/HostGeometry.h"

namespace qen {
namespace aip {

class Size : public geo::Size {
 public:
  Size();
  Size(double width, double height);
  Size(const Size& other);
  Size(const geo::Size& plain);
  Size(const HostRealSize& host);
  ~Size() override;

  Size& operator=(const Size& other) = default;

  // Writes width and height into `out` and returns it.
  HostRealSize& toHostRealSize(HostRealSize& out) const;
};

}  // namespace aip
}  // namespace qen
