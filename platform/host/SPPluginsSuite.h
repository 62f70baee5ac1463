// "SP Plug-ins Suite" 6: the plug-in's own record in the host.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// The host's 600-byte file specification; the stand-in host writes a NUL-terminated path into it.
struct HostFileSpec {
  char bytes[600];
};

struct SPPluginsSuite {
  QEN_SUITE_RESERVED(0);
  QEN_SUITE_RESERVED(1);
  QEN_SUITE_RESERVED(2);
  QEN_SUITE_RESERVED(3);
  QEN_SUITE_RESERVED(4);
  QEN_SUITE_RESERVED(5);
  QEN_SUITE_RESERVED(6);
  QEN_SUITE_RESERVED(7);
  HostErr (*GetPluginFileSpecification)(HostPluginRef plugin, HostFileSpec* spec);
  QEN_SUITE_RESERVED(9);
  QEN_SUITE_RESERVED(10);
  QEN_SUITE_RESERVED(11);
  QEN_SUITE_RESERVED(12);
  QEN_SUITE_RESERVED(13);
  QEN_SUITE_RESERVED(14);
  QEN_SUITE_RESERVED(15);
  QEN_SUITE_RESERVED(16);
  QEN_SUITE_RESERVED(17);
  QEN_SUITE_RESERVED(18);
  QEN_SUITE_RESERVED(19);
  QEN_SUITE_RESERVED(20);
  QEN_SUITE_RESERVED(21);
  // *name points at host-owned text, valid while the plug-in is loaded.
  HostErr (*GetPluginName)(HostPluginRef plugin, const char** name);
  // The name in the platform encoding.
  HostErr (*SetPluginName)(HostPluginRef plugin, const char* name);
};
QEN_SUITE_ENTRY(SPPluginsSuite, GetPluginFileSpecification, 8);
QEN_SUITE_ENTRY(SPPluginsSuite, GetPluginName, 22);
QEN_SUITE_ENTRY(SPPluginsSuite, SetPluginName, 23);
