/*
 * Implements a header control whose per-window HeaderState (items, drag tracking, font) lives in a
 * table keyed by the window and is reached only through withHeader, often as a copied snapshot.
 * Item rectangles are never stored; they are rebuilt by summing item widths from the left edge. A
 * press on a divider asks the parent, then captures the mouse; moves and the release derive the
 * new width from the drag distance, and a capture change drops the drag. The class is registered
 * during static initialization.
 */
#include "platform/win/comctl/Header.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/WinCursor.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

struct HeaderItem {
  int width = 0;
  std::u16string text;
  int format = 0;
  LPARAM data = 0;
};

struct HeaderState {
  std::vector<HeaderItem> items;
  int tracked = -1;  // the item whose divider is being dragged
  // The x of the press and the item's width then; the dragged width is trackStartWidth plus the
  // distance moved.
  int trackStartX = 0;
  int trackStartWidth = 0;
  HFONT font = nullptr;
};

// Allocated once and never destroyed, so the table stays usable during static destruction.
winstub::detail::PerWindowState<HeaderState>& headerStates() {
  static auto* states = new winstub::detail::PerWindowState<HeaderState>;
  return *states;
}

template <class Action>
auto withHeader(HWND header, Action action) {
  return headerStates().with(header, action);
}

// Left edge is the sum of the widths before `index`, height is the client's. Example: widths 50
// and 80 give item 1 the span 50 to 130. `index` must be below the item count.
RECT itemRect(const HeaderState& state, HWND header, int index) {
  RECT client{};
  GetClientRect(header, &client);
  RECT rect{0, 0, 0, client.bottom};
  for (int i = 0; i <= index; ++i) {
    rect.left = rect.right;
    rect.right = rect.left + state.items[static_cast<size_t>(i)].width;
  }
  return rect;
}

HDHITTESTINFO hitTest(HWND header, POINT point) {
  // Works on a snapshot of the state, so the table is not touched while rectangles are computed.
  const HeaderState state = withHeader(header, [](HeaderState& current) { return current; });
  HDHITTESTINFO info{point, HHT_NOWHERE, -1};
  RECT client{};
  GetClientRect(header, &client);
  // Points above or below the client area hit nothing: HHT_NOWHERE with item -1.
  if (point.y < 0 || point.y >= client.bottom) return info;
  // Dividers first, from the right, so that a zero-width item's divider stays reachable.
  for (int i = static_cast<int>(state.items.size()) - 1; i >= 0; --i) {
    const RECT rect = itemRect(state, header, i);
    // The divider band is [right-4, right+4). Example: with widths 50 and 0 both items end at 50;
    // x 48 is scanned first against item 1, so the zero-width item's divider is the one found.
    if (point.x >= rect.right - winstub::comctl::kHeaderDividerReach &&
        point.x < rect.right + winstub::comctl::kHeaderDividerReach)
      return {point, HHT_ONDIVIDER, i};
  }
  for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
    const RECT rect = itemRect(state, header, i);
    if (point.x >= rect.left && point.x < rect.right) return {point, HHT_ONHEADER, i};
  }
  return info;
}

// Sends WM_NOTIFY with an NMHEADERW whose item carries only the width; the result is the parent's
// answer, or 0 with no parent.
LRESULT notify(HWND header, UINT code, int index, int width) {
  const HWND parent = GetParent(header);
  if (!parent) return 0;
  // Lives on this stack frame; the parent may read pitem only during the SendMessageW below.
  HDITEMW item{HDI_WIDTH, width, nullptr, 0, 0, 0};
  NMHEADERW record{{header, static_cast<UINT_PTR>(GetDlgCtrlID(header)), code}, index, 0, &item};
  return SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(header)), reinterpret_cast<LPARAM>(&record));
}

int widthAt(HWND header, int index) {
  return withHeader(header, [index](HeaderState& state) { return state.items[static_cast<size_t>(index)].width; });
}

// Fills only the masked fields. Text is cut to cchTextMax - 1 units and always terminated; with no
// buffer or a size of 0 or less nothing is written.
void copyOut(const HeaderItem& from, HDITEMW& to) {
  if (to.mask & HDI_WIDTH) to.cxy = from.width;
  if (to.mask & HDI_FORMAT) to.fmt = from.format;
  if (to.mask & HDI_LPARAM) to.lParam = from.data;
  if ((to.mask & HDI_TEXT) && to.pszText && to.cchTextMax > 0) {
    const size_t count = std::min(from.text.size(), static_cast<size_t>(to.cchTextMax - 1));
    std::copy_n(from.text.begin(), count, to.pszText);
    to.pszText[count] = 0;
  }
}

