// Windows and the posted-message queue of the headless stand-in.
//
// One window table and one queue per process. A window belongs to the thread that created it: only
// that thread may destroy it or set timers on it, and only that thread's pumping delivers its
// messages. PostMessageW may be called from any thread.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win/WinModule.h"
#include "platform/win/WinTypes.h"

#ifndef CALLBACK
#define CALLBACK
#endif

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using INT_PTR = intptr_t;
using ATOM = WORD;
using HICON = struct HICON__*;
using HCURSOR = HICON;
using HBRUSH = struct HBRUSH__*;
using HMENU = struct HMENU__*;
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

#define HWND_MESSAGE (reinterpret_cast<HWND>(static_cast<intptr_t>(-3)))

#define HWND_TOP (reinterpret_cast<HWND>(static_cast<intptr_t>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<intptr_t>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-2)))

// Window messages, each with its number.
// clang-format off
#define QEN_WINDOW_MESSAGES(X) \
  X(WM_NULL, 0x0000) X(WM_CREATE, 0x0001) X(WM_DESTROY, 0x0002) X(WM_MOVE, 0x0003) X(WM_SIZE, 0x0005) \
  X(WM_ACTIVATE, 0x0006) X(WM_SETFOCUS, 0x0007) X(WM_KILLFOCUS, 0x0008) X(WM_ENABLE, 0x000A) \
  X(WM_SETREDRAW, 0x000B) X(WM_SETTEXT, 0x000C) X(WM_GETTEXT, 0x000D) X(WM_GETTEXTLENGTH, 0x000E) \
  X(WM_PAINT, 0x000F) X(WM_CLOSE, 0x0010) X(WM_QUIT, 0x0012) X(WM_ERASEBKGND, 0x0014) \
  X(WM_SHOWWINDOW, 0x0018) X(WM_SETCURSOR, 0x0020) X(WM_MOUSEACTIVATE, 0x0021) X(WM_DRAWITEM, 0x002B) \
  X(WM_MEASUREITEM, 0x002C) X(WM_CHARTOITEM, 0x002F) X(WM_SETFONT, 0x0030) X(WM_GETFONT, 0x0031) \
  X(WM_WINDOWPOSCHANGING, 0x0046) X(WM_WINDOWPOSCHANGED, 0x0047) X(WM_NOTIFY, 0x004E) \
  X(WM_NCCREATE, 0x0081) X(WM_NCDESTROY, 0x0082) X(WM_NCCALCSIZE, 0x0083) X(WM_NCHITTEST, 0x0084) \
  X(WM_NCPAINT, 0x0085) X(WM_NCACTIVATE, 0x0086) X(WM_GETDLGCODE, 0x0087) X(WM_NCLBUTTONDOWN, 0x00A1) \
  X(WM_NCLBUTTONUP, 0x00A2) X(WM_KEYDOWN, 0x0100) \
  X(WM_KEYUP, 0x0101) X(WM_CHAR, 0x0102) X(WM_SYSKEYDOWN, 0x0104) X(WM_SYSKEYUP, 0x0105) \
  X(WM_SYSCHAR, 0x0106) X(WM_INITDIALOG, 0x0110) X(WM_COMMAND, 0x0111) X(WM_SYSCOMMAND, 0x0112) \
  X(WM_TIMER, 0x0113) X(WM_HSCROLL, 0x0114) X(WM_VSCROLL, 0x0115) X(WM_ENTERIDLE, 0x0121) \
  X(WM_CTLCOLORMSGBOX, 0x0132) X(WM_CTLCOLOREDIT, 0x0133) X(WM_CTLCOLORLISTBOX, 0x0134) \
  X(WM_CTLCOLORBTN, 0x0135) X(WM_CTLCOLORDLG, 0x0136) X(WM_CTLCOLORSCROLLBAR, 0x0137) \
  X(WM_CTLCOLORSTATIC, 0x0138) X(WM_MOUSEMOVE, 0x0200) X(WM_LBUTTONDOWN, 0x0201) X(WM_LBUTTONUP, 0x0202) \
  X(WM_LBUTTONDBLCLK, 0x0203) X(WM_RBUTTONDOWN, 0x0204) X(WM_RBUTTONUP, 0x0205) X(WM_RBUTTONDBLCLK, 0x0206) \
  X(WM_CAPTURECHANGED, 0x0215) X(WM_MOUSEHOVER, 0x02A1) X(WM_MOUSELEAVE, 0x02A3) X(WM_PRINT, 0x0317) \
  X(WM_PRINTCLIENT, 0x0318) X(WM_USER, 0x0400) X(WM_APP, 0x8000)
