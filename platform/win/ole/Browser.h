// The web browser control: a child window class hosting a browser object with one document.
//
// Navigation is asynchronous as in the system control: Navigate returns at once, the control is busy,
// and its window posts itself the completion, so NavigateComplete2 and DocumentComplete reach the
// advised event sinks when the message loop next dispatches. Pages are found by URL: "about:" pages
// (empty), "data:" URLs, "file:" paths and the pages registered with registerPage; any other URL
// shows an error text. Completed navigations make the history GoBack and GoForward walk. A page's
// <script> elements run when it loads, and the document's script object calls its global functions
// (BrowserScript.h). The body takes markup through innerHTML. The control draws its page
// (IViewObject2::Draw and its own WM_PAINT) as the body's background colour, the inline <svg>
// elements of the body rendered by librsvg into the boxes their containers' CSS sizes give, and the
// body's other text as plain lines; before the first navigation completes, the page is blank white.
// ExecWB keeps the optical zoom it is given (and answers it) and closes the document.
#pragma once

#include <string>

#include "platform/win/gdi/GdiTypes.h"
#include "platform/win/ole/OleAuto.h"

extern const IID IID_IWebBrowser2;
extern const IID IID_IHTMLDocument2;
extern const IID IID_IHTMLElement;
extern const IID IID_IViewObject;
extern const IID IID_IViewObject2;
extern const IID IID_IConnectionPointContainer;
extern const IID IID_IConnectionPoint;
extern const IID DIID_DWebBrowserEvents2;

#define DISPID_NAVIGATECOMPLETE2 252
#define DISPID_DOCUMENTCOMPLETE 259

#define DVASPECT_CONTENT 1
#define DV_E_DVASPECT static_cast<HRESULT>(0x8004006Bu)

struct RECTL {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPCRECTL = const RECTL*;
struct DVTARGETDEVICE;
struct LOGPALETTE;
struct IAdviseSink;
struct IEnumConnections;
struct IEnumConnectionPoints;

struct IHTMLElement : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR html) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* html) = 0;
};

struct IHTMLDocument2 : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) = 0;
  // The page's script object; its members are the page's global functions.
  virtual HRESULT STDMETHODCALLTYPE get_Script(IDispatch** script) = 0;
};

enum OLECMDID {
  OLECMDID_CLOSE = 45,
  OLECMDID_OPTICAL_ZOOM = 63,
};
enum OLECMDEXECOPT {
  OLECMDEXECOPT_DODEFAULT = 0,
  OLECMDEXECOPT_PROMPTUSER = 1,
  OLECMDEXECOPT_DONTPROMPTUSER = 2,
  OLECMDEXECOPT_SHOWHELP = 3,
};
#define OLECMDERR_E_NOTSUPPORTED static_cast<HRESULT>(0x80040100u)

struct IWebBrowser2 : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                                             VARIANT* headers) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* url) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* silent) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL silent) = 0;
  // E_FAIL when the history has no page in that direction.
  virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;
  virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
  // Abandons a navigation in progress.
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
  // OLECMDID_OPTICAL_ZOOM takes a VT_I4 percentage (10 to 1000) and answers the current one in
  // `out`; OLECMDID_CLOSE drops the document. Other commands are not supported.
  virtual HRESULT STDMETHODCALLTYPE ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) = 0;
};

struct IViewObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target,
                                         HDC targetInfo, HDC drawDC, LPCRECTL bounds, LPCRECTL windowBounds,
                                         BOOL(STDMETHODCALLTYPE* shouldContinue)(ULONG_PTR), ULONG_PTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target,
                                                HDC targetInfo, LOGPALETTE** colors) = 0;
  virtual HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unfreeze(DWORD freeze) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) = 0;
};

struct IViewObject2 : IViewObject {
  virtual HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, SIZE* size) = 0;
};

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  virtual HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) = 0;
};

struct IConnectionPointContainer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

#define CONNECT_E_NOCONNECTION static_cast<HRESULT>(0x80040200u)
#define CONNECT_E_CANNOTCONNECT static_cast<HRESULT>(0x80040202u)
#define CONNECT_E_NOTCONNECTABLE static_cast<HRESULT>(0x80040202u)

namespace winstub::ole {

// The window class of the control, registered on first use by browserWindowClass().
LPCWSTR browserWindowClass();
// The browser object of a window of that class, with a reference for the caller; E_INVALIDARG for
// another window.
HRESULT browserOfWindow(HWND window, IWebBrowser2** browser);
// A page the browsers find at `url` (exactly), until it is unregistered. `html` is UTF-8.
void registerPage(const std::u16string& url, const std::string& html);
void unregisterPage(const std::u16string& url);

}  // namespace winstub::ole
