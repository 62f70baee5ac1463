// Small memory blocks kept for reuse once freed, so that a dispatch builds its message objects,
// their shared counts and its record copy without going to the heap after the first calls. Blocks
// are kept for the thread that first takes one (the host's main thread); on other threads these
// are the heap's operator new and delete.
#pragma once

#include <cstddef>
#include <new>

namespace qen {
namespace aip {

// A block of at least `size` bytes, aligned for any fundamental type.
void* takeRecycledBlock(std::size_t size);
// Gives back a block taken with the same size.
void giveBackRecycledBlock(void* block, std::size_t size) noexcept;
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
