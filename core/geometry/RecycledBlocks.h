// Small memory blocks kept for reuse once freed, so that a dispatch builds its message objects and
// its record copy, and a pass over a document's art its handles and records, without going to the
// heap after the first time. Blocks are kept for the thread that first takes one (the host's main
// thread), up to about a million per size class, until the plug-in shuts down; on other threads
// these are the heap's operator new and delete.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace qen {
namespace aip {

namespace recycled {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClasses = 16;  // blocks of up to 16 granules are kept
constexpr int kKeptPerClass = 1 << 20;

struct FreeBlock {
  FreeBlock* next;
};

struct KeptBlocks {
  FreeBlock* first[kClasses];
  int count[kClasses];
  // The keeping thread's thread pointer; null until a thread takes a block.
  std::atomic<const void*> keeper;
};

extern KeptBlocks gKept;

inline std::size_t classOf(std::size_t size) { return size ? (size - 1) / kGranule : 0; }

// Whether the calling thread keeps the blocks: its own thread pointer tells it apart without a call.
inline bool onKeepingThread() { return gKept.keeper.load(std::memory_order_relaxed) == __builtin_thread_pointer(); }

// What the kept blocks cannot serve at once: the first block taken, other threads, other sizes.
void* takeBlock(std::size_t size);
void giveBackBlock(void* block, std::size_t size) noexcept;

inline void poison(FreeBlock* block, std::size_t index) {
#if defined(__SANITIZE_ADDRESS__)
  // The link stays readable, so a leak check still finds the blocks behind it.
  ASAN_POISON_MEMORY_REGION(block + 1, (index + 1) * kGranule - sizeof(FreeBlock));
#else
  (void)block, (void)index;
#endif
}

inline void unpoison(FreeBlock* block, std::size_t index) {
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(block, (index + 1) * kGranule);
#else
  (void)block, (void)index;
#endif
}

}  // namespace recycled

// A block of at least `size` bytes, aligned for any fundamental type.
inline void* takeRecycledBlock(std::size_t size) {
  using namespace recycled;
  const std::size_t index = classOf(size);
  FreeBlock* block = index < kClasses && onKeepingThread() ? gKept.first[index] : nullptr;
  if (!block) return takeBlock(size);
  unpoison(block, index);
  gKept.first[index] = block->next;
  --gKept.count[index];
  return block;
}

// Gives back a block taken with the same size.
inline void giveBackRecycledBlock(void* block, std::size_t size) noexcept {
  using namespace recycled;
  const std::size_t index = classOf(size);
  if (!block || index >= kClasses || gKept.count[index] >= kKeptPerClass || !onKeepingThread()) {
    giveBackBlock(block, size);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = gKept.first[index];
  gKept.first[index] = freed;
  ++gKept.count[index];
  poison(freed, index);
}

// Frees the kept blocks (at shut-down, before the library goes); only on the keeping thread.
void releaseRecycledBlocks() noexcept;

// An allocator over recycled blocks, for std::allocate_shared: the object and its shared count in one
// block.
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) { return static_cast<T*>(takeRecycledBlock(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { giveBackRecycledBlock(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const RecycledAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const RecycledAllocator<U>&) const noexcept {
    return false;
  }
};

// In a class body: its objects (and those of its derived classes) live in recycled blocks.
#define QEN_RECYCLED_ALLOCATION \
  static void* operator new(std::size_t size) { return ::qen::aip::takeRecycledBlock(size); } \
  static void operator delete(void* block, std::size_t size) noexcept { \
    ::qen::aip::giveBackRecycledBlock(block, size); \
  }

// A base whose derived objects live in recycled blocks.
struct RecycledObject {
  QEN_RECYCLED_ALLOCATION
};

}  // namespace aip
}  // namespace qen