// clang-format on
#define QEN_DEFINE_WINDOW_MESSAGE(name, value) constexpr UINT name = value;
QEN_WINDOW_MESSAGES(QEN_DEFINE_WINDOW_MESSAGE)
#undef QEN_DEFINE_WINDOW_MESSAGE

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_NOACTIVATE 0x08000000L
#define WS_EX_COMPOSITED 0x02000000L

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800

#define CW_USEDEFAULT (static_cast<int>(0x80000000))

#define GWL_WNDPROC (-4)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_ID (-12)

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200

// WM_SIZE kinds, WM_ACTIVATE states, hit-test codes.
#define SIZE_RESTORED 0
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTBORDER 18
#define HTCLOSE 20
#define SC_CLOSE 0xF060
#define MA_ACTIVATE 1
#define MA_NOACTIVATE 3

#define MAKELONG(low, high) \
  (static_cast<LONG>((static_cast<WORD>(low)) | (static_cast<DWORD>(static_cast<WORD>(high)) << 16)))
#define MAKEWPARAM(low, high) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high))))
#define MAKELPARAM(low, high) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high))))
#define LOWORD(value) (static_cast<WORD>(static_cast<uintptr_t>(value) & 0xFFFF))
#define HIWORD(value) (static_cast<WORD>((static_cast<uintptr_t>(value) >> 16) & 0xFFFF))
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))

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

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCTW = CREATESTRUCTW*;

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos;
};

// The header of every WM_NOTIFY record.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_LISTVIEW 102

// Scroll-bar requests (WM_HSCROLL, WM_VSCROLL).
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  uintptr_t itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  uintptr_t itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

// A class name may be given as a string or as the atom RegisterClassExW returned.
#define MAKEINTATOM(atom) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(atom))))

// 0 when cbSize is wrong, there is no procedure or name, or the name (ASCII case ignored) is taken.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
ATOM RegisterClassW(const WNDCLASSW* windowClass);
// The same for an ANSI class: its windows are not Unicode windows. Name bytes are taken as Latin-1.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// FALSE when no such class exists or a window of it still exists.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// Null for an unknown class, a parent that is neither null, HWND_MESSAGE nor a window, or a window
// whose WM_NCCREATE answers FALSE or WM_CREATE -1. A child's position is in its parent's client
// coordinates and its menu is its id. The window gets WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE; with
// WS_VISIBLE it is shown as ShowWindow(SW_SHOW) would.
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
// GWL_HWNDPARENT: the parent of a child window, the owner of a top-level one, else 0 (window handles
// fit in 32 bits, as the system's do); GWL_STYLE, GWL_EXSTYLE, GWL_ID, GWL_USERDATA; non-negative
// indexes read the window's extra bytes. 0 for anything else.
LONG GetWindowLongW(HWND window, int index);
LONG GetWindowLongA(HWND window, int index);
// Sets one of those values and returns the one before. Setting GWL_STYLE sends no message: callers
// call SetWindowPos with SWP_FRAMECHANGED when the frame changed; WS_VISIBLE and WS_DISABLED set
// this way change state without notifying, as on the system.
LONG SetWindowLongW(HWND window, int index, LONG value);
// The pointer-sized forms; GWLP_WNDPROC reads and replaces the window's procedure.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
// Calls a procedure GetWindowLongPtrW(GWLP_WNDPROC) gave; 0 for none.
LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Window text, through WM_GETTEXT/WM_SETTEXT/WM_GETTEXTLENGTH (DefWindowProcW keeps it).
int GetWindowTextLengthW(HWND window);
int GetWindowTextW(HWND window, LPWSTR text, int size);
BOOL SetWindowTextW(HWND window, LPCWSTR text);

