#include "platform/win/WinFocus.h"

#include <mutex>

#include "platform/win/WinMessages.h"
#include "platform/win/WinThread.h"
#include "platform/win/WinWindowTable.h"

namespace {

struct FocusState {
  std::mutex mutex;
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  // The active window when it was hidden without handing the activation on; null once anything
  // else is activated.
  HWND hiddenActive = nullptr;
};

FocusState& state() {
  static FocusState* instance = new FocusState;
  return *instance;
}

HWND read(HWND FocusState::*member) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().*member;
}

HWND exchange(HWND FocusState::*member, HWND value) {
  std::lock_guard<std::mutex> lock(state().mutex);
  const HWND previous = state().*member;
  state().*member = value;
  return previous;
}

HWND topLevel(HWND window) {
  auto& sys = winstub::detail::windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  return winstub::detail::topLevelOf(sys, window);
}

bool within(HWND window, HWND ancestor) { return window && (window == ancestor || IsChild(ancestor, window)); }

// A window the system never hands the activation on to: one made not to take it
// (WS_EX_NOACTIVATE), and a pop-up without a caption (tooltips, borderless pop-ups, menus and
// drop-down lists), which shows over the others without ever being activated for them.
bool neverTakesActivation(const winstub::detail::Window& window) {
  return (window.exStyle & WS_EX_NOACTIVATE) ||
         ((window.style & WS_POPUP) && (window.style & WS_CAPTION) != WS_CAPTION);
}

// The window to activate when `leaving` stops being active: its owner when that can take it, else
// the topmost other visible, enabled top-level window that takes the activation.
HWND successorOf(HWND leaving) {
  auto& sys = winstub::detail::windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const auto usable = [&](HWND candidate) {
    const winstub::detail::Window* window = winstub::detail::findWindow(sys, candidate);
    return window && candidate != leaving && !window->destroying && winstub::detail::isTopLevel(*window) &&
           (window->style & WS_VISIBLE) && !(window->style & WS_DISABLED);
  };
  const winstub::detail::Window* record = winstub::detail::findWindow(sys, leaving);
  if (record && usable(record->parent)) return record->parent;
  HWND best = nullptr;
  uint64_t bestZ = 0;
  for (const auto& entry : sys.windows)
    if (usable(entry.first) && !neverTakesActivation(entry.second) && (!best || entry.second.z > bestZ)) {
      best = entry.first;
      bestZ = entry.second.z;
    }
  return best;
}

// True when `window`'s owner is shown but disabled, as a modal window's owner is while its loop runs.
bool ownerWaitsForModal(HWND window) {
  auto& sys = winstub::detail::windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const winstub::detail::Window* record = winstub::detail::findWindow(sys, window);
  const winstub::detail::Window* owner = record ? winstub::detail::findWindow(sys, record->parent) : nullptr;
  return owner && !owner->destroying && winstub::detail::isTopLevel(*owner) && (owner->style & WS_VISIBLE) &&
         (owner->style & WS_DISABLED);
}

}  // namespace

HWND SetFocus(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  const HWND previous = read(&FocusState::focus);
  if (window == previous) return previous;
  if (window) {
    const HWND top = topLevel(window);
    if (top && top != GetActiveWindow()) {
      if (!IsWindowEnabled(top)) return nullptr;  // nor do its children take the focus
      SetActiveWindow(top);
    }
    if (!IsWindow(window)) return previous;
  }
  const HWND losing = exchange(&FocusState::focus, window);
  if (losing && IsWindow(losing)) SendMessageW(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window && IsWindow(window) && read(&FocusState::focus) == window)
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return previous;  // the focus before the call, whatever activation did on the way
}

HWND GetFocus() { return read(&FocusState::focus); }

HWND SetActiveWindow(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  const HWND top = window ? topLevel(window) : nullptr;
  const HWND previous = read(&FocusState::active);
  if (top == previous) return previous;
  if (top && !IsWindowEnabled(top)) return nullptr;  // a window is enabled before it can be activated
  exchange(&FocusState::active, top);
  exchange(&FocusState::hiddenActive, nullptr);
  if (previous && IsWindow(previous)) {
    SendMessageW(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
  }
  if (top && IsWindow(top)) {
    SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(previous));
  } else if (!top) {
    SetFocus(nullptr);
  }
  return previous;
}

HWND GetActiveWindow() { return read(&FocusState::active); }

BOOL SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  SetActiveWindow(window);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  const HWND previous = exchange(&FocusState::capture, window);
  if (previous && previous != window && IsWindow(previous))
    SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = exchange(&FocusState::capture, nullptr);
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return read(&FocusState::capture); }

namespace winstub::detail {

void forgetFocusOf(HWND window) {
  if (within(GetFocus(), window)) exchange(&FocusState::focus, nullptr);
  if (within(GetCapture(), window)) exchange(&FocusState::capture, nullptr);
  if (GetActiveWindow() == window) {
    exchange(&FocusState::active, nullptr);
    if (const HWND next = successorOf(window)) SetActiveWindow(next);
  }
}

void windowHidden(HWND window) {
  if (GetActiveWindow() == window) {
    // A modal window hides before its loop enables the owner again: the activation stays until the
    // loop hands it to the owner, instead of going to whatever else happens to be enabled.
    if (ownerWaitsForModal(window))
      exchange(&FocusState::hiddenActive, window);
    else
      SetActiveWindow(successorOf(window));
  }
  if (within(GetCapture(), window)) ReleaseCapture();
}

void settleActivation() {
  const HWND held = read(&FocusState::hiddenActive);
  if (!held || GetWindowThreadProcessId(held, nullptr) != GetCurrentThreadId()) return;
  exchange(&FocusState::hiddenActive, nullptr);
  if (GetActiveWindow() == held && !IsWindowVisible(held)) SetActiveWindow(successorOf(held));
}

}  // namespace winstub::detail
