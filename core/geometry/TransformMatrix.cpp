/*
 * Defines the public affine matrix by delegating to an owned aip::TransformMatrix. Each call first
 * pushes the six public numbers into that object. Queries return its answer, and changing
 * operations pull the result back into the fields. An operand matrix is pushed into its own
 * implementation before use.
 */
#include "core/geometry/TransformMatrix.h"

#include "core/geometry/Angle.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipTransformMatrix.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;
using Impl = aip::TransformMatrix;

QEN_DEFINE_PUBLIC_VALUE_LIFETIME(TransformMatrix)

void TransformMatrix::setIdentity() {
  Access::update(*this, [](Impl& m) { m.setIdentity(); });
}

bool TransformMatrix::isIdentity() const {
  return Access::query(*this, [](Impl& m) { return m.isIdentity(); });
}

// The elementary steps, each changing the matrix in place.
#define QEN_MATRIX_NUMBER_STEP(name) \
  void TransformMatrix::name(double first, double second) { \
    Access::update(*this, [first, second](Impl& m) { m.name(first, second); }); \
  }
// The angle's implementation object is passed as it stands, with no push.
#define QEN_MATRIX_TURN_STEP(name) \
  void TransformMatrix::name(const Angle& angle) { \
    Access::update(*this, [&angle](Impl& m) { m.name(*Access::impl(angle)); }); \
  }
QEN_MATRIX_NUMBER_STEP(setTranslation)
QEN_MATRIX_NUMBER_STEP(setScale)
QEN_MATRIX_NUMBER_STEP(concatTranslation)
QEN_MATRIX_NUMBER_STEP(concatScale)
QEN_MATRIX_TURN_STEP(setRotation)
QEN_MATRIX_TURN_STEP(concatRotation)
#undef QEN_MATRIX_NUMBER_STEP
#undef QEN_MATRIX_TURN_STEP

void TransformMatrix::concat(const TransformMatrix& other) {
  // Pushing refreshes the other matrix's implementation from its public fields, so direct writes
  // to its a to ty are seen.
  Access::update(*this, [&other](Impl& m) { m.concat(Access::push(other)); });
}

double TransformMatrix::determinant() const {
  return Access::query(*this, [](Impl& m) { return m.determinant(); });
}

bool TransformMatrix::isSingular() const {
  return Access::query(*this, [](Impl& m) { return m.isSingular(); });
}

bool TransformMatrix::invert(TransformMatrix& out) const {
  // A local matrix receives the inverse, so out stays untouched when inversion fails.
  Impl inverse;
  if (!Access::query(*this, [&inverse](Impl& m) { return m.invert(inverse); })) return false;
  // Only out's public fields are set; its implementation catches up at its next push.
  geo::fields::copy<Fields>(inverse, out);
  return true;
}

bool TransformMatrix::operator==(const TransformMatrix& other) const {
  // Equality here is the implementation's own, not the field tolerance used by the other public
  // values.
  return Access::query(*this, [&other](Impl& m) { return m == Access::push(other); });
}

bool TransformMatrix::operator!=(const TransformMatrix& other) const { return !(*this == other); }

TransformMatrix& TransformMatrix::assign(const TransformMatrix& other) { return Access::assign(*this, other); }

TransformMatrix TransformMatrix::operator*(const TransformMatrix& other) const {
  // The product is wrapped through the implementation constructor, which pulls it into the new
  // matrix's fields.
  return Access::make<TransformMatrix>(*this, [&other](Impl& m) { return m * Access::push(other); });
}

TransformMatrix& TransformMatrix::operator*=(const TransformMatrix& other) {
  return Access::update(*this, [&other](Impl& m) { m *= Access::push(other); });
}

}  // namespace core
}  // namespace qen
