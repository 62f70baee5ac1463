// Windows and the posted-message queue of the headless stand-in.
//
// One window table and one queue per process. A window belongs to the thread that created it: only
// that thread may destroy it or set timers on it, and only that thread's pumping delivers its
// messages. PostMessageW may be called from any thread.
#pragma once

#include <cstddef>

#include "platform/win/WinModule.h"
#include "platform/win/WinTypes.h"

#ifndef CALLBACK
#define CALLBACK
#endif

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using ATOM = WORD;
using HICON = struct HICON__*;
using HCURSOR = HICON;
using HBRUSH = struct HBRUSH__*;
using HMENU = struct HMENU__*;
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

#define HWND_MESSAGE (reinterpret_cast<HWND>(static_cast<intptr_t>(-3)))

#define WM_NULL 0x0000
#define WM_DESTROY 0x0002
#define WM_NCDESTROY 0x0082
#define WM_TIMER 0x0113
#define WM_USER 0x0400
#define WM_APP 0x8000

#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define GWL_HWNDPARENT (-8)

// The class description in its wide and ANSI forms, which differ only in their text.
template <class Text>
struct tagWNDCLASSEX {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  Text lpszMenuName;
  Text lpszClassName;
  HICON hIconSm;
};
using WNDCLASSEXW = tagWNDCLASSEX<LPCWSTR>;
using WNDCLASSEXA = tagWNDCLASSEX<LPCSTR>;

// A class name may be given as a string or as the atom RegisterClassExW returned.
#define MAKEINTATOM(atom) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(atom))))

// 0 when cbSize is wrong, there is no procedure or name, or the name (ASCII case ignored) is taken.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
// The same for an ANSI class: its windows are not Unicode windows. Name bytes are taken as Latin-1.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// FALSE when no such class exists or a window of it still exists.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// Null for an unknown class or a parent that is neither null, HWND_MESSAGE nor a window.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY, destroys the child windows, kills the window's timers, drops its posted messages
// and sends WM_NCDESTROY. FALSE for a window that is not the calling thread's.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT CALLBACK DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The id of the thread that created the window, 0 for no window. The process id is written when asked.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);

// Top-level windows (neither WS_CHILD nor message-only) in creation order, until the callback
// answers FALSE. Windows destroyed by the callback before their turn are passed over. FALSE when the
// callback stopped the enumeration or is null.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);
// Every WS_CHILD descendant of the window, each followed by its own descendants; a null parent
// enumerates the top-level windows.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
// The window and every parent of a WS_CHILD window up the chain have WS_VISIBLE.
BOOL IsWindowVisible(HWND window);
// The window's class was registered with RegisterClassExW.
BOOL IsWindowUnicode(HWND window);
// The class name as registered, cut to size - 1 units and terminated; the units copied, 0 for no
// window or no room. The ANSI form gives '?' for units above 0xFF.
int GetClassNameW(HWND window, LPWSTR name, int size);
int GetClassNameA(HWND window, LPSTR name, int size);
// GWL_HWNDPARENT alone: the parent of a child window, the owner of a top-level one, else 0. Window
// handles fit in 32 bits, as the system's do; other indexes answer 0.
LONG GetWindowLongW(HWND window, int index);
LONG GetWindowLongA(HWND window, int index);

// Queues the message for the window's thread. FALSE for a window that does not exist.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One id in 0xC000..0xFFFF per name (ASCII case ignored) for the life of the process; 0 for no name.
UINT RegisterWindowMessageW(LPCWSTR name);

namespace winstub {
// The message loop of the calling thread: delivers the queued messages of its windows and the timers
// due on the clock (WinTimer.h), until none is left. Returns how many were delivered.
size_t pumpMessages();
// Messages waiting for windows of the calling thread.
size_t pendingMessages();
// Calls the window's procedure; 0 when the window does not exist.
LRESULT deliverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace winstub
