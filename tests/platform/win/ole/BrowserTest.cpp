// The browser control: navigation completed at idle, the body's markup and its drawing.
#include "platform/win/ole/Browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinGdi.h"
#include "tests/platform/win/gdi/GdiCanvas.h"
#include "tests/platform/win/ole/BrowserPageTools.h"

namespace {

// Records the browser events it is sent.
struct EventSink : IDispatch {
  // Event ids in the order Invoke received them.
  std::vector<DISPID> events;
  // Address from the most recent event carrying two arguments with a by-reference variant last.
  std::u16string lastUrl;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Fixed counts: the sink lives on the test's stack and is never freed through Release.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    events.push_back(member);
    // Arguments arrive last first, so with two arguments rgvarg[0] is the second, the address, of
    // NavigateComplete2 and DocumentComplete.
    if (params && params->cArgs == 2 && params->rgvarg[0].vt == (VT_VARIANT | VT_BYREF))
      lastUrl = params->rgvarg[0].pvarVal->bstrVal;
    return S_OK;
  }
};

class BrowserControl : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the window exists; TearDown compares against it.
    objects_ = winstub::ole::liveComObjects();
    window_ = CreateWindowExW(0, winstub::ole::browserWindowClass(), u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                              HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(winstub::ole::browserOfWindow(window_, &browser_), S_OK);
  }
  void TearDown() override {
    // Checked because a failed ASSERT in SetUp ends it before the browser pointer is set.
    if (browser_) browser_->Release();
    DestroyWindow(window_);
    EXPECT_EQ(winstub::ole::liveComObjects(), objects_);
  }

  void navigateToBlank() {
    BSTR blank = SysAllocString(u"about:blank");
    ASSERT_EQ(browser_->Navigate(blank, nullptr, nullptr, nullptr, nullptr), S_OK);
    SysFreeString(blank);
    winstub::pumpMessages();
  }

  size_t objects_ = 0;
  HWND window_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
};

TEST_F(BrowserControl, DocumentCompleteArrivesWhenTheLoopDispatches) {
  IConnectionPointContainer* container = nullptr;
  ASSERT_EQ(browser_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
  IConnectionPoint* point = nullptr;
  ASSERT_EQ(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point), S_OK);
  IConnectionPoint* other = nullptr;
  // Only the browser event interface has a connection point; any other answers
  // CONNECT_E_NOCONNECTION and a null pointer.
  EXPECT_EQ(container->FindConnectionPoint(IID_IStream, &other), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(other, nullptr);
  container->Release();
  EventSink sink;
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);

  IDispatch* document = nullptr;
  EXPECT_EQ(browser_->get_Document(&document), S_FALSE) << "nothing navigated yet";
  browser_->put_Silent(VARIANT_TRUE);
  VARIANT_BOOL flag = VARIANT_FALSE;
  browser_->get_Silent(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);

  BSTR blank = SysAllocString(u"about:blank");
  ASSERT_EQ(browser_->Navigate(blank, nullptr, nullptr, nullptr, nullptr), S_OK);
  SysFreeString(blank);
  browser_->get_Busy(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  // Events are never sent from inside Navigate, only once the message loop runs.
  EXPECT_TRUE(sink.events.empty()) << "never inside Navigate";
  winstub::pumpMessages();
  EXPECT_EQ(sink.events, (std::vector<DISPID>{DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE}));
  EXPECT_EQ(sink.lastUrl, u"about:blank");
  browser_->get_Busy(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  BSTR location = nullptr;
  browser_->get_LocationURL(&location);
  EXPECT_EQ(std::u16string(location), u"about:blank");
  SysFreeString(location);

  // An address with no page still navigates, to the error text.
  BSTR elsewhere = SysAllocString(u"http://127.0.0.1/");
  // No page is served at this address, yet Navigate succeeds and completion reports the address.
  EXPECT_EQ(browser_->Navigate(elsewhere, nullptr, nullptr, nullptr, nullptr), S_OK);
  SysFreeString(elsewhere);
  winstub::pumpMessages();
  EXPECT_EQ(sink.lastUrl, u"http://127.0.0.1/");
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  // A cookie works once; a second Unadvise with it fails.
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  point->Release();
}

TEST_F(BrowserControl, DrawsTheBodyBackgroundAndInlineSvgAtItsContainersSize) {
  navigateToBlank();
  oletest::setBodyHtml(
      browser_,
      u"<html>\t<head>\t\t<style media=\"all\">\t\t\tbody\t\t\t{\t\t\t\tmargin: 0;\t\t\t\tbackground-color: "
      u"rgb(10,20,30);\t\t\t}\t\t</style>\t</head>\t<body>\t\t<div class=\"force_bg\" style=\"\t\t\twidth: 40px;\t\t\t"
      u"height: 30px;\t\t\toverflow: hidden;\"\t\t>\t\t\t<?xml version=\"1.0\"?>"
      u"<svg viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#e01010\"/></svg>"
      u"\t\t</div>\t</body></html>");

  // A negative height makes a top-down 64 by 48 bitmap at 24 bits a pixel.
  BITMAPINFO info = gditest::dibInfo(64, -48, 24);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, dib);
  // Filled white first, so any pixel the draw skips would read white rather than the body colour.
  PatBlt(memory, 0, 0, 64, 48, WHITENESS);

  IViewObject2* view = nullptr;
  ASSERT_EQ(browser_->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view)), S_OK);
  const RECTL bounds{0, 0, 64, 48};
  // Only DVASPECT_CONTENT is drawn; the other aspect is refused with DV_E_DVASPECT.
  EXPECT_EQ(view->Draw(2, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0), DV_E_DVASPECT);
  ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0), S_OK);
  view->Release();

  // The 10 by 10 view box fits the 40 by 30 box at scale 3, centred at x 5 to 35, so the circle
  // sits at (20,15) with radius 12.
  EXPECT_EQ(GetPixel(memory, 20, 15), RGB(0xE0, 0x10, 0x10)) << "the circle's fill at the container's centre";
  EXPECT_EQ(GetPixel(memory, 1, 1), RGB(10, 20, 30)) << "body background in the container's corner";
  EXPECT_EQ(GetPixel(memory, 60, 40), RGB(10, 20, 30)) << "body background outside the container";
  // (20,1) is 14 from the circle's centre, beyond its radius of 12, so it shows the body
  // background.
  EXPECT_EQ(GetPixel(memory, 20, 1), RGB(10, 20, 30)) << "the square drawing is centred in the 40 x 30 box";
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(dib);
}

