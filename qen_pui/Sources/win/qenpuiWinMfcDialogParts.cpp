/*
 * Helpers shared by the captioned dialogs: the host's main window as owner, a Tahoma font sized to
 * the screen's DPI, the content view with a Window built over it, reading a control's text, and
 * sizing the dialog around a scaled content size. The font and view come back in unique_ptrs, so
 * the dialog owns them; the font must stay alive as long as it is set on the dialog.
 * makeContentView and placeDialog both turn content units into pixels with `scale`, so both must
 * be given the same scale.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcDialogParts.h"

#include "core/art/aipStringFormat.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Constants.h"
#include "platform/host/AIContextSuite.h"
#include "platform/win/WinGdi.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

int toInt(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// The dialog font's size: the override's, else 10 points for host languages 8, 9 and 10.
int fontPoints(const UIPluginData& data) {
  // With the override set, largeFont alone chooses between 10 and 9 points.
  if (data.fontSizeOverride) return data.largeFont ? 10 : 9;
  const int32_t language = aip::hostLanguageCode();
  return language >= 8 && language <= 10 ? 10 : 9;
}

// The window rectangle's excess over the client rectangle.
SIZE nonClientExtra(HWND window) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  // Example: a 420×330 window around a 400×300 client gives {20, 30}, the border and the caption
  // together.
  return SIZE{(outer.right - outer.left) - (client.right - client.left),
              (outer.bottom - outer.top) - (client.bottom - client.top)};
}

}  // namespace

HWND hostMainWindow() {
  const AIContextSuite* contexts = aip::hostSuite<AIContextSuite>();
  HWND window = nullptr;
  // A missing suite and a failed call both give null.
  if (!contexts || !QEN_HOST_CALL(contexts, GetMainWindow, &window)) return nullptr;
  return window;
}

std::unique_ptr<CFont> makeDialogFont(CWnd& dialog, const UIPluginData& data) {
  PAINTSTRUCT paint{};
  // BeginPaint only supplies a DC to read the DPI from; when it fails, 96 DPI is assumed.
  const HDC dc = BeginPaint(dialog.m_hWnd, &paint);
  auto font = std::make_unique<CFont>();
  // A negative height asks for the character height: 10 points at 144 DPI gives MulDiv(10, 144,
  // 72) = 20, so -20.
  font->CreateFont(-MulDiv(fontPoints(data), dc ? dpiForDC(dc) : 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                   0, 0, 0, 0, u"Tahoma");
  // A TRUE lParam makes the dialog redraw with the new font.
  dialog.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font)), TRUE);
  EndPaint(dialog.m_hWnd, &paint);
  return font;
}

void makeContentView(CWnd& dialog, double scale, const aip::Size& size, void* owner, int32_t kind,
                     std::unique_ptr<WinMfcView>& view, std::unique_ptr<Window>& window) {
  // The reset deletes any previous view before the new one is created.
  view.reset(new WinMfcView);
  const RECT viewRect{0, 0, toInt(scale * size.width), toInt(scale * size.height)};
  // WS_EX_COMPOSITED paints the view's children bottom to top with double buffering, and
  // WS_CLIPCHILDREN keeps the view from painting over its children.
  view->CreateEx(WS_EX_COMPOSITED, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, viewRect, &dialog, 0);
  SetPropW(view->m_hWnd, aip::utf8ToUtf16(kWindowIdProperty).c_str(), static_cast<HANDLE>(owner));
  // The view and the window point at each other: the window is built over the view and then set as
  // the view's owner, so the two must be replaced together.
  window.reset(new Window(view.get()));
  window->setKind(kind);
  view->setOwner(window.get());
}

std::string windowText(CWnd& window) {
  const int length = window.GetWindowTextLength();
  // The extra unit leaves room for the zero that GetWindowText writes; the resize drops it again.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  window.GetWindowText(&text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  return aip::utf16ToUtf8(text);
}

void placeDialog(CWnd& dialog, WinMfcView* view, double scale, const aip::Size& size, bool centre) {
  const SIZE extra = nonClientExtra(dialog.m_hWnd);
  // The outer size is the scaled content plus the current frame: scale 1.5, content 200×100 and an
  // extra of 16×39 give a 316×189 window.
  const double width = scale * size.width + extra.cx, height = scale * size.height + extra.cy;
  RECT current{};
  dialog.GetWindowRect(&current);
  // Centring uses the primary screen: on a screen 1920 wide, a width of 316 gives x = 960 − 158 =
  // 802.
  const double x = centre ? GetSystemMetrics(SM_CXSCREEN) * 0.5 - width / 2 : current.left;
  const double y = centre ? GetSystemMetrics(SM_CYSCREEN) * 0.5 - height / 2 : current.top;
  dialog.SetWindowPos(nullptr, toInt(x), toInt(y), toInt(width), toInt(height), SWP_NOZORDER | SWP_NOACTIVATE);
  // The view follows the client only once it has been created.
  if (view && view->m_hWnd) view->MoveWindow(0, 0, toInt(scale * size.width), toInt(scale * size.height), TRUE);
}

}  // namespace pui
}  // namespace qen
