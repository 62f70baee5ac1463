/*
 * Implements a 2-D affine matrix (a, b, c, d, tx, ty) that treats points as rows [x y 1], so a
 * product applies the left matrix first and the right one second. The set methods overwrite only
 * their own entries. The concat methods build a fresh step from identity, set it, and append it
 * after the current transform through operator*. Equality is exact, field by field; only
 * singularity uses a tolerance.
 */
#include "core/geometry/geoTransformMatrix.h"

#include "core/geometry/NumericUtils.h"
#include "core/geometry/PlaneAlgorithms.h"
#include "core/geometry/ValueFields.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace geo {

namespace {
const double kSingularTolerance = 1e-6;
}  // namespace

TransformMatrix::TransformMatrix() : a(1), b(0), c(0), d(1), tx(0), ty(0) {}

TransformMatrix::TransformMatrix(double a, double b, double c, double d, double tx, double ty)
    : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

TransformMatrix::~TransformMatrix() {}

void TransformMatrix::setIdentity() { assign(TransformMatrix()); }

bool TransformMatrix::isIdentity() const { return *this == TransformMatrix(); }

void TransformMatrix::setTranslation(double x, double y) {
  tx = x;
  // y is stored negated: setTranslation(0, 5) leaves ty at -5, and concatTranslation inherits
  // this.
  ty = -y;
}

void TransformMatrix::setRotation(const Angle& angle) {
  const double cosine = angle.cos(plane::kTrigTolerance);
  const double sine = angle.sin(plane::kTrigTolerance);
  // Trig results under the tolerance become 0, so a 90-degree rotation gives a = d = 0 exactly, b
  // = 1 and c = -1.
  a = d = cosine;
  b = sine;
  c = -sine;
}

void TransformMatrix::setScale(double sx, double sy) {
  // b and c are left as they are, so on a rotated matrix this overwrites only the diagonal.
  a = sx;
  d = sy;
}

void TransformMatrix::concatTranslation(double dx, double dy) {
  TransformMatrix step;
  step.setTranslation(dx, dy);
  concat(step);
}

void TransformMatrix::concatRotation(const Angle& angle) {
  TransformMatrix step;
  step.setRotation(angle);
  concat(step);
}

void TransformMatrix::concatScale(double sx, double sy) {
  TransformMatrix step;
  step.setScale(sx, sy);
  concat(step);
}

void TransformMatrix::concat(const TransformMatrix& other) {
  // The product is built before assigning, since operator* reads this matrix's own fields.
  // Example: a translation with tx 10, concatenated with a scale of 2, gives tx 20.
  const TransformMatrix product = *this * other;
  assign(product);
}

double TransformMatrix::determinant() const { return a * d - c * b; }

// Determinants within 1e-6 of zero count as singular, so a scale of 0.0001 by 0.001 (det 1e-7) is
// refused by invert.
bool TransformMatrix::isSingular() const { return utils::isNearlyEqual(determinant(), 0.0, kSingularTolerance); }

bool TransformMatrix::invert(TransformMatrix& out) const {
  // Set first, so a singular matrix leaves out as identity. A scale of 2 and 4 (det 8) inverts to
  // a 0.5 and d 0.25.
  out.setIdentity();
  if (isSingular()) return false;
  const double det = determinant();
  out.assign(TransformMatrix(d / det, -b / det, -c / det, a / det, (ty * c - tx * d) / det, (tx * b - ty * a) / det));
  return true;
}

bool TransformMatrix::operator==(const TransformMatrix& other) const {
  bool equal = true;
  fields::Affine::each([&equal](double mine, double theirs) { equal = equal && mine == theirs; }, *this, other);
  return equal;
}

bool TransformMatrix::operator!=(const TransformMatrix& other) const { return !(*this == other); }

TransformMatrix& TransformMatrix::assign(const TransformMatrix& other) {
  fields::copy<fields::Affine>(other, *this);
  return *this;
}

TransformMatrix TransformMatrix::operator*(const TransformMatrix& n) const {
  return TransformMatrix(a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d,
                         tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty);
}

TransformMatrix& TransformMatrix::operator*=(const TransformMatrix& other) {
  concat(other);
  return *this;
}

}  // namespace geo
}  // namespace qen
