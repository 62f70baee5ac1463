// "AI Plugin Suite" 5: the host's options word of a plug-in.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIPluginSuite {
  HostErr (*GetPluginOptions)(HostPluginRef plugin, int32_t* options);
  HostErr (*SetPluginOptions)(HostPluginRef plugin, int32_t options);
};
QEN_SUITE_ENTRY(AIPluginSuite, GetPluginOptions, 0);
QEN_SUITE_ENTRY(AIPluginSuite, SetPluginOptions, 1);
