/*
 * Drag and drop runs through a mutex-guarded map from window to registered IDropTarget, and each
 * registration holds one reference. DoDragDrop and externalDrop each drive a DragSession. For
 * every point, the session finds the registered window under it through dropTargetAt. When that
 * window changes it sends DragLeave and DragEnter, otherwise DragOver, and it ends with Drop or
 * DragLeave. TextDataObject serves copies of text in chosen formats, and ExternalDropWindow
 * registers a Target on its own popup window that records what is dropped on it.
 */
#include "platform/win/ole/DragDrop.h"

#include <cstring>
#include <map>
#include <mutex>

#include "platform/win/WinDebug.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// Key-state bit for Alt, set by keyStateNow when VK_MENU is held.
constexpr DWORD MK_ALT = 0x0020;

struct Registry {
  std::mutex mutex;
  std::map<HWND, IDropTarget*> targets;
};

// Allocated once and never deleted, so the registry stays usable even while static objects are
// being destroyed.
Registry& registry() {
  static auto* instance = new Registry;
  return *instance;
}

POINTL pointL(POINT point) { return POINTL{point.x, point.y}; }

// GetKeyState returns a negative value while a key or button is held; each held one adds its MK_
// bit to the result.
DWORD keyStateNow() {
  DWORD state = 0;
  if (GetKeyState(VK_LBUTTON) < 0) state |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) state |= MK_RBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) state |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) state |= MK_CONTROL;
  if (GetKeyState(VK_MENU) < 0) state |= MK_ALT;
  return state;
}

// The registered window under the pointer during one drag, with its target held.
class DragSession {
 public:
  // data_ gets no reference of its own, so the caller must keep the data object alive for the
  // whole session.
  DragSession(IDataObject* data, DWORD allowed) : data_(data), allowed_(allowed) {}
  ~DragSession() { forget(); }
  DragSession(const DragSession&) = delete;
  DragSession& operator=(const DragSession&) = delete;

  DWORD effect() const { return effect_; }

  // Targets are compared by registered window, not by the window under the point. Moving between
  // children of one registered window therefore sends DragOver, not a fresh enter.
  void moveTo(POINT point, DWORD keyState) {
    point_ = point;
    HWND registered = nullptr;
    IDropTarget* target = winstub::ole::dropTargetAt(WindowFromPoint(point), &registered);
    if (registered != window_) {
      leave();
      window_ = registered;
      target_ = target;
      if (!target_) return;
      target_->AddRef();
      DWORD effect = allowed_;
      if (FAILED(target_->DragEnter(data_, keyState, pointL(point), &effect))) effect = DROPEFFECT_NONE;
      // The target's answer is masked with the allowed effects. Example: allowed COPY|MOVE (3),
      // target answers COPY|LINK (5) → effect 1. A failed call counts as DROPEFFECT_NONE.
      effect_ = effect & allowed_;
      return;
    }
    if (!target_) return;
    DWORD effect = allowed_;
    if (FAILED(target_->DragOver(keyState, pointL(point), &effect))) effect = DROPEFFECT_NONE;
    effect_ = effect & allowed_;
  }

  // Sends DragLeave and drops the session's reference; nothing happens when no target is held.
  void leave() {
    if (target_) target_->DragLeave();
    forget();
  }

  // The effect of the drop; a target that refused only sees the drag leave.
  DWORD drop(DWORD keyState) {
    if (!target_) return DROPEFFECT_NONE;
    if (effect_ == DROPEFFECT_NONE) {
      leave();
      return DROPEFFECT_NONE;
    }
    DWORD effect = effect_;
    if (FAILED(target_->Drop(data_, keyState, pointL(point_), &effect))) effect = DROPEFFECT_NONE;
    forget();
    return effect & allowed_;
  }

 private:
  // Also resets the effect, so a later drop without a new target returns DROPEFFECT_NONE.
  void forget() {
    if (target_) target_->Release();
    target_ = nullptr;
    window_ = nullptr;
    effect_ = DROPEFFECT_NONE;
  }

  IDataObject* data_;
  DWORD allowed_;
  HWND window_ = nullptr;
  IDropTarget* target_ = nullptr;
  DWORD effect_ = DROPEFFECT_NONE;
  POINT point_{};
};

