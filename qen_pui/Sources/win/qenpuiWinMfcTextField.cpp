// The text field's native control and its keys, events, text area and frame.
#include "qen_pui/Sources/win/qenpuiWinMfcTextField.h"

#include <cmath>
#include <string>

#include "core/art/aipStringFormat.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/plugin/Constants.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcDragDrop.h"
#include "qen_pui/Sources/win/qenpuiWinMfcFieldKeys.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// Claims all keys, Tab and characters from the dialog manager, so Enter, Escape and Tab reach
// keyDown and character instead of moving focus or pressing a default button.
constexpr LRESULT kTextFieldDialogCode = DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTCHARS;
int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

}  // namespace

WinMfcTextField::WinMfcTextField(TextField* field) : WinMfcEditControl(field), field_(field) {}

WinMfcTextField::~WinMfcTextField() = default;

BOOL WinMfcTextField::create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CEdit::Create(style, rect, parent, id);
  // The drop target is owned by this control and released with it. It is tied to the field, not to
  // the window handle.
  dropTarget_ = std::make_unique<WinMfcDragDropTarget>();
  dropTarget_->attachToWidget(field_);
  return created;
}

bool WinMfcTextField::inModalDialog() const {
  Window* window = field_ ? field_->window() : nullptr;
  return window && window->kind() == kModalDialogWindow;
}

double WinMfcTextField::frameMargin(double scale) const { return scale > 2.01 ? 4.0 : 3.0; }

