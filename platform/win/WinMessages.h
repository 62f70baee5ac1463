// Sending, posting and retrieving messages. Retrieval order, as on the system: posted messages, then
// raw input (turned into messages now, WinInput.h), then WM_PAINT for visible windows with an
// invalid area, then WM_TIMER for timers due on the clock (one per timer however late).
//
// When GetMessageW finds nothing it runs the idle handler the host or a test installed: one simulated
// user action (input, moving the clock, a screenshot) and true, or false for nothing to do. Idle with
// nothing to do is a stall: counted, logged with the active window's title, and resolved by pressing
// Enter for the active window. An action the idle handler reports as a default answer (a key pressed
// for a window nobody answers) is no answer either. After 100 stalls or default answers in a row on
// the same active window, with no other action of the idle handler between them (whatever messages
// the loop retrieved meanwhile), the stall limit handler ends the process; without one the process
// aborts with a diagnostic.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/win/WinWindow.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Calls the window's procedure directly, re-entrantly. Sending to another thread's window is refused:
// logged to the debug output, 0 returned.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A message for the thread (no window); FALSE for a thread that has no window.
BOOL PostThreadMessageW(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
// WM_QUIT with the code is retrieved once the thread's posted messages are gone.
void PostQuitMessage(int exitCode);
// The next message for the window (null: any of the thread's) in the range (0, 0: all); FALSE for none.
BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove);
// Waits (running the idle handler) for the next message; 0 for WM_QUIT, -1 for a null record.
BOOL GetMessageW(LPMSG message, HWND window, UINT first, UINT last);
// WM_KEYDOWN of a key that types a character posts WM_CHAR (WM_SYSKEYDOWN: WM_SYSCHAR).
BOOL TranslateMessage(const MSG* message);
// Calls the window's procedure (a WM_TIMER with a TIMERPROC calls that); the procedure's answer.
LRESULT DispatchMessageW(const MSG* message);
// The time (clock milliseconds) and pointer position of the message last retrieved.
LONG GetMessageTime();
DWORD GetMessagePos();

namespace winstub {

using IdleHandler = std::function<bool()>;
// One per process; an empty handler removes it. Returns the one before.
IdleHandler setIdleHandler(IdleHandler handler);
// Runs the idle handler once; false when there is none or it had nothing to do.
bool runIdle();
// Called by the idle handler when its action is a default answer, which counts toward the stall limit
// instead of ending a run of stalls.
void answeredByDefault();
// Called with the active window's title (quoted, or "(no active window)") when the stalls reach the
// limit; it ends the process (the process aborts when it returns). One per process; an empty handler
// removes it. Returns the one before.
using StallLimitHandler = std::function<void(const std::string& window)>;
StallLimitHandler setStallLimitHandler(StallLimitHandler handler);
// Stalls since the process started (or the last reset).
size_t stallCount();
void resetStallCount();
// Waits up to `milliseconds` of real time for a message to be posted (by a worker thread). True when
// one is waiting for the calling thread.
bool waitForPost(unsigned milliseconds);

}  // namespace winstub

namespace winstub::detail {
// The next message made from raw input, converting the next raw event when none is waiting.
bool takeInputMessage(MSG& message, bool remove);
}  // namespace winstub::detail