TEST_F(BrowserControl, TheControlWindowPaintsItsPage) {
  // A visible popup is needed here, since the fixture's window is message-only and never shown.
  HWND shown = CreateWindowExW(0, winstub::ole::browserWindowClass(), u"", WS_POPUP | WS_VISIBLE, 10, 10, 30, 20,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(shown, nullptr);
  IWebBrowser2* browser = nullptr;
  ASSERT_EQ(winstub::ole::browserOfWindow(shown, &browser), S_OK);
  BSTR blank = SysAllocString(u"about:blank");
  browser->Navigate(blank, nullptr, nullptr, nullptr, nullptr);
  SysFreeString(blank);
  winstub::pumpMessages();
  oletest::setBodyHtml(browser, u"<style>body { background-color: #3366cc; }</style>");
  // RDW_UPDATENOW paints at once, so the pixel read next already shows the new background.
  RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetDC(shown);
  // (15,10) is the centre of the 30 by 20 client area.
  EXPECT_EQ(GetPixel(dc, 15, 10), RGB(0x33, 0x66, 0xCC));
  ReleaseDC(shown, dc);
  browser->Release();
  DestroyWindow(shown);
}

TEST_F(BrowserControl, OnlyWindowsOfTheClassHaveABrowser) {
  IWebBrowser2* none = nullptr;
  // A null window is refused, and the out pointer is set to null.
  EXPECT_EQ(winstub::ole::browserOfWindow(nullptr, &none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
  IWebBrowser2* again = nullptr;
  ASSERT_EQ(winstub::ole::browserOfWindow(window_, &again), S_OK);
  // The same window answers the same browser, with a new reference that is released.
  EXPECT_EQ(again, browser_);
  again->Release();
}

TEST_F(BrowserControl, ABrowserOutlivingItsWindowCannotNavigate) {
  // The browser reference is still held, so TearDown releases it after the window is gone.
  DestroyWindow(window_);
  BSTR blank = SysAllocString(u"about:blank");
  EXPECT_EQ(browser_->Navigate(blank, nullptr, nullptr, nullptr, nullptr), E_FAIL);
  SysFreeString(blank);
}

}  // namespace
