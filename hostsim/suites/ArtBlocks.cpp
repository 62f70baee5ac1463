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

// The records of the blocks are kept a span at a time, each span's place in a table that covers the
// whole user address space; address space is reserved a part of a span at a time, each part aligned
// to its size, as much as art needs and little more: under a limit of address space, the art of a
// document takes no more of it than it holds.
constexpr unsigned kSpanShift = 30;
constexpr size_t kSpanBytes = size_t{1} << kSpanShift;
constexpr unsigned kAddressBits = 48;
constexpr size_t kBlocksPerSpan = kSpanBytes / kBlockBytes;
constexpr size_t kReservedBytes = size_t{64} << 20;
constexpr size_t kBlocksPerReserve = kReservedBytes / kBlockBytes;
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
// The reserved part blocks are handed out from, in address order, and its next block.
uintptr_t currentPart = 0;
size_t nextBlock = kBlocksPerReserve;

uintptr_t reservePart() {
  // Twice a part, so that one aligned to its size lies inside; the rest goes back at once.
  void* reserved = mmap(nullptr, 2 * kReservedBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(reserved);
  const uintptr_t part = (start + kReservedBytes - 1) & ~(kReservedBytes - 1);
  if (part > start) munmap(reserved, part - start);
  munmap(reinterpret_cast<void*>(part + kReservedBytes), start + kReservedBytes - part);
  if (part >> kAddressBits) {
    munmap(reinterpret_cast<void*>(part), kReservedBytes);
    throw std::bad_alloc();
  }
  madvise(reinterpret_cast<void*>(part), kReservedBytes, MADV_HUGEPAGE);
  std::atomic<Span*>& span = spans[part >> kSpanShift];
  if (!span.load(std::memory_order_relaxed)) {
    Span* const records = new (std::nothrow) Span();
    if (!records) {
      munmap(reinterpret_cast<void*>(part), kReservedBytes);
      throw std::bad_alloc();
    }
    span.store(records, std::memory_order_release);
  }
#ifdef HOSTSIM_ART_BLOCKS_ROOTS
  // Art holds the only pointers to its text and segments; the leak check reads the blocks in use.
  __lsan_register_root_region(reinterpret_cast<void*>(part), kReservedBytes);
#endif
  return part;
}

}  // namespace

void* take(const HostArtwork& owner) {
  const std::lock_guard<std::mutex> lock(handing);
  if (nextBlock == kBlocksPerReserve) {
    currentPart = reservePart();
    nextBlock = 0;
  }
  const uintptr_t block = currentPart + nextBlock * kBlockBytes;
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
