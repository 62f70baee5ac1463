// "AI Real Bezier Suite": numerical evaluation, splitting, measuring and reshaping of one cubic
// segment. An entry made to fail by fault injection leaves its outputs untouched (and measures 0).
#include <cmath>

#include "hostsim/Host.h"
#include "platform/host/AIRealBezierSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kSuite = kHostSuiteName<AIRealBezierSuite>;
// Subdivision depth beyond which a piece counts as flat whatever its shape.
const int kMaxDepth = 24;
// Halvings of the parameter interval when searching a length.
const int kSearchSteps = 60;

HostRealPoint lerp(const HostRealPoint& a, const HostRealPoint& b, double t) {
  return HostRealPoint{a.h + (b.h - a.h) * t, a.v + (b.v - a.v) * t};
}

double distance(const HostRealPoint& a, const HostRealPoint& b) { return std::hypot(b.h - a.h, b.v - a.v); }

// de Casteljau at t: the two halves, which meet at the point of the curve.
void divide(const HostRealBezier& curve, double t, HostRealBezier& first, HostRealBezier& second) {
  const HostRealPoint p01 = lerp(curve.p0, curve.p1, t);
  const HostRealPoint p12 = lerp(curve.p1, curve.p2, t);
  const HostRealPoint p23 = lerp(curve.p2, curve.p3, t);
  const HostRealPoint p012 = lerp(p01, p12, t);
  const HostRealPoint p123 = lerp(p12, p23, t);
  const HostRealPoint point = lerp(p012, p123, t);
  first = HostRealBezier{curve.p0, p01, p012, point};
  second = HostRealBezier{point, p123, p23, curve.p3};
}

// Halves the curve until the control polygon is within the flatness of the chord.
double measure(const HostRealBezier& curve, double flatness, int depth) {
  const double chord = distance(curve.p0, curve.p3);
  const double polygon = distance(curve.p0, curve.p1) + distance(curve.p1, curve.p2) + distance(curve.p2, curve.p3);
  if (depth >= kMaxDepth || !(polygon - chord > flatness)) return (polygon + chord) / 2;
  HostRealBezier first;
  HostRealBezier second;
  divide(curve, 0.5, first, second);
  return measure(first, flatness, depth + 1) + measure(second, flatness, depth + 1);
}

void pointAtParameter(const HostRealBezier* curve, double t, HostRealPoint* point) {
  if (Host::current().injected(kSuite, 3) || !curve || !point) return;
  HostRealBezier first;
  HostRealBezier second;
  divide(*curve, t, first, second);
  *point = first.p3;
}

void split(const HostRealBezier* curve, double t, HostRealBezier* first, HostRealBezier* second) {
  if (Host::current().injected(kSuite, 6) || !curve || !first || !second) return;
  divide(*curve, t, *first, *second);
}

double length(const HostRealBezier* curve, double flatness) {
  if (Host::current().injected(kSuite, 8) || !curve) return 0;
  return measure(*curve, flatness, 0);
}

// Moves both control points by the same offset so that the curve passes through the point at t.
uint16_t reshape(HostRealBezier* curve, const HostRealPoint* point, double t) {
  if (Host::current().injected(kSuite, 10) || !curve || !point) return 0;
  const double weight = 3 * t * (1 - t);
  if (!(weight > 0)) return 0;
  HostRealBezier first;
  HostRealBezier second;
  divide(*curve, t, first, second);
  const double dh = (point->h - first.p3.h) / weight;
  const double dv = (point->v - first.p3.v) / weight;
  if (dh == 0 && dv == 0) return 0;
  curve->p1 = HostRealPoint{curve->p1.h + dh, curve->p1.v + dv};
  curve->p2 = HostRealPoint{curve->p2.h + dh, curve->p2.v + dv};
  return kHostBezierMovedControl1 | kHostBezierMovedControl2;
}

void parameterAtLength(const HostRealBezier* curve, double wanted, double total, double flatness, double* t) {
  if (Host::current().injected(kSuite, 11) || !curve || !t) return;
  if (!(total > 0) || !(wanted > 0)) {
    *t = 0;
    return;
  }
  if (wanted >= total) {
    *t = 1;
    return;
  }
  double lo = 0;
  double hi = 1;
  for (int step = 0; step < kSearchSteps; ++step) {
    const double mid = (lo + hi) / 2;
    HostRealBezier first;
    HostRealBezier second;
    divide(*curve, mid, first, second);
    if (measure(first, flatness, 0) < wanted)
      lo = mid;
    else
      hi = mid;
  }
  *t = (lo + hi) / 2;
}

void install(Host& host) {
  AIRealBezierSuite suite;
  suite.PointAtParameter = &pointAtParameter;
  suite.Split = &split;
  suite.Length = &length;
  suite.Reshape = &reshape;
  suite.ParameterAtLength = &parameterAtLength;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
