// The plain affine matrix in the host's layout: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
// Translations take their vertical offset in artboard orientation (y downwards) and store it negated.
#pragma once

namespace qen {
namespace geo {

class Angle;

class TransformMatrix {
 public:
  // The identity.
  TransformMatrix();
  TransformMatrix(double a, double b, double c, double d, double tx, double ty);
  TransformMatrix(const TransformMatrix& other) = default;
  virtual ~TransformMatrix();

  virtual void setIdentity();
  virtual bool isIdentity() const;
  virtual void setTranslation(double x, double y);
  virtual void setRotation(const Angle& angle);
  virtual void setScale(double sx, double sy);
  // Each concat applies the new step after the steps already in the matrix.
  virtual void concatTranslation(double dx, double dy);
  virtual void concatRotation(const Angle& angle);
  virtual void concatScale(double sx, double sy);
  virtual void concat(const TransformMatrix& other);
  virtual double determinant() const;
  // |determinant| < 1e-6.
  virtual bool isSingular() const;
  // out becomes the identity, then, unless this is singular, the inverse.
  virtual bool invert(TransformMatrix& out) const;
  // All six numbers exactly equal.
  virtual bool operator==(const TransformMatrix& other) const;
  virtual bool operator!=(const TransformMatrix& other) const;
  virtual TransformMatrix& assign(const TransformMatrix& other);
  // This first, then other.
  virtual TransformMatrix operator*(const TransformMatrix& other) const;
  virtual TransformMatrix& operator*=(const TransformMatrix& other);

  TransformMatrix& operator=(const TransformMatrix& other) = default;

  double a;
  double b;
  double c;
  double d;
  double tx;
  double ty;
};

}  // namespace geo
}  // namespace qen
