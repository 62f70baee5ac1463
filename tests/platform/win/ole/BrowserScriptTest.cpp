// The browser's pages by address, its history and commands, and the script object of its documents.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/WinMessages.h"
#include "platform/win/ole/Browser.h"
#include "platform/win/ole/BrowserPage.h"
#include "platform/win/ole/BrowserScript.h"

namespace {

// Each test gets a message-only browser window and its IWebBrowser2; TearDown checks every COM
// object made during the test was released.
class BrowserPages : public ::testing::Test {
 protected:
  void SetUp() override {
    objects_ = winstub::ole::liveComObjects();
    window_ = CreateWindowExW(0, winstub::ole::browserWindowClass(), u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                              HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_EQ(winstub::ole::browserOfWindow(window_, &browser_), S_OK);
  }
  void TearDown() override {
    // The browser reference is released before its window is destroyed, then the count is
    // compared.
    browser_->Release();
    DestroyWindow(window_);
    EXPECT_EQ(winstub::ole::liveComObjects(), objects_);
  }

  // Pumps after Navigate so the page has loaded on return; the result is Navigate's own HRESULT.
  HRESULT go(const std::u16string& url) {
    BSTR address = SysAllocString(url.c_str());
    const HRESULT result = browser_->Navigate(address, nullptr, nullptr, nullptr, nullptr);
    SysFreeString(address);
    winstub::pumpMessages();
    return result;
  }
  std::u16string location() {
    BSTR url = nullptr;
    browser_->get_LocationURL(&url);
    // A null location becomes an empty string; SysFreeString accepts null.
    std::u16string text(url ? url : u"");
    SysFreeString(url);
    return text;
  }
  // The script object of the current document.
  IDispatch* script() {
    IDispatch* document = nullptr;
    browser_->get_Document(&document);
    // There is no document before the first navigation or after the document is closed.
    if (!document) return nullptr;
    IHTMLDocument2* html = nullptr;
    document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html));
    document->Release();
    IDispatch* object = nullptr;
    // get_Script gives a new reference to the script's dispatch object, which the caller releases.
    html->get_Script(&object);
    html->Release();
    return object;
  }

  size_t objects_ = 0;
  HWND window_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
};

TEST_F(BrowserPages, ScriptResultsAreTypedAsTheSystemControlTypesThem) {
  winstub::ole::registerPage(u"test:typed", R"(<script>
    function int() { return 42; }
    function negative() { return -7; }
    function real() { return 2.5; }
    function huge() { return 3000000000; }
    function text(a, b) { return a + "|" + b; }
    function flag() { return true; }
    function nothing() {}
    function empty() { return null; }
    function object() { return [1, 2]; }
    function fails() { throw "no"; }
  </script>)");
  ASSERT_EQ(go(u"test:typed"), S_OK);
  IDispatch* object = script();
  ASSERT_NE(object, nullptr);
  struct Case {
    const char16_t* name;
    VARTYPE type;
  };
  // 3000000000 exceeds the 32-bit maximum 2147483647 and so comes back as VT_R8, while 42 and -7
  // fit VT_I4; a function with no return gives VT_EMPTY, null gives VT_NULL and an array gives
  // VT_DISPATCH.
  for (const Case& c :
       {Case{u"int", VT_I4}, Case{u"negative", VT_I4}, Case{u"real", VT_R8}, Case{u"huge", VT_R8},
        Case{u"flag", VT_BOOL}, Case{u"nothing", VT_EMPTY}, Case{u"empty", VT_NULL}, Case{u"object", VT_DISPATCH}}) {
    std::u16string name(c.name);
    // GetIDsOfNames takes writable name pointers, so each points into a local string's buffer.
    LPOLESTR names[] = {&name[0]};
    DISPID id = 0;
    ASSERT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, c.type);
    VariantClear(&result);
  }

  // Arguments come last first, and a surrogate pair stays one character.
  std::u16string name(u"text");
  LPOLESTR names[] = {&name[0]};
  DISPID id = 0;
  ASSERT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  // rgvarg lists arguments in reverse: index 0 is the last parameter b and index 1 the first
  // parameter a, which yields "1|second …".
  VARIANT arguments[2];
  VariantInit(&arguments[0]);
  arguments[0].vt = VT_BSTR;
  arguments[0].bstrVal = SysAllocString(u"second \U0001F600");
  VariantInit(&arguments[1]);
  arguments[1].vt = VT_I4;
  arguments[1].lVal = 1;
  DISPPARAMS params{arguments, nullptr, 2, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(result.bstrVal), u"1|second \U0001F600");
  VariantClear(&result);
  // Only the string argument owns memory; the integer needs no clearing.
  VariantClear(&arguments[0]);

  // Even a global the script language provides, such as Math, is not found by name here.
  for (const char16_t* missing : {u"absent", u"Math"}) {
    std::u16string absent(missing);
    LPOLESTR absentNames[] = {&absent[0]};
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, absentNames, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // A failed lookup also sets the id to DISPID_UNKNOWN.
    EXPECT_EQ(id, DISPID_UNKNOWN);
  }
  std::u16string failing(u"fails");
  LPOLESTR failingNames[] = {&failing[0]};
  ASSERT_EQ(object->GetIDsOfNames(IID_NULL, failingNames, 1, 0, &id), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXCEPINFO exception{};
  // A thrown value becomes DISP_E_EXCEPTION with its text in bstrDescription, which the caller
  // must free.
  EXPECT_EQ(object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &result, &exception, nullptr), DISP_E_EXCEPTION);
  EXPECT_EQ(std::u16string(exception.bstrDescription), u"no");
  SysFreeString(exception.bstrDescription);
  // Invoking by an id that no lookup here returned answers DISP_E_MEMBERNOTFOUND.
  EXPECT_EQ(object->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
  object->Release();
  winstub::ole::unregisterPage(u"test:typed");
}