// Centres the single text line vertically. It measures the control's current text in the field's
// font size at the device DPI, then takes equal top and bottom insets. Example: a proposed height
// of 24 with a measured text height of 15 gives v = 4 (integer division), leaving a 16-pixel band.
void WinMfcTextField::adjustTextArea(RECT& proposed) {
  UIPluginData* data = uiPluginData();
  const double s = field_->uiScale(field_->window());
  PAINTSTRUCT paint{};
  // BeginPaint serves only to get a DC for measuring. EndPaint follows whether or not a DC came
  // back, and without a DC the text height stays 0.
  const HDC dc = BeginPaint(m_hWnd, &paint);
  int textHeight = 0;
  if (dc) {
    CFont font;
    font.CreateFont(-MulDiv(static_cast<int>(field_->fontSize()), dpiForDC(dc), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                    FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
    const HGDIOBJ previous = SelectObject(dc, font.GetSafeHandle());
    // The control's own text: the field's text is read from the control, which is still being made.
    std::u16string text(static_cast<size_t>(GetWindowTextLength()) + 1, u'\0');
    // GetWindowText returns the count copied without the terminator, so this resize drops the
    // extra slot reserved for it.
    text.resize(static_cast<size_t>(GetWindowText(&text[0], static_cast<int>(text.size()))));
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    textHeight = measured.bottom - measured.top;
    SelectObject(dc, previous);
  }
  EndPaint(m_hWnd, &paint);
  double factor;
  // The left inset is 4 units when the override asks for a large font, or, without an override,
  // when the host language code is 8 through 10; otherwise it is 3. The right inset is always 3
  // units. At scale 2 that is 8 or 6 pixels on the left and 6 on the right.
  if (data && data->fontSizeOverride) {
    factor = data->largeFont ? 4.0 : 3.0;
  } else {
    const int32_t language = aip::hostLanguageCode();
    factor = language >= 8 && language <= 10 ? 4.0 : 3.0;
  }
  const int v = ((proposed.bottom - proposed.top) - textHeight) / 2;
  proposed = RECT{proposed.left + rounded(factor * s), proposed.top + v, proposed.right - rounded(3.0 * s),
                  proposed.bottom - v};
}

// Enter and Escape are consumed only when the field sits in a modal dialog and the dialog's OK or
// Cancel actually ran; otherwise they go on to the edit control. Tab always walks the window's tab
// order and is consumed.
bool WinMfcTextField::keyDown(WPARAM key) {
  if (key == VK_RETURN || key == VK_ESCAPE) return inModalDialog() && fieldKeys::runDialogAction(field_->window(), key);
  if (key != VK_TAB) return false;
  fieldKeys::tab(field_, m_hWnd);
  return true;
}

bool WinMfcTextField::character(WPARAM unit) {
  // The held modifiers are recorded first, so every path below, including the early returns,
  // leaves them on the field.
  const int32_t modifiers = fieldKeys::heldModifiers();
  field_->setTriggerModifiers(modifiers);
  // The Tab character is swallowed; the tab order itself is walked from keyDown.
  if (unit == VK_TAB) return true;
  if (unit == VK_ESCAPE || unit == VK_RETURN) {
    // Inside a modal dialog, the Enter and Escape characters are dropped whatever keyDown did with
    // the key.
    if (inModalDialog()) return true;
    if (unit == VK_RETURN) {
      // Outside a dialog, Enter commits. The trigger is set again before valueChanged, so that
      // handler sees the newline trigger whatever valueChanging's handler left. Escape outside a
      // dialog falls through like any other character.
      field_->setTrigger("\n", modifiers);
      field_->valueChanging();
      field_->setTrigger("\n", modifiers);
      field_->valueChanged();
      return true;
    }
  }
  std::string typed;
  if (typedText(unit, typed)) field_->setTrigger(typed, modifiers);
  // Returning false leaves the character to the edit control.
  return false;
}

// The dialog code and key handling apply only while plugin data exists and the control has a
// field; otherwise every message goes straight to the base edit control.
BOOL WinMfcTextField::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (uiPluginData() && field_) {
    if (message == WM_GETDLGCODE) {
      if (result) *result = kTextFieldDialogCode;
      return TRUE;
    }
    if (message == WM_KEYDOWN && field_->window() && keyDown(wParam)) {
      if (result) *result = 0;
      return TRUE;
    }
  }
  return WinMfcEditControl::OnWndMsg(message, wParam, lParam, result);
}

void TextField::createNative(Window* window) {
  if (!window || !uiPluginData()) return;
  // Any previous native control is destroyed first, so calling this again rebuilds the control.
  destroyNativeControl();
  window_ = window;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  // At most one of ES_CENTER or ES_RIGHT is set; left alignment is the edit default.
  if (alignment() == kAlignCenter) style |= ES_CENTER;
  if (alignment() == kAlignRight) style |= ES_RIGHT;
  auto* control = new WinMfcTextField(this);
  setNativeControl(control);
  const RECT rect = editControlRect(frameInWindow(window), uiScale(window), nativeHeightExtra());
  control->create(style, rect, window->nativeWindow(), controlId());
  // applyFont returns early without a window handle, so it must come after create. The text is set
  // last through setEditTextQuietly.
  applyFont();
  Widget::createNative(window);
  setEditTextQuietly(*control, text_);
}

void TextField::focus() {
  if (CWnd* control = nativeControl())
    if (control->GetSafeHwnd()) ::SetFocus(control->GetSafeHwnd());
}

bool TextField::selection(int32_t& start, int32_t& length) const { return editSelection(*this, start, length); }

void TextField::select(int32_t start, int32_t length) { editSelect(*this, start, length); }

namespace fieldKeys {

int32_t heldModifiers() {
  int32_t bits = 0;
  // The high bit of GetAsyncKeyState reports the key as down at the moment of the call, not when
  // the message was queued.
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) bits |= kShiftModifier;
  if (GetAsyncKeyState(VK_MENU) & 0x8000) bits |= kAltModifier;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) bits |= kControlModifier;
  return bits;
}

bool runDialogAction(Window* window, WPARAM key) {
  CWnd* native = window && window->kind() == kModalDialogWindow ? window->nativeWindow() : nullptr;
  // The dialog object is read from a window property, named by kWindowIdProperty, on the native
  // dialog. A missing property, or a dialog without its native side, yields false, so the key goes
  // back to the edit control.
  auto* dialog = native
                     ? static_cast<ModalDialog*>(GetPropW(native->m_hWnd, aip::utf8ToUtf16(kWindowIdProperty).c_str()))
                     : nullptr;
  if (!dialog || !dialog->native()) return false;
  // Enter maps to OK; any other key passed in maps to Cancel.
  if (key == VK_RETURN)
    dialog->native()->OnOK();
  else
    dialog->native()->OnCancel();
  return true;
}

}  // namespace fieldKeys

}  // namespace pui
}  // namespace qen
