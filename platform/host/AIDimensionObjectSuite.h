// "AI Dimension Object Suite" 1: dimension annotations drawn as groups.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDimensionObjectSuite {
  // Non-zero for a dimension object.
  uint8_t (*IsDimensionObject)(HostArtHandle art);
};
QEN_SUITE_ENTRY(AIDimensionObjectSuite, IsDimensionObject, 0);
