// "AI Group Suite" 5: clipping groups.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// Reads and writes a group's clipped flag, through a uint8_t pointer to read and by value to set.
struct AIGroupSuite {
  HostErr (*GetGroupClipped)(HostArtHandle group, uint8_t* clipped);
  HostErr (*SetGroupClipped)(HostArtHandle group, uint8_t clipped);
};
QEN_SUITE_ENTRY(AIGroupSuite, GetGroupClipped, 0);
QEN_SUITE_ENTRY(AIGroupSuite, SetGroupClipped, 1);
