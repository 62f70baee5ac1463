/*
 * Emulates Win32 window management inside one process, with a single WindowSystem guarded by a
 * recursive mutex. That system holds window records keyed by handle, a parent-to-windows index
 * sorted by handle, classes keyed by ASCII-lowercased name, an atom table and a queue of posted
 * messages. The API functions find a record under the lock and copy out what they need;
 * deliverMessage drops its lock before calling a window procedure. Creation files the record and
 * places it in z-order, then sends WM_NCCREATE, a frame-changed SetWindowPos and WM_CREATE.
 * Destruction hides the window, sends WM_DESTROY, destroys the windows under it, drops timers and
 * queued messages, sends WM_NCDESTROY and then erases the record. Window and client rectangles are
 * stored in screen coordinates, while child positions passed in or out are relative to the
 * parent's client origin.
 */
#include "platform/win/WinWindow.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinThread.h"
#include "platform/win/WinTimer.h"
#include "platform/win/WinWindowTable.h"

namespace winstub::detail {

// Allocated on first use and never freed, so the record stays usable through program exit.
// Function-local static initialization makes the first call thread-safe.
WindowSystem& windowSystem() {
  static WindowSystem* instance = new WindowSystem;
  return *instance;
}

// Null when the handle has no record, so callers can pass any handle, including null or
// HWND_MESSAGE, and test the result.
Window* findWindow(WindowSystem& sys, HWND window) {
  auto found = sys.windows.find(window);
  return found == sys.windows.end() ? nullptr : &found->second;
}

// Looks up the folded key stored on the window and gives null when no class is registered under
// it.
const WindowClass* classOf(WindowSystem& sys, const Window& window) {
  auto found = sys.classes.find(window.className);
  return found == sys.classes.end() ? nullptr : &found->second;
}

// A window is a child only when WS_CHILD is set and it has a real parent. A WS_CHILD window with a
// null or HWND_MESSAGE parent is treated as not a child.
bool isChild(const Window& window) {
  return (window.style & WS_CHILD) && window.parent && window.parent != HWND_MESSAGE;
}

// Neither a child nor message-only. The desktop record, parented to HWND_MESSAGE, is therefore not
// top-level.
bool isTopLevel(const Window& window) { return !isChild(window) && window.parent != HWND_MESSAGE; }

// Follows parent links while the window is a child and returns the first non-child on the way. For
// a button inside an edit box inside a dialog, it returns the dialog. It returns null when the
// chain reaches a handle with no record.
HWND topLevelOf(WindowSystem& sys, HWND handle) {
  for (;;) {
    const Window* window = findWindow(sys, handle);
    if (!window || !isChild(*window)) return window ? handle : nullptr;
    handle = window->parent;
  }
}

// The result refers into byParent. Callers that release the lock or change parents while using it
// copy it first, as DestroyWindow does. The shared empty vector avoids creating a byParent entry
// just for a lookup.
const std::vector<HWND>& windowsUnder(WindowSystem& sys, HWND parent) {
  static const std::vector<HWND> kNone;
  auto found = sys.byParent.find(parent);
  return found == sys.byParent.end() ? kNone : found->second;
}

namespace {
// Caller holds the lock. Takes the window out of its parent's list.
void unfile(WindowSystem& sys, HWND handle, HWND parent) {
  // Each list is sorted by handle value, so a binary search finds the entry. A list that becomes
  // empty is erased, so byParent holds only parents that still have windows under them.
  auto found = sys.byParent.find(parent);
  if (found == sys.byParent.end()) return;
  std::vector<HWND>& list = found->second;
  auto at = std::lower_bound(list.begin(), list.end(), handle);
  if (at != list.end() && *at == handle) list.erase(at);
  if (list.empty()) sys.byParent.erase(found);
}

// Caller holds the lock. The windows under `parent` that are child windows or not as `children` says,
// top of the z-order first, with their z.
std::vector<std::pair<uint64_t, HWND>> siblingsByZ(WindowSystem& sys, HWND parent, bool children) {
  // Higher z means nearer the top. The caller filters on isChild, so owned top-level windows filed
  // under a parent are not mixed with that parent's child windows.
  std::vector<std::pair<uint64_t, HWND>> ranked;
  for (HWND handle : windowsUnder(sys, parent)) {
    const Window& window = sys.windows[handle];
    if (isChild(window) == children) ranked.emplace_back(window.z, handle);
  }
  // The sort is descending by z; for z values 7, 9 and 8 the result is 9, 8, 7. stable_sort keeps
  // equal z values in handle order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return ranked;
}
}  // namespace

// Every parent change here goes through this function, so the parent field and the byParent index
// agree. The handle is first removed from the old parent's list, then filed under the new one.
void setParentField(WindowSystem& sys, HWND handle, HWND parent) {
  Window* window = findWindow(sys, handle);
  if (!window) return;
  unfile(sys, handle, window->parent);
  window->parent = parent;
  // Handles grow with creation, so handle order is creation order.
  std::vector<HWND>& list = sys.byParent[parent];
  // Inserting at the lower bound keeps the list sorted. With a list of 0x10 and 0x18, inserting
  // 0x14 places it between them.
  list.insert(std::lower_bound(list.begin(), list.end(), handle), handle);
}

// Returns only windows that are children of `parent`. Top-level windows whose parent field names
// it as owner are left out.
std::vector<HWND> childrenInZOrder(WindowSystem& sys, HWND parent) {
  std::vector<HWND> children;
  for (const auto& entry : siblingsByZ(sys, parent, true)) children.push_back(entry.second);
  return children;
}

// Rectangles are half-open, so a width or height of zero or less makes the rectangle empty.
bool isEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// {0,0,10,10} and {5,5,20,20} give {5,5,10,10}. Disjoint inputs give an all-zero RECT rather than
// an inverted one.
RECT intersection(const RECT& a, const RECT& b) {
  RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  return isEmpty(result) ? RECT{} : result;
}

// An empty side is ignored so it cannot stretch the union. For example, {} united with {5,5,10,10}
// stays {5,5,10,10} and does not become {0,0,10,10}.
RECT unionOf(const RECT& a, const RECT& b) {
  if (isEmpty(a)) return b;
  if (isEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT offsetRect(RECT rect, LONG dx, LONG dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The left and top edges are inside the rectangle, while the right and bottom edges are outside.
// So (10,5) is not in {0,0,10,10}.
bool contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace winstub::detail

using namespace winstub::detail;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Per thread: a hook set on one thread sees only windows created on that thread. It is called
// after the record exists but before WM_NCCREATE.
thread_local winstub::CreateWindowHook tCreateHook = nullptr;

// Lowercases ASCII letters only, and a null pointer gives an empty string. Class, message and
// property names are all keyed through this, so their lookups ignore ASCII case.
std::u16string folded(LPCWSTR text) {
  std::u16string result = text ? text : u"";
  for (char16_t& unit : result)
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  return result;
}

// Each byte becomes the code unit of the same value, so 0xE9 becomes U+00E9. A null pointer gives
// an empty string.
std::u16string widened(LPCSTR text) {
  std::u16string result;
  for (; text && *text; ++text) result.push_back(static_cast<unsigned char>(*text));
  return result;
}

// Follows the Win32 convention that a pointer value below 0x10000 carries an atom in place of a
// string address.
bool isAtomName(LPCWSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

// Atoms name window classes and registered messages alike, as in the system's atom table.
constexpr UINT kFirstAtom = 0xC000;
// The range 0xC000 through 0xFFFF allows 16384 distinct atoms.
constexpr UINT kLastAtom = 0xFFFF;

// Caller holds the lock. 0 when the table is full.
UINT atomFor(WindowSystem& sys, const std::u16string& key) {
  // New atoms are numbered by table size, so with three keys already present the next key gets
  // 0xC003. Nothing here removes atoms, so a class name registered again gets its old atom back,
  // and numbers are never reused.
  auto found = sys.atoms.find(key);
  if (found != sys.atoms.end()) return found->second;
  const UINT atom = kFirstAtom + static_cast<UINT>(sys.atoms.size());
  if (atom > kLastAtom) return 0;
  sys.atoms.emplace(key, atom);
  return atom;
}

// Caller holds the lock.
WindowClass* findClass(WindowSystem& sys, LPCWSTR name, std::u16string* key) {
  // A linear scan. An atom-form name matches a class's atom, and a string name matches the folded
  // key. The key is returned because classes are stored by folded name.
  if (!name) return nullptr;
  for (auto& entry : sys.classes) {
    const bool match =
        isAtomName(name) ? entry.second.atom == reinterpret_cast<uintptr_t>(name) : entry.first == folded(name);
    if (!match) continue;
    if (key) *key = entry.first;
    return &entry.second;
  }
  return nullptr;
}

// The wide or ANSI description; ANSI name bytes widen as Latin-1.
template <class Text>
ATOM registerClass(const Text* name, const WindowClass& description) {
  // Rejects a missing procedure, an atom-form name or an empty name. The make_unsigned cast widens
  // ANSI bytes to 0 through 255 rather than sign-extending them.
  if (!description.proc || !name || reinterpret_cast<uintptr_t>(name) < 0x10000 || !*name) return 0;
  using Unit = std::make_unsigned_t<Text>;
  std::u16string text;
  for (const Text* c = name; *c; ++c) text.push_back(static_cast<Unit>(*c));
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const std::u16string key = folded(text.c_str());
  // Names are compared after folding, so registering "Edit" when "EDIT" exists fails with 0.
  if (sys.classes.count(key)) return 0;
  const UINT atom = atomFor(sys, key);
  if (!atom) return 0;
  // Copies the whole description first and then fills in the atom and the original spelling.
  // GetClassName reports that spelling, while lookups use the folded key.
  WindowClass& windowClass = sys.classes[key] = description;
  windowClass.atom = static_cast<ATOM>(atom);
  windowClass.name = text;
  return static_cast<ATOM>(atom);
}

// Copies only the fields the system keeps and records whether the class came from a wide or ANSI
// call.
template <class Description>
WindowClass describeClass(const Description& from, bool unicode) {
  WindowClass windowClass;
  windowClass.proc = from.lpfnWndProc;
  windowClass.instance = from.hInstance;
  windowClass.style = from.style;
  windowClass.background = from.hbrBackground;
  windowClass.cursor = from.hCursor;
  // A negative cbWndExtra is clamped to 0, so the per-window extra buffer is sized from a
  // non-negative count.
  windowClass.windowExtra = std::max(0, from.cbWndExtra);
  windowClass.unicode = unicode;
  return windowClass;
}

// The client origin of the parent of a child (screen coordinates), (0, 0) for a top-level window.
POINT parentOrigin(WindowSystem& sys, const Window& window) {
  // Gives (0, 0) when the parent has no record, so the rectangle is then taken as already in
  // screen coordinates.
  if (!isChild(window)) return POINT{0, 0};
  const Window* parent = findWindow(sys, window.parent);
  return parent ? POINT{parent->client.left, parent->client.top} : POINT{0, 0};
}

// Shifts both rectangles of the window and of each child below it, recursively, by the same delta.
// This keeps a subtree's screen coordinates consistent when its root moves. No messages are sent.
void moveTree(WindowSystem& sys, HWND handle, LONG dx, LONG dy) {
  Window* window = findWindow(sys, handle);
  if (!window) return;
  window->rect = offsetRect(window->rect, dx, dy);
  window->client = offsetRect(window->client, dx, dy);
  for (HWND child : childrenInZOrder(sys, handle)) moveTree(sys, child, dx, dy);
}

// Caller holds the lock. The windows sharing the window's z-order, top first: its parent's children
// for a child window, every other window that is not a child for the others (whatever their owner).
std::vector<std::pair<uint64_t, HWND>> zOrderSharedWith(WindowSystem& sys, const Window& window) {
  // Message-only windows are also not children, so they are ranked together with top-level
  // windows.
  if (isChild(window)) return siblingsByZ(sys, window.parent, true);
  std::vector<std::pair<uint64_t, HWND>> ranked;
  for (const auto& entry : sys.windows)
    if (!isChild(entry.second)) ranked.emplace_back(entry.second.z, entry.first);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return ranked;
}

// Puts the window in its siblings' z-order after `insertAfter` (HWND_TOP, HWND_BOTTOM or a sibling).
void placeInZOrder(WindowSystem& sys, HWND handle, HWND insertAfter) {
  // Collects the other windows top first, inserts the handle, then restamps the whole group with
  // descending z. If nextZ is 100 and the group has three windows, nextZ becomes 104 and they get
  // 104, 103 and 102. Because nextZ only grows, the new stamps exceed every older one.
  Window* window = findWindow(sys, handle);
  if (!window) return;
  std::vector<HWND> siblings;
  for (const auto& entry : zOrderSharedWith(sys, *window))
    if (entry.second != handle) siblings.push_back(entry.second);
  auto at = siblings.begin();
  if (insertAfter == HWND_BOTTOM) {
    at = siblings.end();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    auto found = std::find(siblings.begin(), siblings.end(), insertAfter);
    if (found != siblings.end()) at = found + 1;
  }
  siblings.insert(at, handle);
  uint64_t z = sys.nextZ += siblings.size() + 1;
  for (HWND sibling : siblings) sys.windows[sibling].z = z--;
}

// Reads from the extra bytes with memcpy, so unaligned offsets work. A negative index or one that
// runs past the end gives a zero value. For example, with 8 extra bytes, an 8-byte read at index 4
// needs 12 bytes and returns 0.
template <class Value>
Value readExtra(const Window& window, int index) {
  Value value{};
  // The sum is done in size_t after the negative check, so the comparison cannot go below zero.
  if (index < 0 || static_cast<size_t>(index) + sizeof value > window.extra.size()) return value;
  std::memcpy(&value, window.extra.data() + index, sizeof value);
  return value;
}

// Returns the value held before the write. An out-of-range write is dropped and returns 0.
template <class Value>
Value writeExtra(Window& window, int index, Value value) {
  const Value previous = readExtra<Value>(window, index);
  if (index >= 0 && static_cast<size_t>(index) + sizeof value <= window.extra.size())
    std::memcpy(window.extra.data() + index, &value, sizeof value);
  return previous;
}

// Negative indices map to record fields, and other indices read a pointer-sized value from the
// extra bytes. Styles pass through LONG, so a style with the top bit set, such as WS_POPUP, comes
// back negative in a 64-bit LONG_PTR.
LONG_PTR windowLong(HWND handle, int index) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    // A message-only window reports no parent rather than HWND_MESSAGE.
    case GWLP_HWNDPARENT: return window->parent == HWND_MESSAGE ? 0 : reinterpret_cast<LONG_PTR>(window->parent);
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    case GWLP_ID: return static_cast<LONG_PTR>(window->id);
    case GWLP_USERDATA: return window->userData;
    default: return readExtra<LONG_PTR>(*window, index);
  }
}

// `pointerSized` decides how many extra bytes a non-negative index writes: 4 bytes for
// SetWindowLongW, and the LONG_PTR size for SetWindowLongPtrW. Style changes here only store the
// bits; they do not recompute the frame or repaint.
LONG_PTR setWindowLong(HWND handle, int index, LONG_PTR value, bool pointerSized) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  Window* window = findWindow(sys, handle);
  if (!window) return 0;
  LONG_PTR previous = 0;
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is refused and the old one stays.
      if (!value) return 0;
      previous = reinterpret_cast<LONG_PTR>(window->proc);
      window->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWL_STYLE:
      previous = static_cast<LONG>(window->style);
      window->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      previous = static_cast<LONG>(window->exStyle);
      window->exStyle = static_cast<DWORD>(value);
      return previous;
    case GWLP_ID:
      previous = static_cast<LONG_PTR>(window->id);
      window->id = static_cast<UINT_PTR>(value);
      return previous;
    case GWLP_USERDATA:
      previous = window->userData;
      window->userData = value;
      return previous;
    case GWLP_HWNDPARENT:
      previous = reinterpret_cast<LONG_PTR>(window->parent);
      // The parent is changed only for non-child windows, where it acts as the owner. The return
      // value is the raw previous field, which can be HWND_MESSAGE.
      if (!isChild(*window)) setParentField(sys, handle, reinterpret_cast<HWND>(value));
      return previous;
    default:
      // Indices without a case land here, and writeExtra ignores negative ones and returns 0.
      return pointerSized ? writeExtra<LONG_PTR>(*window, index, value)
                          : writeExtra<LONG>(*window, index, static_cast<LONG>(value));
  }
}

// The default non-client insets: a caption bar, a dialog or sizing frame, or a thin border.
RECT defaultInsets(DWORD style, DWORD exStyle, int dpi) {
  // Returns inset widths, not coordinates. The metrics are scaled from 96 dpi, so a 3-pixel metric
  // at 192 dpi becomes 6. WS_CAPTION includes the dialog-frame bit, so a captioned window uses the
  // dialog frame width, and its top inset is that frame plus the caption height.
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  int frame = 0;
  if (style & (WS_DLGFRAME | WS_THICKFRAME) || exStyle & WS_EX_DLGMODALFRAME)
    frame = scaled(GetSystemMetrics(SM_CXDLGFRAME));
  else if (style & WS_BORDER)
    frame = scaled(GetSystemMetrics(SM_CXBORDER));
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? scaled(GetSystemMetrics(SM_CYCAPTION)) : 0;
  return RECT{frame, frame + caption, frame, frame};
}

// Same widening as `widened`, but for either character width. A null pointer gives an empty
// string.
template <class Unit>
std::u16string textOf(const Unit* text) {
  std::u16string result;
  using Wide = std::make_unsigned_t<Unit>;
  for (; text && *text; ++text) result.push_back(static_cast<Wide>(*text));
  return result;
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  // cbSize must equal the structure size exactly. The W variants mark the class as Unicode, which
  // is what IsWindowUnicode reports.
  if (!windowClass || windowClass->cbSize != sizeof *windowClass) return 0;
  return registerClass(windowClass->lpszClassName, describeClass(*windowClass, true));
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass || windowClass->cbSize != sizeof *windowClass) return 0;
  return registerClass(windowClass->lpszClassName, describeClass(*windowClass, false));
}