// Properties by name (ASCII case ignored); SetPropA names are Latin-1. Null for none.
BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data);
BOOL SetPropA(HWND window, LPCSTR name, HANDLE data);
HANDLE GetPropW(HWND window, LPCWSTR name);
HANDLE GetPropA(HWND window, LPCSTR name);
HANDLE RemovePropW(HWND window, LPCWSTR name);
HANDLE RemovePropA(HWND window, LPCSTR name);

// The parent of a child window, the owner of a top-level one; null for neither.
HWND GetParent(HWND window);
// The root of the window tree: a screen-sized window of its own that is no top-level window.
HWND GetDesktopWindow();
int GetDlgCtrlID(HWND window);
// The first child (any depth first by z-order of direct children) with that id.
HWND GetDlgItem(HWND dialog, int id);
BOOL IsChild(HWND parent, HWND window);

// Enable state: WM_ENABLE is sent when it changes. Returns whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
// The window has no WS_DISABLED (its parents do not matter).
BOOL IsWindowEnabled(HWND window);
// SW_HIDE, SW_SHOW and SW_SHOWNORMAL (activate a top-level window and, when it was hidden, bring it
// to the top of the z-order all top-level windows share), SW_SHOWNA and SW_SHOWNOACTIVATE (do not). Sends
// WM_SHOWWINDOW when visibility changes; invalidates what appears; a window tracked for the pointer
// leaving that is no longer under it gets WM_MOUSELEAVE. Returns whether the window was visible
// before.
BOOL ShowWindow(HWND window, int command);

// Geometry. Rectangles of windows are in screen coordinates; client rectangles start at (0, 0).
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
// Moves and sizes in the parent's client coordinates (screen ones for top-level windows), sending
// WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE and WM_SIZE.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND window);
// Converts points from one window's client coordinates to another's (null: the screen). Returns the
// horizontal offset in the low word and the vertical one in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
// The deepest visible, enabled window at the point, top of the z-order first; null over none.
HWND WindowFromPoint(POINT point);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// Grows a client rectangle to the window rectangle the default frame of that style gives (96 DPI).
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
// Hides the window (it stays a window); FALSE for a child window.
BOOL CloseWindow(HWND window);

// Queues the message for the window's thread. FALSE for a window that does not exist.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One id in 0xC000..0xFFFF per name (ASCII case ignored) for the life of the process; 0 for no name.
UINT RegisterWindowMessageW(LPCWSTR name);

namespace winstub {
// The message loop of the calling thread: delivers its queued messages, raw input, paints and the
// timers due on the clock (WinTimer.h), until none is left. Returns how many were delivered.
size_t pumpMessages();
// Messages posted to windows of the calling thread and not yet retrieved.
size_t pendingMessages();
// Calls the window's procedure; 0 when the window does not exist.
LRESULT deliverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Called on the creating thread when a window exists, before its first message (MFC attaches its
// window object there). One per thread; null removes it.
using CreateWindowHook = void (*)(HWND window);
void setCreateWindowHook(CreateWindowHook hook);

// Windows whose procedure lives in the module that holds `address` (a function or object of it),
// so a module being unloaded can report the windows it leaves behind.
std::vector<HWND> windowsOfModule(const void* address);
// The window's DPI override (0 removes it); windows without one use the screen's.
void setWindowDpi(HWND window, int dpi);
int windowDpi(HWND window);
}  // namespace winstub
