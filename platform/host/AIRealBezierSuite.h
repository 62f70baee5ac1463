// "AI Real Bezier Suite" 4: evaluation, splitting and measuring of one cubic segment, in the host's
// coordinates. The entries answer their results directly, not as result codes.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIRealBezierSuite {
  QEN_SUITE_RESERVED_RANGE(0, 2);
  // The point of the curve at t (0 at the start, 1 at the end).
  void (*PointAtParameter)(const HostRealBezier* curve, double t, HostRealPoint* point);
  QEN_SUITE_RESERVED_RANGE(4, 5);
  // The part from the start to t into *first, the part from t to the end into *second.
  void (*Split)(const HostRealBezier* curve, double t, HostRealBezier* first, HostRealBezier* second);
  QEN_SUITE_RESERVED(7);
  // Arc length, measured to within the flatness.
  double (*Length)(const HostRealBezier* curve, double flatness);
  QEN_SUITE_RESERVED(9);
  // Moves the curve so that it passes through *point at t; answers flags of what changed.
  uint16_t (*Reshape)(HostRealBezier* curve, const HostRealPoint* point, double t);
  // The parameter at which the arc length from the start reaches `length` of `total`.
  void (*ParameterAtLength)(const HostRealBezier* curve, double length, double total, double flatness, double* t);
};
QEN_SUITE_ENTRY(AIRealBezierSuite, PointAtParameter, 3);
QEN_SUITE_ENTRY(AIRealBezierSuite, Split, 6);
QEN_SUITE_ENTRY(AIRealBezierSuite, Length, 8);
QEN_SUITE_ENTRY(AIRealBezierSuite, Reshape, 10);
QEN_SUITE_ENTRY(AIRealBezierSuite, ParameterAtLength, 11);

// Flags of Reshape.
constexpr uint16_t kHostBezierMovedControl1 = 0x1;
constexpr uint16_t kHostBezierMovedControl2 = 0x2;
