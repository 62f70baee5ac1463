/*
 * Records every GlobalAlloc block in a map from address to requested size, so GlobalLock,
 * GlobalSize and GlobalFree can reject addresses that are not live blocks. A test can make the
 * next allocation fail once.
 */
#include "platform/win/WinMemory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {
std::mutex gMemoryMutex;
bool gFailNextAlloc = false;
// Never destroyed: the clipboard may still hold blocks while the process exits.
std::map<void*, SIZE_T>& blocks() {
  static auto* live = new std::map<void*, SIZE_T>;
  return *live;
}
}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  std::lock_guard<std::mutex> lock(gMemoryMutex);
  if (gFailNextAlloc) {
    // The failure is one-shot: the flag is cleared by the call that fails.
    gFailNextAlloc = false;
    return nullptr;
  }
  // A zero-byte block gets one byte so its address is unique, but its recorded size stays 0, which
  // is what GlobalSize reports.
  void* memory = std::malloc(bytes ? bytes : 1);
  if (!memory) return nullptr;
  if (flags & GMEM_ZEROINIT) std::memset(memory, 0, bytes);
  blocks()[memory] = bytes;
  return memory;
}

LPVOID GlobalLock(HGLOBAL block) {
  std::lock_guard<std::mutex> lock(gMemoryMutex);
  // The handle is the address, so locking returns it unchanged, or null for an address that is not
  // a live block.
  return blocks().count(block) ? block : nullptr;
}

BOOL GlobalUnlock(HGLOBAL) { return FALSE; }  // no lock count is kept: the block is unlocked

SIZE_T GlobalSize(HGLOBAL block) {
  std::lock_guard<std::mutex> lock(gMemoryMutex);
  auto found = blocks().find(block);
  return found == blocks().end() ? 0 : found->second;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  std::lock_guard<std::mutex> lock(gMemoryMutex);
  if (!blocks().erase(block)) return block;
  std::free(block);
  return nullptr;
}

namespace winstub {
size_t liveGlobalBlocks() {
  std::lock_guard<std::mutex> lock(gMemoryMutex);
  return blocks().size();
}
void failNextGlobalAlloc() {
  std::lock_guard<std::mutex> lock(gMemoryMutex);
  gFailNextAlloc = true;
}
}  // namespace winstub
