// The public affine matrix: six public numbers mirrored into an owned implementation matrix.
#pragma once

namespace qen {
namespace geo {
namespace fields {
struct Affine;
}
}  // namespace geo
namespace aip {
class TransformMatrix;
}
namespace core {

class Angle;
struct __IntValueAccess;

class TransformMatrix {
 public:
  // The identity.
  TransformMatrix();
  TransformMatrix(const TransformMatrix& other);
  // Framework-internal: owns a copy of the implementation matrix.
  explicit TransformMatrix(const aip::TransformMatrix& impl);
  virtual ~TransformMatrix();

  virtual void setIdentity();
  virtual bool isIdentity() const;
  // The vertical offset in artboard orientation; stored negated.
  virtual void setTranslation(double x, double y);
  virtual void setRotation(const Angle& angle);
  virtual void setScale(double sx, double sy);
  virtual void concatTranslation(double dx, double dy);
  virtual void concatRotation(const Angle& angle);
  virtual void concatScale(double sx, double sy);
  virtual void concat(const TransformMatrix& other);
  virtual double determinant() const;
  virtual bool isSingular() const;
  // out is written only when this matrix is not singular.
  virtual bool invert(TransformMatrix& out) const;
  virtual bool operator==(const TransformMatrix& other) const;
  virtual bool operator!=(const TransformMatrix& other) const;
  virtual TransformMatrix& assign(const TransformMatrix& other);
  virtual TransformMatrix operator*(const TransformMatrix& other) const;
  virtual TransformMatrix& operator*=(const TransformMatrix& other);

  TransformMatrix& operator=(const TransformMatrix& other) { return assign(other); }

  double a;
  double b;
  double c;
  double d;
  double tx;
  double ty;

 private:
  friend struct __IntValueAccess;
  using Impl = aip::TransformMatrix;
  using Fields = geo::fields::Affine;

  aip::TransformMatrix* impl;
};

}  // namespace core
}  // namespace qen
