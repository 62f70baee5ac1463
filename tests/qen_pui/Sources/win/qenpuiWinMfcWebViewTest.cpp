/*
 * Drives the web view against pages registered with the OLE browser stub: one page defines script
 * functions and one is plain. Most tests add a view to the fixture's window and navigate, then
 * pump so the load completes. They call page functions by name through callJavaScript, whose
 * completion callback is the only place the result text and error can be read. Other tests cover
 * VARIANT-to-text formatting, history and stop, optical zoom against the host scale, focus
 * callbacks, and closing the browser when the view leaves its window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/host/HostString.h"
#include "platform/win/ole/Browser.h"
#include "qen_pui/Sources/qenpuiWebView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcWebView.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using qen::pui::WebView;
using testsupport::CoreFunctionCallback;

// These URLs resolve to the pages registered in SetUp, which TearDown removes again.
const char16_t kPageUrl[] = u"http://pages.example/script.html";
const char16_t kOtherUrl[] = u"http://pages.example/other.html";

// Each function gives one kind of result that the call tests expect. notAFunction is a plain
// variable, so calling it fails the same way a missing name does.
const char kScriptPage[] = R"(<html><head><title>Script</title>
<script>
function add(a, b) { return Number(a) + Number(b); }
function yes() { return true; }
function no() { return false; }
function half() { return 0.5; }
function big() { return 4294967296; }
function greet(name) { return "Hello, " + name; }
function units(text) { return text.length; }
function object() { return {a: 1}; }
function nothing() {}
function fails() { throw new Error("broken"); }
var notAFunction = 3;
</script></head><body><p>Script page</p></body></html>)";

// What a completion callback saw while it ran.
struct Outcome {
  // Copied inside the callback, since the view reads empty once callJavaScript returns.
  std::string result;
  bool failed = false;
  std::string error;
};

class WebViewTest : public testsupport::OwnerDrawnFixture {
 protected:
  // Pages are registered after the base fixture's setup and removed before its teardown.
  void SetUp() override {
    OwnerDrawnFixture::SetUp();
    winstub::ole::registerPage(kPageUrl, kScriptPage);
    winstub::ole::registerPage(kOtherUrl, "<p>Other page</p>");
  }
  void TearDown() override {
    // The view is destroyed first, while the pages and the fixture's window still exist.
    view.reset();
    winstub::ole::unregisterPage(kPageUrl);
    winstub::ole::unregisterPage(kOtherUrl);
    OwnerDrawnFixture::TearDown();
  }

  // Replaces any earlier view, then attaches the new one so it gets its native browser.
  WebView& addView() {
    view = std::make_unique<WebView>(qen::aip::Rect(10, 10, 300, 150));
    window->addWidget(view.get());
    return *view;
  }
  // Navigation runs at idle (isBusy stays true until pump), so the page is loaded only after pump
  // returns.
  void load(const char16_t* url) {
    view->navigate(qen::aip::utf16ToUtf8(url));
    pump();
  }
  // Every outcome the callback saw during one call.
  std::vector<Outcome> call(const std::string& name, const std::vector<std::string>& arguments) {
    std::vector<Outcome> seen;
    // The callback runs before callJavaScript returns, because the collected outcomes are returned
    // right after the call.
    CoreFunctionCallback callback([&] {
      Outcome outcome;
      outcome.result = view->javaScriptResult();
      outcome.failed = view->javaScriptError(outcome.error);
      seen.push_back(outcome);
    });
    view->callJavaScript(name, arguments, &callback);
    std::string error;
    // Once the call is over, both the result and the error read empty again.
    EXPECT_EQ(view->javaScriptResult(), "") << name;
    EXPECT_FALSE(view->javaScriptError(error)) << name;
    EXPECT_EQ(error, "") << name;
    return seen;
  }

  std::unique_ptr<WebView> view;
};

TEST_F(WebViewTest, CallsThePagesFunctionsAndReadsTheirResultsAsText) {
  addView();
  load(kPageUrl);
  struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::string result;
  };
  // A name works with or without "()". 4294967296 comes back in six significant digits, as
  // printf's %g would print it. An object and an undefined result both give empty text without
  // failing.
  const Case cases[] = {
      {"add()", {"2", "40"}, "42"},
      {"add", {"2", "40"}, "42"},
      {"yes", {}, "true"},
      {"no()", {}, "false"},
      {"half", {}, "0.5"},
      {"big", {}, "4.29497e+09"},
      {"greet", {"Zo\xC3\xAB"}, "Hello, Zo\xC3\xAB"},
      {"units", {"\xC3\xA9\xF0\x9F\x98\x80"}, "3"},  // é and an emoji: 3 UTF-16 units
      {"object", {}, ""},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) {
    const std::vector<Outcome> seen = call(c.name, c.arguments);
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_FALSE(seen[0].failed) << c.name;
    EXPECT_EQ(seen[0].result, c.result) << c.name;
  }
}

TEST_F(WebViewTest, FormatsEachVariantTypeOfAResult) {
  // Builds a VARIANT of the given type and lets the lambda fill the matching member.
  const auto variant = [](VARTYPE type, auto set) {
    VARIANT value;
    VariantInit(&value);
    value.vt = type;
    set(value);
    return value;
  };
  struct Case {
    VARIANT value;
    std::string text;
  };
  // Integers are tested at their range limits, such as INT32_MIN and UINT64_MAX. Empty, null and a
  // null dispatch pointer all give empty text.
  Case cases[] = {
      {variant(VT_I2, [](VARIANT& v) { v.iVal = -5; }), "-5"},
      {variant(VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }), "65535"},
      {variant(VT_I4, [](VARIANT& v) { v.lVal = -2147483647 - 1; }), "-2147483648"},
      {variant(VT_UI4, [](VARIANT& v) { v.ulVal = 4294967295u; }), "4294967295"},
      {variant(VT_INT, [](VARIANT& v) { v.intVal = 42; }), "42"},
      {variant(VT_UINT, [](VARIANT& v) { v.uintVal = 3000000000u; }), "3000000000"},
      {variant(VT_I8, [](VARIANT& v) { v.llVal = -9000000000LL; }), "-9000000000"},
      {variant(VT_UI8, [](VARIANT& v) { v.ullVal = 18446744073709551615ULL; }), "18446744073709551615"},
      {variant(VT_R4, [](VARIANT& v) { v.fltVal = 0.25f; }), "0.25"},
      {variant(VT_R8, [](VARIANT& v) { v.dblVal = 2.5; }), "2.5"},
      {variant(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }), "true"},
      {variant(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_FALSE; }), "false"},
      {variant(VT_EMPTY, [](VARIANT&) {}), ""},
      {variant(VT_NULL, [](VARIANT&) {}), ""},
      {variant(VT_DISPATCH, [](VARIANT& v) { v.pdispVal = nullptr; }), ""},
  };
  // The variant type is printed to identify a failing case.
  for (const Case& c : cases) EXPECT_EQ(qen::pui::scriptResultText(c.value), c.text) << c.value.vt;
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  // The only case that allocates: the UTF-16 string must come back as UTF-8, and VariantClear
  // afterwards frees the BSTR.
  text.bstrVal = SysAllocString(u"Zo\u00EB");
  EXPECT_EQ(qen::pui::scriptResultText(text), "Zo\xC3\xAB");
  VariantClear(&text);
}

TEST_F(WebViewTest, MissingAndThrowingFunctionsReportTheirErrorsOnce) {
  addView();
  load(kPageUrl);
  // An unknown name, a variable that is not a function, and an unknown name with "()" all run the
  // callback exactly once, with the same not-found error.
  for (const std::string name : {"missing", "notAFunction", "missing()"}) {
    const std::vector<Outcome> seen = call(name, {});
    ASSERT_EQ(seen.size(), 1u) << name;
    EXPECT_TRUE(seen[0].failed);
    EXPECT_EQ(seen[0].error, "The JavaScript function could not be found.");
    EXPECT_EQ(seen[0].result, "");
  }
  // A thrown exception gives a generic error text, not the thrown message.
  const std::vector<Outcome> seen = call("fails", {});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].failed);
  EXPECT_EQ(seen[0].error, "An unknown error occurred in calling the function.");
}

// This view is never added to a window, so it has no browser. Nothing runs, history moves fail,
// and the location is empty.
TEST_F(WebViewTest, WithoutABrowserOrADocumentNothingRuns) {
  WebView detached(qen::aip::Rect(0, 0, 100, 100));
  int runs = 0;
  CoreFunctionCallback callback([&] { ++runs; });
  detached.callJavaScript("add", {"1", "2"}, &callback);
  EXPECT_FALSE(detached.goBack());
  EXPECT_FALSE(detached.isBusy());
  EXPECT_EQ(detached.locationURL(), "");
  // Attached but with no page loaded, the call still never reaches the callback.
  addView().callJavaScript("add", {"1", "2"}, &callback);  // no page loaded yet
  EXPECT_EQ(runs, 0);
}

TEST_F(WebViewTest, NavigatesAtIdleAndWalksItsHistory) {
  WebView& web = addView();
  web.navigate(qen::aip::utf16ToUtf8(kPageUrl));
  // Busy right after navigate, because the navigation waits for idle.
  EXPECT_TRUE(web.isBusy());
  pump();
  EXPECT_FALSE(web.isBusy());
  EXPECT_EQ(web.locationURL(), qen::aip::utf16ToUtf8(kPageUrl));
  load(kOtherUrl);
  EXPECT_TRUE(web.goBack());
  pump();
  EXPECT_EQ(web.locationURL(), qen::aip::utf16ToUtf8(kPageUrl));
  // After going back, the script page's functions can be called again.
  EXPECT_EQ(call("add", {"1", "1"}).at(0).result, "2");  // the page's scripts ran again
  EXPECT_TRUE(web.goForward());
  pump();
  EXPECT_EQ(web.locationURL(), qen::aip::utf16ToUtf8(kOtherUrl));
  // stop cancels the pending navigation, so the location stays on the other page.
  web.navigate(qen::aip::utf16ToUtf8(kPageUrl));
  EXPECT_TRUE(web.stop());
  pump();
  EXPECT_FALSE(web.isBusy());
  EXPECT_EQ(web.locationURL(), qen::aip::utf16ToUtf8(kOtherUrl));
}

TEST_F(WebViewTest, TheZoomFollowsTheWindowScaleOverTheHostScale) {
  struct Case {
    double scale, hostScale;
    int32_t zoom;
  };
  // The cases fit 100 × scale² / hostScale: 1.5² × 100 = 225, 2² / 2 × 100 = 200, and 1.25² × 100
  // = 156.25 → 156.
  for (const Case& c : {Case{1.5, 1.0, 225}, Case{1.0, 1.0, 100}, Case{2.0, 2.0, 200}, Case{1.25, 1.0, 156}})
    EXPECT_EQ(qen::pui::opticalZoom(c.scale, c.hostScale), c.zoom) << c.scale << " " << c.hostScale;

  // At 144 DPI the window scale is 1.5 and the host scale stays 1, so the browser zooms to 225.
  winstub::setScreenDpi(144);
  addView();
  load(kPageUrl);
  VARIANT zoom;
  VariantInit(&zoom);
  view->browser()->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &zoom);
  EXPECT_EQ(zoom.lVal, 225);

  // A browser whose widget is in no window keeps its zoom.
  WebView loose(qen::aip::Rect(0, 0, 100, 100));
  qen::pui::WinMfcWebView control(&loose);
  // The fixture's parent window hosts the control directly, with 7 as its child id.
  ASSERT_TRUE(control.Create(nullptr, u"loose", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &parent, 7));
  control.Navigate2(kPageUrl);
  pump();
  control.ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &zoom);
  EXPECT_EQ(zoom.lVal, 100);
}

TEST_F(WebViewTest, FocusAndBlurReachTheWidget) {
  WebView& web = addView();
  int focused = 0, blurred = 0;
  // Focus then moves to the parent, so each callback runs exactly once.
  web.setFocusCallback(new CoreFunctionCallback([&] { ++focused; }));
  web.setBlurCallback(new CoreFunctionCallback([&] { ++blurred; }));
  web.focus();
  SetFocus(parent.GetSafeHwnd());
  EXPECT_EQ(focused, 1);
  EXPECT_EQ(blurred, 1);
}

TEST_F(WebViewTest, RemovingItFromItsWindowClosesTheBrowser) {
  WebView& web = addView();
  load(kPageUrl);
  // The handle is read before removal, to check afterwards that removal destroyed it.
  const HWND control = web.nativeControl()->GetSafeHwnd();
  window->removeWidget(&web);
  EXPECT_EQ(web.browser(), nullptr);
  EXPECT_FALSE(IsWindow(control));
  EXPECT_EQ(web.locationURL(), "");
  EXPECT_FALSE(web.refresh());
}

TEST_F(WebViewTest, ThePageShowsItsText) {
  addView();
  load(kPageUrl);
  // Looks for a dark red channel in the band under the view's top-left corner, where the page's
  // first line of text falls.
  const auto picture = capture("webview");
  // Black text on white somewhere in the first line's band, under the view's top-left corner.
  bool ink = false;
  for (int y = 18; y < 40 && !ink; ++y)
    for (int x = 18; x < 120 && !ink; ++x) ink = picture->at(x, y).r < 100;
  EXPECT_TRUE(ink);
  EXPECT_EQ(picture->at(300, 150), (testsupport::Rgb{255, 255, 255}));
}

}  // namespace
