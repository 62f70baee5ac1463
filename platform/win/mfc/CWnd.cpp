/*
 * Maps window handles to CWnd objects and routes each window message through a CWnd's message map.
 * Permanent entries are objects attached by Attach, CreateEx or SubclassWindow; temporary entries
 * are wrappers FromHandle makes and owns until DeleteTempMap. CreateEx arms a creation hook, so
 * the new window is attached and its procedure swapped for AfxWndProc before it handles a message.
 * AfxWndProc keeps a stack of the messages being handled, which Default and ReflectLastMsg read.
 * Messages a parent gets about a child are passed to the child's object as WM_REFLECT_BASE plus
 * the message, and WM_NCDESTROY ends by restoring the old procedure, detaching and calling
 * PostNcDestroy.
 */
#include "platform/win/mfc/CWnd.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/win/WinDebug.h"

namespace {

// The message being handled, per nesting level, for Default.
struct CurrentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct HandleMaps {
  // Does not own its objects; an entry lasts from Attach to Detach.
  std::map<HWND, CWnd*> permanent;
  // Owns each wrapper, so erasing an entry deletes that CWnd.
  std::map<HWND, std::unique_ptr<CWnd>> temporary;
  // Not thread-local: a thread-local with a destructor would keep a plug-in library from unloading.
  std::vector<CurrentMessage> messages;
};

// The UI runs on one thread. Not a static object, as windows may go at exit; freed once both maps
// are empty when the temporary objects are let go (a library that goes leaves nothing behind).
HandleMaps*& handleMapsPointer() {
  // Created on first use by handleMaps and deleted by DeleteTempMap, so the pointer may return to
  // null and be made again later.
  static HandleMaps* maps = nullptr;
  return maps;
}

HandleMaps& handleMaps() {
  HandleMaps*& maps = handleMapsPointer();
  if (!maps) maps = new HandleMaps;
  return *maps;
}

// The object CreateEx is creating; the creation hook attaches it to the first window made.
thread_local CWnd* tCreating = nullptr;

constexpr WCHAR kDefaultClass[] = u"AfxWnd";

void registerDefaultClass() {
  // Runs once per process, on the first CreateEx that needs the default class.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = kDefaultClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

// The WM_CTLCOLOR* messages form one contiguous range from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC,
// so a bounds check covers them all.
bool isControlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// The key an entry is filed under: every WM_CTLCOLOR* message (reflected or not) is one key.
UINT mapKey(UINT message) {
  if (isControlColor(message)) return WM_CTLCOLOR;
  // A reflected message is WM_REFLECT_BASE plus the original, so subtracting the base tests
  // whether the original was a control-colour message.
  if (message >= WM_REFLECT_BASE && isControlColor(message - WM_REFLECT_BASE)) return WM_REFLECT_BASE + WM_CTLCOLOR;
  return message;
}

// Picks the handler by entry kind: registered entries match the message itself, control entries
// match key, code and an id range, reflected entries match key and code, and all others match the
// key alone.
const AFX_MSGMAP_ENTRY* findEntry(const AFX_MSGMAP* map, UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT key = mapKey(message);
  const bool command = key == WM_COMMAND || key == WM_REFLECT_BASE + WM_COMMAND;
  const bool notify = key == WM_NOTIFY || key == WM_REFLECT_BASE + WM_NOTIFY;
  const NMHDR* header = notify ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  // A notification without its header has no code or id to match, so no entry is chosen.
  if (notify && !header) return nullptr;
  // Commands carry the code in the high word of wParam and the id in the low word; notifications
  // carry both in the NMHDR; other messages use zero.
  const UINT code = command ? HIWORD(wParam) : header ? header->code : 0;
  const UINT id = command ? LOWORD(wParam) : header ? static_cast<UINT>(header->idFrom) : 0;
  // Walks from the class's own map through each base map, and the first match wins, so a derived
  // class's entry hides a base entry for the same key.
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    // Each entry list ends at an entry whose handler is null.
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry && entry->pfn; ++entry) {
      switch (entry->nKind) {
        case AfxRegistered:
          // Compares the raw message rather than the key, since a registered number is read
          // through a pointer at run time.
          if (entry->pnRegistered && *entry->pnRegistered == message) return entry;
          break;
        case AfxControl:
          // Example: WM_COMMAND with wParam 0x000003E9 gives id 1001 and code 0, which matches a
          // control entry keyed WM_COMMAND with code 0 and ids 1000 to 1010.
          if (entry->nMessage == key && entry->nCode == code && id >= entry->nID && id <= entry->nLastID) return entry;
          break;
        case AfxReflected:
          if (entry->nMessage == key && entry->nCode == code) return entry;
          break;
        default:
          if (entry->nMessage == key) return entry;
          break;
      }
    }
    if (map->pfnGetBaseMap == nullptr) break;
  }
  return nullptr;
}

