/*
 * Allocates and frees memory through the host's blocks suite; allocation throws instead of
 * returning null, and a free does nothing for null or a missing suite.
 */
#include "core/host/HostBlock.h"

#include "core/host/SuitePointers.h"
#include "core/host/aiError.h"

namespace qen {
namespace aip {

void* blockAllocate(size_t size) {
  const SPBlocksSuite* blocks = hostSuite<SPBlocksSuite>();
  void* block = nullptr;
  if (!blocks || !QEN_HOST_CALL(blocks, AllocateBlock, size, "ai::SPAlloc::AllocateBlock", &block))
    throw ai::Error(kOutOfMemoryError);
  return block;
}

void blockFree(void* block) {
  if (!block) return;
  if (const SPBlocksSuite* blocks = hostSuite<SPBlocksSuite>()) QEN_HOST_CALL(blocks, FreeBlock, block);
}

void blockFreeHolder(HostByteBuffer& buffer) {
  blockFree(buffer.block);
  // Resetting the buffer makes a second free of it do nothing.
  buffer.block = nullptr;
  buffer.count = 0;
}

}  // namespace aip
}  // namespace qen
