#include "core/host/RecycledBlocks.h"

#include <pthread.h>

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QEN_POISON_BLOCK(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QEN_UNPOISON_BLOCK(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QEN_POISON_BLOCK(block, size) ((void)(block), (void)(size))
#define QEN_UNPOISON_BLOCK(block, size) ((void)(block), (void)(size))
#endif

namespace qen {
namespace aip {

namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClasses = 16;  // blocks of up to 16 granules are kept
constexpr int kKeptPerClass = 32;

struct FreeBlock {
  FreeBlock* next;
};

struct KeptBlocks {
  FreeBlock* first[kClasses];
  int count[kClasses];
};

// Blocks are kept for the first thread that takes one (the host's main thread, which makes every
// dispatch); other threads use the heap directly.
KeptBlocks gKept;
std::atomic<pthread_t> gKeeper{0};

std::size_t classOf(std::size_t size) { return size ? (size - 1) / kGranule : 0; }

bool isKeeper() {
  const pthread_t self = pthread_self();
  pthread_t keeper = gKeeper.load(std::memory_order_relaxed);
  if (keeper == 0 && gKeeper.compare_exchange_strong(keeper, self)) return true;
  return pthread_equal(keeper, self) != 0;
}

}  // namespace

void* takeRecycledBlock(std::size_t size) {
  const std::size_t index = classOf(size);
  if (index >= kClasses || !isKeeper()) return ::operator new(size);
  FreeBlock* block = gKept.first[index];
  if (!block) return ::operator new((index + 1) * kGranule);
  QEN_UNPOISON_BLOCK(block, (index + 1) * kGranule);
  gKept.first[index] = block->next;
  --gKept.count[index];
  return block;
}

void giveBackRecycledBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t index = classOf(size);
  if (index >= kClasses || gKept.count[index] >= kKeptPerClass || !isKeeper()) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = gKept.first[index];
  gKept.first[index] = freed;
  ++gKept.count[index];
  // The link stays readable, so a leak check still finds the blocks behind it.
  QEN_POISON_BLOCK(freed + 1, (index + 1) * kGranule - sizeof(FreeBlock));
}

void releaseRecycledBlocks() noexcept {
  if (!isKeeper()) return;
  for (std::size_t index = 0; index < kClasses; ++index) {
    while (FreeBlock* block = gKept.first[index]) {
      QEN_UNPOISON_BLOCK(block, (index + 1) * kGranule);
      gKept.first[index] = block->next;
      ::operator delete(block);
    }
    gKept.count[index] = 0;
  }
}

}  // namespace aip
}  // namespace qen

#undef QEN_UNPOISON_BLOCK
#undef QEN_POISON_BLOCK
