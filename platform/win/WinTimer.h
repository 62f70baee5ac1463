// Window and thread timers on the process's clock. The clock is in milliseconds, starts at 0 and
// moves only when the host advances it; timers fire in the message loop of the thread that set them
// (winstub::pumpMessages, WinWindow.h), in order of due time.
#pragma once

#include <cstdint>

#include "platform/win/WinWindow.h"

using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);

#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// A periodic timer. With a window, (window, id) names it and setting it again replaces it; only the
// window's thread may set it. Without a window a new id is made. A TIMERPROC is called directly
// with WM_TIMER, the id and the clock; otherwise the window gets WM_TIMER with the id. Periods
// above USER_TIMER_MAXIMUM are cut to it and a period of 0 counts as 1. Returns the id (1 for a
// window timer of id 0), 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc);
// FALSE when the timer does not exist or the window is another thread's.
BOOL KillTimer(HWND window, UINT_PTR id);

namespace winstub {
// The clock.
uint64_t clockMilliseconds();
// Moves the clock forward, running the calling thread's message loop at each due time on the way
// and at the end.
void advanceClock(uint64_t milliseconds);
// Moves the clock forward without running any message loop, as while the thread is busy: timers
// that fall due wait for the next retrieval.
void skipClock(uint64_t milliseconds);
// Skips the clock to the calling thread's earliest timer that falls due within `milliseconds` (at least
// 1 ms on), or by all of them when none does, without running any message loop. Answers how far it
// moved.
uint64_t skipClockToNextTimer(uint64_t milliseconds);
// Runs the calling thread's timers due at the present clock, once each. Returns how many ran.
size_t fireDueTimers();
// Takes the calling thread's earliest timer due at the present clock (of the window, or any with a
// null filter) and re-arms it one period from now: a late timer fires once. False when none is due.
bool takeDueTimer(HWND filter, HWND& window, UINT_PTR& id, TIMERPROC& proc);
// Timers set on the window, for tests.
size_t timerCount(HWND window);
// Forgets the window's timers (its destruction).
void killWindowTimers(HWND window);
}  // namespace winstub
