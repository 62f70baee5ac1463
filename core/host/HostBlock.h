// Host memory blocks ("SP Blocks Suite").
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host/HostTypes.h"
#include "platform/host/SPBlocksSuite.h"

namespace qen {
namespace aip {

// '!MEM': the error a failed block allocation raises.
constexpr int32_t kOutOfMemoryError = static_cast<int32_t>(hostFourCC("!MEM"));

// A new host block of size bytes; throws ai::Error(kOutOfMemoryError) when the host has none.
void* blockAllocate(size_t size);
// Gives a block back; nothing for null.
void blockFree(void* block);
// Gives the buffer's block back (nothing when null) and empties the buffer; never throws.
void blockFreeHolder(HostByteBuffer& buffer);
inline void blockFree(HostByteBuffer& buffer) { blockFreeHolder(buffer); }

}  // namespace aip
}  // namespace qen
