// "AI Paint Style Suite" 10: the host's paint styles. Only the colour picker is used.
#pragma once

#include "platform/host/HostArtColor.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIPaintStyleSuite {
  QEN_SUITE_RESERVED_RANGE(0, 18);
  // Shows the host's modal colour picker on *color and writes the colour chosen back into it;
  // non-zero when the user accepted.
  uint8_t (*ShowColorPicker)(HostArtColor* color);
};
QEN_SUITE_ENTRY(AIPaintStyleSuite, ShowColorPicker, 19);