// The child a parent-bound message concerns, for reflection; null when it concerns none.
HWND reflectionTarget(UINT message, LPARAM lParam) {
  switch (message) {
    // lParam is the control's handle, and it is null for menu and accelerator commands, which
    // therefore go to no child.
    case WM_COMMAND: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Menu items have no control window to reflect to.
      return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: return reinterpret_cast<HWND>(lParam);
    default: return isControlColor(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
  }
}

}  // namespace

// Attaches the object CreateEx is creating to its window, before the window's first message.
void afxAttachCreated(HWND window) {
  // Cleared before attaching, so the hook fires once and later windows created on this thread are
  // not attached.
  CWnd* creating = tCreating;
  if (!creating) return;
  tCreating = nullptr;
  winstub::setCreateWindowHook(nullptr);
  creating->Attach(window);
  const auto previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // The class's own procedure becomes m_pfnSuper, which DefWindowProc forwards to; AfxWndProc is
  // never kept there, since DefWindowProc would then call back into it forever.
  if (previous != &AfxWndProc) creating->m_pfnSuper = previous;
}

// Arms the one-shot hook for this thread; CreateEx disarms it again whether or not a window was
// made.
void AfxHookWindowCreate(CWnd* window) {
  tCreating = window;
  winstub::setCreateWindowHook(&afxAttachCreated);
}

void AfxUnhookWindowCreate() {
  tCreating = nullptr;
  winstub::setCreateWindowHook(nullptr);
}

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only permanent objects get routing; windows without one, or already detached, go straight to
  // DefWindowProcW.
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  // Pushed before dispatch so that Default and ReflectLastMsg, called from handlers, see this
  // message; nested sends push above it.
  handleMaps().messages.push_back(CurrentMessage{window, message, wParam, lParam});
  LRESULT result = 0;
  try {
    result = object->WindowProc(message, wParam, lParam);
  } catch (...) {
    // Also popped on the exception path, so the stack stays matched to the nesting depth.
    handleMaps().messages.pop_back();
    throw;
  }
  handleMaps().messages.pop_back();
  // Finished only if the same object is still attached; if a handler detached or replaced it
  // during WM_NCDESTROY, this step is skipped.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == object) object->finishNcDestroy();
  return result;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // Destroys the window only when this object owns it and it still exists; if its procedure is
  // AfxWndProc, the WM_NCDESTROY that follows detaches it.
  if (m_hWnd && IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(m_hWnd);
  // Covers a window already gone, or one whose WM_NCDESTROY never reached AfxWndProc, so no map
  // entry is left pointing at this object.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  auto found = handleMaps().permanent.find(window);
  return found == handleMaps().permanent.end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
  if (!window) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(window)) return permanent;
  HandleMaps& maps = handleMaps();
  // Drops wrappers of windows that no longer exist, so the temporary map does not keep them.
  for (auto it = maps.temporary.begin(); it != maps.temporary.end();)
    it = IsWindow(it->first) ? std::next(it) : maps.temporary.erase(it);
  if (!IsWindow(window)) return nullptr;
  // Each handle gets one wrapper, reused on later calls; the pointer stays valid until
  // DeleteTempMap, an Attach of that window, or a sweep after the window is destroyed.
  std::unique_ptr<CWnd>& object = maps.temporary[window];
  if (!object) {
    object.reset(new CWnd);
    object->m_hWnd = window;
  }
  return object.get();
}

