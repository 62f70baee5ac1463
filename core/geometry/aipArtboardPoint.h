// The host-bound artboard point: the host's artwork coordinates with the vertical axis turned over
// (x = h, y = -v), so y grows downwards. No ruler origin and no document scale is applied here.
#pragma once

#include "platform/host/HostGeometry.h"

// X(operator, compound operator): the component-wise arithmetic of artboard points, each with another
// point and with a scalar, in slot order.
#define QEN_ARTBOARD_POINT_ARITHMETIC(X) X(+, +=) X(-, -=) X(*, *=) X(/, /=)
// X(operator): the comparisons, in slot order; the orderings hold only when both coordinates agree.
#define QEN_ARTBOARD_POINT_COMPARISONS(X) X(==) X(!=) X(<) X(<=) X(>) X(>=)

// Declarations of the comparisons, the arithmetic and the compound arithmetic of both artboard point
// layers, in slot order; `ArtboardPoint` names the layer's own class.
#define QEN_DECLARE_ARTBOARD_POINT_COMPARISON(op) virtual bool operator op(const ArtboardPoint& other) const;
#define QEN_DECLARE_ARTBOARD_POINT_ARITHMETIC(op, opAssign) \
  virtual ArtboardPoint operator op(const ArtboardPoint& other) const; \
  virtual ArtboardPoint operator op(double scalar) const;
#define QEN_DECLARE_ARTBOARD_POINT_COMPOUND(op, opAssign) \
  virtual ArtboardPoint& operator opAssign(const ArtboardPoint& other); \
  virtual ArtboardPoint& operator opAssign(double scalar);
#define QEN_ARTBOARD_POINT_OPERATORS \
  QEN_ARTBOARD_POINT_COMPARISONS(QEN_DECLARE_ARTBOARD_POINT_COMPARISON) \
  QEN_ARTBOARD_POINT_ARITHMETIC(QEN_DECLARE_ARTBOARD_POINT_ARITHMETIC) \
  QEN_ARTBOARD_POINT_ARITHMETIC(QEN_DECLARE_ARTBOARD_POINT_COMPOUND)

namespace qen {
namespace geo {
class Angle;
class TransformMatrix;
}  // namespace geo
namespace aip {

class ArtboardPoint {
 public:
  ArtboardPoint();
  ArtboardPoint(double x, double y);
  ArtboardPoint(const ArtboardPoint& other);
  ArtboardPoint(const HostRealPoint& host);
  // The point at distance d from the origin in direction `angle`, counter-clockwise on screen.
  ArtboardPoint(double d, const geo::Angle& angle);
  virtual ~ArtboardPoint();

  virtual void setFromHostRealPoint(const HostRealPoint& host);
  virtual HostRealPoint toHostRealPoint() const;
  // x, then y, within the tolerance (strict); tolerance 0 is exact.
  virtual bool isNearlyEqual(const ArtboardPoint& other, double tolerance) const;
  virtual double dot(const ArtboardPoint& other) const;
  virtual ArtboardPoint offset(double dx, double dy) const;
  // Turned about the centre, counter-clockwise as seen on screen.
  virtual ArtboardPoint rotateAround(const ArtboardPoint& centre, const geo::Angle& angle) const;
  virtual ArtboardPoint pointAt(double d, const geo::Angle& angle) const;
  // The six numbers applied to the artboard coordinates as they are.
  virtual ArtboardPoint transform(const geo::TransformMatrix& matrix) const;
  QEN_ARTBOARD_POINT_OPERATORS
  // Counter-clockwise from the positive x axis as seen on screen.
  virtual geo::Angle angleTo(const ArtboardPoint& other) const;
  virtual double distanceTo(const ArtboardPoint& other) const;

  ArtboardPoint& operator=(const ArtboardPoint& other) = default;

  double x;
  double y;
};

// Where the line through A and B crosses the line through C and D; false (out untouched) when they
// are parallel.
bool lineIntersection(const ArtboardPoint& A, const ArtboardPoint& B, const ArtboardPoint& C, const ArtboardPoint& D,
                      ArtboardPoint& out);
// The same, and whether the crossing lies on both segments A-B and C-D, up to about half a unit beyond
// their ends.
bool segmentIntersection(const ArtboardPoint& A, const ArtboardPoint& B, const ArtboardPoint& C, const ArtboardPoint& D,
                         ArtboardPoint& out, bool& within);

}  // namespace aip
}  // namespace qen
