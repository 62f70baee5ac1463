// The widget base's dealings with its native control.
#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIContextSuite.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinMemory.h"
#include "platform/win/WinThread.h"
#include "platform/win/WinUser.h"
#include "platform/win/mfc/Afx.h"
#include "qen_plat/Sources/qenplatTextOffsets.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcEditControl.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

int round(double value) { return static_cast<int>(utils::roundToInteger(value)); }

HWND handleOf(const CWnd* control) { return control ? control->GetSafeHwnd() : nullptr; }

// The control's window rectangle in its parent's client coordinates.
RECT rectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // A null source window means screen coordinates; the count of 2 maps both corners of the
  // rectangle.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

}  // namespace

void Widget::destroyNativeControl() {
  delete nativeControl_;  // the widget owns its native control
  nativeControl_ = nullptr;
  // The font goes with the control it was made for.
  replaceFont(nullptr);
}

void Widget::replaceFont(CFont* font) {
  delete font_;  // the widget owns its font
  font_ = font;
}

aip::Rect Widget::frame() const {
  const HWND control = handleOf(nativeControl_);
  if (!window_ || !control) return publicFrame(frame_);
  const RECT rect = rectInParent(control);
  const double s = uiScale(window_);
  // Pixels divided by the scale and rounded give units; nativeHeightExtra, which setFrame adds, is
  // taken off again. For example a 45-pixel height at scale 1.5 gives 30 units minus that extra.
  return publicFrame(aip::Rect(static_cast<double>(round(rect.left / s)), static_cast<double>(round(rect.top / s)),
                               static_cast<double>(round((rect.right - rect.left) / s)),
                               static_cast<double>(round((rect.bottom - rect.top) / s)) - nativeHeightExtra()));
}

void Widget::setFrame(const aip::Rect& frame) {
  // Stored before any move, so createNative can replay the frame once a control exists.
  frame_ = storedFrame(frame);
  const HWND control = handleOf(nativeControl_);
  if (!window_ || !control) return;
  const double s = uiScale(window_);
  // The native control is made taller by nativeHeightExtra units than the frame asks.
  MoveWindow(control, round(frame_.origin.x * s), round(frame_.origin.y * s), round(frame_.size.width * s),
             round((frame_.size.height + nativeHeightExtra()) * s), TRUE);
}

aip::Rect Widget::frameInWindow(Window* window) const {
  Window* target = window ? window : window_;
  const HWND control = handleOf(nativeControl_);
  // With neither a target window nor a control, the stored frame answers as it is.
  if (!target || !control) return frame_;
  const RECT rect = rectInParent(control);
  const double s = uiScale(target);
  // Unlike frame(), the values are neither rounded nor corrected by nativeHeightExtra or
  // publicFrame.
  return aip::Rect(rect.left / s, rect.top / s, (rect.right - rect.left) / s, (rect.bottom - rect.top) / s);
}

std::string Widget::text() {
  const HWND control = handleOf(nativeControl_);
  // Off the UI thread the cached text answers without touching the control.
  if (!control || GetCurrentThreadId() != uiThreadId_) return text_;
  // An edit control that followed every change since the last read already holds this text.
  auto* edit = dynamic_cast<WinMfcEditControl*>(nativeControl_);
  if (edit && edit->storedTextCurrent()) return text_;
  const int length = GetWindowTextLengthW(control);
  // Two bytes per UTF-16 unit plus a terminator; for example a length of 5 gives 12 bytes.
  const SIZE_T bytes = static_cast<SIZE_T>(length) * 2 + 2;
  // Committed pages from VirtualAlloc start zeroed, so the buffer is terminated even if fewer
  // units are copied.
  std::unique_ptr<void, void (*)(void*)> buffer(VirtualAlloc(nullptr, bytes, MEM_COMMIT, PAGE_READWRITE),
                                                [](void* block) { VirtualFree(block, 0, MEM_RELEASE); });
  if (!buffer) return text_;
  auto* units = static_cast<WCHAR*>(buffer.get());
  const int copied = GetWindowTextW(control, units, length + 1);
  // Reading the control replaces the cache and drops any recorded typed change.
  text_ = aip::utf16ToUtf8(std::u16string(units));
  typedChange_.reset();
  if (edit) edit->setStoredTextCurrent(copied);
  return text_;
}

bool Widget::replaceStoredText(size_t low, size_t high, size_t length, const std::string& typed) {
  // Typing at the end, the usual case, needs no walk through the text.
  const size_t from = low == length ? text_.size() : plat::textOffsets::utf8Offset(text_, low);
  const size_t to = high == length ? text_.size() : plat::textOffsets::utf8Offset(text_, high);
  // On failure text_ and the recorded change stay as they were.
  if (from == plat::textOffsets::kPastEnd || to == plat::textOffsets::kPastEnd || from > to) return false;
  // Records the start, the byte count replaced, the text size before the change and the typed
  // text.
  typedChange_ = TypedChange{from, to - from, text_.size(), typed};
  text_.replace(from, to - from, typed);
  return true;
}

