#include "core/host/RecycledBlocks.h"

#include <pthread.h>

namespace qen {
namespace aip {
namespace recycled {

KeptBlocks gKept;
std::atomic<uintptr_t> gKeeper{0};

uintptr_t currentThreadIdSlowly() { return static_cast<uintptr_t>(pthread_self()); }

namespace {

// True on the keeping thread; the first thread to ask becomes it.
bool isKeeper() {
  const uintptr_t self = threadId();
  uintptr_t keeper = gKeeper.load(std::memory_order_relaxed);
  if (keeper == 0 && gKeeper.compare_exchange_strong(keeper, self)) return true;
  return keeper == self;
}

}  // namespace

void* takeSlowly(std::size_t size) {
  const std::size_t index = classOf(size);
  if (index >= kClasses) return ::operator new(size);
  isKeeper();  // the first thread to take a block becomes the keeper
  // Of its class's full size: the keeper may keep it for another size of the class.
  return ::operator new((index + 1) * kGranule);
}

void giveBackSlowly(void* block) noexcept { ::operator delete(block); }

}  // namespace recycled

void releaseRecycledBlocks() noexcept {
  using namespace recycled;
  if (!isKeeper()) return;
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
