/*
 * Implements the message loop over the shared window system. retrieve looks, in order, at posted
 * messages for the calling thread, a pending WM_QUIT, converted input, windows needing paint and
 * due timers, and records what it removes for GetMessageTime and GetMessagePos. GetMessageW never
 * sleeps: when nothing can be retrieved it runs the idle handler, and when that has nothing to do
 * it counts a stall and injects Enter. A run of 100 stalls or default answers on one active window
 * ends the process. Posting and quitting wake loops waiting in waitForPost through one condition
 * variable.
 */
#include "platform/win/WinMessages.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinDebug.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinNls.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinThread.h"
#include "platform/win/WinTimer.h"
#include "platform/win/WinWindowTable.h"

using namespace winstub::detail;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr size_t kStallLimit = 100;

struct LoopState {
  std::mutex mutex;
  std::condition_variable posted;
  winstub::IdleHandler idle;
  winstub::StallLimitHandler atLimit;
  size_t stalls = 0;
  // Stalls and default answers in a row on the same active window with no other action of the idle
  // handler between them.
  size_t consecutiveStalls = 0;
  HWND stalledWindow = nullptr;
  // The idle handler's present action is a default answer.
  bool defaultAnswer = false;
  std::map<DWORD, int> quit;  // thread -> exit code of a pending WM_QUIT
};

LoopState& loops() {
  static LoopState* instance = new LoopState;
  return *instance;
}

// The message that retrieve last removed on this thread, read by GetMessageTime and GetMessagePos.
thread_local MSG tLastMessage{};

