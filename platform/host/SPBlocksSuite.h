// "SP Blocks Suite" 2: host memory blocks.
#pragma once

#include <cstddef>

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// A byte buffer the host fills: the byte count, then the host block holding the bytes. The block
// is the host's and goes back through FreeBlock.
struct HostByteBuffer {
  uint32_t count;
  void* block;
};

struct SPBlocksSuite {
  // debugName labels the block in the host's diagnostics.
  HostErr (*AllocateBlock)(size_t size, const char* debugName, void** block);
  HostErr (*FreeBlock)(void* block);
};
QEN_SUITE_ENTRY(SPBlocksSuite, AllocateBlock, 0);
QEN_SUITE_ENTRY(SPBlocksSuite, FreeBlock, 1);
