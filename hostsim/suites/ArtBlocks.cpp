#include "hostsim/suites/ArtBlocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOSTSIM_ART_BLOCKS_ROOTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTSIM_ART_BLOCKS_ROOTS 1
#endif
#endif
#ifdef HOSTSIM_ART_BLOCKS_ROOTS
#include <sanitizer/lsan_interface.h>
#endif

namespace hostsim {
namespace artblocks {

namespace {

// Address space is reserved a span at a time, each aligned to its size, so that an address's span
// is its place in a table that covers the whole user address space.
constexpr unsigned kSpanShift = 30;
constexpr size_t kSpanBytes = size_t{1} << kSpanShift;
constexpr unsigned kAddressBits = 48;
constexpr size_t kBlocksPerSpan = kSpanBytes / kBlockBytes;
// Blocks become writable a huge page's worth at a time, in a span the kernel may back with huge
// pages: filling them costs one page fault where it would cost one per page.
constexpr size_t kHugePageBytes = size_t{2} << 20;
constexpr size_t kBlocksPerHugePage = kHugePageBytes / kBlockBytes;

struct Span {
  BlockRecord records[kBlocksPerSpan];
};

// Spans live as long as the process: a record is read without a lock.
std::atomic<Span*> spans[size_t{1} << (kAddressBits - kSpanShift)];
std::mutex handing;
// The span blocks are handed out from, in address order, and its next block.
uintptr_t currentSpan = 0;
size_t nextBlock = kBlocksPerSpan;

uintptr_t reserveSpan() {
  // Twice a span, so that one aligned to its size lies inside; the rest goes back at once.
  void* reserved = mmap(nullptr, 2 * kSpanBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(reserved);
  const uintptr_t span = (start + kSpanBytes - 1) & ~(kSpanBytes - 1);
  if (span > start) munmap(reserved, span - start);
  munmap(reinterpret_cast<void*>(span + kSpanBytes), start + kSpanBytes - span);
  if (span >> kAddressBits) {
    munmap(reinterpret_cast<void*>(span), kSpanBytes);
    throw std::bad_alloc();
  }
  madvise(reinterpret_cast<void*>(span), kSpanBytes, MADV_HUGEPAGE);
  spans[span >> kSpanShift].store(new Span(), std::memory_order_release);
#ifdef HOSTSIM_ART_BLOCKS_ROOTS
  // Art holds the only pointers to its text and segments; the leak check reads the blocks in use.
  __lsan_register_root_region(reinterpret_cast<void*>(span), kSpanBytes);
#endif
  return span;
}

}  // namespace

void* take(const HostArtwork& owner) {
  const std::lock_guard<std::mutex> lock(handing);
  if (nextBlock == kBlocksPerSpan) {
    currentSpan = reserveSpan();
    nextBlock = 0;
  }
  const uintptr_t block = currentSpan + nextBlock * kBlockBytes;
  if (nextBlock % kBlocksPerHugePage == 0 &&
      mprotect(reinterpret_cast<void*>(block), kHugePageBytes, PROT_READ | PROT_WRITE) != 0)
    throw std::bad_alloc();
  ++nextBlock;
  *recordOf(block) = BlockRecord{&owner, 0};
  return reinterpret_cast<void*>(block);
}

size_t giveBack(HostArt* const* blocks, size_t count) {
  const std::lock_guard<std::mutex> lock(handing);
  size_t runs = 0;
  for (size_t first = 0, end = 0; first < count; first = end, ++runs) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(blocks[first]);
    for (end = first; end < count && reinterpret_cast<uintptr_t>(blocks[end]) == start + (end - first) * kBlockBytes;
         ++end)
      *recordOf(reinterpret_cast<uintptr_t>(blocks[end])) = BlockRecord{};
    // A new mapping in their place returns the pages and keeps the addresses reserved; should the
    // system refuse it, the pages are dropped all the same.
    void* const run = reinterpret_cast<void*>(start);
    const size_t bytes = (end - first) * kBlockBytes;
    if (mmap(run, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0) == MAP_FAILED)
      madvise(run, bytes, MADV_DONTNEED);
  }
  return runs;
}

BlockRecord* recordOf(uintptr_t address) {
  if (address >> kAddressBits) return nullptr;
  Span* span = spans[address >> kSpanShift].load(std::memory_order_acquire);
  return span ? &span->records[(address >> kBlockShift) & (kBlocksPerSpan - 1)] : nullptr;
}

size_t bytesHeld(size_t placeBytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const std::lock_guard<std::mutex> lock(handing);
  size_t bytes = 0;
  for (const std::atomic<Span*>& each : spans) {
    const Span* span = each.load(std::memory_order_acquire);
    if (!span) continue;
    for (const BlockRecord& record : span->records)
      if (record.owner) bytes += (record.made * placeBytes + page - 1) / page * page;
  }
  return bytes;
}

}  // namespace artblocks
}  // namespace hostsim
