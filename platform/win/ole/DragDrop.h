// OLE drag and drop between windows. A window accepts drops through the drop target registered for
// it; DoDragDrop runs its own loop over the raw input queue: pointer moves enter, hover and leave the
// registered windows under the pointer, releasing the button drops, Escape cancels. Data travels as
// global memory blocks by clipboard format. Tests can play another program, dropping text with the
// formats they choose or receiving what a drag drops.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinClipboard.h"
#include "platform/win/ole/Com.h"

using CLIPFORMAT = WORD;
using DROPEFFECT = DWORD;

struct POINTL {
  LONG x;
  LONG y;
};

#define DVASPECT_CONTENT 1
#define TYMED_HGLOBAL 1

struct DVTARGETDEVICE;

struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};

struct STGMEDIUM {
  DWORD tymed;
  HGLOBAL hGlobal;
  IUnknown* pUnkForRelease;
};

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4

#define DRAGDROP_S_DROP static_cast<HRESULT>(0x00040100)
#define DRAGDROP_S_CANCEL static_cast<HRESULT>(0x00040101)
#define DRAGDROP_S_USEDEFAULTCURSORS static_cast<HRESULT>(0x00040102)
#define DRAGDROP_E_NOTREGISTERED static_cast<HRESULT>(0x80040100u)
#define DRAGDROP_E_ALREADYREGISTERED static_cast<HRESULT>(0x80040101u)
#define DRAGDROP_E_INVALIDHWND static_cast<HRESULT>(0x80040102u)
#define DV_E_FORMATETC static_cast<HRESULT>(0x80040064u)

extern const IID IID_IDataObject;
extern const IID IID_IDropSource;
extern const IID IID_IDropTarget;

// The data of a drag: only global memory blocks.
struct IDataObject : IUnknown {
  // A new block with a copy of the data, owned by the caller (pUnkForRelease null).
  virtual HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
  // S_OK when the format is offered, DV_E_FORMATETC otherwise.
  virtual HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) = 0;
};

struct IDropSource : IUnknown {
  // S_OK to go on, DRAGDROP_S_DROP or DRAGDROP_S_CANCEL to end.
  virtual HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
  virtual HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) = 0;
};

// Points are in screen pixels.
struct IDropTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;
  virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;
};

// The target holds a reference until revoked (or the window is gone and a drag finds it).
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
// Runs until the source ends the drag; DRAGDROP_S_DROP with the target's effect, or DRAGDROP_S_CANCEL
// (also when no input comes and the idle handler has nothing to do). The drag holds the capture.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect);
void ReleaseStgMedium(STGMEDIUM* medium);

namespace winstub::ole {

// The registered target of the window, or of the nearest ancestor that has one; null for none.
IDropTarget* dropTargetAt(HWND window, HWND* registered = nullptr);

// A drag's data offering `text` in each of `formats` (CF_UNICODETEXT as UTF-16, CF_TEXT as its
// low bytes), as another program would; released by the caller.
IDataObject* createTextDataObject(const std::u16string& text, const std::vector<CLIPFORMAT>& formats);

// Another program drags `text` offered in `formats` into our windows: it enters at the first point,
// hovers over each following one and releases at the last. The effect the target answered at the
// release (DROPEFFECT_NONE when refused: then the target only sees the drag leave).
DWORD externalDrop(const std::u16string& text, const std::vector<CLIPFORMAT>& formats,
                   const std::vector<POINT>& screenPath);

// Another program's top-level window taking drops of text (CF_UNICODETEXT, else CF_TEXT) with copy.
class ExternalDropWindow {
 public:
  explicit ExternalDropWindow(const RECT& screen);
  ~ExternalDropWindow();
  ExternalDropWindow(const ExternalDropWindow&) = delete;
  ExternalDropWindow& operator=(const ExternalDropWindow&) = delete;

  HWND window() const { return window_; }
  // What the last drop carried, and the counts of enters and drops.
  std::u16string dropped() const;
  int enters() const;
  int drops() const;

 private:
  struct Target;
  HWND window_ = nullptr;
  Target* target_ = nullptr;
};

}  // namespace winstub::ole
