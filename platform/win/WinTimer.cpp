/*
 * Holds every thread's timers in one map under a mutex, together with the virtual millisecond
 * clock. SetTimer and KillTimer edit the map. takeDueTimer picks the calling thread's earliest due
 * timer, re-arms it and hands it out so that it runs outside the lock. fireDueTimers drains the
 * due timers, and advanceClock steps the clock from one due time to the next, running the message
 * loop at each.
 */
#include "platform/win/WinTimer.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "platform/win/WinThread.h"

namespace {

struct Timer {
  UINT elapse = 1;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;
  uint64_t order = 0;  // setting order, which breaks ties of due time
  DWORD thread = 0;
};

// (window, id); thread timers have no window.
using TimerKey = std::pair<HWND, UINT_PTR>;

struct TimerSystem {
  std::mutex mutex;
  uint64_t clock = 0;
  uint64_t nextOrder = 0;
  UINT_PTR nextThreadTimer = 0x7000;
  std::map<TimerKey, Timer> timers;
};

// Never destroyed, like the window table.
TimerSystem& timerSystem() {
  static TimerSystem* instance = new TimerSystem;
  return *instance;
}

// The calling thread's earliest timer due at or before `limit` (of `filter` unless it is null); false
// when none is.
bool earliestDue(TimerSystem& sys, uint64_t limit, TimerKey& key, HWND filter = nullptr) {
  const DWORD thread = GetCurrentThreadId();
  const Timer* best = nullptr;
  for (const auto& entry : sys.timers) {
    const Timer& timer = entry.second;
    if (timer.thread != thread || timer.due > limit || (filter && entry.first.first != filter)) continue;
    // The earliest due time wins; when two are equal, the lower order wins, which is the timer set
    // or re-armed first.
    if (!best || timer.due < best->due || (timer.due == best->due && timer.order < best->order)) {
      best = &timer;
      key = entry.first;
    }
  }
  return best != nullptr;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
  if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return 0;
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  // A thread timer ignores the id it is given and takes the next counter value, so each such call
  // makes a new timer.
  if (!window) id = ++sys.nextThreadTimer;
  // operator[] overwrites an existing (window, id) entry, which resets its period, due time and
  // order.
  Timer& timer = sys.timers[{window, id}];
  timer.elapse = elapse > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM : elapse ? elapse : 1;
  timer.proc = timerProc;
  timer.due = sys.clock + timer.elapse;
  timer.order = ++sys.nextOrder;
  timer.thread = GetCurrentThreadId();
  return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return FALSE;
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  auto found = sys.timers.find({window, id});
  // The thread check also stops one thread from killing another thread's timers.
  if (found == sys.timers.end() || found->second.thread != GetCurrentThreadId()) return FALSE;
  sys.timers.erase(found);
  return TRUE;
}

namespace winstub {

uint64_t clockMilliseconds() {
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  return sys.clock;
}

bool takeDueTimer(HWND filter, HWND& window, UINT_PTR& id, TIMERPROC& proc) {
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  TimerKey key;
  if (!earliestDue(sys, sys.clock, key, filter)) return false;
  Timer& timer = sys.timers[key];
  // Re-armed from the present clock, not from the old due time. With a period of 10, a due time of
  // 10 and the clock at 35, the timer fires once and is next due at 45.
  timer.due = sys.clock + timer.elapse;
  timer.order = ++sys.nextOrder;
  window = key.first;
  id = key.second;
  // The proc is handed out rather than called here, so it can call SetTimer or KillTimer without
  // deadlocking on the mutex.
  proc = timer.proc;
  return true;
}

size_t fireDueTimers() {
  size_t fired = 0;
  const DWORD time = static_cast<DWORD>(clockMilliseconds());
  HWND window = nullptr;
  UINT_PTR id = 0;
  TIMERPROC proc = nullptr;
  // Each timer fires once: it is re-armed at least 1 ms later before it runs.
  while (takeDueTimer(nullptr, window, id, proc)) {
    ++fired;
    if (proc)
      proc(window, WM_TIMER, id, time);
    else
      deliverMessage(window, WM_TIMER, id, 0);
  }
  return fired;
}

void skipClock(uint64_t milliseconds) {
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  sys.clock += milliseconds;
}

uint64_t skipClockToNextTimer(uint64_t milliseconds) {
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  const uint64_t target = sys.clock + milliseconds;
  TimerKey key;
  uint64_t moved = milliseconds;
  if (earliestDue(sys, target, key)) {
    const uint64_t due = sys.timers[key].due;
    // An overdue timer still moves the clock by 1 ms. With the clock at 100 and 50 ms allowed, a
    // timer due at 120 moves it 20; with no timer due by 150, it moves all 50.
    moved = std::min(milliseconds, due > sys.clock ? due - sys.clock : uint64_t{1});
  }
  sys.clock += moved;
  return moved;
}

void advanceClock(uint64_t milliseconds) {
  TimerSystem& sys = timerSystem();
  uint64_t target = 0;
  {
    std::lock_guard<std::mutex> lock(sys.mutex);
    // The target is fixed before any message runs.
    target = sys.clock + milliseconds;
  }
  // The lock is released before each pump, since handlers may call back into the timer functions.
  pumpMessages();
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(sys.mutex);
      TimerKey key;
      if (!earliestDue(sys, target, key)) {
        // A loop run by a delivery may have moved the clock past the target: time never goes back.
        if (sys.clock < target) sys.clock = target;
        break;
      }
      // Jumps forward to the due time, never back, then pumps. The loop ends once no timer of this
      // thread is due by the target.
      if (sys.timers[key].due > sys.clock) sys.clock = sys.timers[key].due;
    }
    pumpMessages();
  }
  pumpMessages();
}

size_t timerCount(HWND window) {
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  size_t count = 0;
  for (const auto& entry : sys.timers)
    if (entry.first.first == window) ++count;
  return count;
}

void killWindowTimers(HWND window) {
  TimerSystem& sys = timerSystem();
  std::lock_guard<std::mutex> lock(sys.mutex);
  for (auto it = sys.timers.begin(); it != sys.timers.end();)
    it = it->first.first == window ? sys.timers.erase(it) : std::next(it);
}

}  // namespace winstub
