/*
 * Keeps each window's horizontal and vertical scroll positions in its record in the shared window
 * table, under that table's recursive mutex.
 */
#include "platform/win/WinScroll.h"

#include <mutex>

#include "platform/win/WinPaint.h"
#include "platform/win/WinWindowTable.h"

namespace {

bool isStandardBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

}  // namespace

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  if (!isStandardBar(bar)) return 0;
  int previous = 0;
  {
    auto& sys = winstub::detail::windowSystem();
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    winstub::detail::Window* record = winstub::detail::findWindow(sys, window);
    if (!record) return 0;
    previous = record->scrollPos[bar];
    record->scrollPos[bar] = position;
  }
  if (redraw && previous != position) InvalidateRect(window, nullptr, TRUE);
  return previous;
}

int GetScrollPos(HWND window, int bar) {
  if (!isStandardBar(bar)) return 0;
  auto& sys = winstub::detail::windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const winstub::detail::Window* record = winstub::detail::findWindow(sys, window);
  return record ? record->scrollPos[bar] : 0;
}
