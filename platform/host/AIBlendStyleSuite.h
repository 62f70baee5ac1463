// "AI Blend Style Suite" 5: how art blends with what lies below it.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIBlendStyleSuite {
  // Blend modes 0 to 15.
  int32_t (*GetBlendingMode)(HostArtHandle art);
  HostErr (*SetBlendingMode)(HostArtHandle art, uint8_t mode);
  double (*GetOpacity)(HostArtHandle art);
  HostErr (*SetOpacity)(HostArtHandle art, double opacity);
  QEN_SUITE_RESERVED_RANGE(4, 5);
  // Knockout 0 off, 1 on, 2 inherited.
  int32_t (*GetKnockout)(HostArtHandle art);
  int32_t (*GetInheritedKnockout)(HostArtHandle art);
  HostErr (*SetKnockout)(HostArtHandle art, uint8_t knockout);
};
QEN_SUITE_ENTRY(AIBlendStyleSuite, GetBlendingMode, 0);
QEN_SUITE_ENTRY(AIBlendStyleSuite, SetBlendingMode, 1);
QEN_SUITE_ENTRY(AIBlendStyleSuite, GetOpacity, 2);
QEN_SUITE_ENTRY(AIBlendStyleSuite, SetOpacity, 3);
QEN_SUITE_ENTRY(AIBlendStyleSuite, GetKnockout, 6);
QEN_SUITE_ENTRY(AIBlendStyleSuite, GetInheritedKnockout, 7);
QEN_SUITE_ENTRY(AIBlendStyleSuite, SetKnockout, 8);