// WNDCLASSW has no size field, so only the pointer is checked.
ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (!windowClass) return 0;
  return registerClass(windowClass->lpszClassName, describeClass(*windowClass, true));
}

// Refuses while any window still uses the class. The instance argument is not consulted, and the
// class atom stays in the atom table.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  std::u16string key;
  if (!findClass(sys, className, &key)) return FALSE;
  for (const auto& window : sys.windows)
    if (window.second.className == key) return FALSE;
  sys.classes.erase(key);
  return TRUE;
}

// Handles are taken from a counter that advances by 4, so newer windows always have larger
// handles. The byParent order relies on that.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  WindowSystem& sys = windowSystem();
  HWND handle = nullptr;
  std::u16string registeredName;
  {
    Lock lock(sys.mutex);
    std::u16string key;
    const WindowClass* windowClass = findClass(sys, className, &key);
    // Creation fails without a registered class, with a parent that has no record, or with
    // WS_CHILD and no parent.
    if (!windowClass) return nullptr;
    if (parent && parent != HWND_MESSAGE && !findWindow(sys, parent)) return nullptr;
    if ((style & WS_CHILD) && !parent) return nullptr;
    handle = reinterpret_cast<HWND>(sys.nextWindow);
    sys.nextWindow += 4;
    Window& window = sys.windows[handle];
    window.proc = windowClass->proc;
    window.className = key;
    setParentField(sys, handle, parent);
    // WS_VISIBLE is held back so the window stays hidden during the creation messages. ShowWindow
    // applies it at the end, sending WM_SHOWWINDOW and activating if needed.
    window.style = style & ~WS_VISIBLE;
    window.exStyle = exStyle;
    window.instance = instance;
    // The menu argument is the control ID for child windows only; other windows get 0.
    window.id = (style & WS_CHILD) ? reinterpret_cast<UINT_PTR>(menu) : 0;
    window.extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    window.thread = GetCurrentThreadId();
    registeredName = windowClass->name;
    // CW_USEDEFAULT in x sets both x and y to 0, so x=CW_USEDEFAULT with y=50 starts at (0,0). In
    // width, it zeroes both width and height the same way.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    const POINT origin = parentOrigin(sys, window);
    // Adds the parent's client origin to reach screen coordinates and clamps a negative width or
    // height to 0.
    window.rect =
        RECT{origin.x + x, origin.y + y, origin.x + x + std::max(0, width), origin.y + y + std::max(0, height)};
    // The client area equals the window rectangle until the frame-changed SetWindowPos below sends
    // WM_NCCALCSIZE and shrinks it.
    window.client = window.rect;
    // Top-level windows come out on top; child windows below their older siblings, so a parent's
    // children stay in creation order (the dialog tab order).
    placeInZOrder(sys, handle, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
  }
  // The hook runs after the lock is released, so it may call back into this API.
  if (tCreateHook) tCreateHook(handle);
  // lpszClass points into registeredName, which lives until this function returns, so both
  // creation messages can read it.
  CREATESTRUCTW create{
      param,  instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName, registeredName.c_str(),
      exStyle};
  const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  // A FALSE answer to WM_NCCREATE destroys the half-made window and fails creation.
  if (!winstub::deliverMessage(handle, WM_NCCREATE, 0, createParam)) {
    DestroyWindow(handle);
    return nullptr;
  }
  // Computes the client area through WM_NCCALCSIZE and sends the position, move and size messages
  // without moving, resizing or activating the window.
  SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // A window procedure may destroy the window during those messages, so its survival is checked
  // before going on.
  if (!IsWindow(handle)) return nullptr;
  // An answer of -1 to WM_CREATE destroys the window and fails creation.
  if (winstub::deliverMessage(handle, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (!IsWindow(handle)) return nullptr;
  // Child windows are shown without activation. Top-level windows are shown with it, which also
  // brings them to the top.
  if (style & WS_VISIBLE) ShowWindow(handle, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  return handle;
}

BOOL DestroyWindow(HWND handle) {
  WindowSystem& sys = windowSystem();
  std::vector<HWND> children;
  bool wasVisibleChild = false;
  HWND parent = nullptr;
  RECT area{};
  {
    Lock lock(sys.mutex);
    Window* window = findWindow(sys, handle);
    // Only the creating thread can destroy a window. The destroying flag makes a nested call for
    // the same window, for example from its own WM_DESTROY handler, return FALSE.
    if (!window || window->destroying || window->thread != GetCurrentThreadId()) return FALSE;
    window->destroying = true;
    // Copies every window filed under this handle. That includes owned top-level windows as well
    // as children, so those are destroyed with it.
    children = windowsUnder(sys, handle);
    // Visibility and the rectangle are saved now, so the parent area can be repainted after the
    // record is gone.
    wasVisibleChild = isChild(*window) && (window->style & WS_VISIBLE);
    parent = window->parent;
    area = window->rect;
  }
  // Hiding first sends WM_SHOWWINDOW and invalidates the parent while the window still exists.
  if (IsWindowVisible(handle)) ShowWindow(handle, SW_HIDE);
  winstub::detail::forgetFocusOf(handle);
  winstub::deliverMessage(handle, WM_DESTROY, 0, 0);
  // The windows under this one get WM_DESTROY after their parent does, and each call removes its
  // own record.
  for (HWND child : children) DestroyWindow(child);
  winstub::killWindowTimers(handle);
  {
    Lock lock(sys.mutex);
    // Posted messages for this handle are dropped so that none are delivered after it is gone.
    for (auto it = sys.queue.begin(); it != sys.queue.end();) it = it->window == handle ? sys.queue.erase(it) : it + 1;
  }
  winstub::deliverMessage(handle, WM_NCDESTROY, 0, 0);
  {
    Lock lock(sys.mutex);
    // The parent is looked up again, since a procedure may have changed it during the messages
    // above.
    if (const Window* window = findWindow(sys, handle)) unfile(sys, handle, window->parent);
    sys.invalidated.erase(handle);
    sys.windows.erase(handle);
  }
  // Converts the saved screen rectangle to parent client coordinates. If the left edge is 110 and
  // the parent's client origin is at 100, the left edge becomes 10.
  if (wasVisibleChild && IsWindow(parent)) {
    POINT corner{area.left, area.top};
    ScreenToClient(parent, &corner);
    const RECT inParent = offsetRect(area, corner.x - area.left, corner.y - area.top);
    InvalidateRect(parent, &inParent, TRUE);
  }
  return TRUE;
}

BOOL IsWindow(HWND window) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  return findWindow(sys, window) ? TRUE : FALSE;
}

// The process id comes from getpid for every window; the return value is the thread that created
// the window.
DWORD GetWindowThreadProcessId(HWND handle, DWORD* processId) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return window->thread;
}

namespace {

// Caller holds the lock. Child windows of `parent` in creation order, each followed by its own.
void collectDescendants(WindowSystem& sys, HWND parent, std::vector<HWND>& out) {
  // Depth-first, with each child followed by its own children. Owned top-level windows under a
  // parent are skipped along with everything under them.
  for (HWND child : windowsUnder(sys, parent)) {
    if (!isChild(sys.windows[child])) continue;
    out.push_back(child);
    collectDescendants(sys, child, out);
  }
}

// Calls back for the windows still alive, outside the lock, until the callback answers FALSE.
BOOL enumerate(const std::vector<HWND>& windows, WNDENUMPROC callback, LPARAM lParam) {
  // The list is taken before any callback runs, so windows created during enumeration are not
  // visited.
  for (HWND window : windows)
    if (IsWindow(window) && !callback(window, lParam)) return FALSE;
  return TRUE;
}

// The class name as registered; empty for no window.
std::u16string classNameOf(HWND handle) {
  // Prefers the spelling given at registration and falls back to the folded key when the class is
  // no longer registered.
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return std::u16string();
  const WindowClass* windowClass = classOf(sys, *window);
  return windowClass ? windowClass->name : window->className;
}

// Copies at most size - 1 units plus a terminator and returns the count without it. With size 4
// and "Button", the buffer gets "But" and the result is 3.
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

}  // namespace

// Visits top-level windows only, in the window map's iteration order rather than z-order.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
  if (!callback) return FALSE;
  std::vector<HWND> topLevel;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    for (const auto& entry : sys.windows)
      if (isTopLevel(entry.second)) topLevel.push_back(entry.first);
  }
  return enumerate(topLevel, callback, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  // A null parent means the screen, so the top-level windows are enumerated.
  if (!parent) return EnumWindows(callback, lParam);
  if (!callback) return FALSE;
  std::vector<HWND> descendants;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    if (!findWindow(sys, parent)) return FALSE;
    collectDescendants(sys, parent, descendants);
  }
  return enumerate(descendants, callback, lParam);
}