bool inRange(UINT message, UINT first, UINT last) {
  // A range of 0 to 0 means every message.
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool takePosted(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const DWORD thread = GetCurrentThreadId();
  for (auto it = sys.queue.begin(); it != sys.queue.end();) {
    // Messages for windows that no longer exist are dropped as the queue is scanned. Thread
    // messages have no window and are kept.
    if (it->window && !findWindow(sys, it->window)) {
      it = sys.queue.erase(it);
      continue;
    }
    if (it->thread == thread && (!filter || it->window == filter) && inRange(it->message, first, last)) {
      POINT cursor{};
      GetCursorPos(&cursor);
      // Time and position are taken at retrieval, not when the message was posted.
      out = MSG{it->window, it->message, it->wParam, it->lParam, static_cast<DWORD>(winstub::clockMilliseconds()),
                cursor};
      if (remove) sys.queue.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

bool takeQuit(MSG& out, bool remove) {
  LoopState& state = loops();
  std::lock_guard<std::mutex> lock(state.mutex);
  auto found = state.quit.find(GetCurrentThreadId());
  if (found == state.quit.end()) return false;
  out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(found->second), 0, static_cast<DWORD>(winstub::clockMilliseconds()),
            {}};
  if (remove) state.quit.erase(found);
  return true;
}

bool takeInput(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  MSG next{};
  if (!takeInputMessage(next, false)) return false;
  // Only the first input message is considered. When it fails the filter, no later input is
  // returned, so input stays in order.
  if ((filter && next.hwnd != filter) || !inRange(next.message, first, last)) return false;
  out = next;
  if (remove) takeInputMessage(next, true);
  return true;
}

// Caller holds the lock. Where the window comes in tree order (a parent before its children, top-level
// windows by age, siblings from the top of the z-order), as the steps down from its top-level window;
// false when it or a window above it is hidden, being destroyed or of another thread.
bool treePosition(WindowSystem& sys, HWND handle, DWORD thread, std::vector<std::pair<uint64_t, uintptr_t>>& steps) {
  steps.clear();
  for (const Window* window = findWindow(sys, handle); window; window = findWindow(sys, window->parent)) {
    if (!(window->style & WS_VISIBLE) || window->thread != thread || window->destroying) return false;
    if (!isChild(*window)) {
      if (!isTopLevel(*window)) return false;
      steps.emplace_back(0, reinterpret_cast<uintptr_t>(handle));
      std::reverse(steps.begin(), steps.end());
      return true;
    }
    // Steps compare lexicographically. A parent's steps are a prefix of its children's and so sort
    // first, and a child's key UINT64_MAX - z puts a higher z before a lower one.
    steps.emplace_back(UINT64_MAX - window->z, reinterpret_cast<uintptr_t>(handle));
    handle = window->parent;
  }
  return false;
}

// Caller holds the lock. The first window in tree order of the calling thread that is visible and has
// something to paint. Windows found clean leave the invalidated set.
HWND windowToPaint(WindowSystem& sys, DWORD thread) {
  HWND first = nullptr;
  std::vector<std::pair<uint64_t, uintptr_t>> firstSteps, steps;
  for (auto it = sys.invalidated.begin(); it != sys.invalidated.end();) {
    const Window* window = findWindow(sys, *it);
    // A window with an empty update region and a valid frame needs no WM_PAINT.
    if (!window || (isEmpty(window->update) && !window->frameInvalid)) {
      it = sys.invalidated.erase(it);
      continue;
    }
    // Windows that are dirty but not paintable now (hidden, of another thread, or being destroyed)
    // stay in the set for later.
    if (treePosition(sys, *it, thread, steps) && (!first || steps < firstSteps)) {
      first = *it;
      firstSteps.swap(steps);
    }
    ++it;
  }
  return first;
}

bool takePaint(MSG& out, HWND filter, UINT first, UINT last) {
  // WM_PAINT is never removed here; it keeps being returned until the window has nothing left to
  // paint.
  if (!inRange(WM_PAINT, first, last) || winstub::paintsOnlyWhenLooked()) return false;
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  HWND window = nullptr;
  if (filter) {
    const Window* record = findWindow(sys, filter);
    if (record && IsWindowVisible(filter) && (!isEmpty(record->update) || record->frameInvalid)) window = filter;
  } else {
    window = windowToPaint(sys, GetCurrentThreadId());
  }
  if (!window) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  out = MSG{window, WM_PAINT, 0, 0, static_cast<DWORD>(winstub::clockMilliseconds()), cursor};
  return true;
}

bool takeTimer(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  // Timers are returned only by removing calls, so a peek without PM_REMOVE never reports one.
  if (!inRange(WM_TIMER, first, last) || !remove) return false;
  HWND window = nullptr;
  UINT_PTR id = 0;
  TIMERPROC proc = nullptr;
  if (!winstub::takeDueTimer(filter, window, id, proc)) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  out = MSG{window, WM_TIMER, id, reinterpret_cast<LPARAM>(proc), static_cast<DWORD>(winstub::clockMilliseconds()),
            cursor};
  return true;
}

bool retrieve(MSG& out, HWND filter, UINT first, UINT last, bool remove, bool quitToo) {
  settleActivation();
  // Sources are tried in this order. quitToo lets pumpMessages leave a pending WM_QUIT for
  // GetMessageW.
  const bool found = takePosted(out, filter, first, last, remove) || (quitToo && takeQuit(out, remove)) ||
                     takeInput(out, filter, first, last, remove) || takePaint(out, filter, first, last) ||
                     takeTimer(out, filter, first, last, remove);
  if (found && remove) tLastMessage = out;
  return found;
}

std::string activeTitle() {
  const HWND active = GetActiveWindow();
  if (!active) return "(no active window)";
  WCHAR title[256] = {};
  GetWindowTextW(active, title, 256);
  std::string utf8;
  // Non-ASCII units become '?'.
  for (const WCHAR* unit = title; *unit; ++unit) utf8.push_back(*unit < 0x80 ? static_cast<char>(*unit) : '?');
  return "\"" + utf8 + "\"";
}

// A stall or a default answer on the active window: at the limit the process ends.
void countUnanswered() {
  LoopState& state = loops();
  const HWND active = GetActiveWindow();
  size_t consecutive = 0;
  winstub::StallLimitHandler atLimit;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    // A stall on a different active window starts a new run at 1.
    if (active != state.stalledWindow) state.consecutiveStalls = 0;
    state.stalledWindow = active;
    consecutive = ++state.consecutiveStalls;
    atLimit = state.atLimit;
  }
  // With the limit of 100, the 99th consecutive stall returns and the 100th calls the limit
  // handler, if one is set, then aborts even when the handler returns.
  if (consecutive < kStallLimit) return;
  if (atLimit) atLimit(activeTitle());
  std::fprintf(stderr, "message loop stalled %zu times in a row (active window %s); aborting\n", consecutive,
               activeTitle().c_str());
  std::abort();
}

// Idle with nothing to do: counted, logged, and answered with Enter.
void stall() {
  LoopState& state = loops();
  size_t count = 0;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    count = ++state.stalls;
  }
  const std::string line =
      "stall " + std::to_string(count) + ": nobody answered " + activeTitle() + "; pressing Enter\n";
  OutputDebugStringA(line.c_str());
  countUnanswered();
  // The injected Enter is converted the next time the loop retrieves input, reaching the focus or
  // active window as a key press.
  winstub::input::keyDown(VK_RETURN);
  winstub::input::keyUp(VK_RETURN);
}

char16_t typedCharacter(WPARAM key, LPARAM lParam) {
  const bool shift = winstub::isKeyDown(VK_SHIFT);
  // VK_PACKET carries the character itself in bits 16 to 31 of lParam.
  if (key == VK_PACKET) return static_cast<char16_t>((lParam >> 16) & 0xFFFF);
  // Control with a letter gives a control code (Ctrl+C gives 3); with any other key it gives no
  // character.
  if (winstub::isKeyDown(VK_CONTROL)) return key >= 'A' && key <= 'Z' ? static_cast<char16_t>(key - 'A' + 1) : 0;
  // Shift picks the upper-case letter; otherwise 'A' (0x41) maps to 'a' (0x61). Digits ignore
  // Shift.
  if (key >= 'A' && key <= 'Z') return static_cast<char16_t>(shift ? key : key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<char16_t>(key);
  switch (key) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 27;
    default: return 0;
  }
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  // A zero thread id gives 0 at once. Sending to another thread's window is refused with a debug
  // line and returns 0 without waiting.
  if (!thread) return 0;
  if (thread != GetCurrentThreadId()) {
    OutputDebugStringA(
        ("SendMessageW to a window of another thread refused (message " + std::to_string(message) + ")\n").c_str());
    return 0;
  }
  return winstub::deliverMessage(window, message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!thread) return FALSE;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    // A thread message has no window, so takePosted never drops it as belonging to a destroyed
    // window.
    sys.queue.push_back(PostedMessage{nullptr, message, wParam, lParam, thread});
  }
  wakeWaitingLoops();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  {
    LoopState& state = loops();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Only one WM_QUIT is kept per thread; a later call replaces its exit code.
    state.quit[GetCurrentThreadId()] = exitCode;
  }
  wakeWaitingLoops();
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
  if (!message) return FALSE;
  return retrieve(*message, window, first, last, (remove & PM_REMOVE) != 0, true) ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG message, HWND window, UINT first, UINT last) {
  // Returns -1 for a null MSG, FALSE for WM_QUIT and TRUE otherwise.
  if (!message) return -1;
  for (;;) {
    // What the loop retrieves does not end a run of stalls (the stall's own Enter is retrieved):
    // the idle handler acting otherwise than by a default answer, or a stall on another active
    // window, does.
    if (retrieve(*message, window, first, last, true, true)) return message->message == WM_QUIT ? FALSE : TRUE;
    if (winstub::runIdle()) {
      bool defaultAnswer = false;
      {
        std::lock_guard<std::mutex> lock(loops().mutex);
        // The idle handler acted. The flag is swapped out, so each action is judged once.
        std::swap(defaultAnswer, loops().defaultAnswer);
        if (!defaultAnswer) loops().consecutiveStalls = 0;
      }
      // A default answer extends the run on the active window just as a stall would.
      if (defaultAnswer) countUnanswered();
      continue;
    }
    stall();
  }
}

