// Global memory blocks, as the clipboard takes them. A block's handle is also its address.
#pragma once

#include "platform/win/WinTypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
// Null on success; the block itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

namespace winstub {
// Blocks allocated and not yet freed.
size_t liveGlobalBlocks();
// The next GlobalAlloc fails.
void failNextGlobalAlloc();
}  // namespace winstub
