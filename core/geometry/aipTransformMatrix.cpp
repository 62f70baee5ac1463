/*
 * Wraps the plain matrix and moves its six numbers to and from the host matrix through the Affine
 * field list, the same list the plain matrix uses for equality and assignment.
 */
#include "core/geometry/aipTransformMatrix.h"

#include "core/geometry/ValueFields.h"

namespace qen {
namespace aip {

TransformMatrix::TransformMatrix() {}

TransformMatrix::TransformMatrix(double a, double b, double c, double d, double tx, double ty)
    : geo::TransformMatrix(a, b, c, d, tx, ty) {}

TransformMatrix::TransformMatrix(const TransformMatrix& other) : geo::TransformMatrix(other) {}

TransformMatrix::TransformMatrix(const geo::TransformMatrix& plain) : geo::TransformMatrix(plain) {}

// The base starts as identity, then each Affine field is overwritten from host.
TransformMatrix::TransformMatrix(const HostRealMatrix& host) { geo::fields::copy<geo::fields::Affine>(host, *this); }

TransformMatrix::~TransformMatrix() {}

HostRealMatrix& TransformMatrix::toHostMatrix(HostRealMatrix& out) const {
  geo::fields::copy<geo::fields::Affine>(*this, out);
  return out;
}

}  // namespace aip
}  // namespace qen