// Text in chosen formats, as another program's drag offers it.
class TextDataObject : public winstub::ole::ComObject<IDataObject> {
 public:
  // CF_UNICODETEXT keeps the UTF-16 units plus the terminating zero unit. Every other format keeps
  // the low byte of each unit plus a zero byte. Example: u"é€" (0x00E9, 0x20AC) → bytes 0xE9,
  // 0xAC, 0.
  TextDataObject(const std::u16string& text, const std::vector<CLIPFORMAT>& formats) {
    for (CLIPFORMAT format : formats) {
      std::string bytes;
      if (format == CF_UNICODETEXT) {
        bytes.assign(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(char16_t));
      } else {
        for (char16_t unit : text) bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back('\0');
      }
      data_[format] = bytes;
    }
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDataObject, object);
  }
  // Each call makes a new block with a copy of the bytes. pUnkForRelease is null, so
  // ReleaseStgMedium frees the block.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    const auto found = data_.find(format->cfFormat);
    if (found == data_.end() || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, found->second.size());
    if (!block) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(block), found->second.data(), found->second.size());
    GlobalUnlock(block);
    *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    return format && data_.count(format->cfFormat) && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
  }

 private:
  std::map<CLIPFORMAT, std::string> data_;
};

// Asks for the whole content (lindex -1) in a global memory block, the only medium TextDataObject
// serves.
FORMATETC formatOf(CLIPFORMAT format) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

constexpr const char16_t* kExternalWindowClass = u"QenExternalDropWindow";

}  // namespace

// IsWindow and the null check come first, so a failed call never leaves an empty slot in the map.
// A second registration for the same window is refused and leaves the first in place.
HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  if (!IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(registry().mutex);
  IDropTarget*& slot = registry().targets[window];
  if (slot) return DRAGDROP_E_ALREADYREGISTERED;
  slot = target;
  target->AddRef();
  return S_OK;
}

// The target is released after the lock is dropped, so a Release that deletes it does not run
// while the registry mutex is held.
HRESULT RevokeDragDrop(HWND window) {
  IDropTarget* target = nullptr;
  {
    std::lock_guard<std::mutex> lock(registry().mutex);
    const auto found = registry().targets.find(window);
    if (found == registry().targets.end()) return DRAGDROP_E_NOTREGISTERED;
    target = found->second;
    registry().targets.erase(found);
  }
  target->Release();
  return S_OK;
}

// Each turn asks the source first, passing the latest key state and the escape flag. Only the
// source's answer ends the drag; escape just tells it Escape was seen.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect) {
  if (!data || !source || !effect) return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  // The drag takes the pointer: the window that held the capture loses it.
  if (GetCapture()) ReleaseCapture();
  DragSession session(data, allowedEffects);
  DWORD keyState = keyStateNow();
  POINT cursor{};
  GetCursorPos(&cursor);
  session.moveTo(cursor, keyState);
  bool escape = false;
  for (;;) {
    const HRESULT next = source->QueryContinueDrag(escape ? TRUE : FALSE, keyState);
    if (next == DRAGDROP_S_DROP) {
      *effect = session.drop(keyState);
      return DRAGDROP_S_DROP;
    }
    if (next != S_OK) {
      session.leave();
      return DRAGDROP_S_CANCEL;
    }
    winstub::detail::RawInput input{};
    if (!winstub::detail::takeRawInput(input)) {
      // With no input waiting, the idle handler gets a chance first; when it reports nothing,
      // escape is set and the source decides on its next query.
      if (winstub::runIdle()) continue;
      OutputDebugStringA("drag cancelled: no input came\n");
      escape = true;
      continue;
    }
    // Once set, escape stays set for the rest of the drag.
    if (input.kind == winstub::detail::RawInput::keyDown && input.key == VK_ESCAPE) escape = true;
    keyState = keyStateNow();
    // Only pointer events move the drag and ask for feedback. Keyboard events just refresh
    // keyState, which reaches the source on the next turn.
    if (input.kind == winstub::detail::RawInput::move || input.kind == winstub::detail::RawInput::down ||
        input.kind == winstub::detail::RawInput::up) {
      session.moveTo(input.point, keyState);
      source->GiveFeedback(session.effect());
    }
  }
}