BOOL TranslateMessage(const MSG* message) {
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  const char16_t unit = typedCharacter(message->wParam, message->lParam);
  if (!unit) return FALSE;
  // The character is posted, so it is retrieved after the key-down and carries the key-down's
  // lParam.
  PostMessageW(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, unit, message->lParam);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* message) {
  if (!message) return 0;
  // A timer with a callback runs the callback directly instead of the window procedure, passing
  // the retrieval time.
  if (message->message == WM_TIMER && message->lParam) {
    reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  if (!message->hwnd) return 0;
  // Messages for another thread's window are not delivered.
  if (GetWindowThreadProcessId(message->hwnd, nullptr) != GetCurrentThreadId()) return 0;
  return winstub::deliverMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

LONG GetMessageTime() { return static_cast<LONG>(tLastMessage.time); }

DWORD GetMessagePos() {
  // Packs x into the low word and y into the high word, truncating each to 16 bits.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(tLastMessage.pt.x), static_cast<WORD>(tLastMessage.pt.y)));
}

namespace winstub {

size_t pumpMessages() {
  size_t delivered = 0;
  MSG message{};
  // Stops as soon as nothing is left, without running the idle handler. WM_QUIT stays pending.
  while (retrieve(message, nullptr, 0, 0, true, false)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ++delivered;
  }
  return delivered;
}

size_t pendingMessages() {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const DWORD thread = GetCurrentThreadId();
  size_t count = 0;
  for (const PostedMessage& message : sys.queue)
    if (message.thread == thread && (!message.window || findWindow(sys, message.window))) ++count;
  return count;
}

IdleHandler setIdleHandler(IdleHandler handler) {
  std::lock_guard<std::mutex> lock(loops().mutex);
  IdleHandler previous = std::move(loops().idle);
  loops().idle = std::move(handler);
  return previous;
}

bool runIdle() {
  IdleHandler handler;
  {
    std::lock_guard<std::mutex> lock(loops().mutex);
    handler = loops().idle;
    // Cleared before the handler runs, so only a call to answeredByDefault during this run marks
    // the action as a default answer.
    loops().defaultAnswer = false;
  }
  return handler && handler();
}

void answeredByDefault() {
  std::lock_guard<std::mutex> lock(loops().mutex);
  loops().defaultAnswer = true;
}

StallLimitHandler setStallLimitHandler(StallLimitHandler handler) {
  std::lock_guard<std::mutex> lock(loops().mutex);
  StallLimitHandler previous = std::move(loops().atLimit);
  loops().atLimit = std::move(handler);
  return previous;
}

size_t stallCount() {
  std::lock_guard<std::mutex> lock(loops().mutex);
  return loops().stalls;
}

void resetStallCount() {
  std::lock_guard<std::mutex> lock(loops().mutex);
  loops().stalls = 0;
  loops().consecutiveStalls = 0;
}

bool waitForPost(unsigned milliseconds) {
  std::unique_lock<std::mutex> lock(loops().mutex);
  const auto waiting = [] { return pendingMessages() > 0 || input::pendingInput() > 0; };
  // True as soon as something is waiting; false when the timeout passes first.
  return loops().posted.wait_for(lock, std::chrono::milliseconds(milliseconds), waiting);
}

}  // namespace winstub

namespace winstub::detail {
void wakeWaitingLoops() {
  { std::lock_guard<std::mutex> lock(loops().mutex); }
  loops().posted.notify_all();
}
}  // namespace winstub::detail
