// The window table shared by the user32 parts of the stand-in (windows, messages, input, focus,
// painting). Not for callers outside platform/win.
#pragma once

#include <cairo.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win/WinWindow.h"

namespace winstub::detail {

struct WindowClass {
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  ATOM atom = 0;
  UINT style = 0;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  int windowExtra = 0;
  std::u16string name;  // as registered
  bool unicode = true;
};

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct Window {
  WNDPROC proc = nullptr;
  std::u16string className;  // folded key of the class
  std::u16string title;
  HWND parent = nullptr;  // parent of a child window, owner of a top-level one
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<BYTE> extra;
  std::map<std::u16string, HANDLE> properties;
  DWORD thread = 0;
  bool destroying = false;
  uint64_t z = 0;  // higher is nearer the top among its siblings
  RECT rect{};     // window rectangle, screen coordinates
  RECT client{};   // client rectangle, screen coordinates
  int dpi = 0;     // 0: the screen's
  // Painting: the invalid part of the client area (client coordinates), whether it needs erasing,
  // and whether the frame needs drawing.
  RECT update{};
  bool erase = false;
  bool frameInvalid = false;
  Surface surface;  // top-level windows: the window's pixels
  // Why no backing surface of this size could be made (empty: none failed); reported once.
  std::string surfaceFault;
  POINT faultSize{};
};

struct PostedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;  // for thread messages (no window)
};

struct WindowSystem {
  std::recursive_mutex mutex;
  std::map<std::u16string, UINT> atoms;           // folded name -> atom
  std::map<std::u16string, WindowClass> classes;  // folded name -> class
  std::map<HWND, Window> windows;
  // Windows by the value of their `parent` field (null: unowned top-level windows), in creation order.
  std::map<HWND, std::vector<HWND>> byParent;
  // Windows invalidated since they were last found clean: every window with something to paint is here.
  std::set<HWND> invalidated;
  std::deque<PostedMessage> queue;
  uintptr_t nextWindow = 0x10000;
  uint64_t nextZ = 0;
};

// Never destroyed: windows of libraries being unloaded may still be destroyed at exit.
WindowSystem& windowSystem();
// Caller holds the lock. Null for no such window.
Window* findWindow(WindowSystem& sys, HWND window);
const WindowClass* classOf(WindowSystem& sys, const Window& window);
bool isChild(const Window& window);
bool isTopLevel(const Window& window);
// Caller holds the lock. The window itself for a top-level window.
HWND topLevelOf(WindowSystem& sys, HWND window);
// Caller holds the lock. Child windows (WS_CHILD) of `parent`, top of the z-order first.
std::vector<HWND> childrenInZOrder(WindowSystem& sys, HWND parent);
// Caller holds the lock. The windows whose `parent` field is `parent` (its children and the windows it
// owns), in creation order.
const std::vector<HWND>& windowsUnder(WindowSystem& sys, HWND parent);
// Caller holds the lock. Sets the window's `parent` field and files the window under its new parent.
void setParentField(WindowSystem& sys, HWND window, HWND parent);
bool isEmpty(const RECT& rect);
RECT intersection(const RECT& a, const RECT& b);
RECT unionOf(const RECT& a, const RECT& b);
RECT offsetRect(RECT rect, LONG dx, LONG dy);
bool contains(const RECT& rect, POINT point);

// Per-window state a window class keeps beside the window table (dialogs, buttons), made on first use.
// Never destroyed, like the table.
template <class State>
class PerWindowState {
 public:
  template <class Action>
  auto with(HWND window, Action action) {
    std::lock_guard<std::mutex> lock(mutex_);
    return action(states_[window]);
  }
  bool has(HWND window) {
    std::lock_guard<std::mutex> lock(mutex_);
    return states_.count(window) != 0;
  }
  // The window's state, forgotten; a default state when it had none.
  State take(HWND window) {
    std::lock_guard<std::mutex> lock(mutex_);
    State state{};
    auto found = states_.find(window);
    if (found != states_.end()) {
      state = found->second;
      states_.erase(found);
    }
    return state;
  }

 private:
  std::mutex mutex_;
  std::map<HWND, State> states_;
};

// Hooks between the user32 parts.
// Focus, activation, capture and pointer tracking let go of a window being destroyed.
void forgetFocusOf(HWND window);
// A window was hidden: the capture leaves it, and the activation when it was the active window, to
// its owner when shown and enabled, else to the topmost shown, enabled top-level window. While its
// owner waits disabled for its modal loop to end, it stays the active window for that loop to hand
// the activation back to the owner.
void windowHidden(HWND window);
// A window hidden while active that nobody activated another window for gives the activation on
// as `windowHidden` does. Each message retrieval starts with this: a hidden window never stays
// active past the code that hid it.
void settleActivation();
// A window was shown or hidden: the window tracked for the pointer leaving is told when it is no
// longer under the pointer (WM_MOUSELEAVE posted), as when the pointer moves off it.
void windowsUnderPointerChanged();
// Fills the update area with the class background; false when the class has none.
bool eraseWithClassBrush(HWND window, HDC dc);
// Marks the window's frame for drawing at its next paint (the client area stays valid).
void invalidateFrame(HWND window);
// The default frame: border and caption bar with the title.
void drawDefaultFrame(HWND window);
// The close box of a captioned window with a system menu, in window coordinates; false without one.
bool closeBoxInWindow(HWND window, RECT& box);
// The brush DefWindowProcW answers WM_CTLCOLOR* with, after setting the DC's colours.
LRESULT defaultControlColor(UINT message, HDC dc);
// Wakes loops waiting for a post.
void wakeWaitingLoops();

}  // namespace winstub::detail
