/*
 * Wraps the standard edit control for a widget, adding theme colours, a painted frame, tooltip
 * tracking and value events. The constructor looks up the widget's value-changing, value-changed,
 * focus and blur interfaces once by dynamic_cast, and the reflected notifications and WM_KILLFOCUS
 * call them. Typed characters, Backspace and Delete go through passKey, which records the
 * selection and the inserted units in typing_ before the control handles the key. followTyping,
 * run from the change notification, then replays that edit on the widget's stored text instead of
 * having it read again. storedUnits_ is the stored text's length in UTF-16 units, or -1 once it
 * has to be read again.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcEditControl.h"

#include <cmath>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// Theme colour kind for the text of a disabled field.
constexpr int32_t kFieldTextColorKind = 50;

// The field's background: white in light themes, a grey from the theme's in dark ones; darker
// when disabled.
aip::Color fieldBackground(int32_t context, bool enabled) {
  bool dark = false;
  aip::Color background = fieldBackgroundColor(context, dark);
  if (!enabled) background.darken(dark ? 0.25 : 0.17);
  return background;
}

}  // namespace

// The EX form lets OnChangeReflect return FALSE, so the parent also receives EN_CHANGE when no
// value-changing widget handles it.
BEGIN_MESSAGE_MAP(WinMfcEditControl, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
ON_CONTROL_REFLECT(EN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_PAINT()
END_MESSAGE_MAP()

WinMfcEditControl::WinMfcEditControl(Widget* widget)
    : widget_(widget),
      changing_(dynamic_cast<ValueChangingWidget*>(widget)),
      changed_(dynamic_cast<ValueChangedWidget*>(widget)),
      focusable_(dynamic_cast<FocusableWidget*>(widget)),
      blurrable_(dynamic_cast<BlurrableWidget*>(widget)) {}

WinMfcEditControl::~WinMfcEditControl() {
  // The brush is the last one CtlColor made; it is kept until the next call or until destruction,
  // because the control paints with it after CtlColor returns.
  if (brush_) DeleteObject(brush_);
}

bool WinMfcEditControl::inDialog() const {
  Window* window = widget_ ? widget_->window() : nullptr;
  return window && (window->kind() == kModalDialogWindow || window->kind() == kFloatingDialogWindow);
}

bool WinMfcEditControl::typedText(WPARAM unit, std::string& text) {
  const auto typed = static_cast<char16_t>(unit);
  // A high surrogate is held until its low half arrives, and nothing is produced yet.
  if (typed >= 0xD800 && typed <= 0xDBFF) {
    pendingHigh_ = typed;
    return false;
  }
  std::u16string character(1, typed);
  // A low surrogate joins a pending high one; a lone low surrogate is converted on its own.
  if (typed >= 0xDC00 && typed <= 0xDFFF && pendingHigh_) character.insert(character.begin(), pendingHigh_);
  // The pending half is cleared whatever arrived, so a high surrogate followed by anything other
  // than a low one is dropped.
  pendingHigh_ = 0;
  text = aip::utf16ToUtf8(character);
  return true;
}

bool WinMfcEditControl::storedTextCurrent() const {
  // The stored text counts as current only if it has been followed (not -1) and the control's
  // length still equals it.
  return storedUnits_ >= 0 && m_hWnd && GetWindowTextLength() == storedUnits_;
}

// Every change of the text ends here: one that the typing explains moves the stored text with it,
// any other leaves the stored text to be read again.
void WinMfcEditControl::followTyping() {
  // typing_ is taken and cleared at once, so a recorded key is replayed at most once.
  std::optional<Typing> typing = std::move(typing_);
  typing_.reset();
  const int length = GetWindowTextLength();
  // For Backspace or Delete with no selection, the erased range is not known in advance, so it is
  // widened by as much text as was lost.
  if (typing && typing->erase != Erase::kNone && typing->low == typing->high) {
    // The character erased is as long as the text got shorter.
    const int lost = typing->length - length;
    // Example: Backspace at 5 in 10 units, just after a surrogate pair, leaves 8 units, so lost is
    // 2 and low becomes 3.
    if (typing->erase == Erase::kBefore)
      typing->low -= lost;
    else
      typing->high += lost;
  }
  // The edit is followed only if the stored text matched before the key, the range lies inside it,
  // the new length is the old length minus the range plus the units inserted, and
  // replaceStoredText succeeds. Example: typing one unit over a 2-unit selection in 10 units must
  // give 9.
  const bool followed = typing && widget_ && storedUnits_ == typing->length && 0 <= typing->low &&
                        typing->low <= typing->high && typing->high <= typing->length &&
                        length == typing->length - (typing->high - typing->low) + typing->units &&
                        widget_->replaceStoredText(static_cast<size_t>(typing->low), static_cast<size_t>(typing->high),
                                                   static_cast<size_t>(typing->length), typing->typed);
  // -1 marks the stored text as needing a fresh read.
  storedUnits_ = followed ? length : -1;
}

LRESULT WinMfcEditControl::passKey(UINT message, WPARAM wParam, LPARAM lParam, bool follow, const std::u16string& units,
                                   Erase erase) {
  // No typing is recorded for a read-only control or when the stored text is already out of date.
  if (follow && storedTextCurrent() && !(GetStyle() & ES_READONLY)) {
    int low = 0, high = 0;
    GetSel(low, high);
    typing_ = Typing{low, high, GetWindowTextLength(), aip::utf16ToUtf8(units), static_cast<int>(units.size()), erase};
  }
  // The control takes the key here, so that its change notification comes while the typing is
  // known.
  LRESULT answer = 0;
  // Messages not in the class map go to the default procedure.
  if (!CEdit::OnWndMsg(message, wParam, lParam, &answer)) answer = Default();
  // Also cleared here, for keys that changed nothing and so never reached followTyping.
  typing_.reset();
  return answer;
}

BOOL WinMfcEditControl::OnChangeReflect() {
  followTyping();
  UIPluginData* data = uiPluginData();
  // FALSE lets the parent see the EN_CHANGE as well.
  if (!data || !changing_) return FALSE;
  // setEditTextQuietly raises this flag, so text set by code reports no value-changing, while the
  // stored text is still followed above.
  if (!data->suppressValueChanging) changing_->valueChanging();
  return TRUE;
}

void WinMfcEditControl::OnSetFocusReflect() {
  if (focusable_) focusable_->focused();
}

void WinMfcEditControl::OnKillFocusReflect() {
  if (blurrable_) blurrable_->blurred();
}

HBRUSH WinMfcEditControl::CtlColor(CDC* dc, UINT) {
  if (!widget_ || !dc) return nullptr;
  const int32_t context = inDialog() ? kDialogThemeContext : kPanelThemeContext;
  const bool enabled = IsWindowEnabled() != FALSE;
  const aip::Color background = fieldBackground(context, enabled);
  // Only disabled fields take the theme text colour; enabled ones keep the DC's colour.
  if (!enabled) SetTextColor(dc->m_hDC, colorRef(themeColorOf(context, kFieldTextColorKind)));
  // Each call deletes the previous brush before making the next one.
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(colorRef(background));
  SetBkColor(dc->m_hDC, colorRef(background));
  return brush_;
}

BOOL WinMfcEditControl::OnEraseBkgnd(CDC*) { return TRUE; }

void WinMfcEditControl::OnMouseMove(UINT, CPoint) {
  if (widget_) {
    CustomEventsWidget::onMouseMoveTooltip(widget_);
    // Leave tracking is armed once per entry; OnMouseLeave clears the flag, so the next move arms
    // it again.
    if (!tracking_) {
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, static_cast<DWORD>(-1)};
      TrackMouseEvent(&track);
      tracking_ = true;
    }
  }
  Default();
}

void WinMfcEditControl::OnMouseLeave() {
  tracking_ = false;
  if (widget_) CustomEventsWidget::onMouseLeaveTooltip(widget_);
  Default();
}

void WinMfcEditControl::OnPaint() {
  // The control paints its text first. The frame is then drawn over the edge through a window DC,
  // in window coordinates starting at 0,0.
  Default();
  if (!widget_ || !m_hWnd) return;
  RECT window{};
  GetWindowRect(&window);
  const HDC dc = GetWindowDC(m_hWnd);
  paintFrame(dc, RECT{0, 0, window.right - window.left, window.bottom - window.top});
  ::ReleaseDC(m_hWnd, dc);
}

// Draws a one-pixel ring one pixel in (set[1]), background strips inside it of width
// frameMargin(s)·s rounded up, the outer one-pixel edge (set[0]), and the highlight over the ring
// when focused. Example: a margin of 2 at scale 1.5 gives strips of 3 pixels.
void WinMfcEditControl::paintFrame(HDC dc, const RECT& rect) {
  const bool dialog = inDialog();
  const aip::Color background =
      fieldBackground(dialog ? kDialogThemeContext : kPanelThemeContext, IsWindowEnabled() != FALSE);
  const double s = widget_->uiScale(widget_->window());
  aip::Color set[4];
  buttonColors(dialog ? 0 : 1, 2, set);
  const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  CBrush innerBrush(colorRef(set[1]));
  FrameRect(dc, &inner, innerBrush);
  const int strip = static_cast<int>(std::ceil(frameMargin(s) * s));
  CBrush fill(colorRef(background));
  const RECT strips[] = {
      {inner.left + 1, inner.top + 1, inner.right - 1, inner.top + 1 + strip},
      {inner.left + 1, inner.bottom - 1 - strip, inner.right - 1, inner.bottom - 1},
      {inner.left + 1, inner.top + 1, inner.left + 1 + strip, inner.bottom - 1},
      {inner.right - 1 - strip, inner.top + 1, inner.right - 1, inner.bottom - 1},
  };
  for (const RECT& each : strips) FillRect(dc, &each, fill);
  CBrush outer(colorRef(set[0]));
  FrameRect(dc, &rect, outer);
  if (widget_->hasFocus()) {
    // The focus ring uses the panel theme's highlight, in dialogs too.
    CBrush focus(colorRef(themeColorOf(kPanelThemeContext, kHighlightColorKind)));
    FrameRect(dc, &inner, focus);
  }
}

BOOL WinMfcEditControl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Without plugin data or a widget, the control behaves as a plain edit.
  if (!uiPluginData() || !widget_) return CEdit::OnWndMsg(message, wParam, lParam, result);
  switch (message) {
    case WM_NCCALCSIZE: {
      // With wParam set, lParam is an NCCALCSIZE_PARAMS whose first rectangle is the proposed
      // client area; otherwise lParam is a RECT. adjustTextArea changes it before the default
      // computation runs.
      auto* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      if (rect) adjustTextArea(*rect);
      const LRESULT answer = Default();
      if (result) *result = answer;
      return TRUE;
    }
    case WM_CHAR: {
      // The first half of a character of two units, when this is its second (`character` passes
      // each unit to typedText, which keeps the first).
      const char16_t high = pendingHigh_;
      // When character handles the unit, the control never sees it.
      if (character(wParam)) {
        if (result) *result = 0;
        return TRUE;
      }
      // A character typed, or Backspace: the stored text can follow it.
      const auto unit = static_cast<char16_t>(wParam);
      std::u16string units;
      Erase erase = Erase::kNone;
      // Control characters, DEL and unpaired surrogates leave units empty and are passed on
      // without being followed.
      if (unit >= 0xDC00 && unit <= 0xDFFF && high)
        units = {high, unit};
      else if (unit == VK_BACK)
        erase = Erase::kBefore;
      else if (unit >= 0x20 && unit != 0x7F && (unit < 0xD800 || unit > 0xDFFF))
        units.assign(1, unit);
      const LRESULT answer = passKey(message, wParam, lParam, !units.empty() || erase != Erase::kNone, units, erase);
      if (result) *result = answer;
      return TRUE;
    }
    case WM_KEYDOWN: {
      // Delete is the only key-down that is followed; every other key goes to CEdit.
      if (wParam != VK_DELETE) break;
      const LRESULT answer = passKey(message, wParam, lParam, true, {}, Erase::kAfter);
      if (result) *result = answer;
      return TRUE;
    }
    case WM_KILLFOCUS: {
      // Default runs first, so the control has lost focus before valueChanged runs.
      const LRESULT answer = Default();
      if (result) *result = answer;
      UIPluginData* data = uiPluginData();
      if (data && !data->suppressValueChanged && changed_) changed_->valueChanged();
      return TRUE;
    }
    case WM_PRINT: {
      const LRESULT answer = Default();
      if (result) *result = answer;
      RECT window{};
      GetWindowRect(&window);
      paintFrame(reinterpret_cast<HDC>(wParam), RECT{0, 0, window.right - window.left, window.bottom - window.top});
      return TRUE;
    }
    default: break;
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

// The extra height is added in content units below the frame before scaling: y 10, height 20,
// extra 4 and scale 1.5 give a bottom of 51.
RECT editControlRect(const aip::Rect& frame, double scale, double extraHeight) {
  const auto rounded = [](double value) { return static_cast<LONG>(utils::roundToInteger(value)); };
  return RECT{rounded(frame.origin.x * scale), rounded(frame.origin.y * scale),
              rounded((frame.origin.x + frame.size.width) * scale),
              rounded((frame.origin.y + frame.size.height + extraHeight) * scale)};
}

void setEditTextQuietly(CWnd& control, const std::string& text) {
  UIPluginData* data = uiPluginData();
  const uint8_t changing = data ? data->suppressValueChanging : 0;
  if (data) data->suppressValueChanging = 1;
  control.SetWindowText(aip::utf8ToUtf16(text).c_str());
  // The previous value is restored, so a quiet set nested inside another keeps the outer
  // suppression.
  if (data) data->suppressValueChanging = changing;
}

bool editSelection(const Widget& widget, int32_t& start, int32_t& length) {
  auto* control = dynamic_cast<CEdit*>(widget.nativeControl());
  // The selection is reported only while the widget has focus.
  if (!control || !control->GetSafeHwnd() || !widget.hasFocus()) return false;
  int low = 0, high = 0;
  control->GetSel(low, high);
  start = low;
  length = high - low;
  return true;
}

void editSelect(Widget& widget, int32_t start, int32_t length) {
  // The qualified call runs Widget's own focus, not an override.
  widget.Widget::focus();
  auto* control = dynamic_cast<CEdit*>(widget.nativeControl());
  if (!control || !control->GetSafeHwnd()) return;
  // A negative length selects from start to the end, because SetSel takes -1 as the end.
  control->SetSel(start, length < 0 ? -1 : start + length);
}

}  // namespace pui
}  // namespace qen
