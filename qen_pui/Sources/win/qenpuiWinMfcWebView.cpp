// The web view's browser control and the web view's dealings with it.
#include "qen_pui/Sources/win/qenpuiWinMfcWebView.h"

#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/ErrorReport.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "qen_plat/Sources/qenplatString.h"
#include "qen_pui/Sources/qenpuiWebView.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

constexpr DWORD kWebViewStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// Loaded on detach so the page is unloaded before the control is torn down.
const char16_t kBlankPage[] = u"about:blank";

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// Releases a COM interface at the end of a scope.
struct ComRelease {
  void operator()(IUnknown* object) const {
    // A null pointer is allowed, so an interface that was never obtained needs no check.
    if (object) object->Release();
  }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, ComRelease>;

struct BstrFree {
  void operator()(OLECHAR* text) const { SysFreeString(text); }
};
using Bstr = std::unique_ptr<OLECHAR, BstrFree>;

// Every "()" removed.
std::string withoutParentheses(std::string name) {
  // The search resumes where the removal happened; for example "a()b()" becomes "ab()" and then
  // "ab".
  for (size_t at = name.find("()"); at != std::string::npos; at = name.find("()", at)) name.erase(at, 2);
  return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcWebView, CHtmlView)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

WinMfcWebView::WinMfcWebView(WebView* view) : view_(view) {}

void WinMfcWebView::OnSetFocus(CWnd* previous) {
  // The default focus handling runs first, and the widget hears of it only until forgetWidget
  // clears view_.
  CHtmlView::OnSetFocus(previous);
  if (view_) view_->focused();
}

void WinMfcWebView::OnKillFocus(CWnd* next) {
  CHtmlView::OnKillFocus(next);
  if (view_) view_->blurred();
}

// Runs after every completed navigation, so each new page gets the zoom again.
void WinMfcWebView::OnNavigateComplete2(LPCWSTR url) {
  CHtmlView::OnNavigateComplete2(url);
  if (!view_ || !view_->window()) return;
  try {
    aip::IllustratorApp* app = aip::IllustratorApp::instance();
    // Without the host application the host scale counts as 1.
    const double hostScale = app ? app->uiScaleFactor() : 1.0;
    VARIANT zoom;
    VariantInit(&zoom);
    zoom.vt = VT_I4;
    zoom.lVal = opticalZoom(view_->uiScale(view_->window()), hostScale);
    ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DODEFAULT, &zoom, nullptr);
  } catch (...) {
    aip::reportCaughtException("web view zoom");
  }
}

int32_t opticalZoom(double scale, double hostScale) {
  const double ratio = scale / hostScale;
  // For example scale 2 and host scale 1 give 400; scale 2 and host scale 1.5 give 1.78 × 1.5 ×
  // 100, about 266.7, which rounds to 267.
  return static_cast<int32_t>(utils::roundToInteger(ratio * ratio * hostScale * 100.0));
}

std::string scriptResultText(const VARIANT& value) {
  switch (value.vt) {
    case VT_I2: return utils::intToString(value.iVal);
    case VT_UI2: return std::to_string(value.uiVal);
    case VT_I4: return utils::intToString(value.lVal);
    case VT_INT: return utils::intToString(value.intVal);
    case VT_UI4: return std::to_string(value.ulVal);
    case VT_UINT: return std::to_string(value.uintVal);
    case VT_I8: return utils::int64ToString(value.llVal);
    case VT_UI8: return std::to_string(value.ullVal);
    case VT_R4: return utils::floatToString(value.fltVal);
    case VT_R8: return utils::doubleToString(value.dblVal);
    case VT_BSTR:
      // SysStringLen sets the length, so embedded null characters are kept; a null BSTR gives "".
      return value.bstrVal ? aip::utf16ToUtf8(std::u16string(value.bstrVal, SysStringLen(value.bstrVal))) : "";
    case VT_BOOL: return value.boolVal ? "true" : "false";
    default: return std::string();
  }
}

WinMfcWebView* WebView::browser() const { return static_cast<WinMfcWebView*>(nativeControl_); }

void WebView::createNative(Window* window) {
  if (!window || !window->nativeWindow()) return;
  // Any earlier control is destroyed first, so calling this again replaces the control rather than
  // adding one.
  destroyNativeControl();
  auto* control = new WinMfcWebView(this);
  setNativeControl(control);
  const aip::Rect frame = frameInWindow(window);
  const RECT rect{rounded(frame.origin.x), rounded(frame.origin.y), rounded(frame.origin.x + frame.size.width),
                  rounded(frame.origin.y + frame.size.height)};
  control->Create(nullptr, u"WinMfcWebView", kWebViewStyle, rect, window->nativeWindow(), controlId());
  // Silent mode keeps the browser from showing its own dialogs, such as script errors.
  control->SetSilent(TRUE);
  Widget::createNative(window);
}

