// "AI UUID Suite" 3: the universal identifier of an art object.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIUUIDSuite {
  QEN_SUITE_RESERVED(0);
  // The art's 16 bytes.
  HostErr (*GetArtUUID)(HostArtHandle art, uint8_t* uuid);
};
QEN_SUITE_ENTRY(AIUUIDSuite, GetArtUUID, 1);
