#include "core/host/RecycledBlocks.h"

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

// Trivially destructible, so a thread registers nothing to run at its end.
struct KeptBlocks {
  FreeBlock* first[kClasses];
  int count[kClasses];
};

thread_local KeptBlocks tKept;

std::size_t classOf(std::size_t size) { return size ? (size - 1) / kGranule : 0; }

}  // namespace

void* takeRecycledBlock(std::size_t size) {
  const std::size_t index = classOf(size);
  if (index >= kClasses) return ::operator new(size);
  KeptBlocks& kept = tKept;
  FreeBlock* block = kept.first[index];
  if (!block) return ::operator new((index + 1) * kGranule);
  QEN_UNPOISON_BLOCK(block, (index + 1) * kGranule);
  kept.first[index] = block->next;
  --kept.count[index];
  return block;
}

void giveBackRecycledBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t index = classOf(size);
  KeptBlocks& kept = tKept;
  if (index >= kClasses || kept.count[index] >= kKeptPerClass) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = kept.first[index];
  kept.first[index] = freed;
  ++kept.count[index];
  QEN_POISON_BLOCK(block, (index + 1) * kGranule);
}

void releaseRecycledBlocks() noexcept {
  KeptBlocks& kept = tKept;
  for (std::size_t index = 0; index < kClasses; ++index) {
    while (FreeBlock* block = kept.first[index]) {
      QEN_UNPOISON_BLOCK(block, (index + 1) * kGranule);
      kept.first[index] = block->next;
      ::operator delete(block);
    }
    kept.count[index] = 0;
  }
}

}  // namespace aip
}  // namespace qen

#undef QEN_UNPOISON_BLOCK
#undef QEN_POISON_BLOCK