void copyIn(const HDITEMW& from, HeaderItem& to) {
  // Negative widths are stored as 0.
  if (from.mask & HDI_WIDTH) to.width = std::max(0, from.cxy);
  if (from.mask & HDI_FORMAT) to.format = from.fmt;
  if (from.mask & HDI_LPARAM) to.data = from.lParam;
  // The text is copied up to its terminator; a null pointer leaves the old text.
  if ((from.mask & HDI_TEXT) && from.pszText) to.text = from.pszText;
}

// Fills the whole client area with the button face, then draws each item's text inset 6 pixels
// with an ellipsis, a 1-pixel divider at its right edge inset 3 pixels top and bottom, and a
// bottom line. The font is selected only when one was set, and restored afterwards.
void paint(HWND header) {
  PAINTSTRUCT paintInfo;
  const HDC dc = BeginPaint(header, &paintInfo);
  if (!dc) return;
  const HeaderState state = withHeader(header, [](HeaderState& current) { return current; });
  RECT client{};
  GetClientRect(header, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const HBRUSH edge = GetSysColorBrush(COLOR_BTNSHADOW);
  for (int i = 0; i < static_cast<int>(state.items.size()); ++i) {
    const RECT rect = itemRect(state, header, i);
    RECT text{rect.left + 6, rect.top, rect.right - 6, rect.bottom};
    const std::u16string& shown = state.items[static_cast<size_t>(i)].text;
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    const RECT divider{rect.right - 1, rect.top + 3, rect.right, rect.bottom - 3};
    FillRect(dc, &divider, edge);
  }
  const RECT bottom{client.left, client.bottom - 1, client.right, client.bottom};
  FillRect(dc, &bottom, edge);
  if (previousFont) SelectObject(dc, previousFont);
  EndPaint(header, &paintInfo);
}

LRESULT CALLBACK headerProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Drops this window's state once the window is gone.
    case WM_NCDESTROY: headerStates().take(header); return 0;
    case WM_PAINT: paint(header); return 0;
    // Nonzero: paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      withHeader(header, [wParam](HeaderState& state) { state.font = reinterpret_cast<HFONT>(wParam); });
      // LOWORD of lParam is the redraw flag.
      if (LOWORD(lParam)) InvalidateRect(header, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(withHeader(header, [](HeaderState& state) { return state.font; }));
    case HDM_DELETEITEM: {
      const bool removed = withHeader(header, [wParam](HeaderState& state) {
        // Unknown indices fail; any drag is dropped because indices after the removed item shift
        // down.
        if (wParam >= state.items.size()) return false;
        state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(wParam));
        state.tracked = -1;
        return true;
      });
      if (removed) InvalidateRect(header, nullptr, TRUE);
      return removed ? TRUE : FALSE;
    }
    case HDM_GETITEMCOUNT:
      return static_cast<LRESULT>(withHeader(header, [](HeaderState& state) { return state.items.size(); }));
    case HDM_INSERTITEMW: {
      const auto* item = reinterpret_cast<const HDITEMW*>(lParam);
      if (!item) return -1;
      const LRESULT index = withHeader(header, [wParam, item](HeaderState& state) {
        HeaderItem added;
        copyIn(*item, added);
        // An index past the end appends; the answer is the index actually used.
        const size_t at = std::min(static_cast<size_t>(wParam), state.items.size());
        state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(at), added);
        return static_cast<LRESULT>(at);
      });
      InvalidateRect(header, nullptr, TRUE);
      return index;
    }
    case HDM_GETITEMW:
    case HDM_SETITEMW: {
      auto* item = reinterpret_cast<HDITEMW*>(lParam);
      if (!item) return FALSE;
      const bool found = withHeader(header, [message, wParam, item](HeaderState& state) {
        if (wParam >= state.items.size()) return false;
        if (message == HDM_GETITEMW)
          copyOut(state.items[wParam], *item);
        else
          copyIn(*item, state.items[wParam]);
        return true;
      });
      if (found && message == HDM_SETITEMW) {
        InvalidateRect(header, nullptr, TRUE);
        // HDN_ITEMCHANGEDW is sent only when the set succeeded and its mask included a width,
        // carrying the caller's cxy.
        if (item->mask & HDI_WIDTH) notify(header, HDN_ITEMCHANGEDW, static_cast<int>(wParam), item->cxy);
      }
      return found ? TRUE : FALSE;
    }
    case HDM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      const HeaderState state = withHeader(header, [](HeaderState& current) { return current; });
      if (!rect || wParam >= state.items.size()) return FALSE;
      *rect = itemRect(state, header, static_cast<int>(wParam));
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      *info = hitTest(header, info->pt);
      // The answer is the hit item, or -1.
      return info->iItem;
    }
    case WM_LBUTTONDOWN: {
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const HDHITTESTINFO hit = hitTest(header, point);
      if (hit.flags != HHT_ONDIVIDER) return 0;
      const int width = widthAt(header, hit.iItem);
      // A non-zero answer to HDN_BEGINTRACKW refuses the drag: no tracking and no capture.
      if (notify(header, HDN_BEGINTRACKW, hit.iItem, width) != 0) return 0;
      withHeader(header, [&](HeaderState& state) {
        state.tracked = hit.iItem;
        state.trackStartX = point.x;
        state.trackStartWidth = width;
      });
      // Capture keeps moves and the release coming while the pointer is outside the header.
      SetCapture(header);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      const HeaderState state = withHeader(header, [](HeaderState& current) { return current; });
      if (state.tracked < 0) return 0;
      // Example: width 80 pressed at x 130; at x 100 the width is 50, at x 40 it would be -10 and
      // is held at 0.
      const int width = std::max(0, state.trackStartWidth + GET_X_LPARAM(lParam) - state.trackStartX);
      const bool ending = message == WM_LBUTTONUP;
      // Without HDS_FULLDRAG a move only reports the width it would have; the stored width changes
      // on release.
      const bool resizeNow = ending || (GetWindowLongW(header, GWL_STYLE) & HDS_FULLDRAG) != 0;
      // Compared against the snapshot taken before the update, so HDN_ITEMCHANGEDW follows only a
      // real change.
      const bool changed = resizeNow && state.items[static_cast<size_t>(state.tracked)].width != width;
      withHeader(header, [&](HeaderState& current) {
        if (resizeNow) current.items[static_cast<size_t>(state.tracked)].width = width;
        if (ending) current.tracked = -1;
      });
      if (resizeNow) InvalidateRect(header, nullptr, TRUE);
      if (ending && GetCapture() == header) ReleaseCapture();
      // Uses the snapshot's index, because the stored one is already -1 when the drag ends.
      notify(header, ending ? HDN_ENDTRACKW : HDN_TRACKW, state.tracked, width);
      if (changed) notify(header, HDN_ITEMCHANGEDW, state.tracked, width);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const HDHITTESTINFO hit = hitTest(header, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (hit.flags == HHT_ONDIVIDER) notify(header, HDN_DIVIDERDBLCLICKW, hit.iItem, widthAt(header, hit.iItem));
      return 0;
    }
    case WM_SETCURSOR: {
      POINT point{};
      GetCursorPos(&point);
      ScreenToClient(header, &point);
      // The resize cursor only over a divider in the client area; elsewhere default handling picks
      // the cursor.
      if (LOWORD(lParam) != HTCLIENT || hitTest(header, point).flags != HHT_ONDIVIDER)
        return DefWindowProcW(header, message, wParam, lParam);
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      return TRUE;
    }
    // Losing the capture ends the drag without HDN_ENDTRACKW; a release already cleared it before
    // ReleaseCapture.
    case WM_CAPTURECHANGED: withHeader(header, [](HeaderState& state) { state.tracked = -1; }); return 0;
    default: return DefWindowProcW(header, message, wParam, lParam);
  }
}

}  // namespace

namespace winstub::comctl {

void registerHeaderClass() {
  // A static local's initializer runs once, so later calls only read the flag.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS makes double-clicks arrive as WM_LBUTTONDBLCLK.
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &headerProc;
    windowClass.lpszClassName = WC_HEADERW;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace winstub::comctl

namespace {
// The system's controls exist from the start, as on the system.
const bool kHeaderClassRegistered = (winstub::comctl::registerHeaderClass(), true);
}  // namespace
