/*
 * Implements a horizontal slider window class whose per-window settings (range, position, page
 * size, thumb length, drag flag) live in a table keyed by window handle. Every write goes through
 * change, which keeps maximum >= minimum and the position inside the range; readers take a copy
 * through stateOf. Geometry helpers derive the channel from the client area and thumb length and
 * map positions to pixels and back with rounding, feeding both painting and hit testing. The
 * window procedure turns presses, drags and releases into position changes reported to the parent
 * as WM_HSCROLL, and answers the TBM_ get and set messages.
 */
#include "platform/win/comctl/Trackbar.h"

#include <algorithm>

#include "platform/win/WinDialog.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"

namespace {

// Used until TBM_SETTHUMBLENGTH changes it; it is both the thumb's height and the band in which
// the channel is centred.
constexpr int kDefaultThumbLength = 20;
constexpr int kThumbWidth = 11;
constexpr int kChannelInset = 8;
constexpr int kChannelHeight = 4;

// Every write passes through change, so whenever another function reads it, maximum >= minimum and
// minimum <= position <= maximum.
struct TrackbarState {
  LONG minimum = 0;
  LONG maximum = 100;
  LONG position = 0;
  LONG pageSize = 20;
  int thumbLength = kDefaultThumbLength;
  // True from a press on the thumb until its release or the loss of capture; it gates WM_MOUSEMOVE
  // tracking and darkens the thumb.
  bool dragging = false;
};

winstub::detail::PerWindowState<TrackbarState>& trackbarStates() {
  // Allocated and never deleted, so the table stays usable while other static objects are
  // destroyed.
  static auto* states = new winstub::detail::PerWindowState<TrackbarState>;
  return *states;
}

// Returns a copy, so callers hold a snapshot that later changes do not alter; take a fresh one
// after any change.
TrackbarState stateOf(HWND trackbar) {
  return trackbarStates().with(trackbar, [](TrackbarState& state) { return state; });
}

template <class Change>
void change(HWND trackbar, Change action) {
  trackbarStates().with(trackbar, [&action](TrackbarState& state) {
    action(state);
    // Repairs the state after the edit: a minimum raised above the maximum drags the maximum up to
    // it, then the position is clamped. Example: range 0..100 at 80, then minimum 120, gives range
    // 120..120 and position 120.
    state.maximum = std::max(state.maximum, state.minimum);
    state.position = std::clamp(state.position, state.minimum, state.maximum);
    return 0;
  });
}

RECT clientOf(HWND trackbar) {
  RECT client{};
  GetClientRect(trackbar, &client);
  return client;
}

RECT channelRect(HWND trackbar, const TrackbarState& state) {
  const RECT client = clientOf(trackbar);
  // Centred in the thumb band, or in the client height when that is shorter. Example: thumb length
  // 20 and client bottom 30 give middle 10, so the channel spans y 8 to 12.
  const int middle = std::min<int>(client.bottom, state.thumbLength) / 2;
  // The right end never falls left of the left end, so a client narrower than 16 pixels gives an
  // empty channel at x 8.
  return RECT{kChannelInset, middle - kChannelHeight / 2, std::max<int>(kChannelInset, client.right - kChannelInset),
              middle + kChannelHeight / 2};
}

// The pixel of a position along the channel.
int pixelOf(HWND trackbar, const TrackbarState& state, LONG position) {
  // Rounds to the nearest pixel by adding half the range before dividing, in 64 bits. Example: a
  // client 200 wide gives channel 8..192 (184 pixels); position 50 of 0..100 maps to 8 +
  // (50*184+50)/100 = 100.
  const RECT channel = channelRect(trackbar, state);
  const LONG range = state.maximum - state.minimum;
  // An empty range puts every position at the channel's left end and avoids dividing by zero.
  if (range <= 0) return channel.left;
  return channel.left +
         static_cast<int>(
             (static_cast<long long>(position - state.minimum) * (channel.right - channel.left) + range / 2) / range);
}

// Inverse of pixelOf with the same rounding, clamped to the range. Example: channel 8..192 and
// range 0..100; x 100 gives (92*100+92)/184 = 50, while x 0 and x 500 clamp to 0 and 100.
LONG positionAt(HWND trackbar, const TrackbarState& state, int x) {
  const RECT channel = channelRect(trackbar, state);
  const int width = channel.right - channel.left;
  if (width <= 0) return state.minimum;
  const LONG range = state.maximum - state.minimum;
  const LONG position =
      state.minimum + static_cast<LONG>((static_cast<long long>(x - channel.left) * range + width / 2) / width);
  return std::clamp(position, state.minimum, state.maximum);
}

// The thumb is 11 pixels wide, centred on the position's pixel, and runs from the top to the thumb
// length or the client bottom; pixel 100 gives x 95 to 106.
RECT thumbRect(HWND trackbar, const TrackbarState& state) {
  const int x = pixelOf(trackbar, state, state.position);
  const RECT client = clientOf(trackbar);
  return RECT{x - kThumbWidth / 2, 0, x - kThumbWidth / 2 + kThumbWidth,
              std::min<int>(client.bottom, state.thumbLength)};
}

// The code goes in the low word and the position in the high word, so only its low 16 bits reach
// the parent; without a parent nothing is sent.
void scroll(HWND trackbar, WORD code, LONG position) {
  if (const HWND parent = GetParent(trackbar))
    SendMessageW(parent, WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(trackbar));
}

// Asks the parent about a stage of painting; the answer, or CDRF_DODEFAULT without a parent.
LRESULT customDraw(HWND trackbar, HDC dc, DWORD stage, DWORD_PTR item, const RECT& rect) {
  const HWND parent = GetParent(trackbar);
  if (!parent) return CDRF_DODEFAULT;
  NMCUSTOMDRAW draw{};
  draw.hdr.hwndFrom = trackbar;
  draw.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(trackbar));
  draw.hdr.code = NM_CUSTOMDRAW;
  draw.dwDrawStage = stage;
  draw.hdc = dc;
  draw.rc = rect;
  draw.dwItemSpec = item;
  draw.uItemState = GetFocus() == trackbar ? 0x10 : 0;  // CDIS_FOCUS
  return SendMessageW(parent, WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
}

void drawPart(HWND trackbar, HDC dc, DWORD_PTR part, const TrackbarState& state) {
  if (part == TBCD_CHANNEL) {
    const RECT channel = channelRect(trackbar, state);
    FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &channel, GetSysColorBrush(COLOR_BTNSHADOW));
  } else if (part == TBCD_THUMB) {
    const RECT thumb = thumbRect(trackbar, state);
    FillRect(dc, &thumb, GetSysColorBrush(state.dragging ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    FrameRect(dc, &thumb, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  // No tics: every trackbar here is TBS_NOTICKS.
}

void paint(HWND trackbar) {
  PAINTSTRUCT paintStruct{};
  const HDC dc = BeginPaint(trackbar, &paintStruct);
  if (!dc) return;
  const RECT client = clientOf(trackbar);
  const TrackbarState state = stateOf(trackbar);
  // The prepaint answer decides the rest: CDRF_SKIPDEFAULT skips the background and all parts,
  // CDRF_NOTIFYITEMDRAW asks for per-part notifications, and CDRF_NOTIFYPOSTPAINT adds the final
  // postpaint.
  const LRESULT whole = customDraw(trackbar, dc, CDDS_PREPAINT, 0, client);
  if (!(whole & CDRF_SKIPDEFAULT)) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    // Back to front so the thumb lands over the channel; the tics part is still announced, with
    // the channel's rectangle, though drawPart draws nothing for it.
    for (const DWORD_PTR part : {TBCD_TICS, TBCD_CHANNEL, TBCD_THUMB}) {
      const RECT rect = part == TBCD_THUMB ? thumbRect(trackbar, state) : channelRect(trackbar, state);
      LRESULT answer = CDRF_DODEFAULT;
      if (whole & CDRF_NOTIFYITEMDRAW) answer = customDraw(trackbar, dc, CDDS_ITEMPREPAINT, part, rect);
      if (!(answer & CDRF_SKIPDEFAULT)) drawPart(trackbar, dc, part, state);
      // Sent whenever per-part notifications were asked for, even if the parent skipped that
      // part's default drawing.
      if (whole & CDRF_NOTIFYITEMDRAW) customDraw(trackbar, dc, CDDS_ITEMPOSTPAINT, part, rect);
    }
  }
  if (whole & CDRF_NOTIFYPOSTPAINT) customDraw(trackbar, dc, CDDS_POSTPAINT, 0, client);
  EndPaint(trackbar, &paintStruct);
}

// A position outside the range lands on the nearer end through change; with redraw false, as for
// TBM_SETPOS with wParam 0, it is only stored.
void moveTo(HWND trackbar, LONG position, bool redraw) {
  change(trackbar, [position](TrackbarState& state) { state.position = position; });
  if (redraw) InvalidateRect(trackbar, nullptr, TRUE);
}

LRESULT CALLBACK trackbarProc(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // An empty change still puts the default state through change's clamping before any other
    // message reads it.
    case WM_NCCREATE: change(trackbar, [](TrackbarState&) {}); return DefWindowProcW(trackbar, message, wParam, lParam);
    case WM_NCDESTROY: trackbarStates().take(trackbar); return 0;
    case WM_PAINT: paint(trackbar); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: {
      SetFocus(trackbar);
      const TrackbarState state = stateOf(trackbar);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT thumb = thumbRect(trackbar, state);
      // Capture keeps the moves and the release coming here even when the pointer leaves the
      // window.
      if (PtInRect(&thumb, point)) {
        SetCapture(trackbar);
        change(trackbar, [](TrackbarState& current) { current.dragging = true; });
        InvalidateRect(trackbar, nullptr, TRUE);
        return 0;
      }
      // Any press not left of the thumb pages forward. Example: position 50 and page 20; a press
      // left of the thumb moves to 30 and sends TB_PAGEUP then TB_ENDTRACK, each with 30.
      const bool before = point.x < thumb.left;
      moveTo(trackbar, state.position + (before ? -state.pageSize : state.pageSize), true);
      scroll(trackbar, before ? TB_PAGEUP : TB_PAGEDOWN, stateOf(trackbar).position);
      scroll(trackbar, TB_ENDTRACK, stateOf(trackbar).position);
      return 0;
    }
    case WM_MOUSEMOVE: {
      const TrackbarState state = stateOf(trackbar);
      if (!state.dragging) return 0;
      const LONG position = positionAt(trackbar, state, GET_X_LPARAM(lParam));
      // Unchanged positions send nothing, so TB_THUMBTRACK comes once per new position, not once
      // per pixel.
      if (position == state.position) return 0;
      moveTo(trackbar, position, true);
      scroll(trackbar, TB_THUMBTRACK, position);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!stateOf(trackbar).dragging) return 0;
      // Cleared before capture is released, so the drag is already over when any capture
      // notification arrives.
      change(trackbar, [](TrackbarState& state) { state.dragging = false; });
      if (GetCapture() == trackbar) ReleaseCapture();
      InvalidateRect(trackbar, nullptr, TRUE);
      const LONG position = stateOf(trackbar).position;
      scroll(trackbar, TB_THUMBPOSITION, position);
      scroll(trackbar, TB_ENDTRACK, position);
      return 0;
    }
    // Losing capture ends a drag without TB_THUMBPOSITION or TB_ENDTRACK.
    case WM_CAPTURECHANGED: change(trackbar, [](TrackbarState& state) { state.dragging = false; }); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TBM_GETPOS: return stateOf(trackbar).position;
    case TBM_GETRANGEMIN: return stateOf(trackbar).minimum;
    case TBM_GETRANGEMAX: return stateOf(trackbar).maximum;
    case TBM_SETPOS: moveTo(trackbar, static_cast<LONG>(lParam), wParam != 0); return 0;
    // Each end comes from a 16-bit half of lParam, sign-extended through SHORT, so 0xFFFF in the
    // low word gives a minimum of -1.
    case TBM_SETRANGE:
      change(trackbar, [lParam](TrackbarState& state) {
        state.minimum = static_cast<SHORT>(LOWORD(lParam));
        state.maximum = static_cast<SHORT>(HIWORD(lParam));
      });
      if (wParam) InvalidateRect(trackbar, nullptr, TRUE);
      return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      // One lambda serves both messages by choosing the field; the whole LPARAM is stored, so
      // these ends are not limited to 16 bits.
      change(trackbar, [message, lParam](TrackbarState& state) {
        (message == TBM_SETRANGEMIN ? state.minimum : state.maximum) = static_cast<LONG>(lParam);
      });
      if (wParam) InvalidateRect(trackbar, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: {
      // Returns the previous page size.
      const LONG previous = stateOf(trackbar).pageSize;
      change(trackbar, [lParam](TrackbarState& state) { state.pageSize = static_cast<LONG>(lParam); });
      return previous;
    }
    case TBM_GETPAGESIZE: return stateOf(trackbar).pageSize;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
      if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
        const TrackbarState state = stateOf(trackbar);
        *rect = message == TBM_GETTHUMBRECT ? thumbRect(trackbar, state) : channelRect(trackbar, state);
      }
      return 0;
    case TBM_SETTHUMBLENGTH:
      change(trackbar, [wParam](TrackbarState& state) { state.thumbLength = static_cast<int>(wParam); });
      InvalidateRect(trackbar, nullptr, TRUE);
      return 0;
    case TBM_GETTHUMBLENGTH: return stateOf(trackbar).thumbLength;
    default: return DefWindowProcW(trackbar, message, wParam, lParam);
  }
}

}  // namespace

namespace winstub::comctl {

void registerTrackbarClass() {
  // The lambda runs once per process because it initialises a function-local static; later calls
  // return at once, whether or not registration succeeded.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &trackbarProc;
    windowClass.lpszClassName = TRACKBAR_CLASSW;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace winstub::comctl

namespace {
// Registers during static initialisation, so windows of this class can be created without an
// explicit call.
const bool kTrackbarClassRegistered = (winstub::comctl::registerTrackbarClass(), true);
}  // namespace
