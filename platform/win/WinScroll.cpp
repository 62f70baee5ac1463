#include "platform/win/WinScroll.h"

#include <algorithm>
#include <array>

#include "platform/win/WinPaint.h"
#include "platform/win/WinWindowTable.h"

namespace {

struct Bar {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int position = 0;
};
using Bars = std::array<Bar, 2>;

winstub::detail::PerWindowState<Bars>& scrollBars() {
  static auto* bars = new winstub::detail::PerWindowState<Bars>;
  return *bars;
}

bool validBar(HWND window, int bar) { return IsWindow(window) && (bar == SB_HORZ || bar == SB_VERT); }

int clamped(const Bar& bar, int position) {
  const int last = std::max(bar.min, bar.max - std::max(static_cast<int>(bar.page) - 1, 0));
  return std::clamp(position, bar.min, last);
}

void repaintIf(HWND window, BOOL redraw) {
  if (redraw) InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!validBar(window, bar) || !info) return 0;
  const int position = scrollBars().with(window, [&](Bars& bars) {
    Bar& changed = bars[static_cast<size_t>(bar)];
    if (info->fMask & SIF_RANGE) {
      changed.min = info->nMin;
      changed.max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) changed.page = info->nPage;
    if (info->fMask & SIF_POS) changed.position = info->nPos;
    changed.position = clamped(changed, changed.position);
    return changed.position;
  });
  repaintIf(window, redraw);
  return position;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!validBar(window, bar) || !info) return FALSE;
  const Bar current = scrollBars().with(window, [bar](Bars& bars) { return bars[static_cast<size_t>(bar)]; });
  if (info->fMask & SIF_RANGE) {
    info->nMin = current.min;
    info->nMax = current.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = current.page;
  if (info->fMask & SIF_POS) info->nPos = current.position;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = current.position;
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
  if (!validBar(window, bar)) return 0;
  const int previous = scrollBars().with(window, [&](Bars& bars) {
    Bar& changed = bars[static_cast<size_t>(bar)];
    const int before = changed.position;
    changed.position = clamped(changed, position);
    return before;
  });
  repaintIf(window, redraw);
  return previous;
}

int GetScrollPos(HWND window, int bar) {
  if (!validBar(window, bar)) return 0;
  return scrollBars().with(window, [bar](Bars& bars) { return bars[static_cast<size_t>(bar)].position; });
}

namespace winstub {
void forgetScrollBars(HWND window) { scrollBars().take(window); }
}  // namespace winstub
