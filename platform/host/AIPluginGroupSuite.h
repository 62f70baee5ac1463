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
};
QEN_SUITE_ENTRY(AIPluginGroupSuite, AddPluginGroup, 0);
