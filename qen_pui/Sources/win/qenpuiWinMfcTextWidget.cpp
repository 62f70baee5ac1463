// The text widget's font on its native control, and text measured on the hidden timer window.
#include <string>

#include "core/host/HostString.h"
#include "core/host/TimerWindow.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// DrawTextW's CALCRECT of the text on the hidden window at 96 DPI; false before the window exists.
bool measureText(const std::string& text, double points, RECT& rect, UINT format) {
  // Measures on the timer window's DC at a fixed 96 DPI, whatever screen a widget is on. For
  // example, 12 points becomes a font height of -16.
  const HWND window = aip::TimerWindow::handle();
  if (!window) return false;
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  const HFONT font = CreateFontW(-MulDiv(static_cast<int>(points), 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  const HGDIOBJ old = SelectObject(dc, font);
  const std::u16string units = aip::utf8ToUtf16(text);
  DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &rect, DT_CALCRECT | DT_NOPREFIX | format);
  // The old font is put back and the created one deleted before EndPaint, so the font does not
  // outlive the call.
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(window, &paint);
  return true;
}

}  // namespace

void TextWidget::invalidate() {
  if (CWnd* control = nativeControl())
    if (const HWND handle = control->GetSafeHwnd()) InvalidateRect(handle, nullptr, FALSE);
}

// Builds the font at the control's own DPI and passes ownership to replaceFont, then sends
// WM_SETFONT with font_'s handle. font_ must therefore hold the new font once replaceFont returns.
// Bold picks a different face name, not a heavier weight.
void TextWidget::applyFont() {
  CWnd* control = nativeControl();
  const HWND handle = control ? control->GetSafeHwnd() : nullptr;
  // Does nothing until the widget has a window and a control handle, so the native control must
  // already exist.
  if (!window() || !handle) return;
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(handle, &paint);
  auto font = std::make_unique<CFont>();
  font->CreateFont(-MulDiv(static_cast<int>(fontSize()), dpiForDC(dc), 72), 0, 0, 0, FW_NORMAL, italic() ? TRUE : FALSE,
                   FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, bold() ? u"Tahoma Bold" : u"Tahoma");
  replaceFont(font.release());
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetSafeHandle()), TRUE);
  EndPaint(handle, &paint);
}

double textHeight(const std::string& text, double width, double points) {
  // The width fixes the wrap column. With DT_WORDBREAK, DT_CALCRECT sets the bottom to the wrapped
  // text's height, so the starting height of 7 does not limit the result.
  RECT rect{0, 0, static_cast<LONG>(width), 7};
  if (!measureText(text, points, rect, DT_WORDBREAK)) return 0.0;
  // Callers get 0 until the timer window exists.
  return rect.bottom - rect.top;
}

double textWidth(const std::string& text, double height, double points) {
  // Single-line DT_CALCRECT sets the right edge to the text's extent. The measured size and the
  // requested height then go to spreadTextWidth.
  RECT rect{0, 0, 7, static_cast<LONG>(height)};
  if (!measureText(text, points, rect, DT_SINGLELINE)) return 0.0;
  return spreadTextWidth(rect.right - rect.left, rect.bottom - rect.top, height);
}

}  // namespace pui
}  // namespace qen
