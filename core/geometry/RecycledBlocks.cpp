#include "core/geometry/RecycledBlocks.h"

namespace qen {
namespace aip {
namespace recycled {

KeptBlocks gKept;

namespace {

// The first thread that takes a block keeps them (the host's main thread, which makes every
// dispatch).
bool becomesKeeper() {
  const void* keeper = nullptr;
  return gKept.keeper.compare_exchange_strong(keeper, __builtin_thread_pointer());
}

}  // namespace

void* takeBlock(std::size_t size) {
  const std::size_t index = classOf(size);
  if (index >= kClasses) return ::operator new(size);
  if (!onKeepingThread()) becomesKeeper();
  // Of its class's full size: given back on the keeping thread, it may serve any size of the class.
  return ::operator new((index + 1) * kGranule);
}

void giveBackBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

}  // namespace recycled

void releaseRecycledBlocks() noexcept {
  using namespace recycled;
  if (!onKeepingThread()) return;
  for (std::size_t index = 0; index < kClasses; ++index) {
    while (FreeBlock* block = gKept.first[index]) {
      unpoison(block, index);
      gKept.first[index] = block->next;
      ::operator delete(block);
    }
    gKept.count[index] = 0;
  }
}

}  // namespace aip
}  // namespace qen
