/*
 * Implements OLE drag and drop through three internal COM objects, Data, Source and Target, each
 * holding a back pointer to its C++ owner. Each owner creates its object when constructed. On
 * destruction it clears the back pointer before releasing, so an object that OLE still holds gives
 * a neutral answer instead of touching a dead owner. COleDataSource::DoDragDrop hands Data and a
 * drop source interface to ::DoDragDrop, and Data serves copies of the cached HGLOBAL blocks.
 * Target forwards each drag event to COleDropTarget's virtuals, showing the offered IDataObject
 * through a COleDataObject.
 */
#include "platform/win/mfc/COleDragDrop.h"

#include <cstring>

namespace {

// Every request here asks for whole content in an HGLOBAL at any index (-1).
FORMATETC hglobalFormat(CLIPFORMAT format) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// Copies a block byte for byte into a new movable block that the caller owns, or returns null if
// allocation fails.
HGLOBAL copyBlock(HGLOBAL block) {
  const SIZE_T size = GlobalSize(block);
  const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!copy) return nullptr;
  std::memcpy(GlobalLock(copy), GlobalLock(block), size);
  GlobalUnlock(block);
  GlobalUnlock(copy);
  return copy;
}

}  // namespace

COleDataObject::~COleDataObject() { Release(); }

void COleDataObject::Attach(IDataObject* data, BOOL autoRelease) {
  // Any previously viewed object is released first, so reattaching does not leak its reference.
  Release();
  data_ = data;
  autoRelease_ = autoRelease != FALSE;
}

// The pointer is handed back without being released, so the caller takes over any reference it
// carried.
IDataObject* COleDataObject::Detach() {
  IDataObject* data = data_;
  data_ = nullptr;
  autoRelease_ = false;
  return data;
}

void COleDataObject::Release() {
  if (data_ && autoRelease_) data_->Release();
  data_ = nullptr;
  autoRelease_ = false;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const {
  FORMATETC wanted = hglobalFormat(format);
  // Only S_OK counts, so S_FALSE or an error gives FALSE.
  return data_ && data_->QueryGetData(&wanted) == S_OK ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const {
  if (!data_) return nullptr;
  FORMATETC wanted = hglobalFormat(format);
  STGMEDIUM medium{};
  if (data_->GetData(&wanted, &medium) != S_OK) return nullptr;
  // Without pUnkForRelease the receiver owns hGlobal, so it is returned as is. Otherwise the block
  // belongs to the provider and is copied before ReleaseStgMedium gives it back.
  if (!medium.pUnkForRelease) return medium.hGlobal;
  const HGLOBAL copy = copyBlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  return copy;
}

// The source's data as the drag hands it to targets; it outlives the source only as an empty offer.
struct COleDataSource::Data : winstub::ole::ComObject<IDataObject> {
  explicit Data(COleDataSource* source) : owner(source) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDataObject, object);
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // QueryGetData has just confirmed that the owner and the format exist, so operator[] finds the
    // block rather than inserting a null one.
    const HGLOBAL copy = copyBlock(owner->blocks_[format->cfFormat]);
    if (!copy) return E_OUTOFMEMORY;
    *medium = STGMEDIUM{TYMED_HGLOBAL, copy, nullptr};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    // Once the source's destructor clears owner, every format is refused here, and GetData is
    // refused with it.
    const bool offered = owner && format && (format->tymed & TYMED_HGLOBAL) && owner->blocks_.count(format->cfFormat);
    return offered ? S_OK : DV_E_FORMATETC;
  }
  COleDataSource* owner;
};

COleDataSource::COleDataSource() : data_(new Data(this)) {}

COleDataSource::~COleDataSource() {
  Empty();
  // The back pointer is cleared before releasing, because a drop target may still hold Data.
  data_->owner = nullptr;
  data_->Release();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block) {
  HGLOBAL& slot = blocks_[format];
  // Caching the same block again keeps it, while a different block frees the old one first.
  if (slot && slot != block) GlobalFree(slot);
  slot = block;
}

