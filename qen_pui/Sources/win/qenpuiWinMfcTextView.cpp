// The text view's native control and its keys, text area and frame, and the view's native side.
#include "qen_pui/Sources/win/qenpuiWinMfcTextView.h"

#include <cmath>
#include <string>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiTextView.h"

namespace qen {
namespace pui {

namespace {

// Ctrl+A arrives in WM_CHAR as character code 1.
constexpr WPARAM kCtrlA = 1;

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

}  // namespace

WinMfcTextView::WinMfcTextView(TextView* view) : WinMfcEditControl(view), view_(view) {}

WinMfcTextView::~WinMfcTextView() = default;

double WinMfcTextView::frameMargin(double) const { return 3.0; }

// Insets the text 3 units left, right and top, and takes its height from the view's stored frame
// height minus 6 units rather than from the proposed bottom. Example: at scale 2 with a stored
// height of 100, the top moves down 6 and the area is 200 − 12 = 188 pixels tall.
void WinMfcTextView::adjustTextArea(RECT& proposed) {
  const double s = view_->uiScale(view_->window());
  const double storedHeight = view_->frameInWindow(nullptr).size.height;
  // The top inset rounds up, unlike the side insets: at scale 1.1 it is ceil(3.3) = 4, where
  // rounding would give 3.
  const LONG top = proposed.top + static_cast<LONG>(std::ceil(3.0 * s));
  proposed = RECT{proposed.left + rounded(3.0 * s), top, proposed.right - rounded(3.0 * s),
                  top + rounded(s * storedHeight) - rounded(6.0 * s)};
}

bool WinMfcTextView::character(WPARAM unit) {
  if (unit == VK_TAB) return true;
  // Code 1 counts as select-all only while Control is held as of this message.
  if (unit == kCtrlA && (GetKeyState(VK_CONTROL) & 0x8000)) {
    SetSel(0, -1, TRUE);
    SendMessage(EM_SCROLLCARET, 0, 0);
    return true;
  }
  if (!view_) return false;
  std::string typed;
  // Enter is recorded as a newline trigger whatever typedText gave for it. The character is still
  // returned to the control.
  if (typedText(unit, typed)) view_->setTriggerText(unit == VK_RETURN ? std::string("\n") : typed);
  return false;
}

void TextView::createNative(Window* window) {
  if (!window || !uiPluginData()) return;
  destroyNativeControl();
  window_ = window;
  // With ES_WANTRETURN, Enter inserts a line in the multi-line control rather than going to a
  // dialog's default button.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_WANTRETURN | ES_MULTILINE;
  if (!editable()) style |= ES_READONLY;
  if (alignment() == kAlignCenter) style |= ES_CENTER;
  if (alignment() == kAlignRight) style |= ES_RIGHT;
  auto* control = new WinMfcTextView(this);
  setNativeControl(control);
  control->Create(style, editControlRect(frameInWindow(window), uiScale(window)), window->nativeWindow(), controlId());
  applyFont();
  Widget::createNative(window);
  setEditTextQuietly(*control, text_);
}

bool TextView::selection(int32_t& start, int32_t& length) const { return editSelection(*this, start, length); }

void TextView::select(int32_t start, int32_t length) { editSelect(*this, start, length); }

// A length of -1 selects through to the end of the text.
void TextView::selectAll() { editSelect(*this, 0, -1); }

}  // namespace pui
}  // namespace qen