// pUnkForRelease takes precedence over freeing the block. The medium is then zeroed, so a second
// call does nothing.
void ReleaseStgMedium(STGMEDIUM* medium) {
  if (!medium) return;
  if (medium->pUnkForRelease)
    medium->pUnkForRelease->Release();
  else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
    GlobalFree(medium->hGlobal);
  *medium = STGMEDIUM{0, nullptr, nullptr};
}

namespace winstub::ole {

// Walks up the parent chain and returns the first registered target without adding a reference;
// DragSession takes its own.
IDropTarget* dropTargetAt(HWND window, HWND* registered) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  for (HWND current = window; current; current = GetParent(current)) {
    const auto found = registry().targets.find(current);
    if (found != registry().targets.end()) {
      if (registered) *registered = current;
      return found->second;
    }
  }
  if (registered) *registered = nullptr;
  return nullptr;
}

IDataObject* createTextDataObject(const std::u16string& text, const std::vector<CLIPFORMAT>& formats) {
  return new TextDataObject(text, formats);
}

// An empty path does nothing and returns DROPEFFECT_NONE. A single point both enters and drops at
// that point. Moves carry MK_LBUTTON, and the drop carries 0 because the button is released.
DWORD externalDrop(const std::u16string& text, const std::vector<CLIPFORMAT>& formats,
                   const std::vector<POINT>& screenPath) {
  if (screenPath.empty()) return DROPEFFECT_NONE;
  IDataObject* data = createTextDataObject(text, formats);
  DWORD effect = DROPEFFECT_NONE;
  {
    DragSession session(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    for (const POINT& point : screenPath) session.moveTo(point, MK_LBUTTON);
    effect = session.drop(0);
  }
  // The data is released only after the session has finished with its target.
  data->Release();
  return effect;
}

// Counts enters and drops and keeps the text of the last successful drop.
struct ExternalDropWindow::Target : ComObject<IDropTarget> {
  std::u16string dropped;
  int enters = 0;
  int drops = 0;
  bool acceptable = false;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDropTarget, object);
  }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    ++enters;
    FORMATETC unicode = formatOf(CF_UNICODETEXT);
    FORMATETC ansi = formatOf(CF_TEXT);
    // Decided once per enter; DragOver repeats the same answer.
    acceptable = data && (data->QueryGetData(&unicode) == S_OK || data->QueryGetData(&ansi) == S_OK);
    *effect = acceptable ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = acceptable ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  // Prefers UTF-16 over CF_TEXT. When neither format is offered it returns S_OK with
  // DROPEFFECT_NONE, leaving dropped and drops unchanged.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    *effect = DROPEFFECT_NONE;
    FORMATETC unicode = formatOf(CF_UNICODETEXT);
    FORMATETC ansi = formatOf(CF_TEXT);
    STGMEDIUM medium{};
    if (data->GetData(&unicode, &medium) == S_OK) {
      dropped = static_cast<const char16_t*>(GlobalLock(medium.hGlobal));
    } else if (data->GetData(&ansi, &medium) == S_OK) {
      const char* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal));
      dropped.assign(bytes, bytes + std::strlen(bytes));
    } else {
      return S_OK;
    }
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    ++drops;
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
};

ExternalDropWindow::ExternalDropWindow(const RECT& screen) {
  // The static local registers the window class once per process; a failed registration is
  // ignored.
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = kExternalWindowClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;
  window_ = CreateWindowExW(0, kExternalWindowClass, u"Another program", WS_POPUP | WS_VISIBLE, screen.left, screen.top,
                            screen.right - screen.left, screen.bottom - screen.top, nullptr, nullptr, nullptr, nullptr);
  // The Target starts with one reference owned by this object, and RegisterDragDrop adds the
  // registry's own.
  target_ = new Target;
  RegisterDragDrop(window_, target_);
}

// Revoking releases the registry's reference, then the owned reference is released, and only then
// is the window destroyed.
ExternalDropWindow::~ExternalDropWindow() {
  RevokeDragDrop(window_);
  target_->Release();
  DestroyWindow(window_);
}

std::u16string ExternalDropWindow::dropped() const { return target_->dropped; }
int ExternalDropWindow::enters() const { return target_->enters; }
int ExternalDropWindow::drops() const { return target_->drops; }

}  // namespace winstub::ole
