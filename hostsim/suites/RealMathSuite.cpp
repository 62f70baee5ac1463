// "AI Real Math Suite": the tolerance comparison, inclusive at the bound.
#include <cmath>

#include "hostsim/Host.h"
#include "platform/host/AIRealMathSuite.h"

namespace hostsim {

namespace {

uint8_t equalWithinTolerance(double value, double centre, double tolerance) {
  return std::fabs(value - centre) <= tolerance;
}

void install(Host& host) {
  AIRealMathSuite suite;
  suite.EqualWithinTol = &equalWithinTolerance;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
