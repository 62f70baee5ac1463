/*
 * Renders SVG resources into cached GDI+ bitmaps by loading their markup into a hidden embedded
 * HTML view and drawing that view into a bitmap. renderSvgResource first looks up a per-id cache
 * keyed by colour, brightness, pixel size and scale. On a miss it reads the SVG text, creates the
 * message-only parent and the helper view once, waits for the view's blank document, resizes the
 * view, writes the page into its body and captures it. The UI plug-in data holds the two windows,
 * the render size and the cache, and destroySvgRenderer frees all of them. Navigate clears the
 * completion flag and OnDocumentComplete sets it; awaitBlankDocument polls that flag.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcSvg.h"

#include <chrono>
#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/IllustratorApp.h"
#include "core/host/PluginResources.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "platform/win/ole/Browser.h"
#include "qen_plat/Sources/qenplatString.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcSvgPage.h"

namespace qen {
namespace pui {

namespace {

// The helper view's child id under its hidden parent.
constexpr UINT kHelperControlId = 32000;
// The resource types are tried in this order; the first one holding the id wins.
constexpr uint32_t kSvgTypes[] = {0x00535647u, hostFourCC("SVG "), hostFourCC(" SVG"), hostFourCC("SVG_")};
constexpr std::chrono::seconds kBlankDocumentWait{5};

int32_t rounded(double value) { return static_cast<int32_t>(utils::roundToInteger(value)); }

// The SVG text of the first resource type that has the id.
bool readSvgText(uint16_t id, std::string& text) {
  const BasePlugin* plugin = BasePlugin::instance();
  for (const uint32_t type : kSvgTypes) {
    char* data = nullptr;
    uint32_t size = 0;
    // A type without the id is skipped. The buffer it returns is copied, embedded zeros included,
    // and then freed here.
    if (!plugin->readResource(type, static_cast<int16_t>(id), &data, &size)) continue;
    text.assign(data, size);
    delete[] data;
    return true;
  }
  return false;
}

LRESULT CALLBACK hiddenParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// The message-only parent of the helper view, made once; false when its class cannot be registered.
bool ensureHostWindow(UIPluginData& data) {
  if (data.svgHostWindow) return true;
  // The data's address plus a counter give each registration a fresh class name, including after
  // destroySvgRenderer has cleared the window.
  static int serial = 0;
  const std::string ascii =
      "QenPuiSvgHost." + std::to_string(reinterpret_cast<uintptr_t>(&data)) + "." + std::to_string(++serial);
  // The name is ASCII, so widening each char is enough.
  const std::u16string name(ascii.begin(), ascii.end());
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &hiddenParentProc;
  windowClass.lpszClassName = name.c_str();
  if (!RegisterClassW(&windowClass)) return false;
  const int width = rounded(data.svgRenderSize.width);
  const int height = rounded(data.svgRenderSize.height);
  // HWND_MESSAGE makes a message-only window that is never shown.
  const HWND window = CreateWindowExW(0, name.c_str(), nullptr, 0, -width, -height, width, height, HWND_MESSAGE,
                                      nullptr, nullptr, nullptr);
  if (!window) return false;
  auto* host = new CWnd();
  // The CWnd wraps the existing handle; the plug-in data owns the object from here.
  host->Attach(window);
  data.svgHostWindow = host;
  return true;
}

__WinMfcHtmlSvgHelper* ensureHelperView(UIPluginData& data) {
  if (data.svgHelper) return static_cast<__WinMfcHtmlSvgHelper*>(data.svgHelper);
  // The unique_ptr frees the view if creation fails; only a created view is handed to the data.
  auto view = std::make_unique<__WinMfcHtmlSvgHelper>();
  const RECT rect{0, 0, rounded(data.svgRenderSize.width), rounded(data.svgRenderSize.height)};
  if (!view->Create(nullptr, u"__WinMfcHtmlSvgHelper", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, data.svgHostWindow,
                    kHelperControlId))
    return nullptr;
  view->SetSilent(TRUE);
  // The blank document gives putPage a body to replace.
  view->Navigate(u"about:blank");
  data.svgHelper = view.release();
  return static_cast<__WinMfcHtmlSvgHelper*>(data.svgHelper);
}

// Dispatches the thread's queue until the blank document is complete; false after the bound.
bool awaitBlankDocument(const __WinMfcHtmlSvgHelper& view) {
  const auto deadline = std::chrono::steady_clock::now() + kBlankDocumentWait;
  while (!view.documentComplete()) {
    if (std::chrono::steady_clock::now() > deadline) {
      OutputDebugStringA("The SVG view's blank document did not complete\n");
      return false;
    }
    MSG message{};
    // Each pass drains the whole queue so the browser can deliver its completion. WM_QUIT is
    // posted again for the outer loop, and this drain ends.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

// Sets the page as the body of the view's document.
bool putPage(__WinMfcHtmlSvgHelper& view, const std::string& page) {
  IDispatch* dispatch = view.GetHtmlDocument();
  if (!dispatch) return false;
  IHTMLDocument2* document = nullptr;
  HRESULT result = dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
  // Each interface is released as soon as the next one is obtained.
  dispatch->Release();
  if (FAILED(result) || !document) return false;
  IHTMLElement* body = nullptr;
  result = document->get_body(&body);
  document->Release();
  if (FAILED(result) || !body) return false;
  const CStringW text = plat::utf8ToCStringW(page);
  BSTR html = SysAllocString(text.GetString());
  result = body->put_innerHTML(html);
  SysFreeString(html);
  body->Release();
  return SUCCEEDED(result);
}

// Draws the view into a DIB on the background and clones its top-left w × h; null on failure.
std::unique_ptr<Gdiplus::Bitmap> capture(__WinMfcHtmlSvgHelper& view, int viewWidth, int viewHeight, int w, int h,
                                         COLORREF background) {
  IViewObject2* viewObject = nullptr;
  if (!view.m_pBrowserApp ||
      FAILED(view.m_pBrowserApp->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&viewObject))) ||
      !viewObject)
    return nullptr;
  // The DIB is 4 pixels larger each way than the view, top-down because its height is negative, at
  // 24 bits per pixel.
  const int width = viewWidth + 4;
  const int height = viewHeight + 4;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  const HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC memory = CreateCompatibleDC(screen);
  std::unique_ptr<Gdiplus::Bitmap> clone;
  if (dib && memory) {
    const HGDIOBJ old = SelectObject(memory, dib);
    const RECT all{0, 0, width, height};
    const HBRUSH brush = CreateSolidBrush(background);
    // The background fill shows wherever the view draws nothing.
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    const RECTL bounds{0, 0, width, height};
    viewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0);
    // The DIB is deselected before GDI+ reads it.
    SelectObject(memory, old);
    const std::unique_ptr<Gdiplus::Bitmap> whole(Gdiplus::Bitmap::FromHBITMAP(dib, nullptr));
    if (whole && whole->GetLastStatus() == Gdiplus::Ok) {
      // Only the top-left w × h is copied, so the view's extra width, height and margin are cut
      // off and the DIB can be freed.
      clone.reset(whole->Clone(0, 0, w, h, whole->GetPixelFormat()));
      if (clone && clone->GetLastStatus() != Gdiplus::Ok) clone.reset();
    }
  }
  viewObject->Release();
  if (memory) DeleteDC(memory);
  if (dib) DeleteObject(dib);
  ReleaseDC(nullptr, screen);
  return clone;
}

// Destroys a window the UI plug-in data owns and deletes its object.
template <class Window>
void destroyOwnedWindow(Window*& window) {
  if (!window) return;
  window->DestroyWindow();
  delete window;  // the UI plug-in data's field is its one owner
  window = nullptr;
}

}  // namespace

void __WinMfcHtmlSvgHelper::Navigate(LPCWSTR url) {
  documentComplete_ = false;
  CHtmlView::Navigate(url);
}

void __WinMfcHtmlSvgHelper::OnDocumentComplete(LPCWSTR url) {
  CHtmlView::OnDocumentComplete(url);
  documentComplete_ = true;
}

bool ImageWidget::renderSvgResource(uint16_t id, const aip::Size& size, double scale, CGdiPlusBitmapResource*& out,
                                    const aip::Color* background) {
  UIPluginData* data = uiPluginData();
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  if (!BasePlugin::instance() || !data || !id) return false;
  const int32_t brightness = app ? rounded(app->uiBrightness() * 100.0) : 0;
  const aip::Color colour = background ? *background : app ? app->themeColor(10, 10) : aip::Color();
  const int32_t r = rounded(colour.r * 255.0);
  const int32_t g = rounded(colour.g * 255.0);
  const int32_t b = rounded(colour.b * 255.0);
  const int32_t w = rounded(scale * size.width);
  const int32_t h = rounded(scale * size.height);
  const uint32_t key = svgRenderingKey(r, g, b, brightness, w, h, scale);
  // operator[] creates an empty map the first time an id is seen.
  auto& renderings = data->svgCache[id];
  const auto cached = renderings.find(key);
  if (cached != renderings.end()) {
    // The cached object stays owned by the cache and is freed in destroySvgRenderer.
    out = cached->second;
    return true;
  }
  std::string svg;
  if (!readSvgText(id, svg) || !ensureHostWindow(*data)) return false;
  __WinMfcHtmlSvgHelper* view = ensureHelperView(*data);
  if (!view || !awaitBlankDocument(*view)) return false;
  // The view is larger than the captured area: scale 2 and size 16 × 16 give w = h = 32 and a 64 ×
  // 34 view.
  const int32_t viewWidth = w + rounded(16 * scale);
  const int32_t viewHeight = h + rounded(scale);
  // This stored size sets the first size of the two windows when they are created.
  data->svgRenderSize = aip::Size(viewWidth, viewHeight);
  view->MoveWindow(0, 0, viewWidth, viewHeight, TRUE);
  if (!putPage(*view, svgPageText(r, g, b, w, h, viewHeight, svg))) return false;
  std::unique_ptr<Gdiplus::Bitmap> bitmap = capture(*view, viewWidth, viewHeight, w, h, RGB(r, g, b));
  if (!bitmap) return false;
  auto* rendering = new CGdiPlusBitmapResource();
  // The rendering takes the bitmap, and the cache holds the rendering.
  rendering->m_pBitmap = bitmap.release();
  renderings[key] = rendering;
  out = rendering;
  return true;
}

void destroySvgRenderer() {
  UIPluginData* data = uiPluginData();
  if (!data) return;
  // The UI plug-in data owns the cached renderings and the two windows.
  for (auto& renderings : data->svgCache)
    for (auto& rendering : renderings.second) delete rendering.second;
  data->svgCache.clear();
  // The helper view is destroyed before its hidden parent.
  destroyOwnedWindow(data->svgHelper);
  destroyOwnedWindow(data->svgHostWindow);
}

}  // namespace pui
}  // namespace qen
