// "AI Path Suite" 13: the segments and measures of path art.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// One anchor of a path with its incoming and outgoing control points (56 bytes).
struct HostPathSegment {
  HostRealPoint p;
  HostRealPoint in;
  HostRealPoint out;
  int32_t corner;  // non-zero: a corner point
  int32_t reserved;
};

struct AIPathSuite {
  HostErr (*GetPathSegmentCount)(HostArtHandle art, int16_t* count);
  QEN_SUITE_RESERVED(1);
  // Segments start to start + count - 1 into `segments`.
  HostErr (*GetPathSegments)(HostArtHandle art, int16_t start, int16_t count, HostPathSegment* segments);
  QEN_SUITE_RESERVED_RANGE(3, 5);
  HostErr (*GetPathClosed)(HostArtHandle art, uint8_t* closed);
  QEN_SUITE_RESERVED(7);
  HostErr (*GetPathGuide)(HostArtHandle art, uint8_t* guide);
  QEN_SUITE_RESERVED_RANGE(9, 15);
  // Signed: positive when the anchors turn counter-clockwise.
  HostErr (*GetPathArea)(HostArtHandle art, double* area);
  HostErr (*GetPathLength)(HostArtHandle art, float flatness, double* length);
};
QEN_SUITE_ENTRY(AIPathSuite, GetPathSegmentCount, 0);
QEN_SUITE_ENTRY(AIPathSuite, GetPathSegments, 2);
QEN_SUITE_ENTRY(AIPathSuite, GetPathClosed, 6);
QEN_SUITE_ENTRY(AIPathSuite, GetPathGuide, 8);
QEN_SUITE_ENTRY(AIPathSuite, GetPathArea, 16);
QEN_SUITE_ENTRY(AIPathSuite, GetPathLength, 17);
