// "AI Isolation Mode" 6: isolation mode, in which one group is edited apart from the rest.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIIsolationModeSuite {
  // Enters isolation mode on the art.
  HostErr (*IsolateArt)(HostArtHandle art, uint8_t flag);
  QEN_SUITE_RESERVED(1);
  // The isolated art; `reserved` is null.
  HostErr (*GetIsolatedArt)(HostArtHandle* art, void* reserved);
  uint8_t (*IsInIsolationMode)();
  uint8_t (*IsIsolatedArt)(HostArtHandle art);
  QEN_SUITE_RESERVED(5);
  uint8_t (*CanIsolateArt)(HostArtHandle art);
};
QEN_SUITE_ENTRY(AIIsolationModeSuite, IsolateArt, 0);
QEN_SUITE_ENTRY(AIIsolationModeSuite, GetIsolatedArt, 2);
QEN_SUITE_ENTRY(AIIsolationModeSuite, IsInIsolationMode, 3);
QEN_SUITE_ENTRY(AIIsolationModeSuite, IsIsolatedArt, 4);
QEN_SUITE_ENTRY(AIIsolationModeSuite, CanIsolateArt, 6);
