// "AI File Path Suite" 8: the host's file paths.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SPPluginsSuite.h"
#include "platform/host/SuiteList.h"

struct AIFilePathSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*Release)(HostFilePathRef path);
  QEN_SUITE_RESERVED(2);
  // Non-zero when the path is empty; a null path is empty.
  int32_t (*IsEmpty)(HostFilePathRef path);
  // Makes the path empty, making a new one into a null variable.
  HostErr (*MakeEmpty)(HostFilePathRef* path);
  QEN_SUITE_RESERVED_RANGE(5, 14);
  HostErr (*SetFromUnicodeString)(HostUnicodeString text, int32_t flagA, int32_t flagB, HostFilePathRef* path);
  HostErr (*SetFromFileSpec)(const HostFileSpec* spec, HostFilePathRef* path);
  // The last component, into *name (made when null).
  HostErr (*GetFileName)(HostFilePathRef path, int32_t flag, HostUnicodeString* name);
  QEN_SUITE_RESERVED_RANGE(18, 19);
  HostErr (*GetFullPath)(HostFilePathRef path, int32_t flag, HostUnicodeString* fullPath);
  QEN_SUITE_RESERVED_RANGE(21, 27);
  // The host's yes/no answer about the file the path names.
  int32_t (*Query)(HostFilePathRef path);
};
QEN_SUITE_ENTRY(AIFilePathSuite, Release, 1);
QEN_SUITE_ENTRY(AIFilePathSuite, IsEmpty, 3);
QEN_SUITE_ENTRY(AIFilePathSuite, MakeEmpty, 4);
QEN_SUITE_ENTRY(AIFilePathSuite, SetFromUnicodeString, 15);
QEN_SUITE_ENTRY(AIFilePathSuite, SetFromFileSpec, 16);
QEN_SUITE_ENTRY(AIFilePathSuite, GetFileName, 17);
QEN_SUITE_ENTRY(AIFilePathSuite, GetFullPath, 20);
QEN_SUITE_ENTRY(AIFilePathSuite, Query, 28);
