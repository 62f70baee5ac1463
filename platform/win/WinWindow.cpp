#include "platform/win/WinWindow.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/win/WinThread.h"
#include "platform/win/WinTimer.h"

namespace {

struct WindowClass {
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  ATOM atom = 0;
  std::u16string name;  // as registered
  bool unicode = true;
};

struct Window {
  WNDPROC proc = nullptr;
  std::u16string className;
  std::u16string title;
  HWND parent = nullptr;
  DWORD style = 0;
  DWORD thread = 0;
  bool destroying = false;
};

struct PostedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Atoms name window classes and registered messages alike, as in the system's atom table.
constexpr UINT kFirstAtom = 0xC000;
constexpr UINT kLastAtom = 0xFFFF;

struct WindowSystem {
  std::recursive_mutex mutex;
  std::map<std::u16string, UINT> atoms;  // folded name -> atom
  std::map<std::u16string, WindowClass> classes;  // folded name -> class
  std::map<HWND, Window> windows;
  std::deque<PostedMessage> queue;
  uintptr_t nextWindow = 0x10000;
};

// Never destroyed: windows of libraries being unloaded may still be destroyed at exit.
WindowSystem& windowSystem() {
  static WindowSystem* instance = new WindowSystem;
  return *instance;
}

std::u16string folded(LPCWSTR text) {
  std::u16string result = text ? text : u"";
  for (char16_t& unit : result)
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  return result;
}

bool isAtomName(LPCWSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

// Caller holds the lock. 0 when the table is full.
UINT atomFor(WindowSystem& sys, const std::u16string& key) {
  auto found = sys.atoms.find(key);
  if (found != sys.atoms.end()) return found->second;
  const UINT atom = kFirstAtom + static_cast<UINT>(sys.atoms.size());
  if (atom > kLastAtom) return 0;
  sys.atoms.emplace(key, atom);
  return atom;
}

// Caller holds the lock.
WindowClass* findClass(WindowSystem& sys, LPCWSTR name, std::u16string* key) {
  if (!name) return nullptr;
  for (auto& entry : sys.classes) {
    const bool match = isAtomName(name) ? entry.second.atom == reinterpret_cast<uintptr_t>(name)
                                        : entry.first == folded(name);
    if (!match) continue;
    if (key) *key = entry.first;
    return &entry.second;
  }
  return nullptr;
}

Window* findWindow(WindowSystem& sys, HWND window) {
  auto found = sys.windows.find(window);
  return found == sys.windows.end() ? nullptr : &found->second;
}

}  // namespace

namespace {
// The wide or ANSI description; ANSI name bytes widen as Latin-1.
template <class Text>
ATOM registerClass(const tagWNDCLASSEX<Text>* windowClass, bool unicode) {
  if (!windowClass || windowClass->cbSize != sizeof *windowClass || !windowClass->lpfnWndProc ||
      !windowClass->lpszClassName || reinterpret_cast<uintptr_t>(windowClass->lpszClassName) < 0x10000 ||
      !*windowClass->lpszClassName)
    return 0;
  using Unit = std::make_unsigned_t<std::remove_const_t<std::remove_pointer_t<Text>>>;
  std::u16string name;
  for (Text c = windowClass->lpszClassName; *c; ++c) name.push_back(static_cast<Unit>(*c));
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const std::u16string key = folded(name.c_str());
  if (sys.classes.count(key)) return 0;
  const UINT atom = atomFor(sys, key);
  if (!atom) return 0;
  sys.classes[key] = WindowClass{windowClass->lpfnWndProc, windowClass->hInstance, static_cast<ATOM>(atom), name, unicode};
  return static_cast<ATOM>(atom);
}
}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) { return registerClass(windowClass, true); }

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) { return registerClass(windowClass, false); }

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  std::u16string key;
  if (!findClass(sys, className, &key)) return FALSE;
  for (const auto& window : sys.windows)
    if (window.second.className == key) return FALSE;
  sys.classes.erase(key);
  return TRUE;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, int, int, int, int, HWND parent, HMENU,
                     HINSTANCE, LPVOID) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  std::u16string key;
  const WindowClass* windowClass = findClass(sys, className, &key);
  if (!windowClass) return nullptr;
  if (parent && parent != HWND_MESSAGE && !findWindow(sys, parent)) return nullptr;
  const HWND handle = reinterpret_cast<HWND>(sys.nextWindow);
  sys.nextWindow += 4;
  Window& window = sys.windows[handle];
  window.proc = windowClass->proc;
  window.className = key;
  window.title = windowName ? windowName : u"";
  window.parent = parent;
  window.style = style;
  window.thread = GetCurrentThreadId();
  return handle;
}

BOOL DestroyWindow(HWND handle) {
  WindowSystem& sys = windowSystem();
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    Window* window = findWindow(sys, handle);
    if (!window || window->destroying || window->thread != GetCurrentThreadId()) return FALSE;
    window->destroying = true;
    for (const auto& other : sys.windows)
      if (other.second.parent == handle) children.push_back(other.first);
  }
  winstub::deliverMessage(handle, WM_DESTROY, 0, 0);
  for (HWND child : children) DestroyWindow(child);
  winstub::killWindowTimers(handle);
  {
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    for (auto it = sys.queue.begin(); it != sys.queue.end();)
      it = it->window == handle ? sys.queue.erase(it) : it + 1;
  }
  winstub::deliverMessage(handle, WM_NCDESTROY, 0, 0);
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  sys.windows.erase(handle);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  return findWindow(sys, window) ? TRUE : FALSE;
}

LRESULT CALLBACK DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }

DWORD GetWindowThreadProcessId(HWND handle, DWORD* processId) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return window->thread;
}

namespace {

bool isChild(const Window& window) {
  return (window.style & WS_CHILD) && window.parent && window.parent != HWND_MESSAGE;
}

bool isTopLevel(const Window& window) { return !isChild(window) && window.parent != HWND_MESSAGE; }

// Caller holds the lock. Child windows of `parent` in creation order, each followed by its own.
void collectDescendants(WindowSystem& sys, HWND parent, std::vector<HWND>& out) {
  for (const auto& entry : sys.windows) {
    if (entry.second.parent != parent || !isChild(entry.second)) continue;
    out.push_back(entry.first);
    collectDescendants(sys, entry.first, out);
  }
}

// Calls back for the windows still alive, outside the lock, until the callback answers FALSE.
BOOL enumerate(const std::vector<HWND>& windows, WNDENUMPROC callback, LPARAM lParam) {
  for (HWND window : windows)
    if (IsWindow(window) && !callback(window, lParam)) return FALSE;
  return TRUE;
}

const WindowClass* classOf(WindowSystem& sys, const Window& window) {
  auto found = sys.classes.find(window.className);
  return found == sys.classes.end() ? nullptr : &found->second;
}

// The class name as registered; empty for no window.
std::u16string classNameOf(HWND handle) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return std::u16string();
  const WindowClass* windowClass = classOf(sys, *window);
  return windowClass ? windowClass->name : window->className;
}

template <class Unit, class Narrow>
int copyClassName(HWND window, Unit* name, int size, Narrow narrow) {
  if (!name || size <= 0) return 0;
  const std::u16string text = classNameOf(window);
  if (text.empty()) return 0;
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  for (size_t i = 0; i < count; ++i) name[i] = narrow(text[i]);
  name[count] = 0;
  return static_cast<int>(count);
}

LONG windowLong(HWND handle, int index) {
  if (index != GWL_HWNDPARENT) return 0;
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window || window->parent == HWND_MESSAGE) return 0;
  return static_cast<LONG>(reinterpret_cast<intptr_t>(window->parent));
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
  if (!callback) return FALSE;
  std::vector<HWND> topLevel;
  {
    WindowSystem& sys = windowSystem();
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    for (const auto& entry : sys.windows)
      if (isTopLevel(entry.second)) topLevel.push_back(entry.first);
  }
  return enumerate(topLevel, callback, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  if (!parent) return EnumWindows(callback, lParam);
  if (!callback) return FALSE;
  std::vector<HWND> descendants;
  {
    WindowSystem& sys = windowSystem();
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    if (!findWindow(sys, parent)) return FALSE;
    collectDescendants(sys, parent, descendants);
  }
  return enumerate(descendants, callback, lParam);
}

BOOL IsWindowVisible(HWND handle) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  for (const Window* window = findWindow(sys, handle); window; window = findWindow(sys, window->parent)) {
    if (!(window->style & WS_VISIBLE)) return FALSE;
    if (!isChild(*window)) return TRUE;
  }
  return FALSE;
}

BOOL IsWindowUnicode(HWND handle) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  const WindowClass* windowClass = window ? classOf(sys, *window) : nullptr;
  return windowClass && windowClass->unicode ? TRUE : FALSE;
}

int GetClassNameW(HWND window, LPWSTR name, int size) {
  return copyClassName(window, name, size, [](char16_t unit) { return unit; });
}

int GetClassNameA(HWND window, LPSTR name, int size) {
  return copyClassName(window, name, size,
                       [](char16_t unit) { return unit > 0xFF ? '?' : static_cast<char>(static_cast<unsigned char>(unit)); });
}

LONG GetWindowLongW(HWND window, int index) { return windowLong(window, index); }

LONG GetWindowLongA(HWND window, int index) { return windowLong(window, index); }

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  if (!findWindow(sys, window)) return FALSE;
  sys.queue.push_back(PostedMessage{window, message, wParam, lParam});
  return TRUE;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || isAtomName(name) || !*name) return 0;
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  return atomFor(sys, folded(name));
}

namespace winstub {

LRESULT deliverMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    WindowSystem& sys = windowSystem();
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    if (const Window* window = findWindow(sys, handle)) proc = window->proc;
  }
  return proc ? proc(handle, message, wParam, lParam) : 0;
}

namespace {
// Takes the calling thread's first queued message; messages of windows gone are dropped.
bool takeMessage(PostedMessage& out) {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const DWORD thread = GetCurrentThreadId();
  for (auto it = sys.queue.begin(); it != sys.queue.end();) {
    const Window* window = findWindow(sys, it->window);
    if (!window) {
      it = sys.queue.erase(it);
      continue;
    }
    if (window->thread == thread) {
      out = *it;
      sys.queue.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}
}  // namespace

size_t pumpMessages() {
  size_t delivered = 0;
  for (;;) {
    PostedMessage message{};
    if (takeMessage(message)) {
      deliverMessage(message.window, message.message, message.wParam, message.lParam);
      ++delivered;
      continue;
    }
    const size_t fired = fireDueTimers();
    if (!fired) return delivered;
    delivered += fired;
  }
}

size_t pendingMessages() {
  WindowSystem& sys = windowSystem();
  std::lock_guard<std::recursive_mutex> lock(sys.mutex);
  const DWORD thread = GetCurrentThreadId();
  size_t count = 0;
  for (const PostedMessage& message : sys.queue) {
    const Window* window = findWindow(sys, message.window);
    if (window && window->thread == thread) ++count;
  }
  return count;
}

}  // namespace winstub