// Climbs through child links. The window is visible only if it and every ancestor up to the first
// non-child have WS_VISIBLE set, and that ancestor is not message-only.
BOOL IsWindowVisible(HWND handle) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  for (const Window* window = findWindow(sys, handle); window; window = findWindow(sys, window->parent)) {
    if (!(window->style & WS_VISIBLE)) return FALSE;
    if (!isChild(*window)) return window->parent == HWND_MESSAGE ? FALSE : TRUE;
  }
  return FALSE;
}

// Comes from the class, so replacing a window's procedure does not change the answer.
BOOL IsWindowUnicode(HWND handle) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  const WindowClass* windowClass = window ? classOf(sys, *window) : nullptr;
  return windowClass && windowClass->unicode ? TRUE : FALSE;
}

int GetClassNameW(HWND window, LPWSTR name, int size) {
  return copyClassName(window, name, size, [](char16_t unit) { return unit; });
}

int GetClassNameA(HWND window, LPSTR name, int size) {
  return copyClassName(window, name, size, [](char16_t unit) {
    // Units above 0xFF become '?'; the rest narrow back to the bytes that Latin-1 widening
    // produced.
    return unit > 0xFF ? '?' : static_cast<char>(static_cast<unsigned char>(unit));
  });
}

LONG GetWindowLongW(HWND window, int index) {
  // A non-negative index reads 4 extra bytes. Negative indices go through windowLong, and its
  // result is cut to LONG.
  if (index >= 0) {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    const Window* found = findWindow(sys, window);
    return found ? readExtra<LONG>(*found, index) : 0;
  }
  return static_cast<LONG>(windowLong(window, index));
}

