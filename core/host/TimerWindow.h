// Deferred work on the host's main thread: one hidden message-only window per load of the plug-in
// runs one-shot callbacks from its timers. Beside it: the main thread itself and small queries of the
// system (version, modifier keys, browser).
#pragma once

#include <cstdint>
#include <memory>

#include "core/plugin/Callback.h"
#include "platform/win/WinTimer.h"
#include "platform/win/WinWindow.h"

namespace qen {
namespace aip {

class TimerWindow {
 public:
  // Makes the window on the calling thread, which must be the main thread; nothing when it exists.
  static void create();
  // The hidden window, null until it exists.
  static HWND handle();

  // Runs the callback once on the main thread after `delay` seconds (its absolute value; a delay
  // within 1e-6 of 0 is 1 ms; longer than the system's longest timer is that timer), then deletes
  // it. Takes ownership at once. Any thread may schedule; from another thread the timer is set as
  // soon as the main thread's message loop turns. Returns the timer id (1, 2, ... never reused), 0
  // when nothing was scheduled: the callback is then already deleted.
  static uint32_t schedule(utils::Callback* callback, double delay);
  // The callback of that id will not run: true when the id is scheduled and has not run yet (also
  // when cancelled before), false for 0 and for ids not scheduled or already run. Any thread may
  // cancel; the callback is deleted on the main thread. A callback that cancels its own id while it
  // runs is deleted when it returns, as usual.
  static bool cancel(uint32_t id);

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK timerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
};

// Holds a client's callback until it has run inside a host application context.
class ScheduledCallbackHelper {
 public:
  explicit ScheduledCallbackHelper(utils::Callback* callback);
  virtual ~ScheduledCallbackHelper();
  ScheduledCallbackHelper(const ScheduledCallbackHelper&) = delete;
  ScheduledCallbackHelper& operator=(const ScheduledCallbackHelper&) = delete;

  // Runs the callback, between pushing and popping a host application context, when the
  // application object exists.
  void run();

 private:
  std::unique_ptr<utils::Callback> callback_;
};

// Schedules the callback (owned from now on) to run inside a host application context. Returns the
// timer id; 0 for a null callback or a failure, when the callback has been deleted.
uint32_t scheduleCallback(utils::Callback* callback, double delay);

// Records the calling thread as the main thread; the entry point calls it on the host's first call.
void recordMainThread();
// The recorded main thread's id; false (id untouched) before it is recorded. Any thread may ask.
bool findMainThreadID(uint32_t& id);

// 100000 for Windows 10 and later, 60300, 60200, 60101, 60100, 60002, 60001, else 60000.
int32_t osVersionCode();
// The system is at least major.minor with at least that service pack.
bool isWindowsVersionOrGreater(uint16_t major, uint16_t minor, uint16_t servicePackMajor);
// Held modifier keys: 1 Shift, 2 Alt, 4 Control.
int32_t modifierKeys();
// The host can open a web browser.
bool isBrowserAvailable();

}  // namespace aip
}  // namespace qen
