// The plain affine matrix in the host's layout: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
#pragma once

#include "core/geometry/ValueDeclarations.h"

// The operations of every matrix layer, in slot order; `TransformMatrix` and `Angle` name the
// layer's own classes. Translations take their vertical offset in artboard orientation (y downwards)
// and store it negated. Each concat applies its step after the steps already in the matrix. A matrix
// is singular when |determinant| < 1e-6; equality is exact.
#define QEN_TRANSFORM_MATRIX_OPERATIONS \
  virtual void setIdentity(); \
  virtual bool isIdentity() const; \
  virtual void setTranslation(double x, double y); \
  virtual void setRotation(const Angle& angle); \
  virtual void setScale(double sx, double sy); \
  virtual void concatTranslation(double dx, double dy); \
  virtual void concatRotation(const Angle& angle); \
  virtual void concatScale(double sx, double sy); \
  virtual void concat(const TransformMatrix& other); \
  virtual double determinant() const; \
  virtual bool isSingular() const; \
  virtual bool invert(TransformMatrix& out) const; \
  virtual bool operator==(const TransformMatrix& other) const; \
  virtual bool operator!=(const TransformMatrix& other) const; \
  virtual TransformMatrix& assign(const TransformMatrix& other); \
  virtual TransformMatrix operator*(const TransformMatrix& other) const; \
  virtual TransformMatrix& operator*=(const TransformMatrix& other);

namespace qen {
namespace geo {

class TransformMatrix {
 public:
  // The identity.
  TransformMatrix();
  TransformMatrix(double a, double b, double c, double d, double tx, double ty);
  TransformMatrix(const TransformMatrix& other) = default;
  virtual ~TransformMatrix();

  // invert sets out to the identity, then, unless this matrix is singular, to its inverse.
  QEN_TRANSFORM_MATRIX_OPERATIONS

  TransformMatrix& operator=(const TransformMatrix& other) = default;

  double a, b, c, d, tx, ty;
};

}  // namespace geo
}  // namespace qen