TEST_F(BrowserPages, PagesComeFromDataAndFileAddressesAndTheHistoryWalksThem) {
  const std::string folder = ::testing::TempDir();
  const std::string path = folder + "/browser-page.html";
  // The page file goes into the test's temporary folder and is removed at the end.
  std::ofstream(path) << "<script>function where() { return 'file'; }</script>";
  // Each byte of the path is widened to one UTF-16 unit.
  const std::u16string file = u"file://" + std::u16string(path.begin(), path.end());
  const std::u16string data =
      u"data:text/html,%3Cscript%3Efunction%20where()%20%7B%20return%20'data'%3B%20%7D%3C/script%3E";
  const std::u16string base64 = u"data:text/html;base64,PHA+SGk8L3A+";  // <p>Hi</p>

  VARIANT_BOOL busy = VARIANT_TRUE;
  // With no page visited yet there is nothing to go back to.
  EXPECT_EQ(browser_->GoBack(), E_FAIL) << "no history yet";
  ASSERT_EQ(go(file), S_OK);
  ASSERT_EQ(go(data), S_OK);
  ASSERT_EQ(go(base64), S_OK);
  EXPECT_EQ(location(), base64);
  EXPECT_EQ(browser_->GoForward(), E_FAIL);
  // GoBack starts a navigation like Navigate does: busy until messages are pumped.
  ASSERT_EQ(browser_->GoBack(), S_OK);
  browser_->get_Busy(&busy);
  EXPECT_EQ(busy, VARIANT_TRUE);
  winstub::pumpMessages();
  EXPECT_EQ(location(), data);
  ASSERT_EQ(browser_->GoBack(), S_OK);
  winstub::pumpMessages();
  EXPECT_EQ(location(), file);
  // Finding `where` in the script shows going back reloaded the file's page, not just its address.
  IDispatch* object = script();
  std::u16string name(u"where");
  LPOLESTR names[] = {&name[0]};
  DISPID id = 0;
  ASSERT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  object->Release();
  // A new page drops the pages ahead.
  ASSERT_EQ(go(u"about:blank"), S_OK);
  // Navigating from the middle of the history dropped the entries ahead, so there is nothing to go
  // forward to.
  EXPECT_EQ(browser_->GoForward(), E_FAIL);
  std::remove(path.c_str());
}

TEST_F(BrowserPages, ExecWBKeepsTheZoomAndClosesTheDocument) {
  ASSERT_EQ(go(u"about:blank"), S_OK);
  VARIANT in, out;
  VariantInit(&in);
  VariantInit(&out);
  // With no input the command reports the current zoom, 100 on a fresh page.
  ASSERT_EQ(browser_->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &out), S_OK);
  EXPECT_EQ(out.lVal, 100);
  in.vt = VT_I4;
  in.lVal = 225;
  ASSERT_EQ(browser_->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DODEFAULT, &in, &out), S_OK);
  EXPECT_EQ(out.lVal, 225);
  in.lVal = 5;
  // A zoom of 5 is refused with E_INVALIDARG.
  EXPECT_EQ(browser_->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DODEFAULT, &in, nullptr), E_INVALIDARG);
  // Command 1 is answered as not supported.
  EXPECT_EQ(browser_->ExecWB(static_cast<OLECMDID>(1), OLECMDEXECOPT_DODEFAULT, nullptr, nullptr),
            OLECMDERR_E_NOTSUPPORTED);
  ASSERT_EQ(browser_->ExecWB(OLECMDID_CLOSE, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr), S_OK);
  IDispatch* document = nullptr;
  // After closing, there is no document (S_FALSE) and the location is empty.
  EXPECT_EQ(browser_->get_Document(&document), S_FALSE);
  EXPECT_EQ(location(), u"");
}

TEST(BrowserPageText, KeepsTheTextOfTheBodyLineByLine) {
  struct Case {
    std::string html;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"<p>One</p><p>Two &amp; three</p>", {"One", "Two & three"}},
      {"<head><title>T</title><style>p{}</style></head><body>A<br>B</body>", {"A", "B"}},
      {"<script>var x = '<p>no</p>';</script><div>  spaced    out </div>", {"spaced out"}},
      {"<svg><text>drawn</text></svg>&lt;tag&gt;", {"<tag>"}},
  };
  // The cases show text of head, style, script and svg dropped, entities decoded, runs of spaces
  // collapsed and paragraphs and breaks split into lines.
  for (const Case& c : cases) EXPECT_EQ(winstub::ole::pageText(c.html), c.lines) << c.html;
}

}  // namespace