LONG GetWindowLongA(HWND window, int index) { return GetWindowLongW(window, index); }

LONG SetWindowLongW(HWND window, int index, LONG value) {
  // Passes false, so a non-negative index writes 4 extra bytes.
  return static_cast<LONG>(setWindowLong(window, index, value, false));
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) { return windowLong(window, index); }

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) { return setWindowLong(window, index, value, true); }

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure returns 0 without a call.
  return proc ? proc(window, message, wParam, lParam) : 0;
}

// Text goes through messages, so a procedure that handles them answers in place of the title
// stored by DefWindowProcW.
int GetWindowTextLengthW(HWND window) { return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)); }

int GetWindowTextW(HWND window, LPWSTR text, int size) {
  if (!text || size <= 0) return 0;
  // Terminates the buffer first, so it holds an empty string even if no procedure writes to it.
  text[0] = 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  // A handle with no record fails without sending any message.
  if (!IsWindow(window)) return FALSE;
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

namespace {
// Names are folded, so property lookup ignores ASCII case. With `remove`, the data is returned and
// the entry erased. An unknown window or name gives null.
HANDLE property(HWND handle, const std::u16string& name, bool remove) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  Window* window = findWindow(sys, handle);
  if (!window) return nullptr;
  auto found = window->properties.find(folded(name.c_str()));
  if (found == window->properties.end()) return nullptr;
  const HANDLE data = found->second;
  if (remove) window->properties.erase(found);
  return data;
}

BOOL setProperty(HWND handle, const std::u16string& name, HANDLE data) {
  // An empty name is refused. Setting an existing name replaces its data.
  if (name.empty()) return FALSE;
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  Window* window = findWindow(sys, handle);
  if (!window) return FALSE;
  window->properties[folded(name.c_str())] = data;
  return TRUE;
}
}  // namespace

BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data) { return setProperty(window, textOf(name), data); }
BOOL SetPropA(HWND window, LPCSTR name, HANDLE data) { return setProperty(window, widened(name), data); }
HANDLE GetPropW(HWND window, LPCWSTR name) { return property(window, textOf(name), false); }
HANDLE GetPropA(HWND window, LPCSTR name) { return property(window, widened(name), false); }
HANDLE RemovePropW(HWND window, LPCWSTR name) { return property(window, textOf(name), true); }
HANDLE RemovePropA(HWND window, LPCSTR name) { return property(window, widened(name), true); }

// Gives the raw parent field, which for a top-level window is its owner. HWND_MESSAGE is reported
// as null.
HWND GetParent(HWND handle) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window || window->parent == HWND_MESSAGE) return nullptr;
  return window->parent;
}

namespace {
LRESULT CALLBACK desktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

// Created on the first call, under the lock, so only one desktop record is ever made. Its size
// comes from the screen metrics at that moment.
HWND GetDesktopWindow() {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  static HWND desktop = nullptr;
  if (desktop) return desktop;
  desktop = reinterpret_cast<HWND>(sys.nextWindow);
  sys.nextWindow += 4;
  Window& window = sys.windows[desktop];
  window.proc = &desktopProc;
  setParentField(sys, desktop, HWND_MESSAGE);  // never enumerated, hit or painted
  window.style = WS_VISIBLE;
  window.rect = window.client = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return desktop;
}

int GetDlgCtrlID(HWND window) { return static_cast<int>(GetWindowLongPtrW(window, GWLP_ID)); }

// Searches direct children only, top of the z-order first, so the first match wins when two
// controls share an ID.
HWND GetDlgItem(HWND dialog, int id) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  for (HWND child : childrenInZOrder(sys, dialog))
    if (sys.windows[child].id == static_cast<UINT_PTR>(id)) return child;
  return nullptr;
}

BOOL IsChild(HWND parent, HWND handle) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  // Walks up through child links only, so an owned top-level window is not a child of its owner,
  // and a window is not a child of itself.
  for (const Window* window = findWindow(sys, handle); window && isChild(*window);
       window = findWindow(sys, window->parent))
    if (window->parent == parent) return TRUE;
  return FALSE;
}

