// Keyboard focus, the active window and mouse capture. One of each per process (the UI runs on one
// thread). SetFocus sends WM_KILLFOCUS to the window losing the focus, then WM_SETFOCUS to the one
// gaining it; giving the focus to a window of an inactive top-level window activates that first.
// Activation sends WM_NCACTIVATE and WM_ACTIVATE to the window deactivated, then to the one activated.
// The active window hidden or destroyed hands the activation to its owner when that is shown and
// enabled, else to the topmost shown, enabled top-level window. Hidden while its owner waits disabled
// for its modal loop, it keeps it for that loop to hand back; when nobody activated another window by
// the next message retrieval, it hands it on then.
#pragma once

#include "platform/win/WinWindow.h"

// The window that had the focus; null for a window that does not exist.
HWND SetFocus(HWND window);
HWND GetFocus();
// The top-level window of `window` becomes the active window. Returns the one active before.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// Pointer input goes to the window until released. WM_CAPTURECHANGED tells the window losing it.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
