// "AI Plugin Group Suite" 6: plug-in groups, art the plug-in draws itself.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct HostPluginGroupData {
  int32_t major;
  int32_t minor;
  const char* description;
};

struct AIPluginGroupSuite {
  HostErr (*AddPluginGroup)(HostPluginRef plugin, const char* name, const HostPluginGroupData* data, int32_t options,
                            HostPluginGroupHandle* group);
  QEN_SUITE_RESERVED_RANGE(1, 14);
  // The art a plug-in group shows, made by its plug-in.
  HostErr (*GetPluginArtResultArt)(HostArtHandle art, HostArtHandle* result);
};
QEN_SUITE_ENTRY(AIPluginGroupSuite, AddPluginGroup, 0);
QEN_SUITE_ENTRY(AIPluginGroupSuite, GetPluginArtResultArt, 15);
