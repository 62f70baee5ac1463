// "AI Notifier Suite" 4: subscriptions to the host's notifications. The suite's entries are numbered
// here, once, in this declaration order.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AINotifierSuite {
  // Subscribes `plugin` to notifier `type` under the registration `name` (platform encoding).
  HostErr (*AddNotifier)(HostPluginRef plugin, const char* name, const char* type, HostNotifierHandle* notifier);
  HostErr (*SetNotifierActive)(HostNotifierHandle notifier, int32_t active);
  int32_t (*IsNotifierActive)(HostNotifierHandle notifier);
  HostErr (*GetNotifierName)(HostNotifierHandle notifier, const char** name);
  HostErr (*GetNotifierType)(HostNotifierHandle notifier, const char** type);
};
QEN_SUITE_ENTRY(AINotifierSuite, AddNotifier, 0);
QEN_SUITE_ENTRY(AINotifierSuite, SetNotifierActive, 1);
QEN_SUITE_ENTRY(AINotifierSuite, IsNotifierActive, 2);
QEN_SUITE_ENTRY(AINotifierSuite, GetNotifierName, 3);
QEN_SUITE_ENTRY(AINotifierSuite, GetNotifierType, 4);