void CWnd::DeleteTempMap() {
  HandleMaps*& maps = handleMapsPointer();
  if (!maps) return;
  // Handles are cleared first, so the wrappers' destructors neither destroy nor detach anything.
  for (auto& entry : maps->temporary) entry.second->m_hWnd = nullptr;
  maps->temporary.clear();
  // The maps are freed only when nothing is attached and no message is being dispatched; otherwise
  // they stay for the next lookup.
  if (maps->permanent.empty() && maps->messages.empty()) {
    delete maps;
    maps = nullptr;
  }
}

BOOL CWnd::Attach(HWND window) {
  // Fails on a null handle, on an object that already has a window, or on a window another object
  // owns.
  if (!window || m_hWnd || FromHandlePermanent(window)) return FALSE;
  handleMaps().permanent[window] = this;
  auto temporary = handleMaps().temporary.find(window);
  if (temporary != handleMaps().temporary.end()) {
    // A temporary wrapper of the same window is retired, since the permanent object now answers
    // FromHandle.
    temporary->second->m_hWnd = nullptr;
    handleMaps().temporary.erase(temporary);
  }
  m_hWnd = window;
  return TRUE;
}

HWND CWnd::Detach() {
  const HWND window = m_hWnd;
  // Removes the map entry only if this object owns it, so detaching a temporary wrapper leaves the
  // owner attached.
  if (window && FromHandlePermanent(window) == this) handleMaps().permanent.erase(window);
  m_hWnd = nullptr;
  return window;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  // A map with only its terminating entry and no base, so a chain search ends here with no match.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, LPVOID) {
  // WS_CHILD is always added, and the id is passed as the menu argument.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  // Example: the rect {10, 20, 110, 70} becomes x 10, y 20, width 100 and height 50.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  // An object that already has a window cannot create a second one.
  if (m_hWnd) return FALSE;
  // Fields follow CREATESTRUCTW order, from lpCreateParams to dwExStyle, so PreCreateWindow can
  // see and change every argument; hInstance starts null.
  CREATESTRUCTW create{param,      nullptr,   idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  if (!PreCreateWindow(create)) {
    // A refusal still runs PostNcDestroy, so a class that cleans itself up there does so even
    // though no window was made.
    PostNcDestroy();
    return FALSE;
  }
  // A null class name means the default class, registered on first use.
  if (!create.lpszClass) {
    registerDefaultClass();
    create.lpszClass = kDefaultClass;
  }
  AfxHookWindowCreate(this);
  const HWND window = CreateWindowExW(create.dwExStyle, create.lpszClass, create.lpszName,
                                      static_cast<DWORD>(create.style), create.x, create.y, create.cx, create.cy,
                                      create.hwndParent, create.hMenu, create.hInstance, create.lpCreateParams);
  // Disarmed here as well, in case creation failed before the hook fired and left it waiting for
  // an unrelated window.
  AfxUnhookWindowCreate();
  // Success needs the hook to have attached this object to the very window returned.
  return window && m_hWnd == window ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  const HWND window = m_hWnd;
  // A temporary wrapper forgets its handle first; a permanent object keeps it, so AfxWndProc can
  // find it during WM_NCDESTROY and detach it.
  if (FromHandlePermanent(window) != this) {
    m_hWnd = nullptr;  // a temporary object
    return ::DestroyWindow(window);
  }
  return ::DestroyWindow(window);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&) { return TRUE; }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Unhandled messages go to the saved class procedure, or else to DefWindowProcW.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT answer = 0;
  // Commands and notifications go to the child that sent them first.
  if (message == WM_COMMAND || message == WM_NOTIFY) {
    // The child takes it only if its own map has a matching reflected entry; otherwise the
    // parent's map is tried next.
    if (ReflectLastMsg(reflectionTarget(message, lParam), &answer)) {
      if (result) *result = answer;
      return TRUE;
    }
  }
  // Once a map entry matches, its handler's return value alone decides: FALSE reports the message
  // unhandled and skips the reflection below.
  if (const AFX_MSGMAP_ENTRY* entry = findEntry(GetMessageMap(), message, wParam, lParam)) {
    if (entry->pfn(this, message, wParam, lParam, &answer)) {
      if (result) *result = answer;
      return TRUE;
    }
    return FALSE;
  }
  // Draw, measure, scroll and control-colour messages are reflected only when the parent's map has
  // no entry, the reverse of the order for commands and notifications.
  if (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_HSCROLL || message == WM_VSCROLL ||
      isControlColor(message)) {
    HWND child = reflectionTarget(message, lParam);
    if (message == WM_MEASUREITEM) {
      const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
      // WM_MEASUREITEM carries no window handle, so the child is found by its control id among
      // this window's children.
      child = item && item->CtlType != ODT_MENU ? ::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)) : nullptr;
    }
    if (ReflectLastMsg(child, &answer)) {
      if (result) *result = answer;
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The child's map sees WM_REFLECT_BASE plus the message, so only its reflected entries can
  // match.
  return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
}