void WebView::detach(Window* window) {
  Widget::detach(window);
  if (!window) return;
  // The blank page is loaded before tearDown closes the control.
  navigate(aip::utf16ToUtf8(kBlankPage));
  tearDown();
}

void WebView::tearDown() {
  WinMfcWebView* control = browser();
  if (!control) return;
  // The widget is forgotten first, so events raised while stopping, closing or hiding reach only
  // the default handling.
  control->forgetWidget();
  if (control->GetSafeHwnd()) {
    control->Stop();
    control->ExecWB(OLECMDID_CLOSE, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr);
    control->ShowWindow(SW_HIDE);
    CloseWindow(control->GetSafeHwnd());
  }
  // Deletes the control object and also drops the widget's font.
  destroyNativeControl();
}

void WebView::navigate(const std::string& url) {
  if (WinMfcWebView* control = browser()) control->Navigate2(aip::utf8ToUtf16(url).c_str(), 0, nullptr, nullptr);
}

std::string WebView::locationURL() const {
  WinMfcWebView* control = browser();
  return control ? aip::utf16ToUtf8(std::u16string(control->GetLocationURL().GetString())) : std::string();
}

// Each generated command returns false when there is no browser control and true once the call is
// made.
#define QEN_WEB_VIEW_COMMAND(operation, call) \
  bool WebView::operation() { \
    WinMfcWebView* control = browser(); \
    if (!control) return false; \
    control->call(); \
    return true; \
  }
QEN_WEB_VIEW_COMMAND(stop, Stop)
QEN_WEB_VIEW_COMMAND(refresh, Refresh)
QEN_WEB_VIEW_COMMAND(goBack, GoBack)
QEN_WEB_VIEW_COMMAND(goForward, GoForward)
#undef QEN_WEB_VIEW_COMMAND

bool WebView::isBusy() const {
  WinMfcWebView* control = browser();
  return control && control->GetBusy();
}

void WebView::callJavaScript(const std::string& name, const std::vector<std::string>& arguments,
                             core::Callback* callback) {
  WinMfcWebView* control = browser();
  if (!control) return;
  // Document, IHTMLDocument2 and script object are queried in turn; if any of them is missing the
  // call returns without calling the callback.
  ComPtr<IDispatch> document(control->GetHtmlDocument());
  if (!document) return;
  IHTMLDocument2* html = nullptr;
  if (FAILED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))) || !html) return;
  ComPtr<IHTMLDocument2> htmlDocument(html);
  IDispatch* scriptObject = nullptr;
  if (FAILED(htmlDocument->get_Script(&scriptObject)) || !scriptObject) return;
  ComPtr<IDispatch> script(scriptObject);

  // Parentheses are stripped so that a name given as "f()" looks up f.
  const std::u16string function = aip::utf8ToUtf16(withoutParentheses(name));
  Bstr functionName(SysAllocStringLen(function.data(), static_cast<UINT>(function.size())));
  LPOLESTR names[] = {functionName.get()};
  DISPID member = 0;
  // A DISPID of 0 also counts as not found, and the callback gets the not-found error.
  if (FAILED(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &member)) || member == 0) {
    finishCall(callback, true, kJavaScriptNotFound, std::string());
    return;
  }
  // The last argument first.
  std::vector<VARIANT> values(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string text = aip::utf8ToUtf16(arguments[arguments.size() - 1 - i]);
    VariantInit(&values[i]);
    values[i].vt = VT_BSTR;
    values[i].bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  // No named arguments are passed.
  DISPPARAMS params{values.data(), nullptr, static_cast<UINT>(values.size()), 0};
  VARIANT result;
  VariantInit(&result);
  const HRESULT called =
      script->Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
  // The argument strings are freed whether or not the call succeeded.
  for (VARIANT& value : values) VariantClear(&value);
  if (FAILED(called)) {
    VariantClear(&result);
    finishCall(callback, true, kJavaScriptFailed, std::string());
    return;
  }
  // The text is taken before VariantClear frees a string result.
  const std::string text = scriptResultText(result);
  VariantClear(&result);
  finishCall(callback, false, std::string(), text);
}

}  // namespace pui
}  // namespace qen