// Returns whether the window was disabled before the call.
BOOL EnableWindow(HWND handle, BOOL enable) {
  bool wasDisabled = false;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    Window* window = findWindow(sys, handle);
    if (!window) return FALSE;
    wasDisabled = window->style & WS_DISABLED;
    // No change sends no WM_ENABLE. For example, disabling a window that is already disabled
    // returns TRUE at once.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable)
      window->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
      window->style |= WS_DISABLED;
  }
  // When disabling, focus inside the window's subtree is cleared and its mouse capture released
  // before WM_ENABLE is sent.
  if (!enable) {
    HWND focus = GetFocus();
    if (focus && (focus == handle || IsChild(handle, focus))) SetFocus(nullptr);
    if (GetCapture() == handle) ReleaseCapture();
  }
  SendMessageW(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Checks only the window's own flag, not its ancestors.
BOOL IsWindowEnabled(HWND handle) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

namespace {
// The window's rectangle in its parent's client coordinates.
RECT rectInParent(HWND handle) {
  // Subtracts the parent's client origin. A top-level window's rectangle comes back unchanged.
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return RECT{};
  const POINT origin = parentOrigin(sys, *window);
  return offsetRect(window->rect, -origin.x, -origin.y);
}

void invalidateParentArea(HWND handle) {
  const HWND parent = GetParent(handle);
  // Only child windows paint into a parent; owned top-level windows return early.
  if (!parent || !(GetWindowLongW(handle, GWL_STYLE) & WS_CHILD)) return;
  const RECT area = rectInParent(handle);
  InvalidateRect(parent, &area, TRUE);
}

// Marks the whole window, frame and children for painting.
void invalidateWhole(HWND handle) {
  RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
}  // namespace

BOOL ShowWindow(HWND handle, int command) {
  // Read before the IsWindow check; GetWindowLongW gives 0 for a handle without a record.
  const bool wasVisible = GetWindowLongW(handle, GWL_STYLE) & WS_VISIBLE;
  if (!IsWindow(handle)) return FALSE;
  const bool show = command != SW_HIDE;
  const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
  // Messages and flag changes happen only when visibility actually changes; repeating the current
  // state skips to the activation step.
  if (show != wasVisible) {
    SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // The window procedure may destroy the window during WM_SHOWWINDOW.
    if (!IsWindow(handle)) return wasVisible ? TRUE : FALSE;
    // Invalidating the parent area makes whatever lay under the hidden child repaint.
    if (!show) invalidateParentArea(handle);
    {
      WindowSystem& sys = windowSystem();
      Lock lock(sys.mutex);
      if (Window* window = findWindow(sys, handle)) {
        if (show) {
          window->style |= WS_VISIBLE;
          // A top-level window shown to be activated comes to the top of the z-order.
          if (activates && isTopLevel(*window)) placeInZOrder(sys, handle, HWND_TOP);
        } else {
          window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        }
      }
    }
    // The newly shown window is invalidated whole, including its frame and its children.
    if (show) invalidateWhole(handle);
    winstub::detail::windowsUnderPointerChanged();
  }
  bool child = true;  // or message-only: never activated
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    if (const Window* window = findWindow(sys, handle)) child = !isTopLevel(*window);
  }
  // windowHidden is called on every hide command, even when the window was already hidden.
  if (!show) {
    winstub::detail::windowHidden(handle);
  } else if (!child && activates) {
    SetActiveWindow(handle);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL CloseWindow(HWND window) {
  // Here a top-level window is hidden rather than minimized, since no minimized state is kept.
  // Child windows are refused.
  if (!IsWindow(window) || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return FALSE;
  ShowWindow(window, SW_HIDE);
  return TRUE;
}

namespace {
// Copies a rectangle of the window's record; FALSE for no window or no rectangle.
template <class Read>
BOOL readRect(HWND handle, LPRECT rect, Read read) {
  if (!rect) return FALSE;
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return FALSE;
  *rect = read(*window);
  return TRUE;
}
}  // namespace

BOOL GetWindowRect(HWND handle, LPRECT rect) {
  return readRect(handle, rect, [](const Window& window) { return window.rect; });
}

// Reports only the client size, with the origin at (0, 0). A client of {100,130,300,330} gives
// {0,0,200,200}.
BOOL GetClientRect(HWND handle, LPRECT rect) {
  return readRect(handle, rect, [](const Window& window) {
    return RECT{0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
  });
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // x and y are in parent client coordinates for a child window and in screen coordinates
  // otherwise.
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS position{handle, insertAfter, x, y, cx, cy, flags};
  RECT before{};
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    Window* window = findWindow(sys, handle);
    if (!window) return FALSE;
    before = window->rect;
    const POINT origin = parentOrigin(sys, *window);
    // Missing values are filled from the current rectangle, and the position is made
    // parent-relative, so the later steps handle every case alike.
    if (flags & SWP_NOMOVE) {
      position.x = before.left - origin.x;
      position.y = before.top - origin.y;
    }
    if (flags & SWP_NOSIZE) {
      position.cx = before.right - before.left;
      position.cy = before.bottom - before.top;
    }
  }
  // Any move, any resize or a frame change counts as geometry. Calls that only change z-order or
  // show or hide the window skip the geometry messages.
  const bool geometry = (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) || (flags & SWP_FRAMECHANGED);
  // The procedure may edit `position` in place, and the edited values are the ones applied.
  if (geometry) SendMessageW(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  // Visibility and client size are taken before the change to decide later on repainting and
  // WM_SIZE.
  const bool visibleBefore = IsWindowVisible(handle);
  RECT clientBefore{};
  GetClientRect(handle, &clientBefore);
  if (geometry) {
    NCCALCSIZE_PARAMS params{};
    // rgrc[0] starts as the proposed window rectangle in parent coordinates. WM_NCCALCSIZE turns
    // it into the client rectangle.
    params.rgrc[0] =
        RECT{position.x, position.y, position.x + std::max(0, position.cx), position.y + std::max(0, position.cy)};
    params.rgrc[1] = params.rgrc[0];
    params.rgrc[2] = params.rgrc[0];
    params.lppos = &position;
    SendMessageW(handle, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    Window* window = findWindow(sys, handle);
    if (!window) return FALSE;
    const POINT origin = parentOrigin(sys, *window);
    const RECT target{origin.x + position.x, origin.y + position.y, origin.x + position.x + std::max(0, position.cx),
                      origin.y + position.y + std::max(0, position.cy)};
    // Children are shifted by the same delta before the window's own rectangle is replaced. A move
    // of the left edge from 100 to 150 shifts every descendant by 50.
    const LONG dx = target.left - window->rect.left, dy = target.top - window->rect.top;
    for (HWND child : childrenInZOrder(sys, handle)) moveTree(sys, child, dx, dy);
    window->rect = target;
    RECT client = offsetRect(params.rgrc[0], origin.x, origin.y);
    // A frame wider than the window would invert the client. For a window 10 wide with 8-pixel
    // insets on each side, left is 8 and right is 2, so right becomes 8 and the client width is 0.
    client.right = std::max(client.left, client.right);
    client.bottom = std::max(client.top, client.bottom);
    window->client = client;
  }
  // Win32 defines HWND_TOP as null, so a null insertAfter without SWP_NOZORDER raises the window
  // to the top.
  if (!(flags & SWP_NOZORDER)) {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    placeInZOrder(sys, handle, insertAfter);
  }
  RECT after{};
  GetWindowRect(handle, &after);
  const bool moved = after.left != before.left || after.top != before.top;
  RECT clientAfter{};
  GetClientRect(handle, &clientAfter);
  // Compares both the client size and the outer size, so a frame change that keeps the outer size
  // but alters the client still counts as a resize.
  const bool sized = clientAfter.right != clientBefore.right || clientAfter.bottom != clientBefore.bottom ||
                     after.right - after.left != before.right - before.left ||
                     after.bottom - after.top != before.bottom - before.top;
  if (geometry) {
    SendMessageW(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    if (moved || (flags & SWP_FRAMECHANGED)) {
      POINT clientOrigin{0, 0};
      ClientToScreen(handle, &clientOrigin);
      const HWND parent = (GetWindowLongW(handle, GWL_STYLE) & WS_CHILD) ? GetParent(handle) : nullptr;
      if (parent) ScreenToClient(parent, &clientOrigin);
      // The origin is in parent client coordinates for a child and in screen coordinates
      // otherwise. MAKELPARAM keeps the low 16 bits of each.
      SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(clientOrigin.x, clientOrigin.y));
    }
    if (sized || (flags & SWP_FRAMECHANGED))
      SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientAfter.right, clientAfter.bottom));
  }
  // Repaints only a window that was visible before and whose geometry changed. For a child, its
  // old area in the parent is invalidated from the saved rectangle.
  if (visibleBefore && !(flags & SWP_NOREDRAW) && (moved || sized || (flags & SWP_FRAMECHANGED))) {
    if (GetWindowLongW(handle, GWL_STYLE) & WS_CHILD) {
      const HWND parent = GetParent(handle);
      POINT corner{before.left, before.top};
      ScreenToClient(parent, &corner);
      const RECT old = offsetRect(before, corner.x - before.left, corner.y - before.top);
      InvalidateRect(parent, &old, TRUE);
    }
    invalidateWhole(handle);
  }
  // Showing and hiding come after the geometry, so the window appears at its new place.
  // SWP_NOACTIVATE shows it without activating it.
  if (flags & SWP_SHOWWINDOW) ShowWindow(handle, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(handle, SW_HIDE);
  // The result is whether the window survived the messages sent above.
  return IsWindow(handle);
}

// Sends no geometry messages, because it has both no-move and no-size and no frame change.
BOOL BringWindowToTop(HWND window) { return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {
// The client origin in screen coordinates; (0, 0) for the screen (null).
bool clientOrigin(HWND handle, POINT& origin) {
  if (!handle) {
    origin = POINT{0, 0};
    return true;
  }
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return false;
  origin = POINT{window->client.left, window->client.top};
  return true;
}
}  // namespace

namespace {
// A coordinate moved by an offset, held at the ends of the coordinate range instead of wrapping.
LONG movedBy(LONG value, int64_t offset) {
  // With a value of INT32_MAX - 5 and an offset of 10, the result is INT32_MAX.
  const int64_t moved = static_cast<int64_t>(value) + offset;
  return static_cast<LONG>(std::min<int64_t>(std::max<int64_t>(moved, INT32_MIN), INT32_MAX));
}
}  // namespace

// The offset is the source client origin minus the target's. Mapping from a client at (100,50) to
// the screen turns (10,10) into (110,60). The return packs dx in the low word and dy in the high
// word, each cut to 16 bits. An unknown window returns 0 and leaves the points unchanged.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{}, b{};
  if (!clientOrigin(from, a) || !clientOrigin(to, b)) return 0;
  const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x = movedBy(points[i].x, dx);
    points[i].y = movedBy(points[i].y, dy);
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  // The window must exist, so a null or unknown handle returns FALSE instead of mapping to or from
  // the screen.
  if (!window || !point || !IsWindow(window)) return FALSE;
  MapWindowPoints(window, nullptr, point, 1);
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (!window || !point || !IsWindow(window)) return FALSE;
  MapWindowPoints(nullptr, window, point, 1);
  return TRUE;
}

namespace {
// Caller holds the lock. The deepest visible, enabled descendant of `handle` at the point.
HWND deepestAt(WindowSystem& sys, HWND handle, POINT point) {
  // Children are tried top first, and the first visible child containing the point decides the
  // result. A disabled child stops the search at its parent. A WS_EX_TRANSPARENT child passes the
  // point on to the siblings below it.
  for (HWND child : childrenInZOrder(sys, handle)) {
    const Window& window = sys.windows[child];
    if (!(window.style & WS_VISIBLE) || !contains(window.rect, point)) continue;
    if (window.style & WS_DISABLED) return handle;
    if (window.exStyle & WS_EX_TRANSPARENT) continue;
    return deepestAt(sys, child, point);
  }
  return handle;
}
}  // namespace

// Candidates are visible top-level windows containing the point; message-only windows are excluded
// by isTopLevel.
HWND WindowFromPoint(POINT point) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  std::vector<HWND> topLevel;
  for (const auto& entry : sys.windows)
    if (isTopLevel(entry.second) && (entry.second.style & WS_VISIBLE) && contains(entry.second.rect, point))
      topLevel.push_back(entry.first);
  if (topLevel.empty()) return nullptr;
  const auto rank = [&](HWND window) {
    const Window& record = sys.windows[window];
    // Pairs compare the topmost flag first, so any WS_EX_TOPMOST window beats every other window
    // whatever their z.
    return std::make_pair((record.exStyle & WS_EX_TOPMOST) != 0, record.z);
  };
  const HWND top =
      *std::max_element(topLevel.begin(), topLevel.end(), [&](HWND a, HWND b) { return rank(a) < rank(b); });
  return deepestAt(sys, top, point);
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement) {
  if (!placement) return FALSE;
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  if (!window) return FALSE;
  *placement = WINDOWPLACEMENT{};
  placement->length = sizeof *placement;
  // No minimized or maximized state is kept, so showCmd reflects only visibility. The minimized
  // and maximized positions are set to (-1, -1).
  placement->showCmd = (window->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
  placement->ptMinPosition = placement->ptMaxPosition = POINT{-1, -1};
  const POINT origin = parentOrigin(sys, *window);
  // The normal position is relative to the parent's client area.
  placement->rcNormalPosition = offsetRect(window->rect, -origin.x, -origin.y);
  return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  // Applies the default frame insets at 96 dpi, the reverse of DefWindowProcW's WM_NCCALCSIZE; the
  // menu argument is not consulted. With a frame of 3 and a caption of 19, client {0,0,200,100}
  // becomes {-3,-22,203,103}.
  const RECT insets = defaultInsets(style, exStyle, 96);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

LRESULT CALLBACK DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      WindowSystem& sys = windowSystem();
      Lock lock(sys.mutex);
      // The title starts as the name given at creation.
      if (Window* record = findWindow(sys, window)) record->title = textOf(create ? create->lpszName : nullptr);
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // With wParam TRUE, lParam is NCCALCSIZE_PARAMS and its first rectangle is shrunk. Otherwise
      // lParam is a single RECT. The insets follow the window's current style and dpi.
      auto* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      if (!rect) return 0;
      const RECT insets =
          defaultInsets(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                        static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), winstub::windowDpi(window));
      rect->left += insets.left;
      rect->top += insets.top;
      rect->right -= insets.right;
      rect->bottom -= insets.bottom;
      return 0;
    }
    case WM_GETTEXTLENGTH: {
      WindowSystem& sys = windowSystem();
      Lock lock(sys.mutex);
      const Window* record = findWindow(sys, window);
      // The length is counted in UTF-16 units and excludes the terminator.
      return record ? static_cast<LRESULT>(record->title.size()) : 0;
    }
    case WM_GETTEXT: {
      auto* text = reinterpret_cast<WCHAR*>(lParam);
      if (!text || !wParam) return 0;
      WindowSystem& sys = windowSystem();
      Lock lock(sys.mutex);
      const Window* record = findWindow(sys, window);
      // wParam is the buffer size including the terminator. With wParam 4 and title "Hello", the
      // buffer gets "Hel" and the result is 3.
      const size_t count = record ? std::min(record->title.size(), static_cast<size_t>(wParam - 1)) : 0;
      if (record) std::copy(record->title.begin(), record->title.begin() + static_cast<std::ptrdiff_t>(count), text);
      text[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_SETTEXT: {
      {
        WindowSystem& sys = windowSystem();
        Lock lock(sys.mutex);
        Window* record = findWindow(sys, window);
        if (!record) return FALSE;
        record->title = textOf(reinterpret_cast<LPCWSTR>(lParam));
      }
      // Only a top-level window redraws its frame for a new title.
      if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) winstub::detail::invalidateFrame(window);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Begin and end paint with no drawing, which validates the update region so WM_PAINT is not
      // sent again.
      if (BeginPaint(window, &paint)) EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return winstub::detail::eraseWithClassBrush(window, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_NCPAINT: winstub::detail::drawDefaultFrame(window); return 0;
    case WM_NCACTIVATE: winstub::detail::invalidateFrame(window); return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Focus moves to the activated window unless it is already on the window or one of its
        // descendants.
        if (focus != window && !IsChild(window, focus)) SetFocus(window);
      }
      return 0;
    case WM_MOUSEACTIVATE: {
      const HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      // The parent chain is asked first; a nonzero answer there wins, otherwise the result is
      // MA_ACTIVATE.
      const LRESULT answer = parent ? SendMessageW(parent, WM_MOUSEACTIVATE, wParam, lParam) : 0;
      return answer ? answer : MA_ACTIVATE;
    }
    case WM_SETCURSOR: {
      const HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      // The parent gets the first chance to set the cursor. In the client area, the class cursor
      // is used when the class has one.
      if (parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (LOWORD(lParam) == HTCLIENT) {
        WindowSystem& sys = windowSystem();
        HCURSOR cursor = nullptr;
        {
          Lock lock(sys.mutex);
          const Window* record = findWindow(sys, window);
          const WindowClass* windowClass = record ? classOf(sys, *record) : nullptr;
          cursor = windowClass ? windowClass->cursor : nullptr;
        }
        if (cursor) SetCursor(cursor);
      }
      return FALSE;
    }
    case WM_NCHITTEST: {
      // The point is in screen coordinates, and GET_X_LPARAM sign-extends, so negative coordinates
      // survive.
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT rect{}, client{}, box{};
      GetWindowRect(window, &rect);
      if (!contains(rect, point)) return HTNOWHERE;
      // The close box is tested before the client area. Any other point inside the window but
      // outside the client, the caption included, is HTBORDER.
      if (winstub::closeBox(window, &box) && contains(box, point)) return HTCLOSE;
      ScreenToClient(window, &point);
      GetClientRect(window, &client);
      return contains(client, point) ? HTCLIENT : HTBORDER;
    }
    // The close box acts when the button is let go over it.
    case WM_NCLBUTTONUP:
      // The original lParam is passed along with the command.
      if (wParam == HTCLOSE) SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off, so SC_CLOSE matches with any of them set.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
      return 0;
    // Closing destroys the window directly, without confirmation.
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return winstub::detail::defaultControlColor(message, reinterpret_cast<HDC>(wParam));
    // Unhandled messages answer 0.
    default: return 0;
  }
}

// The message is queued for the thread that created the window, and a window without a record
// fails. Waiting loops are woken after the lock is released.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD thread = 0;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    const Window* record = findWindow(sys, window);
    if (!record) return FALSE;
    thread = record->thread;
    sys.queue.push_back(PostedMessage{window, message, wParam, lParam, thread});
  }
  winstub::detail::wakeWaitingLoops();
  return TRUE;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  // Atom-form or empty names are refused. Messages share the atom space with classes, so "MyMsg"
  // registered after a class "mymsg" returns the class's atom.
  if (!name || isAtomName(name) || !*name) return 0;
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  return atomFor(sys, folded(name));
}

namespace winstub {

// The procedure is read under the lock and called after releasing it. A handle without a record
// gets no call and returns 0. The call is made directly on the current thread, whichever thread
// owns the window.
LRESULT deliverMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    if (const Window* window = findWindow(sys, handle)) proc = window->proc;
  }
  return proc ? proc(handle, message, wParam, lParam) : 0;
}

// Sets the hook for the calling thread only; passing null clears it.
void setCreateWindowHook(CreateWindowHook hook) { tCreateHook = hook; }

// Lists the windows whose procedure lies in the same loaded module as `address`, by comparing
// module base addresses from dladdr. A null or unresolvable address gives an empty list.
std::vector<HWND> windowsOfModule(const void* address) {
  Dl_info module{};
  if (!address || !dladdr(address, &module) || !module.dli_fbase) return {};
  std::vector<HWND> found;
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  for (const auto& entry : sys.windows) {
    Dl_info owner{};
    if (dladdr(reinterpret_cast<const void*>(entry.second.proc), &owner) && owner.dli_fbase == module.dli_fbase)
      found.push_back(entry.first);
  }
  return found;
}

void setWindowDpi(HWND handle, int dpi) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  // A value of zero or less is stored as 0, which makes windowDpi inherit from the parent.
  if (Window* window = findWindow(sys, handle)) window->dpi = dpi > 0 ? dpi : 0;
}

int windowDpi(HWND handle) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  // Climbs through child links to the first window with its own dpi, stopping at the first
  // non-child. If none is found, it falls back to the screen dpi.
  for (const Window* window = findWindow(sys, handle); window; window = findWindow(sys, window->parent)) {
    if (window->dpi) return window->dpi;
    if (!isChild(*window)) break;
  }
  return screenDpi();
}

}  // namespace winstub
