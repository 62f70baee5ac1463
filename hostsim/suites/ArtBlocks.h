// Address space for the blocks that hold art. A block is handed out once in the life of the process:
// when its artwork gives it back, its memory returns to the system but its addresses are never given
// again, so a handle that names art of a closed document never names later art. Any address finds
// the record of its block in constant time (two table look-ups, no search), and reading the record
// is safe whatever the address: a stray handle is answered without touching the memory it names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hostsim {

struct HostArt;
class HostArtwork;

namespace artblocks {

// A block is this many bytes, aligned to its size.
constexpr unsigned kBlockShift = 17;
constexpr size_t kBlockBytes = size_t{1} << kBlockShift;

// The block an address falls in: its artwork (null: given back, or never handed out) and how many
// of its places hold art.
struct BlockRecord {
  const HostArtwork* owner = nullptr;
  size_t made = 0;
};

// A new block of zeroed memory for `owner`, none made; throws std::bad_alloc when the system
// refuses.
void* take(const HostArtwork& owner);
// Gives blocks back: their memory returns to the system and their records name no owner. Blocks
// that lie side by side go back together, one call to the system per run of them: each call flushes
// the translations of the pages it drops, which a virtual machine may do page by page at a high cost
// each, and a large range at once for little more than one page. Returns the runs.
size_t giveBack(HostArt* const* blocks, size_t count);
// The record of the block `address` falls in, null when it falls in no block ever handed out.
BlockRecord* recordOf(uintptr_t address);
// The bytes of the pages that the places made in the blocks still held lie on, each place
// `placeBytes` long: the pages a block has never written to take no memory.
size_t bytesHeld(size_t placeBytes);

}  // namespace artblocks
}  // namespace hostsim
