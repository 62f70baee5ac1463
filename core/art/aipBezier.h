// The host-bound bezier segment: one cubic curve of a path in artboard coordinates. Evaluation,
// splitting, arc length, the parameter at a length and reshaping go to the host's "AI Real Bezier
// Suite"; the rest is computed here. Every parameter t is clamped to [0, 1] first.
#pragma once

#include <cstdint>

#include "core/geometry/ValueDeclarations.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipArtboardRect.h"
#include "platform/host/HostGeometry.h"

// Operations both bezier layers share, in slot order; `ArtboardPoint` and `ArtboardRect` name the
// layer's own classes. reshape has the host reshape the curve to pass through p at t and answers the
// host's flags.
#define QEN_BEZIER_POINTS \
  virtual ArtboardPoint startPoint() const; \
  virtual ArtboardPoint controlPoint1() const; \
  virtual ArtboardPoint controlPoint2() const; \
  virtual ArtboardPoint endPoint() const; \
  virtual uint16_t reshape(const ArtboardPoint& p, double t);

// parameterAtLength answers 0 below no length and 1 beyond the curve's length.
#define QEN_BEZIER_MEASURES \
  virtual ArtboardPoint pointAtParameter(double t) const; \
  virtual double length() const; \
  virtual double lengthBetween(double t1, double t2) const; \
  virtual double parameterAtLength(double length) const;

// isCurved: whether the control polygon bends. curvatureAt: the circle that fits the curve at t;
// false (radius 0, centre (0, 0)) where the curve is straight. isCircularArc: whether the whole
// segment follows one circle. bounds: the smallest box around the four points.
#define QEN_BEZIER_SHAPE \
  virtual bool isCurved() const; \
  virtual bool radiusAt(double t, double& radius) const; \
  virtual bool centerAt(double t, ArtboardPoint& centre) const; \
  virtual bool curvatureAt(double t, double& radius, ArtboardPoint& centre) const; \
  virtual bool isCircularArc() const; \
  virtual ArtboardRect bounds() const;

namespace qen {
namespace aip {

class Bezier {
 public:
  Bezier();
  Bezier(const Bezier& other);
  Bezier(const HostRealBezier& host);
  // The piece between two consecutive path segments (anchor, in and out control points): from the
  // first anchor along its out control and the second's in control to the second anchor.
  template <class Segment>
  Bezier(const Segment& first, const Segment& second)
      : start_(first.anchor), control1_(first.out), control2_(second.in), end_(second.anchor) {
    holdSuite();
  }
  virtual ~Bezier();

  QEN_BEZIER_POINTS
  // Two new curves for the caller: start to t, and t to end. Both null without the host suite.
  virtual void split(double t, Bezier*& first, Bezier*& second) const;
  // A new curve for the caller between the two parameters, its handles kept in direction and
  // shortened in proportion to the arc lengths; null without the host suite.
  virtual Bezier* subCurve(double t1, double t2) const;
  QEN_BEZIER_MEASURES
  // Each point with y = -v; no scale applied.
  virtual void setFromHostBezier(const HostRealBezier& host);
  virtual void set(const ArtboardPoint& start, const ArtboardPoint& control1, const ArtboardPoint& control2,
                   const ArtboardPoint& end);
  // Direction of the curve at t, counter-clockwise on screen.
  virtual geo::Angle tangentAngle(double t) const;
  // tangentAngle + pi/2, not normalised.
  virtual geo::Angle normalAngle(double t) const;
  QEN_BEZIER_SHAPE
  // All four points within 0.0001; false without another curve.
  virtual bool equals(const Bezier* other) const;

  Bezier& operator=(const Bezier& other) = default;

 private:
  // Acquires the host suite for the plug-in when it is not held yet.
  static void holdSuite();
  // The curve as the host takes it: y negated, coordinates divided by `scale`.
  HostRealBezier toHost(double scale) const;
  // Loads a host curve, multiplying its coordinates by `scale`.
  void loadFromHost(const HostRealBezier& host, double scale);
  // The two parts at t (clamped) through the host; false without the host suite.
  bool splitParts(double t, Bezier& first, Bezier& second) const;

  ArtboardPoint start_;
  ArtboardPoint control1_;
  ArtboardPoint control2_;
  ArtboardPoint end_;
};

}  // namespace aip
}  // namespace qen
