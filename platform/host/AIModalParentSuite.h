// "AI Modal Parent Suite" 2: the window that owns the host's next modal window.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct HWND__;

struct AIModalParentSuite {
  // The host's modal windows are owned by *parent (a null handle: the host's own choice) until
  // ClearModalParent.
  HostErr (*SetModalParent)(HWND__** parent);
  HostErr (*ClearModalParent)();
};
QEN_SUITE_ENTRY(AIModalParentSuite, SetModalParent, 0);
QEN_SUITE_ENTRY(AIModalParentSuite, ClearModalParent, 1);
