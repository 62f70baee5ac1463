/*
 * Keeps one process-wide screen record behind a mutex: its size and DPI, which tests may change, a
 * cache of system-colour brushes and the set of live VirtualAlloc blocks. System colours come from
 * the header's QEN_SYSTEM_COLORS table, expanded here into a searchable array. VirtualAlloc and
 * VirtualFree share the block set, so only pointers handed out here can be released.
 */
#include "platform/win/WinSystem.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "platform/win/gdi/GdiObjects.h"

namespace {

struct Screen {
  std::mutex mutex;
  int width = 1920;
  int height = 1080;
  int dpi = 96;
  std::map<int, HBRUSH> colorBrushes;
  std::set<void*> virtualBlocks;
};

Screen& screen() {
  // Allocated once and never freed, so it outlives static destruction; the function-local static
  // makes the first call thread-safe.
  static Screen* instance = new Screen;
  return *instance;
}

struct SystemColor {
  int index;
  DWORD rgb;
};

// Table colours are written 0xRRGGBB-reversed already (COLORREF order).
#define QEN_SYSTEM_COLOR_ROW(name, index, rgb) SystemColor{index, rgb},
constexpr SystemColor kSystemColors[] = {QEN_SYSTEM_COLORS(QEN_SYSTEM_COLOR_ROW)};
#undef QEN_SYSTEM_COLOR_ROW

// A linear search of the table; null when the index has no row.
const SystemColor* systemColor(int index) {
  for (const SystemColor& color : kSystemColors)
    if (color.index == index) return &color;
  return nullptr;
}

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: {
      std::lock_guard<std::mutex> lock(screen().mutex);
      return screen().width;
    }
    case SM_CYSCREEN: {
      std::lock_guard<std::mutex> lock(screen().mutex);
      return screen().height;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    default: return 0;
  }
}

DWORD GetSysColor(int index) {
  const SystemColor* color = systemColor(index);
  return color ? color->rgb : 0;
}

HBRUSH GetSysColorBrush(int index) {
  const SystemColor* color = systemColor(index);
  if (!color) return nullptr;
  Screen& sys = screen();
  std::lock_guard<std::mutex> lock(sys.mutex);
  // operator[] inserts a null slot on first lookup, so each index gets one brush, created under
  // the lock and returned again on every later call.
  HBRUSH& brush = sys.colorBrushes[index];
  if (!brush) brush = CreateSolidBrush(color->rgb);
  return brush;
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  // Division truncates toward zero, so rounding is done by hand. MulDiv(5, 3, 2) gives product 15,
  // quotient 7 and remainder 1, and twice 1 reaches 2, so the result is 8. MulDiv(-5, 3, 2) gives
  // quotient -7 and remainder -1, and the signs differ, so the result is -8.
  long long quotient = product / denominator;
  const long long remainder = product % denominator;
  // Half away from zero.
  if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(denominator)))
    quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
  if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
  return static_cast<int>(quotient);
}

LPVOID VirtualAlloc(LPVOID, SIZE_T size, DWORD allocationType, DWORD) {
  if (!size || !(allocationType & (MEM_COMMIT | MEM_RESERVE))) return nullptr;
  // calloc supplies the zeroed memory; the address hint and the protection are ignored.
  void* block = std::calloc(1, size);
  if (!block) return nullptr;
  Screen& sys = screen();
  std::lock_guard<std::mutex> lock(sys.mutex);
  sys.virtualBlocks.insert(block);
  return block;
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  // MEM_DECOMMIT succeeds without changing anything; any other type, or a nonzero size, fails.
  if (freeType != MEM_RELEASE || size != 0) return freeType == MEM_DECOMMIT ? TRUE : FALSE;
  Screen& sys = screen();
  std::lock_guard<std::mutex> lock(sys.mutex);
  // A pointer not in the set, including one already released, fails instead of reaching free.
  if (!sys.virtualBlocks.erase(address)) return FALSE;
  std::free(address);
  return TRUE;
}

namespace winstub {

void setScreenSize(int width, int height) {
  std::lock_guard<std::mutex> lock(screen().mutex);
  if (width > 0) screen().width = width;
  if (height > 0) screen().height = height;
}

void setScreenDpi(int dpi) {
  std::lock_guard<std::mutex> lock(screen().mutex);
  if (dpi > 0) screen().dpi = dpi;
}

int screenDpi() {
  std::lock_guard<std::mutex> lock(screen().mutex);
  return screen().dpi;
}

size_t liveVirtualBlocks() {
  std::lock_guard<std::mutex> lock(screen().mutex);
  return screen().virtualBlocks.size();
}

}  // namespace winstub
