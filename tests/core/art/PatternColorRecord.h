// A host pattern colour over `pattern`: shifted 3 at 90°, scaled 50 % by 200 %, turned 180°,
// reflected, sheared about a 45° axis and moved by (5, 6).
#pragma once

#include "platform/host/HostArtColor.h"

namespace testsupport {

inline HostArtColor patternColorRecord(HostPatternHandle pattern) {
  HostArtColor record{};
  record.kind = kHostPatternColor;
  HostPatternPaint& paint = record.c.pattern;
  paint.pattern = pattern;
  paint.shiftDistance = 3;
  paint.shiftAngle = 90;
  paint.scaleH = 50;
  paint.scaleV = 200;
  paint.rotate = 180;
  paint.reflect = 2;
  paint.shearAxis = 45;
  paint.transform = HostRealMatrix{1, 0, 0, 1, 5, 6};
  return record;
}

}  // namespace testsupport
