// Small memory blocks kept for reuse once freed, so that a dispatch builds its message objects,
// their shared counts and its record copy, and an art walk its handles and records, without going
// to the heap after the first calls. Blocks are kept for the thread that first takes one (the
// host's main thread); on other threads these are the heap's operator new and delete. Taking and
// giving back a kept block is inline: a few instructions on a free list.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace qen {
namespace aip {

namespace recycled {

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

// The kept blocks by size class, and the thread they are kept for (0 until one takes a block).
extern KeptBlocks gKept;
extern std::atomic<uintptr_t> gKeeper;

constexpr std::size_t classOf(std::size_t size) { return size ? (size - 1) / kGranule : 0; }

#if defined(__has_builtin)
#if __has_builtin(__builtin_thread_pointer)
#define QEN_HAS_THREAD_POINTER 1
#endif
#endif

// An id of the calling thread, distinct among live threads: its thread pointer where the compiler
// reads it inline.
uintptr_t currentThreadIdSlowly();
inline uintptr_t threadId() {
#if defined(QEN_HAS_THREAD_POINTER)
  return reinterpret_cast<uintptr_t>(__builtin_thread_pointer());
#else
  return currentThreadIdSlowly();
#endif
}

inline bool onKeeper() { return gKeeper.load(std::memory_order_relaxed) == threadId(); }

// A kept block stays poisoned but for its link, so a leak check still finds the blocks behind it.
inline void poison(FreeBlock* block, std::size_t index) {
#if defined(__SANITIZE_ADDRESS__)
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

// Taking and giving back from the heap: large blocks, empty and full lists, and other threads. The
// first thread to take a block becomes the keeper.
void* takeSlowly(std::size_t size);
void giveBackSlowly(void* block) noexcept;

}  // namespace recycled

// A block of at least `size` bytes, aligned for any fundamental type.
inline void* takeRecycledBlock(std::size_t size) {
  using namespace recycled;
  const std::size_t index = classOf(size);
  FreeBlock* block = index < kClasses && onKeeper() ? gKept.first[index] : nullptr;
  if (!block) return takeSlowly(size);
  unpoison(block, index);
  gKept.first[index] = block->next;
  --gKept.count[index];
  return block;
}

// Gives back a block taken with the same size.
inline void giveBackRecycledBlock(void* block, std::size_t size) noexcept {
  using namespace recycled;
  const std::size_t index = classOf(size);
  if (!block || index >= kClasses || gKept.count[index] >= kKeptPerClass || !onKeeper()) {
    giveBackSlowly(block);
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

// A base whose derived objects live in recycled blocks.
struct RecycledObject {
  static void* operator new(std::size_t size) { return takeRecycledBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { giveBackRecycledBlock(block, size); }
};

// An allocator over recycled blocks (for the shared counts of shared pointers).
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(takeRecycledBlock(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { giveBackRecycledBlock(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecycledAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const RecycledAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace aip
}  // namespace qen
