// "AI Runtime Suite" 14: the running host application's version and texts.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIRuntimeSuite {
  QEN_SUITE_RESERVED_RANGE(0, 3);
  // *text points at host-owned text, or is null.
  HostErr (*GetRuntimeCString)(const char** text);
  QEN_SUITE_RESERVED_RANGE(5, 10);
  int32_t (*GetAppMajorVersion)();
  int32_t (*GetAppMinorVersion)();
  int32_t (*GetAppRevisionVersion)();
  QEN_SUITE_RESERVED(14);
  // Each writes its text into an existing host string.
  HostErr (*GetRuntimeTextA)(HostUnicodeString text);
  HostErr (*GetRuntimeTextB)(HostUnicodeString text);
};
QEN_SUITE_ENTRY(AIRuntimeSuite, GetRuntimeCString, 4);
QEN_SUITE_ENTRY(AIRuntimeSuite, GetAppMajorVersion, 11);
QEN_SUITE_ENTRY(AIRuntimeSuite, GetAppMinorVersion, 12);
QEN_SUITE_ENTRY(AIRuntimeSuite, GetAppRevisionVersion, 13);
QEN_SUITE_ENTRY(AIRuntimeSuite, GetRuntimeTextA, 15);
QEN_SUITE_ENTRY(AIRuntimeSuite, GetRuntimeTextB, 16);
