/*
 * Wraps a browser control window. Create makes the window, stores its IWebBrowser2 in
 * m_pBrowserApp, and advises a reference-counted EventSink on the DWebBrowserEvents2 connection
 * point, keeping the cookie. The sink forwards NavigateComplete2 and DocumentComplete to the
 * view's virtuals along with the URL text. The navigation and property methods forward to
 * m_pBrowserApp and do nothing, or report E_FAIL or FALSE, while it is null. disconnect, which the
 * destructor runs, first detaches the sink so late events are dropped, then unadvises it and
 * releases both the sink and the browser.
 */
#include "platform/win/mfc/CHtmlView.h"

// Receives the browser's events for its view until the view disconnects it.
class CHtmlView::EventSink final : public IDispatch {
 public:
  explicit EventSink(CHtmlView* view) : view_(view) {}
  // With view_ cleared, Invoke ignores any event that still arrives while the connection point
  // holds its reference.
  void detach() { view_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    // The sink answers to DWebBrowserEvents2 so that Advise on that connection point can obtain
    // it; all three identities return the same IDispatch pointer.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID_DWebBrowserEvents2) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    // The count starts at one for the view's sink_ and gains one from Advise, so the object
    // deletes itself only after both the view and the connection point have released it.
    if (left == 0) delete this;
    return left;
  }
  // No type information is offered, because events are matched by DISPID alone, so name lookup
  // stays unimplemented.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    // S_OK is returned even for ignored events, so the browser treats every call as handled.
    if (!view_ || !params || params->cArgs < 1) return S_OK;
    // Dispatch arguments arrive in reverse order, so rgvarg[0] is the last parameter, which is the
    // URL for both handled events.
    const VARIANT& argument = params->rgvarg[0];
    // The URL may come by reference, as VT_VARIANT|VT_BYREF pointing at a VARIANT that holds the
    // BSTR, so one level is unwrapped.
    const VARIANT* url = argument.vt == (VT_VARIANT | VT_BYREF) ? argument.pvarVal : &argument;
    // A missing, non-string or null BSTR becomes an empty string, so the handlers never receive
    // null.
    const LPCWSTR text = url && url->vt == VT_BSTR && url->bstrVal ? url->bstrVal : u"";
    if (member == DISPID_NAVIGATECOMPLETE2) view_->OnNavigateComplete2(text);
    if (member == DISPID_DOCUMENTCOMPLETE) view_->OnDocumentComplete(text);
    return S_OK;
  }

 private:
  CHtmlView* view_;
  ULONG references_ = 1;
};

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() { disconnect(); }

void CHtmlView::disconnect() {
  if (sink_) {
    sink_->detach();
    IConnectionPointContainer* container = nullptr;
    // Unadvise repeats the container lookup that Create used, because only the cookie was kept.
    if (m_pBrowserApp &&
        SUCCEEDED(m_pBrowserApp->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) {
      IConnectionPoint* point = nullptr;
      if (SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point))) {
        point->Unadvise(cookie_);
        point->Release();
      }
      container->Release();
    }
    sink_->Release();
    sink_ = nullptr;
  }
  // This releases the reference that browserOfWindow gave. Nulling the pointer turns the
  // forwarding methods into no-ops and makes a second disconnect harmless.
  if (m_pBrowserApp) m_pBrowserApp->Release();
  m_pBrowserApp = nullptr;
}

BOOL CHtmlView::Create(LPCWSTR, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       LPVOID context) {
  if (!CWnd::Create(winstub::ole::browserWindowClass(), windowName, style, rect, parent, id, context)) return FALSE;
  // If this fails, the created window stays and only FALSE reports the failure.
  if (FAILED(winstub::ole::browserOfWindow(m_hWnd, &m_pBrowserApp))) return FALSE;
  IConnectionPointContainer* container = nullptr;
  if (FAILED(m_pBrowserApp->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))))
    return FALSE;
  IConnectionPoint* point = nullptr;
  const HRESULT found = container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point);
  container->Release();
  if (FAILED(found)) return FALSE;
  // sink_ holds the view's reference from construction. If Advise fails, sink_ stays set, and
  // disconnect still detaches and releases it.
  sink_ = new EventSink(this);
  const HRESULT advised = point->Advise(sink_, &cookie_);
  point->Release();
  return SUCCEEDED(advised);
}

void CHtmlView::Navigate(LPCWSTR url, DWORD, LPCWSTR, LPCWSTR, LPVOID, DWORD) {
  if (!m_pBrowserApp || !url) return;
  // IWebBrowser2::Navigate takes a BSTR, so the URL is copied into one and freed after the call.
  // Flags, frame, headers and post data are not passed on.
  BSTR address = SysAllocString(url);
  m_pBrowserApp->Navigate(address, nullptr, nullptr, nullptr, nullptr);
  SysFreeString(address);
}

void CHtmlView::Navigate2(LPCWSTR url, DWORD flags, LPCWSTR targetFrame, LPCWSTR headers, LPVOID postData,
                          DWORD postDataLength) {
  // Every argument is forwarded, so Navigate2 behaves exactly like Navigate.
  Navigate(url, flags, targetFrame, headers, postData, postDataLength);
}

void CHtmlView::GoBack() {
  if (m_pBrowserApp) m_pBrowserApp->GoBack();
}

void CHtmlView::GoForward() {
  if (m_pBrowserApp) m_pBrowserApp->GoForward();
}

void CHtmlView::Refresh() {
  if (m_pBrowserApp) m_pBrowserApp->Refresh();
}

void CHtmlView::Stop() {
  if (m_pBrowserApp) m_pBrowserApp->Stop();
}

HRESULT CHtmlView::ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) {
  return m_pBrowserApp ? m_pBrowserApp->ExecWB(command, option, in, out) : E_FAIL;
}

void CHtmlView::SetSilent(BOOL silent) {
  if (m_pBrowserApp) m_pBrowserApp->put_Silent(silent ? VARIANT_TRUE : VARIANT_FALSE);
}

BOOL CHtmlView::GetSilent() const {
  VARIANT_BOOL silent = VARIANT_FALSE;
  // With no browser, or when the call fails, the initial VARIANT_FALSE yields FALSE.
  if (m_pBrowserApp) m_pBrowserApp->get_Silent(&silent);
  return silent != VARIANT_FALSE;
}

BOOL CHtmlView::GetBusy() const {
  VARIANT_BOOL busy = VARIANT_FALSE;
  if (m_pBrowserApp) m_pBrowserApp->get_Busy(&busy);
  return busy != VARIANT_FALSE;
}

CStringW CHtmlView::GetLocationURL() const {
  BSTR url = nullptr;
  if (m_pBrowserApp) m_pBrowserApp->get_LocationURL(&url);
  // A null url from a missing browser gives an empty string, and SysFreeString accepts null.
  CStringW text(url);
  SysFreeString(url);
  return text;
}

LPDISPATCH CHtmlView::GetHtmlDocument() const {
  IDispatch* document = nullptr;
  if (m_pBrowserApp) m_pBrowserApp->get_Document(&document);
  return document;
}

// The defaults do nothing; subclasses override them to react to the events the sink forwards.
void CHtmlView::OnNavigateComplete2(LPCWSTR) {}
void CHtmlView::OnDocumentComplete(LPCWSTR) {}
