#include "core/host/HostBlock.h"

#include "core/host/SuitePointers.h"
#include "core/host/aiError.h"

namespace qen {
namespace aip {

void* blockAllocate(size_t size) {
  const SPBlocksSuite* blocks = hostSuite<SPBlocksSuite>();
  void* block = nullptr;
  if (!blocks || blocks->AllocateBlock(size, "ai::SPAlloc::AllocateBlock", &block) != kHostNoErr)
    throw ai::Error(kOutOfMemoryError);
  return block;
}

void blockFree(void* block) {
  if (!block) return;
  if (const SPBlocksSuite* blocks = hostSuite<SPBlocksSuite>()) blocks->FreeBlock(block);
}

void blockFreeHolder(HostByteBuffer& buffer) {
  blockFree(buffer.block);
  buffer.block = nullptr;
  buffer.count = 0;
}

}  // namespace aip
}  // namespace qen
