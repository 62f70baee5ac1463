// "AI Context Suite" 10: the host's main window and the app contexts that surround plug-in work
// started outside a host message.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct HWND__;
struct _t_AIAppContextOpaque;
using HostAppContext = _t_AIAppContextOpaque*;

struct AIContextSuite {
  HostErr (*GetMainWindow)(HWND__** window);
  // Begins an app context for the plug-in; *context is handed back to EndAppContext.
  HostErr (*BeginAppContext)(HostPluginRef plugin, HostAppContext* context);
  HostErr (*EndAppContext)(HostAppContext context);
};
QEN_SUITE_ENTRY(AIContextSuite, GetMainWindow, 0);
QEN_SUITE_ENTRY(AIContextSuite, BeginAppContext, 1);
QEN_SUITE_ENTRY(AIContextSuite, EndAppContext, 2);
