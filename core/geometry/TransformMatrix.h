// The public affine matrix: six public numbers mirrored into an owned implementation matrix.
#pragma once

#include "core/geometry/ValueDeclarations.h"
#include "core/geometry/geoTransformMatrix.h"

namespace qen {
namespace core {

class TransformMatrix {
 public:
  // The default matrix is the identity.
  QEN_PUBLIC_VALUE_LIFETIME(TransformMatrix, aip::TransformMatrix)

  // invert writes out only when this matrix is not singular.
  QEN_TRANSFORM_MATRIX_OPERATIONS

  TransformMatrix& operator=(const TransformMatrix& other) { return assign(other); }

  double a, b, c, d, tx, ty;

  QEN_PUBLIC_VALUE_IMPLEMENTATION(aip::TransformMatrix, geo::fields::Affine);
};

}  // namespace core
}  // namespace qen
