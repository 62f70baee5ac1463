/*
 * Backs the GDI object and DC wrappers with static handle tables. CGdiObject::FromHandle and its
 * typed forms answer a temporary wrapper per handle and type that lives until DeleteTempMap.
 * CDC::FromHandle first answers the wrapper attached to that DC and only otherwise makes a
 * temporary one. Temporary wrappers never own their handles, so every path that drops them clears
 * the handle first. CPaintDC pairs BeginPaint with EndPaint, and CClientDC and CWindowDC pair
 * GetDC or GetWindowDC with ReleaseDC, across construction and destruction.
 */
#include "platform/win/mfc/CGdi.h"

#include "platform/win/mfc/CWnd.h"

#include <map>
#include <memory>
#include <typeindex>

namespace {

// Temporary wrappers of handles no wrapper owns, one per handle and wrapper class.
// Static objects, so that a library that goes takes them along; what they still hold then is let
// go without touching the handles (they were never the wrappers' own).
struct TempObjects {
  // Keyed by handle and wrapper type, so one handle asked for as a CPen and as a CGdiObject gets
  // two wrappers, and the static_cast in tempObject always matches the type that was made.
  std::map<std::pair<HGDIOBJ, std::type_index>, std::unique_ptr<CGdiObject>> map;
  ~TempObjects() {
    // Detaches before the unique_ptr destroys each wrapper, since ~CGdiObject would otherwise
    // delete a handle it never owned.
    for (auto& entry : map) entry.second->Detach();
  }
};

std::map<std::pair<HGDIOBJ, std::type_index>, std::unique_ptr<CGdiObject>>& tempObjects() {
  static TempObjects objects;
  return objects.map;
}

template <class Wrapper>
Wrapper* tempObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  // operator[] inserts an empty slot on first use, and the wrapper is made only then, so repeated
  // calls for one handle return the same pointer.
  auto& slot = tempObjects()[{handle, std::type_index(typeid(Wrapper))}];
  if (!slot) {
    auto wrapper = std::make_unique<Wrapper>();
    // Set directly, not through Attach.
    wrapper->m_hObject = handle;
    slot = std::move(wrapper);
  }
  return static_cast<Wrapper*>(slot.get());
}

// DCs with a wrapper attached, and temporary wrappers of the others.
std::map<HDC, CDC*>& attachedDCs() {
  // Holds the one wrapper attached to each DC; a later Attach of the same DC replaces the entry.
  static std::map<HDC, CDC*> dcs;
  return dcs;
}

struct TempDCs {
  std::map<HDC, std::unique_ptr<CDC>> map;
  ~TempDCs() {
    for (auto& entry : map) entry.second->m_hDC = entry.second->m_hAttribDC = nullptr;
  }
};

std::map<HDC, std::unique_ptr<CDC>>& tempDCs() {
  static TempDCs dcs;
  return dcs.map;
}

}  // namespace

BOOL CGdiObject::Attach(HGDIOBJ object) {
  // Refuses a null handle and refuses to replace a handle already held, so an owned object is
  // never lost.
  if (!object || m_hObject) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detaches first, so the wrapper is empty whatever ::DeleteObject answers.
  return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return tempObject<CGdiObject>(object); }

void CGdiObject::DeleteTempMap() {
  // Handles are cleared before the wrappers are destroyed, for the same reason as in ~TempObjects.
  for (auto& entry : tempObjects()) entry.second->Detach();
  tempObjects().clear();
}

CPen* CPen::FromHandle(HPEN pen) { return tempObject<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return tempObject<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return tempObject<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return tempObject<CBitmap>(bitmap); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

// Only a DC made by CreateCompatibleDC is deleted; an attached one is only unregistered and left
// to whoever handed it out.
CDC::~CDC() {
  if (ownsDC_)
    DeleteDC();
  else
    Detach();
}

BOOL CDC::Attach(HDC dc) {
  if (!dc || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = dc;
  attachedDCs()[dc] = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  auto found = attachedDCs().find(dc);
  // Erases the entry only if it still names this wrapper, because another wrapper may have
  // attached the same DC since.
  if (found != attachedDCs().end() && found->second == this) attachedDCs().erase(found);
  m_hDC = m_hAttribDC = nullptr;
  // Clearing ownership leaves a DC made by CreateCompatibleDC to the caller, who now holds the
  // returned handle.
  ownsDC_ = false;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  // A null dc asks for a DC compatible with the screen.
  if (!Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr))) return FALSE;
  ownsDC_ = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  const bool owned = ownsDC_;
  HDC dc = Detach();
  // Ownership is read before Detach clears it. An attached DC is unlinked but not deleted, and the
  // answer is then FALSE.
  return owned ? ::DeleteDC(dc) : FALSE;
}

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  auto attached = attachedDCs().find(dc);
  // An attached wrapper takes precedence over a temporary one.
  if (attached != attachedDCs().end()) return attached->second;
  auto& slot = tempDCs()[dc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = slot->m_hAttribDC = dc;
  }
  return slot.get();
}

void CDC::DeleteTempMap() {
  for (auto& entry : tempDCs()) entry.second->m_hDC = entry.second->m_hAttribDC = nullptr;
  tempDCs().clear();
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  // The previously selected object comes back as a temporary wrapper. A null argument selects
  // nothing and answers null.
  return object ? CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject)) : nullptr;
}
CPen* CDC::SelectObject(CPen* pen) {
  return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
  return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject))) : nullptr;
}
CGdiObject* CDC::SelectStockObject(int index) {
  // The stock object is selected straight from its handle, and the previous object comes back as a
  // temporary wrapper.
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{};
  ::MoveToEx(m_hDC, x, y, &previous);
  return CPoint(previous);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // An opaque ExtTextOut with no text fills the rectangle with the background colour; the old
  // background colour is put back afterward.
  const COLORREF old = ::SetBkColor(m_hDC, color);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
  SIZE size{};
  ::GetTextExtentPoint32W(m_hDC, text, count, &size);
  return CSize(size);
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
  // The DC from BeginPaint is attached, not owned, so ~CDC never deletes it.
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  // EndPaint runs only when BeginPaint gave a DC. Detach then unregisters it before ~CDC runs.
  if (m_hDC) ::EndPaint(m_hWnd, &m_ps);
  Detach();
}

CWindowReleasedDC::CWindowReleasedDC(CWnd* window, HDC (*get)(HWND))
    : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
  // get is ::GetDC or ::GetWindowDC. A null window gives the screen's DC, as those functions do.
  Attach(get(m_hWnd));
}

CWindowReleasedDC::~CWindowReleasedDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  Detach();
}
