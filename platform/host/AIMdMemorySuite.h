// "AI MdMemory Suite" 3: memory handles the host hands out.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIMdMemorySuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*MdMemoryDisposeHandle)(void* handle);
};
QEN_SUITE_ENTRY(AIMdMemorySuite, MdMemoryDisposeHandle, 1);
