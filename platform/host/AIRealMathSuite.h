// "AI Real Math Suite" 5: the host's arithmetic on reals. Only the tolerance comparison is used.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIRealMathSuite {
  QEN_SUITE_RESERVED_RANGE(0, 62);
  // Non-zero when value lies within tolerance of centre.
  uint8_t (*EqualWithinTol)(double value, double centre, double tolerance);
};
QEN_SUITE_ENTRY(AIRealMathSuite, EqualWithinTol, 63);
