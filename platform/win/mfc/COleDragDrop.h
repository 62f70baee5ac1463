// MFC's OLE drag and drop: the data source a drag carries (blocks cached by clipboard format), the
// drop source deciding when a drag ends, the drop target a window registers, and the view of the
// data a target is offered.
#pragma once

#include <map>

#include "platform/win/mfc/CWnd.h"
#include "platform/win/ole/DragDrop.h"

class COleDropSource;

// Data offered to a drop target.
class COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject();
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  // Views `data`; with `autoRelease` the caller's reference passes to this object (given back by
  // Release and the destructor).
  void Attach(IDataObject* data, BOOL autoRelease = TRUE);
  IDataObject* Detach();
  void Release();
  BOOL IsDataAvailable(CLIPFORMAT format) const;
  // A copy of the data in a new block the caller frees; null when the format is not offered.
  HGLOBAL GetGlobalData(CLIPFORMAT format) const;

 private:
  IDataObject* data_ = nullptr;
  bool autoRelease_ = false;
};

// The data of a drag started here: blocks by format, owned until the source is destroyed.
class COleDataSource {
 public:
  COleDataSource();
  virtual ~COleDataSource();
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;

  // Takes ownership of the block (a block cached before for the format is freed).
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block);
  void Empty();
  // Runs the drag; the effect the target chose, DROPEFFECT_NONE when cancelled or refused.
  DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT startRect = nullptr, COleDropSource* dropSource = nullptr);

 private:
  struct Data;
  friend struct Data;
  std::map<CLIPFORMAT, HGLOBAL> blocks_;
  Data* data_;
};

// When a drag started here ends: at the release of the button it started with, or Escape.
class COleDropSource {
 public:
  COleDropSource();
  virtual ~COleDropSource();
  COleDropSource(const COleDropSource&) = delete;
  COleDropSource& operator=(const COleDropSource&) = delete;

  virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState);
  virtual HRESULT GiveFeedback(DROPEFFECT effect);
  IDropSource* GetInterface() { return interface_; }

 private:
  struct Source;
  IDropSource* interface_;
};

// A window's drop target. Points handed to the handlers are the window's client pixels.
class COleDropTarget {
 public:
  COleDropTarget();
  // Revokes the registration.
  virtual ~COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  virtual BOOL Register(CWnd* window);
  virtual void Revoke();
  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* window);
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);

  HWND m_hWnd = nullptr;

 private:
  struct Target;
  Target* target_;
};