// Replays the message on top of the dispatch stack, not the caller's arguments, so it means
// something only inside a handler; a child without a permanent object, or an empty stack, gives
// FALSE.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  CWnd* object = child ? FromHandlePermanent(child) : nullptr;
  if (!object || handleMaps().messages.empty()) return FALSE;
  const CurrentMessage& current = handleMaps().messages.back();
  return object->OnChildNotify(current.message, current.wParam, current.lParam, result);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::IsFrameWnd() const { return FALSE; }

void CWnd::finishNcDestroy() {
  // The old procedure is put back only if AfxWndProc is still installed, so a procedure set later
  // is not overwritten.
  if (m_pfnSuper && IsWindow(m_hWnd) &&
      reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Detach();
  // Called last, after the map entry is gone, so PostNcDestroy may delete this object.
  PostNcDestroy();
}

LRESULT CWnd::Default() {
  if (handleMaps().messages.empty()) return 0;
  // Copied, since the stack may grow during DefWindowProc and invalidate a reference.
  const CurrentMessage current = handleMaps().messages.back();
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::SubclassWindow(HWND window) {
  // Attached before the procedure swap, so messages sent as soon as AfxWndProc is installed find
  // this object.
  if (!Attach(window)) return FALSE;
  PreSubclassWindow();
  const auto previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A null previous procedure is taken as failure, and the attach is undone.
  if (!previous) {
    Detach();
    return FALSE;
  }
  if (previous != &AfxWndProc) m_pfnSuper = previous;
  return TRUE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  // Without a saved procedure the window's procedure is left as it is, and only the map entry
  // goes.
  if (m_pfnSuper) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* top) {
  return FromHandle(GetSafeOwner_(parent ? parent->m_hWnd : nullptr, top));
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

namespace {
BOOL modifyStyle(HWND window, int index, DWORD remove, DWORD add, UINT flags) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, index));
  // Example: with style WS_VISIBLE | WS_BORDER, remove WS_BORDER and add 0, the result is
  // WS_VISIBLE, which differs, so it is written.
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  SetWindowLongW(window, index, static_cast<LONG>(changed));
  // Nonzero flags, such as SWP_FRAMECHANGED, make the window apply the new style, while size,
  // place, z-order and activation stay as they are.
  if (flags) SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  return modifyStyle(m_hWnd, GWL_STYLE, remove, add, flags);
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return modifyStyle(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const {
  HWND top = m_hWnd;
  while (top && (GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) top = ::GetParent(top);
  return FromHandle(top);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* window) const { return window && ::IsChild(m_hWnd, window->m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
// A RECT is two POINTs in a row, so one call maps both corners.
void CWnd::ClientToScreen(LPRECT rect) const { MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const { MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }
void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
int CWnd::GetWindowText(LPWSTR text, int size) const { return ::GetWindowTextW(m_hWnd, text, size); }
void CWnd::GetWindowText(CStringW& text) const {
  const int length = GetWindowTextLength();
  // The buffer holds length characters plus room for the terminator; ReleaseBuffer sets the length
  // to what was copied, which can be less.
  const int copied = ::GetWindowTextW(m_hWnd, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer(copied);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetFont(CFont* font, BOOL redraw) {
  ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}
CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
// A null dc releases nothing and returns zero.
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->GetSafeHdc()) : 0; }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  // A reflected handler in the child wins; otherwise the current message goes to the default
  // procedure.
  if (!ReflectLastMsg(item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr)) Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
  const HWND child = item && item->CtlType != ODT_MENU ? ::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)) : nullptr;
  if (!ReflectLastMsg(child)) Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* window, UINT) {
  LRESULT result = 0;
  // A child's reflected handler supplies the brush through its result; without one, the default
  // procedure's result is taken as the brush.
  if (window && ReflectLastMsg(window->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}
