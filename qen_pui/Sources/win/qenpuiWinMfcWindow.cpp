// The widget window's dealings with its native window and its widgets' controls.
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {
// A null CWnd gives a null HWND, which callers test before any Win32 call.
HWND handleOf(const CWnd* window) { return window ? window->GetSafeHwnd() : nullptr; }
}  // namespace

// The widgets and the tooltip are let go while the native window still exists; the window is
// destroyed last.
Window::~Window() {
  widgets_->clear();
  forgetTooltipWithin(nativeWindow_);
  if (nativeWindow_) nativeWindow_->DestroyWindow();
}

// Edges become origin and size: left 10 and right 110 give width 100.
aip::Rect Window::frame() const {
  const HWND window = handleOf(nativeWindow_);
  if (!window) return aip::Rect();
  RECT rect{};
  GetWindowRect(window, &rect);
  return aip::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Null is ignored; the native control is destroyed before the widget's window link is cleared.
void Window::removeWidget(Widget* widget) {
  if (!widget) return;
  widget->detach(this);
  widgets_->remove(widget);
  forgetTooltipWidget(widget);
  if (CWnd* control = widget->nativeControl()) control->DestroyWindow();
  widget->clearWindow();
}

// Any showCmd but SW_HIDE counts as shown, a minimized window included.
bool Window::isShown() const {
  const HWND window = handleOf(nativeWindow_);
  if (!window) return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  return placement.showCmd != SW_HIDE;
}

// LOGPIXELSY of the paint DC, or 96 without one, goes through snappedScale; with no window the
// answer is 1.0.
double Window::uiScale() const {
  const HWND window = handleOf(nativeWindow_);
  if (!window) return 1.0;
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  const int logPixelsY = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  EndPaint(window, &paint);
  return snappedScale(logPixelsY);
}

// The flags keep the control's position and size, so only its z-order changes.
void Window::raiseControl(Widget* widget) {
  SetWindowPos(handleOf(widget->nativeControl()), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

}  // namespace pui
}  // namespace qen
