// Host path segments for tests, in host coordinates.
#pragma once

#include "platform/host/AIPathSuite.h"

namespace testsupport {

// An anchor with retracted control points.
inline HostPathSegment corner(double h, double v) {
  HostPathSegment segment{};
  segment.p = segment.in = segment.out = HostRealPoint{h, v};
  return segment;
}

// An anchor with its incoming and outgoing control points.
inline HostPathSegment smooth(double h, double v, double inH, double inV, double outH, double outV) {
  HostPathSegment segment{};
  segment.p = HostRealPoint{h, v};
  segment.in = HostRealPoint{inH, inV};
  segment.out = HostRealPoint{outH, outV};
  return segment;
}

}  // namespace testsupport
