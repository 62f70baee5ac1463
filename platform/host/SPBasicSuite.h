// The host's basic suite: the one table through which every other suite is acquired and released.
// Its pointer arrives in every message record; the plug-in never acquires it.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct SPBasicSuite {
  // Fills *suite with the host's table of (name, version); non-zero when the host has none.
  HostErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  HostErr (*ReleaseSuite)(const char* name, int32_t version);
};
QEN_SUITE_ENTRY(SPBasicSuite, AcquireSuite, 0);
QEN_SUITE_ENTRY(SPBasicSuite, ReleaseSuite, 1);
