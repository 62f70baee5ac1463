// The host-bound matrix: a plain matrix that converts to and from the host's matrix record. Both are
// in host orientation, so the six numbers pass unchanged.
#pragma once

#include "core/geometry/geoTransformMatrix.h"
#include "platform/host/HostGeometry.h"

namespace qen {
namespace aip {

class TransformMatrix : public geo::TransformMatrix {
 public:
  TransformMatrix();
  TransformMatrix(double a, double b, double c, double d, double tx, double ty);
  TransformMatrix(const TransformMatrix& other);
  TransformMatrix(const geo::TransformMatrix& plain);
  TransformMatrix(const HostRealMatrix& host);
  ~TransformMatrix() override;

  TransformMatrix& operator=(const TransformMatrix& other) = default;

  // Copies the six numbers into `out` and returns it.
  HostRealMatrix& toHostMatrix(HostRealMatrix& out) const;
};

}  // namespace aip
}  // namespace qen
