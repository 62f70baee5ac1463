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

void TransformMatrix::setTranslation(double x, double y) {
  Access::update(*this, [x, y](Impl& m) { m.setTranslation(x, y); });
}

void TransformMatrix::setRotation(const Angle& angle) {
  Access::update(*this, [&angle](Impl& m) { m.setRotation(*Access::impl(angle)); });
}

void TransformMatrix::setScale(double sx, double sy) {
  Access::update(*this, [sx, sy](Impl& m) { m.setScale(sx, sy); });
}

void TransformMatrix::concatTranslation(double dx, double dy) {
  Access::update(*this, [dx, dy](Impl& m) { m.concatTranslation(dx, dy); });
}

void TransformMatrix::concatRotation(const Angle& angle) {
  Access::update(*this, [&angle](Impl& m) { m.concatRotation(*Access::impl(angle)); });
}

void TransformMatrix::concatScale(double sx, double sy) {
  Access::update(*this, [sx, sy](Impl& m) { m.concatScale(sx, sy); });
}

void TransformMatrix::concat(const TransformMatrix& other) {
  Access::update(*this, [&other](Impl& m) { m.concat(Access::push(other)); });
}

double TransformMatrix::determinant() const {
  return Access::query(*this, [](Impl& m) { return m.determinant(); });
}

bool TransformMatrix::isSingular() const {
  return Access::query(*this, [](Impl& m) { return m.isSingular(); });
}

bool TransformMatrix::invert(TransformMatrix& out) const {
  Impl inverse;
  if (!Access::query(*this, [&inverse](Impl& m) { return m.invert(inverse); })) return false;
  geo::fields::copy<Fields>(inverse, out);
  return true;
}

bool TransformMatrix::operator==(const TransformMatrix& other) const {
  return Access::query(*this, [&other](Impl& m) { return m == Access::push(other); });
}

bool TransformMatrix::operator!=(const TransformMatrix& other) const { return !(*this == other); }

TransformMatrix& TransformMatrix::assign(const TransformMatrix& other) { return Access::assign(*this, other); }

TransformMatrix TransformMatrix::operator*(const TransformMatrix& other) const {
  return Access::make<TransformMatrix>(*this, [&other](Impl& m) { return m * Access::push(other); });
}

TransformMatrix& TransformMatrix::operator*=(const TransformMatrix& other) {
  return Access::update(*this, [&other](Impl& m) { m *= Access::push(other); });
}

}  // namespace core
}  // namespace qen