bool Widget::lastTypedChange(TypedChange& change) const {
  auto* edit = dynamic_cast<WinMfcEditControl*>(nativeControl_);
  // A change is reported only while the edit control's cached text is current.
  if (!typedChange_ || !edit || !edit->storedTextCurrent()) return false;
  change = *typedChange_;
  return true;
}

void Widget::setText(const std::string& text) {
  text_ = text;
  typedChange_.reset();
  if (auto* edit = dynamic_cast<WinMfcEditControl*>(nativeControl_)) edit->setStoredTextCurrent(-1);
  UIPluginData* data = uiPluginData();
  const HWND control = handleOf(nativeControl_);
  if (!data || !control || !window_) return;
  // The previous flag values are restored afterwards rather than cleared, so a suppression already
  // in force outlasts this call.
  const uint8_t changed = data->suppressValueChanged;
  const uint8_t changing = data->suppressValueChanging;
  data->suppressValueChanged = 1;
  data->suppressValueChanging = 1;
  // The control's own change notifications arrive while both suppression flags are raised.
  SetWindowTextW(control, aip::utf8ToUtf16(text_).c_str());
  data->suppressValueChanged = changed;
  data->suppressValueChanging = changing;
}

bool Widget::enabled() const {
  const HWND control = handleOf(nativeControl_);
  // A created control answers for itself; otherwise the stored flag answers.
  return control ? IsWindowEnabled(control) != FALSE : enabled_;
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (const HWND control = handleOf(nativeControl_)) {
    EnableWindow(control, enabled ? TRUE : FALSE);
    InvalidateRect(control, nullptr, FALSE);
  }
}

bool Widget::visible() const {
  const HWND control = handleOf(nativeControl_);
  // The style bit is read rather than IsWindowVisible, so a control inside a hidden parent still
  // reports visible.
  return control ? (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0 : visible_;
}

void Widget::setVisible(bool visible) {
  visible_ = visible;
  // SW_SHOWNOACTIVATE shows the control without activating it.
  if (const HWND control = handleOf(nativeControl_)) ShowWindow(control, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

bool Widget::hasFocus() const {
  const HWND control = handleOf(nativeControl_);
  return control && GetFocus() == control;
}

void Widget::focus() {
  if (const HWND control = handleOf(nativeControl_)) SetFocus(control);
}

void Widget::blur() {
  const AIContextSuite* contexts = aip::hostSuite<AIContextSuite>();
  HWND mainWindow = nullptr;
  // Focus moves to the host's main window; without the context suite or a main window nothing
  // changes.
  if (contexts && QEN_HOST_CALL(contexts, GetMainWindow, &mainWindow) && mainWindow) SetFocus(mainWindow);
}

void Widget::update() {
  // Repaints the control without erasing its background.
  if (const HWND control = handleOf(nativeControl_)) InvalidateRect(control, nullptr, FALSE);
}

void Widget::applyFont() {
  const HWND control = handleOf(nativeControl_);
  if (!window_ || !control) return;
  PAINTSTRUCT paint{};
  // BeginPaint is used here only to obtain a device context for the DPI.
  const HDC dc = BeginPaint(control, &paint);
  const int dpi = dpiForDC(dc);
  auto font = std::make_unique<CFont>();
  // A negative height asks for the character height; for example 12 points at 96 DPI give
  // MulDiv(12, 96, 72) = 16 pixels.
  font->CreateFont(-MulDiv(static_cast<int>(fontSize()), dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                   DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  // The widget takes ownership of the new font, and replaceFont deletes the one it held before.
  replaceFont(font.release());
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetSafeHandle()), TRUE);
  EndPaint(control, &paint);
}

void Widget::createNative(Window* window) {
  ensureSharedTooltipWindow();
  uiThreadId_ = GetCurrentThreadId();
  if (!window) return;
  // Stores the widget pointer on the control's window under kWidgetProperty.
  if (const HWND control = handleOf(nativeControl_)) SetPropA(control, kWidgetProperty, static_cast<HANDLE>(this));
  // The stored state is replayed through the setters in this order; copies are passed because the
  // setters assign to the members they are read from.
  setText(std::string(text_));
  setFrame(publicFrame(frame_));
  setEnabled(enabled_);
  setVisible(visible_);
  setTooltip(std::string(tooltip_));
}

// Without a window the scale is 1.
double Widget::uiScale(Window* window) const { return window ? windowScaleFactor(window->nativeWindow()) : 1.0; }

}  // namespace pui
}  // namespace qen
