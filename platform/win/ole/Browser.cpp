/*
 * Implements a small web browser object over a registered window class. Navigate, GoBack,
 * GoForward and Refresh go through start, which records the pending URL and posts a numbered
 * completion message to the control's own window; browserProc passes it to navigated, which
 * updates the history, loads the page or a fallback, builds a new Document and fires the
 * completion events to advised sinks. A Document splits its markup into a Page shared with every
 * BodyElement it hands out, so innerHTML writes show up in the next paint. WM_PAINT and
 * IViewObject2::Draw both lay out that Page through cairo. browsers() ties each window to one
 * Browser, made on first use and released at WM_NCDESTROY.
 */
#include "platform/win/ole/Browser.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/win/WinDebug.h"
#include "platform/win/WinNls.h"
#include "platform/win/WinUser.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/ole/BrowserPage.h"
#include "platform/win/ole/BrowserScript.h"

// Identifiers compared by the QueryInterface, FindConnectionPoint and Advise methods below.
const IID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
const IID IID_IHTMLDocument2 = {0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
const IID IID_IHTMLElement = {0x3050F1FF, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
const IID IID_IViewObject = {0x0000010D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IViewObject2 = {0x00000127, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID DIID_DWebBrowserEvents2 = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

namespace winstub::ole {
namespace {

// Private message start posts to the control window; its wParam carries the navigation serial.
constexpr UINT kNavigated = WM_USER + 0x101;
constexpr LONG kDefaultZoom = 100;
const char kUnavailable[] = "<p>The page cannot be displayed.</p>";

// Measures the output with a null buffer, then converts into a string of that size; the empty
// check keeps a zero length from reaching the converter.
std::string utf8Of(const std::u16string& text) {
  if (text.empty()) return std::string();
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], bytes, nullptr, nullptr);
  return out;
}

// The markup of a document, shared by the document and its body element: the head, kept for its
// styles, and the body.
struct Page {
  std::u16string headHtml;
  std::u16string bodyHtml;
};

// Same two-pass conversion as utf8Of, in the other direction.
std::u16string utf16Of(const std::string& text) {
  if (text.empty()) return std::u16string();
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(units), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], units);
  return out;
}

// Splits a page into what precedes the body's content and the content.
void splitPage(const std::string& html, Page& page) {
  // Lowercasing only ASCII letters keeps every byte offset equal to the original's, so positions
  // found in `lower` cut `html` directly and the output keeps the original case.
  std::string lower = html;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const size_t body = lower.find("<body");
  const size_t open = body == std::string::npos ? std::string::npos : lower.find('>', body);
  // Without "<body" or a '>' after it, the whole text becomes the body and the head stays empty;
  // "<p>hi</p>" gives bodyHtml "<p>hi</p>".
  if (open == std::string::npos) {
    page.bodyHtml = utf16Of(html);
    return;
  }
  // Example: "<html><BODY class=x>hi</body>" gives body 6, open 19, close 22, so head is "<html>"
  // and the body is the 2 characters "hi"; with no closing tag the body runs to the end.
  const size_t close = lower.find("</body", open);
  page.headHtml = utf16Of(html.substr(0, body));
  page.bodyHtml = utf16Of(html.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
}

class BodyElement : public DispatchObject<IHTMLElement> {
 public:
  explicit BodyElement(std::shared_ptr<Page> page) : page_(std::move(page)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answerDispatch(riid, IID_IHTMLElement, object);
  }
  // A null BSTR is stored as empty; the length comes from SysStringLen rather than a terminator.
  // The write lands in the Page the document shares, so later paints show it.
  HRESULT STDMETHODCALLTYPE put_innerHTML(BSTR html) override {
    page_->bodyHtml.assign(html ? html : u"", html ? SysStringLen(html) : 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_innerHTML(BSTR* html) override {
    if (!html) return E_POINTER;
    *html = SysAllocStringLen(page_->bodyHtml.data(), static_cast<UINT>(page_->bodyHtml.size()));
    return *html ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::shared_ptr<Page> page_;
};

class Document : public DispatchObject<IHTMLDocument2> {
 public:
  // Runs the page's scripts.
  explicit Document(const std::string& html) : page_(std::make_shared<Page>()) {
    splitPage(html, *page_);
    scripts_.runScripts(html);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answerDispatch(riid, IID_IHTMLDocument2, object);
  }
  HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** body) override {
    if (!body) return E_POINTER;
    *body = new BodyElement(page_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Script(IDispatch** script) override {
    if (!script) return E_POINTER;
    *script = scripts_.scriptObject();
    return S_OK;
  }
  // paint reads the head and body markup through this.
  const Page& page() const { return *page_; }

 private:
  std::shared_ptr<Page> page_;
  ScriptHost scripts_;
};

class Browser : public DispatchObject<IWebBrowser2>,
                public IViewObject2,
                public IConnectionPointContainer,
                public IConnectionPoint {
 public:
  explicit Browser(HWND window) : window_(window) {}
  // Drops the current document and every sink still advised.
  ~Browser() override {
    if (document_) document_->Release();
    for (auto& sink : sinks_) sink.second->Release();
  }

  // Routes both interface paths to the single count kept by DispatchObject, so every interface
  // pointer shares one lifetime.
  ULONG STDMETHODCALLTYPE AddRef() override { return DispatchObject<IWebBrowser2>::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return DispatchObject<IWebBrowser2>::Release(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    void* found = nullptr;
    // The IConnectionPoint side is handed out by FindConnectionPoint rather than here.
    if (riid == IID_IViewObject || riid == IID_IViewObject2) found = static_cast<IViewObject2*>(this);
    if (riid == IID_IConnectionPointContainer) found = static_cast<IConnectionPointContainer*>(this);
    if (!found) return answerDispatch(riid, IID_IWebBrowser2, object);
    *object = found;
    AddRef();
    return S_OK;
  }

  // IWebBrowser2
  HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override {
    // The remaining Navigate arguments are ignored; a null or empty URL is rejected before
    // anything changes.
    if (!url || !*url) return E_INVALIDARG;
    return start(std::u16string(url, SysStringLen(url)), kNewEntry);
  }
  HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) override {
    if (!document) return E_POINTER;
    *document = document_ ? static_cast<IDispatch*>(document_) : nullptr;
    if (!document_) return S_FALSE;
    document_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* url) override {
    if (!url) return E_POINTER;
    *url = SysAllocString(location_.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* busy) override {
    if (!busy) return E_POINTER;
    *busy = busy_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* silent) override {
    if (!silent) return E_POINTER;
    *silent = silent_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL silent) override {
    silent_ = silent != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GoBack() override {
    // Needs an entry before current_; with history [a, b] and current_ 1, this loads a as entry 0.
    if (current_ == 0 || current_ > history_.size()) return E_FAIL;
    return start(history_[current_ - 1], current_ - 1);
  }
  HRESULT STDMETHODCALLTYPE GoForward() override {
    // With history [a, b, c] and current_ 0, this loads b as entry 1; at the last entry it fails.
    if (current_ + 1 >= history_.size()) return E_FAIL;
    return start(history_[current_ + 1], current_ + 1);
  }
  HRESULT STDMETHODCALLTYPE Refresh() override {
    // Before any navigation completes there is nothing to reload, which still counts as success.
    if (current_ >= history_.size()) return S_OK;
    return start(history_[current_], current_);
  }
  HRESULT STDMETHODCALLTYPE Stop() override {
    busy_ = false;
    ++navigation_;  // the posted completion no longer matches
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ExecWB(OLECMDID command, OLECMDEXECOPT, VARIANT* in, VARIANT* out) override {
    if (command == OLECMDID_OPTICAL_ZOOM) {
      if (in && in->vt == VT_I4) {
        // Values outside 10..1000 are rejected with zoom_ unchanged; input that is not VT_I4 only
        // reads back the current value.
        if (in->lVal < 10 || in->lVal > 1000) return E_INVALIDARG;
        zoom_ = in->lVal;
      }
      if (out) {
        VariantClear(out);
        out->vt = VT_I4;
        out->lVal = zoom_;
      }
      return S_OK;
    }
    if (command == OLECMDID_CLOSE) {
      // Cancels any pending navigation and drops the page, but keeps the history.
      Stop();
      if (document_) document_->Release();
      document_ = nullptr;
      location_.clear();
      return S_OK;
    }
    return OLECMDERR_E_NOTSUPPORTED;
  }

  // IViewObject2
  HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC drawDC, LPCRECTL bounds, LPCRECTL,
                                 BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!bounds) return E_INVALIDARG;
    // The bounds rectangle becomes an origin and a size; a failed cairo context turns into
    // E_INVALIDARG.
    return paint(drawDC, bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top)
               ? S_OK
               : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) override {
    if (colors) *colors = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD, LONG, DVTARGETDEVICE*, SIZE*) override { return E_NOTIMPL; }

  // IConnectionPointContainer: the one connection point, for the browser events.
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override {
    if (points) *points = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    // Only the browser event interface is offered, and it is this object with an added reference.
    if (iid != DIID_DWebBrowserEvents2) return CONNECT_E_NOCONNECTION;
    *point = this;
    AddRef();
    return S_OK;
  }

  // IConnectionPoint
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
    if (!iid) return E_POINTER;
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override {
    if (!container) return E_POINTER;
    *container = this;
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    IDispatch* events = nullptr;
    // The sink is asked for the event interface, then plain IDispatch; the reference that query
    // adds is the one sinks_ keeps until Unadvise or destruction. Cookies count up from 1.
    if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(&events))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))))
      return CONNECT_E_CANNOTCONNECT;
    *cookie = ++lastCookie_;
    sinks_.emplace_back(*cookie, events);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    for (auto sink = sinks_.begin(); sink != sinks_.end(); ++sink)
      if (sink->first == cookie) {
        IDispatch* events = sink->second;
        // Erasing before Release means code the release triggers no longer finds this entry.
        sinks_.erase(sink);
        events->Release();
        return S_OK;
      }
    return CONNECT_E_NOCONNECTION;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
    if (connections) *connections = nullptr;
    return E_NOTIMPL;
  }

  // The window posted the completion of navigation `serial`; a later navigation supersedes it.
  void navigated(WPARAM serial) {
    // A serial that start or Stop has since advanced is ignored, as is any completion after Stop.
    if (serial != navigation_ || !busy_) return;
    busy_ = false;
    location_ = pending_;
    if (pendingEntry_ == kNewEntry) {
      // A new entry drops the forward history: [a, b, c] at current_ 0 plus d gives [a, d] with
      // current_ 1.
      if (current_ < history_.size()) history_.resize(current_ + 1);
      history_.push_back(location_);
      current_ = history_.size() - 1;
    } else {
      // Back, forward and refresh only move the index; the list is unchanged.
      current_ = pendingEntry_;
    }
    std::string html;
    if (!loadPage(location_, html)) {
      OutputDebugStringA(("browser: no page at " + utf8Of(location_) + "\n").c_str());
      // A missing page still completes, with this fallback markup as its content.
      html = kUnavailable;
    }
    if (document_) document_->Release();
    document_ = new Document(html);
    // Repaints without erasing, matching the WM_ERASEBKGND handling.
    if (window_) InvalidateRect(window_, nullptr, FALSE);
    AddRef();  // the sinks may release the control while they run
    fire(DISPID_NAVIGATECOMPLETE2);
    fire(DISPID_DOCUMENTCOMPLETE);
    Release();
  }

  bool paint(HDC dc, int x, int y, int width, int height) {
    // The clip keeps layout from drawing outside the given rectangle on the shared DC.
    cairo_t* cr = gdi::createContext(dc, CAIRO_ANTIALIAS_DEFAULT);
    if (!cr) return false;
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    const std::string html =
        document_ ? utf8Of(document_->page().headHtml) + utf8Of(document_->page().bodyHtml) : std::string();
    paintPage(cr, layOutPage(html, width, height), width, height);
    cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
    return true;
  }

  void detach() { window_ = nullptr; }

 private:
  // The largest size_t, which is never a valid history index.
  static constexpr size_t kNewEntry = static_cast<size_t>(-1);

  // Starts loading `url`: a new history entry, or the entry of that index.
  HRESULT start(const std::u16string& url, size_t entry) {
    if (!window_) return E_FAIL;
    pending_ = url;
    pendingEntry_ = entry;
    busy_ = true;
    ++navigation_;
    // Posting rather than sending makes completion run later from the message loop, after this
    // call has returned.
    PostMessageW(window_, kNavigated, navigation_, 0);
    return S_OK;
  }

  void fire(DISPID event) {
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    // The URL BSTR is owned here, passed to the sinks by reference and freed by VariantClear after
    // every sink has run.
    url.bstrVal = SysAllocString(location_.c_str());
    VARIANTARG arguments[2];
    VariantInit(&arguments[0]);
    arguments[0].vt = VT_VARIANT | VT_BYREF;
    arguments[0].pvarVal = &url;
    VariantInit(&arguments[1]);
    arguments[1].vt = VT_DISPATCH;
    arguments[1].pdispVal = static_cast<IWebBrowser2*>(this);
    // DISPPARAMS lists arguments last to first, so the browser is the event's first argument and
    // the URL its second.
    DISPPARAMS params{arguments, nullptr, 2, 0};
    std::vector<IDispatch*> sinks;
    // A referenced snapshot keeps iteration valid when a sink calls Unadvise during Invoke.
    for (auto& sink : sinks_) {
      sink.second->AddRef();
      sinks.push_back(sink.second);
    }
    for (IDispatch* sink : sinks) {
      sink->Invoke(event, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
      sink->Release();
    }
    VariantClear(&url);
  }

  HWND window_;
  Document* document_ = nullptr;
  std::u16string location_;
  std::u16string pending_;
  size_t pendingEntry_ = kNewEntry;
  std::vector<std::u16string> history_;
  size_t current_ = 0;
  LONG zoom_ = kDefaultZoom;
  bool busy_ = false;
  bool silent_ = false;
  WPARAM navigation_ = 0;
  DWORD lastCookie_ = 0;
  std::vector<std::pair<DWORD, IDispatch*>> sinks_;
};

// Each control window holds one reference to its browser.
std::map<HWND, Browser*>& browsers() {
  // Allocated once and never destroyed, so lookups still work during static destruction.
  static auto* table = new std::map<HWND, Browser*>;
  return *table;
}

// A window met for the first time gets a Browser made on the spot.
Browser* browserFor(HWND window) {
  auto found = browsers().find(window);
  if (found != browsers().end()) return found->second;
  auto* browser = new Browser(window);
  browsers().emplace(window, browser);
  return browser;
}

LRESULT CALLBACK browserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kNavigated: browserFor(window)->navigated(wParam); return 0;
    case WM_ERASEBKGND: return 1;  // the page paints every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      if (HDC dc = BeginPaint(window, &paint)) {
        RECT client{};
        GetClientRect(window, &client);
        // The client rectangle starts at 0,0, so right and bottom are the width and height.
        browserFor(window)->paint(dc, 0, 0, client.right, client.bottom);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_NCDESTROY: {
      auto found = browsers().find(window);
      // The entry is removed before Release, and detach makes later start calls through outside
      // references fail with E_FAIL instead of posting to a dead window.
      if (found != browsers().end()) {
        Browser* browser = found->second;
        browsers().erase(found);
        browser->detach();
        browser->Release();
      }
      break;
    }
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

LPCWSTR browserWindowClass() {
  static const char16_t kName[] = u"WebBrowserControl";
  // Registration runs only on the first call; a failure is not reported, and the name is returned
  // either way.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &browserProc;
    windowClass.lpszClassName = kName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
  return kName;
}

HRESULT browserOfWindow(HWND window, IWebBrowser2** browser) {
  if (!browser) return E_POINTER;
  *browser = nullptr;
  WCHAR name[64] = {};
  // Only windows of this class qualify; any other window, or an invalid handle, gets E_INVALIDARG.
  if (!IsWindow(window) || !GetClassNameW(window, name, 64) || std::u16string(name) != browserWindowClass())
    return E_INVALIDARG;
  Browser* found = browserFor(window);
  // The added reference belongs to the caller; browserFor may have just created the object.
  found->AddRef();
  *browser = found;
  return S_OK;
}

}  // namespace winstub::ole
