// The HTML view over the browser control: navigation events as virtual calls and the page drawn.
#include "platform/win/mfc/CHtmlView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/mfc/Afx.h"
#include "tests/platform/win/ole/BrowserPageTools.h"

namespace {

// Records each navigation event as text, in arrival order, so the test can check both order and
// address.
class CRecordingView : public CHtmlView {
 public:
  std::vector<std::u16string> events;
  void OnNavigateComplete2(LPCWSTR url) override { events.push_back(u"navigated " + std::u16string(url)); }
  void OnDocumentComplete(LPCWSTR url) override { events.push_back(u"complete " + std::u16string(url)); }
};

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(CHtmlView, NavigationCompletesAtIdleAndTheDocumentTakesMarkup) {
  // Counted before anything is made; the final comparison shows the view, its browser and the
  // document were all released.
  const size_t objects = winstub::ole::liveComObjects();
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &plainProc;
  windowClass.lpszClassName = u"CHtmlViewTestHost";
  RegisterClassExW(&windowClass);
  CWnd host;
  // A message-only host is enough, since the view is drawn through IViewObject2 rather than on
  // screen.
  ASSERT_TRUE(host.CreateEx(0, u"CHtmlViewTestHost", u"", 0, 0, 0, 60, 40, HWND_MESSAGE, nullptr));
  {
    CRecordingView view;
    ASSERT_TRUE(view.Create(nullptr, u"helper", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &host, 32000));
    // A non-null browser pointer shows Create made the browser control inside the view.
    ASSERT_NE(view.m_pBrowserApp, nullptr);
    view.SetSilent(TRUE);
    EXPECT_TRUE(view.GetSilent());
    EXPECT_EQ(view.GetHtmlDocument(), nullptr);
    view.Navigate(u"about:blank");
    // Navigate only starts the navigation: the view stays busy and no event arrives until messages
    // are pumped.
    EXPECT_TRUE(view.GetBusy());
    EXPECT_TRUE(view.events.empty());
    winstub::pumpMessages();
    EXPECT_EQ(view.events, (std::vector<std::u16string>{u"navigated about:blank", u"complete about:blank"}));
    EXPECT_FALSE(view.GetBusy());
    EXPECT_EQ(std::u16string(view.GetLocationURL().GetString()), u"about:blank");

    IDispatch* document = view.GetHtmlDocument();
    ASSERT_NE(document, nullptr);
    // GetHtmlDocument hands back a reference the caller must release.
    document->Release();
    // The style sets the body background, which the drawing below reads back as the pixel at the
    // bitmap's centre.
    oletest::setBodyHtml(view.m_pBrowserApp, u"<style>body { background-color: rgb(0,128,0); }</style>");

    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);
    HGDIOBJ old = SelectObject(memory, bitmap);
    IViewObject2* viewObject = nullptr;
    // The page is drawn through the browser's IViewObject2 into an 8 by 8 bitmap, not through the
    // window.
    ASSERT_EQ(view.m_pBrowserApp->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&viewObject)), S_OK);
    const RECTL bounds{0, 0, 8, 8};
    EXPECT_EQ(viewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0),
              S_OK);
    viewObject->Release();
    EXPECT_EQ(GetPixel(memory, 4, 4), RGB(0, 128, 0));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    view.DestroyWindow();
  }
  host.DestroyWindow();
  UnregisterClassW(u"CHtmlViewTestHost", nullptr);
  EXPECT_EQ(winstub::ole::liveComObjects(), objects);
}

}  // namespace
