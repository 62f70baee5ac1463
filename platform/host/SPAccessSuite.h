// "SP Access Suite" 3: keeps the plug-in loaded while it holds the lock.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct SPAccessSuite {
  HostErr (*AcquirePlugin)(HostPluginRef plugin, HostAccessRef* access);
  HostErr (*ReleasePlugin)(HostAccessRef access);
};
QEN_SUITE_ENTRY(SPAccessSuite, AcquirePlugin, 0);
QEN_SUITE_ENTRY(SPAccessSuite, ReleasePlugin, 1);
