// "SP Plug-ins Suite" 6: the plug-in's own record in the host.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// The host's 600-byte file record; the stand-in host writes a NUL-terminated path into it.
struct HostFileSpec {
  char bytes[600];
};

struct SPPluginsSuite {
  QEN_SUITE_RESERVED_RANGE(0, 7);
  HostErr (*GetPluginFileSpecification)(HostPluginRef plugin, HostFileSpec* spec);
  QEN_SUITE_RESERVED_RANGE(9, 21);
  // *name points at host-owned text, valid while the plug-in is loaded.
  HostErr (*GetPluginName)(HostPluginRef plugin, const char** name);
  // The name in the platform encoding.
  HostErr (*SetPluginName)(HostPluginRef plugin, const char* name);
};
QEN_SUITE_ENTRY(SPPluginsSuite, GetPluginFileSpecification, 8);
QEN_SUITE_ENTRY(SPPluginsSuite, GetPluginName, 22);
QEN_SUITE_ENTRY(SPPluginsSuite, SetPluginName, 23);
