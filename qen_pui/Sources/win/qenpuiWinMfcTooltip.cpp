/*
 * Keeps one tooltip window shared by the whole process, made on demand under the host's main
 * window, and shows, hides and paints it for one widget at a time. Until ensureSharedTooltipWindow
 * has run, tooltipHandle is null and the show and hide helpers return early;
 * destroySharedTooltipWindow ends that state. showTooltipWindow records the widget on the window,
 * measures its text with the same font and wrap flags the painter uses, moves the window to the
 * rectangle tooltipWindowRect gives, and shows it. OnEraseBkgnd later paints from the recorded
 * widget, and forgetTooltipWidget and forgetTooltipWithin clear that record and hide the window
 * for one widget, or for any control inside a given window.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcTooltip.h"

#include "core/geometry/aipColor.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIContextSuite.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcDialogParts.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// Resource id of the dialog template, used both by the constructor and by Create.
constexpr UINT kEmptyDialogTemplate = 20;
// Word wrapping, with '&' drawn as itself rather than as an accelerator prefix; measuring and
// drawing share these flags, so the measured size fits the drawn text.
constexpr UINT kTooltipTextFormat = DT_WORDBREAK | DT_NOPREFIX;
// Font size in points, turned into a pixel height per device DPI in createTooltipFont.
constexpr int kTooltipPoints = 8;
// Width in pixels at which the measured text wraps.
constexpr int kWrapWidth = 300;

// ensureSharedTooltipWindow stores a WinMfcTooltip in the shared slot, which is what makes this
// cast valid.
WinMfcTooltip* tooltipWindow() { return static_cast<WinMfcTooltip*>(sharedTooltipWindow()); }

// Null before the window is made and after it is destroyed, which turns the show and hide helpers
// into no-ops.
HWND tooltipHandle() { return tooltipWindow() ? tooltipWindow()->GetSafeHwnd() : nullptr; }

// The tooltip font on this device context; the caller deletes it.
HFONT createTooltipFont(HDC dc) {
  // A negative height asks for the character height rather than the cell height. At 96 DPI,
  // MulDiv(8, 96, 72) rounds 10.67 up to 11, so the height is -11; at 144 DPI it is -16.
  return CreateFontW(-MulDiv(kTooltipPoints, dpiForDC(dc), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcTooltip, CDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcTooltip::WinMfcTooltip(CWnd* parent) : CDialog(kEmptyDialogTemplate, parent) {}

// Paints the whole tooltip during the background erase and returns TRUE. The clip box is filled
// with kTooltipBackground and framed in dark grey, and the widget's tooltip is drawn inset 6
// pixels at the sides and 4 at the top and bottom.
BOOL WinMfcTooltip::OnEraseBkgnd(CDC* dc) {
  const HDC hdc = dc->GetSafeHdc();
  RECT clip{};
  GetClipBox(hdc, &clip);
  const HBRUSH background = CreateSolidBrush(kTooltipBackground);
  FillRect(hdc, &clip, background);
  DeleteObject(background);
  const COLORREF grey = aip::Color::darkGrey().toPackedRGB();
  const HBRUSH frame = CreateSolidBrush(grey);
  FrameRect(hdc, &clip, frame);
  DeleteObject(frame);
  // Without a widget, only the empty framed box is shown.
  if (!widget_) return TRUE;
  const HFONT font = createTooltipFont(hdc);
  const HGDIOBJ oldFont = SelectObject(hdc, font);
  // Transparent mode keeps the fill showing behind the glyphs. The old colour, font and mode are
  // put back before the font is deleted, since a GDI object must not be deleted while it is still
  // selected.
  const int oldMode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(hdc, grey);
  RECT text{clip.left + 6, clip.top + 4, clip.right - 6, clip.bottom - 4};
  std::u16string tooltip = aip::utf8ToUtf16(widget_->tooltip());
  // The DT_CALCRECT pass draws nothing: it only resizes `text` to the wrapped text's extent,
  // keeping its left and top, and the second pass draws into that rectangle.
  DrawTextExW(hdc, &tooltip[0], static_cast<int>(tooltip.size()), &text, DT_CALCRECT | kTooltipTextFormat, nullptr);
  DrawTextExW(hdc, &tooltip[0], static_cast<int>(tooltip.size()), &text, kTooltipTextFormat, nullptr);
  SetTextColor(hdc, oldColor);
  SelectObject(hdc, oldFont);
  SetBkMode(hdc, oldMode);
  DeleteObject(font);
  return TRUE;
}

// A function-local static, so every caller shares one slot; it is returned by reference so that
// the ensure and destroy helpers can set it.
CWnd*& sharedTooltipWindow() {
  static CWnd* window = nullptr;
  return window;
}

// Does nothing while a window already exists. Without a host main window, the tooltip is made with
// no parent.
void ensureSharedTooltipWindow() {
  if (sharedTooltipWindow()) return;
  const HWND mainWindow = hostMainWindow();
  CWnd* parent = mainWindow ? CWnd::FromHandle(mainWindow) : nullptr;
  auto* tooltip = new WinMfcTooltip(parent);
  tooltip->Create(kEmptyDialogTemplate, parent);
  sharedTooltipWindow() = tooltip;
  const HWND handle = tooltip->GetSafeHwnd();
  // Replaces all of the template's style bits with a bare WS_POPUP.
  SetWindowLongW(handle, GWL_STYLE, static_cast<LONG>(WS_POPUP));
  SetWindowTextW(handle, u"");
  ShowWindow(handle, SW_HIDE);
}

// The native window is destroyed before the C++ object is deleted. The slot is then nulled so that
// a later ensure call makes a fresh window.
void destroySharedTooltipWindow() {
  CWnd*& window = sharedTooltipWindow();
  if (!window) return;
  window->DestroyWindow();
  delete window;  // made once by ensureSharedTooltipWindow, owned here
  window = nullptr;
}

bool tooltipWindowVisible() {
  const HWND handle = tooltipHandle();
  return handle && IsWindowVisible(handle);
}

void hideTooltipWindow() {
  if (const HWND handle = tooltipHandle()) ShowWindow(handle, SW_HIDE);
}

// Acts only when the window is showing this very widget; a tooltip belonging to another widget is
// left alone.
void forgetTooltipWidget(const Widget* widget) {
  WinMfcTooltip* tooltip = tooltipWindow();
  if (!tooltip || tooltip->widget() != widget) return;
  tooltip->setWidget(nullptr);
  hideTooltipWindow();
}

// Forgets the current widget when its native control is the given window or a descendant of it at
// any depth; IsChild covers the nested case.
void forgetTooltipWithin(const CWnd* window) {
  WinMfcTooltip* tooltip = tooltipWindow();
  Widget* const widget = tooltip ? tooltip->widget() : nullptr;
  const HWND control = widget && widget->nativeControl() ? widget->nativeControl()->GetSafeHwnd() : nullptr;
  const HWND within = window ? window->GetSafeHwnd() : nullptr;
  if (control && within && (control == within || IsChild(within, control))) forgetTooltipWidget(widget);
}

// Returns early when the window was never made. OnEraseBkgnd reads the widget recorded here, and
// the window size comes from text measured with the painter's font and flags at a 300-pixel wrap
// width.
void showTooltipWindow(Widget* widget, aip::Point& anchor) {
  WinMfcTooltip* tooltip = tooltipWindow();
  const HWND handle = tooltipHandle();
  if (!handle) return;
  // A control gone or hidden, or in a window gone or hidden, shows no tooltip.
  const CWnd* control = widget->nativeControl();
  if (!control || !IsWindowVisible(control->GetSafeHwnd())) return;
  tooltip->setWidget(widget);
  const HDC dc = GetDC(handle);
  const HFONT font = createTooltipFont(dc);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  // DT_CALCRECT replaces the height of 10 with the wrapped text's height, and it can pull the
  // right edge in to the longest line.
  RECT measured{0, 0, kWrapWidth, 10};
  std::u16string text = aip::utf8ToUtf16(widget->tooltip());
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | kTooltipTextFormat);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  ReleaseDC(handle, dc);
  // The measured size, the anchor and the primary screen's width in pixels go to
  // tooltipWindowRect, which yields the window's origin and size.
  const aip::Rect rect = tooltipWindowRect(
      anchor, aip::Size(measured.right - measured.left, measured.bottom - measured.top), GetSystemMetrics(SM_CXSCREEN));
  MoveWindow(handle, static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
             static_cast<int>(rect.size.width), static_cast<int>(rect.size.height), TRUE);
  // SW_SHOWNOACTIVATE leaves activation and focus with the window the user is working in.
  ShowWindow(handle, SW_SHOWNOACTIVATE);
}

// If GetCursorInfo fails, the zero-initialised info gives the point (0, 0).
aip::Point cursorScreenPosition() {
  CURSORINFO info{};
  info.cbSize = sizeof(info);
  GetCursorInfo(&info);
  return aip::Point(info.ptScreenPos.x, info.ptScreenPos.y);
}

}  // namespace pui
}  // namespace qen