void COleDataSource::Empty() {
  // The map owns every block, so emptying it frees each one.
  for (auto& entry : blocks_) GlobalFree(entry.second);
  blocks_.clear();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT, COleDropSource* dropSource) {
  // A stack drop source stands in when none is given; it outlives the call because the drag runs
  // synchronously.
  COleDropSource fallback;
  COleDropSource* source = dropSource ? dropSource : &fallback;
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = ::DoDragDrop(data_, source->GetInterface(), effects, &effect);
  // Any result other than DRAGDROP_S_DROP, such as a cancel or an error, yields DROPEFFECT_NONE.
  return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

struct COleDropSource::Source : winstub::ole::ComObject<IDropSource> {
  explicit Source(COleDropSource* source) : owner(source) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDropSource, object);
  }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    // With its owner gone, the drag is cancelled.
    return owner ? owner->QueryContinueDrag(escapePressed, keyState) : DRAGDROP_S_CANCEL;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
    return owner ? owner->GiveFeedback(effect) : DRAGDROP_S_USEDEFAULTCURSORS;
  }
  COleDropSource* owner;
};

COleDropSource::COleDropSource() : interface_(new Source(this)) {}

COleDropSource::~COleDropSource() {
  // Clearing owner first means a drag still holding the interface cancels instead of calling a
  // destroyed object.
  static_cast<Source*>(interface_)->owner = nullptr;
  interface_->Release();
}

HRESULT COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  // Escape wins over the buttons; for example, MK_LBUTTON together with Escape still cancels.
  if (escapePressed) return DRAGDROP_S_CANCEL;
  // The drag drops once neither the left nor the right button is down, and continues while either
  // is held.
  if (!(keyState & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
  return S_OK;
}

HRESULT COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

// The registered interface: screen points become the window's client points, and the data of the
// drag in progress is viewed through one COleDataObject.
struct COleDropTarget::Target : winstub::ole::ComObject<IDropTarget> {
  explicit Target(COleDropTarget* target) : owner(target) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDropTarget, object);
  }
  CPoint clientPoint(POINTL point) const {
    POINT client{point.x, point.y};
    // OLE reports screen coordinates, which are converted to the registered window's client area.
    ScreenToClient(owner->m_hWnd, &client);
    return CPoint(client);
  }
  CWnd* window() const { return CWnd::FromHandle(owner->m_hWnd); }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* offered, DWORD keyState, POINTL point, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    if (!owner || !offered) return S_OK;
    // The incoming pointer is only borrowed, so AddRef lets data keep its own reference until
    // DragLeave or Drop gives it back.
    offered->AddRef();
    data.Attach(offered, TRUE);
    *effect = owner->OnDragEnter(window(), &data, keyState, clientPoint(point));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    *effect = owner ? owner->OnDragOver(window(), &data, keyState, clientPoint(point)) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    if (owner) owner->OnDragLeave(window());
    data.Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* offered, DWORD, POINTL point, DWORD* effect) override {
    if (!effect) return E_INVALIDARG;
    // The effect that comes in is reported back only if OnDrop accepts it; otherwise the result is
    // DROPEFFECT_NONE.
    const DROPEFFECT chosen = *effect;
    *effect = DROPEFFECT_NONE;
    if (owner && offered) {
      offered->AddRef();
      // Attach releases the reference taken at DragEnter before taking this one.
      data.Attach(offered, TRUE);
      if (owner->OnDrop(window(), &data, chosen, clientPoint(point))) *effect = chosen;
    }
    // Drop ends the drag, so the reference is given back here, just as DragLeave does.
    data.Release();
    return S_OK;
  }
  COleDropTarget* owner;
  COleDataObject data;
};

COleDropTarget::COleDropTarget() : target_(new Target(this)) {}

COleDropTarget::~COleDropTarget() {
  Revoke();
  // Revoking first stops new events, and clearing owner protects against calls through any
  // reference OLE still holds.
  target_->owner = nullptr;
  target_->Release();
}

BOOL COleDropTarget::Register(CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return FALSE;
  // Only S_OK counts, and m_hWnd is set only on success, so Revoke calls RevokeDragDrop only for a
  // window that was registered.
  if (RegisterDragDrop(window->GetSafeHwnd(), target_) != S_OK) return FALSE;
  m_hWnd = window->GetSafeHwnd();
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (m_hWnd) RevokeDragDrop(m_hWnd);
  m_hWnd = nullptr;
}

// The defaults refuse every drag and drop; subclasses override them to accept.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
