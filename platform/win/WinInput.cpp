/*
 * Queues injected pointer and key events as raw events, and turns each one into window messages
 * only when a loop takes it. That way the target, activation, double-click detection and key state
 * reflect the moment of retrieval. takeInputMessage hands out messages already made; otherwise it
 * pops one raw event, converts it outside the input mutex and appends the result. takeRawInput
 * pops raw events without converting them. Cursor position, cursor shape, leave tracking and the
 * last click live in one InputState behind one mutex, while key state lives in the keyboard
 * module.
 */
#include "platform/win/WinInput.h"

#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/win/WinFocus.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinTimer.h"
#include "platform/win/WinWindowTable.h"

namespace {

enum class RawKind { move, down, up, keyDown, keyUp, character };

struct RawEvent {
  RawKind kind;
  POINT point;
  winstub::input::Button button;
  int key;
};

// The previous client-area press, kept to detect a double click. valid is cleared after a double
// click, so a third press starts a new pair.
struct LastClick {
  HWND window = nullptr;
  winstub::input::Button button = winstub::input::Button::left;
  uint64_t time = 0;
  POINT point{};
  bool valid = false;
};

constexpr uint64_t kDoubleClickMilliseconds = 500;

struct InputState {
  std::mutex mutex;
  std::deque<RawEvent> raw;
  std::deque<MSG> made;  // messages made from the raw event being retrieved
  POINT cursorPos{0, 0};
  HCURSOR cursor = nullptr;
  // The one window tracked for WM_MOUSELEAVE; a later TrackMouseEvent with TME_LEAVE replaces it.
  HWND tracked = nullptr;
  LastClick lastClick;
};

InputState& inputState() {
  static InputState* instance = new InputState;
  return *instance;
}

void queueRaw(const RawEvent& event) {
  {
    std::lock_guard<std::mutex> lock(inputState().mutex);
    inputState().raw.push_back(event);
  }
  // Wakes loops blocked in waitForPost only after the input mutex is released, because their wait
  // condition reads pendingInput, which takes that mutex.
  winstub::detail::wakeWaitingLoops();
}

bool keyIsDown(int key) { return winstub::isKeyDown(key); }

HWND topLevelOf(HWND window) {
  auto& sys = winstub::detail::windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  return winstub::detail::topLevelOf(sys, window);
}

WPARAM mouseKeys() {
  WPARAM keys = 0;
  if (keyIsDown(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (keyIsDown(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (keyIsDown(VK_SHIFT)) keys |= MK_SHIFT;
  if (keyIsDown(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT point) {
  return MSG{window, message, wParam, lParam, static_cast<DWORD>(winstub::clockMilliseconds()), point};
}

// Walks up through parents only while the window has WS_CHILD. A disabled window anywhere on that
// path blocks input to the target.
bool enabledChain(HWND window) {
  for (HWND at = window; at; at = (GetWindowLongW(at, GWL_STYLE) & WS_CHILD) ? GetParent(at) : nullptr)
    if (!IsWindowEnabled(at)) return false;
  return true;
}

bool inClient(HWND window, POINT screen) {
  RECT client{};
  GetClientRect(window, &client);
  ScreenToClient(window, &screen);
  return winstub::detail::contains(client, screen);
}

bool hasClassStyle(HWND window, UINT style) {
  auto& sys = winstub::detail::windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const winstub::detail::Window* record = winstub::detail::findWindow(sys, window);
  const winstub::detail::WindowClass* windowClass = record ? winstub::detail::classOf(sys, *record) : nullptr;
  return windowClass && (windowClass->style & style);
}

// The window pointer input at `point` goes to: the capture, else the window under the point.
HWND pointerTarget(POINT point) {
  const HWND capture = GetCapture();
  return capture ? capture : WindowFromPoint(point);
}

// The window tracked for leaving when the pointer at `point` has left it (it stops being tracked),
// else null.
HWND leftTrackedWindow(POINT point) {
  InputState& state = inputState();
  HWND tracked = nullptr;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    tracked = state.tracked;
  }
  // The window checks run without the input mutex. The tracked window stays tracked while it
  // exists, is the pointer target, and has the point inside its client area.
  if (!tracked || (IsWindow(tracked) && pointerTarget(point) == tracked && inClient(tracked, point))) return nullptr;
  std::lock_guard<std::mutex> lock(state.mutex);
  // Cleared only if no other call has replaced the tracked window in the meantime. A destroyed
  // window loses tracking but gets no message.
  if (state.tracked == tracked) state.tracked = nullptr;
  return IsWindow(tracked) ? tracked : nullptr;
}

// Pointer event: messages for the window it targets now.
void convertPointer(const RawEvent& event, std::deque<MSG>& out) {
  InputState& state = inputState();
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    // Updated first, so handlers of the messages sent below already see the new position through
    // GetCursorPos.
    state.cursorPos = event.point;
  }
  const HWND capture = GetCapture();
  const HWND target = pointerTarget(event.point);
  if (const HWND left = leftTrackedWindow(event.point))
    out.push_back(makeMessage(left, WM_MOUSELEAVE, 0, 0, event.point));
  const int buttonKey = event.button == winstub::input::Button::left ? VK_LBUTTON : VK_RBUTTON;
  // A release clears the button even when no window takes it, so the key state cannot stay down.
  if (event.kind == RawKind::up) winstub::setKeyDown(buttonKey, false);
  if (!target || !enabledChain(target)) return;
  // While the mouse is captured, every position counts as client area.
  const bool client = capture || inClient(target, event.point);
  UINT message = WM_MOUSEMOVE;
  if (event.kind == RawKind::down) {
    message = event.button == winstub::input::Button::left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    const HWND top = topLevelOf(target);
    // A press in an inactive top-level window activates it, unless that window has
    // WS_EX_NOACTIVATE or the target answers MA_NOACTIVATE.
    if (top && top != GetActiveWindow() && !(GetWindowLongW(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) {
      const LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                          MAKELPARAM(client ? HTCLIENT : HTBORDER, message));
      if (answer != MA_NOACTIVATE && IsWindow(top)) SetActiveWindow(top);
    }
    // The handlers above may have destroyed the target; in that case the press is dropped before
    // the button is marked down.
    if (!IsWindow(target)) return;
    winstub::setKeyDown(buttonKey, true);
  } else if (event.kind == RawKind::up) {
    message = event.button == winstub::input::Button::left ? WM_LBUTTONUP : WM_RBUTTONUP;
  }
  // Without capture, the target is sent WM_SETCURSOR ahead of the message made from this event.
  if (!capture)
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(client ? HTCLIENT : HTBORDER, message));
  if (!IsWindow(target)) return;
  // On the frame, moves and right-button events produce no message at all.
  if (!client) {
    // A left press or release on the frame: the part hit decides what it does (the close box).
    if (event.kind != RawKind::move && event.button == winstub::input::Button::left) {
      const LPARAM at = MAKELPARAM(event.point.x, event.point.y);
      const auto hit = static_cast<WPARAM>(SendMessageW(target, WM_NCHITTEST, 0, at));
      out.push_back(
          makeMessage(target, event.kind == RawKind::down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP, hit, at, event.point));
    }
    return;
  }
  if (event.kind == RawKind::down) {
    const uint64_t now = winstub::clockMilliseconds();
    std::lock_guard<std::mutex> lock(state.mutex);
    LastClick& last = state.lastClick;
    // A second press counts as a double click when it hits the same window with the same button
    // within 500 ms and within 2 pixels on each axis. A press at (100, 100) at 1000 ms followed by
    // one at (101, 102) at 1400 ms qualifies; one at (103, 100) does not.
    const bool again = last.valid && last.window == target && last.button == event.button &&
                       now - last.time <= kDoubleClickMilliseconds && std::abs(event.point.x - last.point.x) <= 2 &&
                       std::abs(event.point.y - last.point.y) <= 2;
    // Without CS_DBLCLKS on the window class, the press is a plain one and starts a new pair.
    if (again && hasClassStyle(target, CS_DBLCLKS)) {
      message = event.button == winstub::input::Button::left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
      last.valid = false;
    } else {
      last = LastClick{target, event.button, now, event.point, true};
    }
  }
  POINT local = event.point;
  // The message point stays in screen coordinates, while lParam gets client coordinates.
  ScreenToClient(target, &local);
  // The key flags are read after this event changed the key state, so a button-down message
  // carries its own button and a button-up message does not.
  out.push_back(makeMessage(target, message, mouseKeys(), MAKELPARAM(local.x, local.y), event.point));
}

void convertKey(const RawEvent& event, std::deque<MSG>& out) {
  // A character counts as a press of VK_PACKET and leaves the key state alone. A real key updates
  // the state before the system flag is chosen, so a key pressed while Alt is held gives
  // WM_SYSKEYDOWN, and Alt itself always gives the SYS variants.
  const bool down = event.kind != RawKind::keyUp;
  const int key = event.kind == RawKind::character ? VK_PACKET : event.key;
  if (event.kind != RawKind::character) winstub::setKeyDown(key, down);
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target || !IsWindow(target)) return;
  const bool system = key == VK_MENU || key == VK_F10 || keyIsDown(VK_MENU);
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // lParam holds a repeat count of 1. A character's code unit goes in bits 16 to 31, so u'x'
  // (0x78) gives 0x00780001, which TranslateMessage reads back. A release also sets bits 30 and
  // 31.
  LPARAM lParam = 1;
  if (event.kind == RawKind::character) lParam |= static_cast<LPARAM>(event.key) << 16;
  if (!down) lParam |= static_cast<LPARAM>(3) << 30;
  POINT cursor{};
  GetCursorPos(&cursor);
  out.push_back(makeMessage(target, message, static_cast<WPARAM>(key), lParam, cursor));
  // A character gets its own WM_KEYUP at once, since no separate release event follows it.
  if (event.kind == RawKind::character)
    out.push_back(makeMessage(target, WM_KEYUP, VK_PACKET, lParam | (static_cast<LPARAM>(3) << 30), cursor));
}

}  // namespace

SHORT GetKeyState(int virtualKey) {
  // Key state changes at retrieval, so the state now is the state of the message last retrieved.
  return static_cast<SHORT>(winstub::isKeyDown(virtualKey) ? 0x8000 : 0);
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof *track) return FALSE;
  InputState& state = inputState();
  if (track->dwFlags & TME_CANCEL) {
    std::lock_guard<std::mutex> lock(state.mutex);
    // Cancelling clears tracking only for the window currently tracked, and succeeds whether or
    // not anything was tracked.
    if (track->dwFlags & TME_LEAVE && state.tracked == track->hwndTrack) state.tracked = nullptr;
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) return FALSE;
  // Calls without TME_LEAVE, such as TME_HOVER alone, succeed and track nothing.
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  POINT cursor{};
  GetCursorPos(&cursor);
  // When the pointer is already outside, the leave message is posted now and nothing is tracked.
  if (pointerTarget(cursor) != track->hwndTrack || !inClient(track->hwndTrack, cursor))
    return PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
  std::lock_guard<std::mutex> lock(state.mutex);
  state.tracked = track->hwndTrack;
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  std::lock_guard<std::mutex> lock(inputState().mutex);
  *point = inputState().cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Queued as a raw move, so windows get WM_MOUSEMOVE when it is retrieved. The position is also
  // set at once, so GetCursorPos reflects it before then.
  winstub::input::pointerMove(POINT{x, y});
  std::lock_guard<std::mutex> lock(inputState().mutex);
  inputState().cursorPos = POINT{x, y};
  return TRUE;
}

BOOL GetCursorInfo(PCURSORINFO info) {
  if (!info || info->cbSize != sizeof *info) return FALSE;
  std::lock_guard<std::mutex> lock(inputState().mutex);
  info->flags = CURSOR_SHOWING;
  info->hCursor = inputState().cursor;
  info->ptScreenPos = inputState().cursorPos;
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  std::lock_guard<std::mutex> lock(inputState().mutex);
  const HCURSOR previous = inputState().cursor;
  inputState().cursor = cursor;
  return previous;
}

HCURSOR GetCursor() {
  std::lock_guard<std::mutex> lock(inputState().mutex);
  return inputState().cursor;
}

namespace winstub::input {

void pointerMove(POINT screen) { queueRaw(RawEvent{RawKind::move, screen, Button::left, 0}); }
void pointerDown(POINT screen, Button button) { queueRaw(RawEvent{RawKind::down, screen, button, 0}); }
void pointerUp(POINT screen, Button button) { queueRaw(RawEvent{RawKind::up, screen, button, 0}); }
void keyDown(int virtualKey) { queueRaw(RawEvent{RawKind::keyDown, POINT{}, Button::left, virtualKey}); }
void keyUp(int virtualKey) { queueRaw(RawEvent{RawKind::keyUp, POINT{}, Button::left, virtualKey}); }
// The code unit travels in the key field and ends up in bits 16 to 31 of the message's lParam.
void character(char16_t unit) { queueRaw(RawEvent{RawKind::character, POINT{}, Button::left, unit}); }

size_t pendingInput() {
  std::lock_guard<std::mutex> lock(inputState().mutex);
  return inputState().raw.size() + inputState().made.size();
}

void reset() {
  {
    std::lock_guard<std::mutex> lock(inputState().mutex);
    inputState().raw.clear();
    inputState().made.clear();
    inputState().tracked = nullptr;
    inputState().lastClick = LastClick();
  }
  winstub::releaseAllKeys();
}

}  // namespace winstub::input

namespace winstub::detail {

void windowsUnderPointerChanged() {
  POINT cursor{};
  GetCursorPos(&cursor);
  // Posted rather than added to the made queue, because no raw event is being retrieved here.
  if (const HWND left = leftTrackedWindow(cursor)) PostMessageW(left, WM_MOUSELEAVE, 0, 0);
}

bool takeInputMessage(MSG& message, bool remove) {
  InputState& state = inputState();
  for (;;) {
    RawEvent event{};
    {
      std::lock_guard<std::mutex> lock(state.mutex);
      // Messages already made are handed out before the next raw event is converted, which keeps
      // input in injection order. A peek leaves the message in place, but it may still have
      // converted a raw event.
      if (!state.made.empty()) {
        message = state.made.front();
        if (remove) state.made.pop_front();
        return true;
      }
      if (state.raw.empty()) return false;
      event = state.raw.front();
      state.raw.pop_front();
    }
    // Converted without the input lock, because conversion takes that mutex itself and sends
    // messages to window procedures. An event that makes no message, such as a click with no
    // target, is consumed, and the loop moves on to the next one.
    std::deque<MSG> made;
    if (event.kind == RawKind::move || event.kind == RawKind::down || event.kind == RawKind::up)
      convertPointer(event, made);
    else
      convertKey(event, made);
    std::lock_guard<std::mutex> lock(state.mutex);
    state.made.insert(state.made.end(), made.begin(), made.end());
  }
}

}  // namespace winstub::detail

namespace winstub::detail {

// Takes only raw events; messages already made stay queued and are not affected.
bool takeRawInput(RawInput& input) {
  InputState& state = inputState();
  RawEvent event{};
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.raw.empty()) return false;
    event = state.raw.front();
    state.raw.pop_front();
    if (event.kind == RawKind::move || event.kind == RawKind::down || event.kind == RawKind::up)
      state.cursorPos = event.point;
  }
  const bool left = event.button == winstub::input::Button::left;
  switch (event.kind) {
    case RawKind::move: input.kind = RawInput::move; break;
    case RawKind::down: input.kind = RawInput::down; break;
    case RawKind::up: input.kind = RawInput::up; break;
    case RawKind::keyDown: input.kind = RawInput::keyDown; break;
    case RawKind::keyUp: input.kind = RawInput::keyUp; break;
    case RawKind::character: input.kind = RawInput::character; break;
  }
  // Key state changes just as a converted event would change it; characters leave it alone.
  if (event.kind == RawKind::down || event.kind == RawKind::up)
    winstub::setKeyDown(left ? VK_LBUTTON : VK_RBUTTON, event.kind == RawKind::down);
  if (event.kind == RawKind::keyDown || event.kind == RawKind::keyUp)
    winstub::setKeyDown(event.key, event.kind == RawKind::keyDown);
  input.point = event.point;
  input.left = left;
  input.key = event.key;
  return true;
}

}  // namespace winstub::detail
