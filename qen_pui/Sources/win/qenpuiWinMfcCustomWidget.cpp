/*
 * Hosts a custom widget in a plain MFC child window. createNative builds the WinMfcCustomWidget at
 * the widget's frame inside its window, and CreateEx attaches the drop target once the window
 * exists. Erasing fills the clip box with the theme background, and painting lets the default
 * handler run before the owner draws on a window DC; while the owner is already drawing, both
 * messages are answered without painting. Presses, releases and moves reach the owner through
 * mouseEvents, and a move with the button held and dragging enabled starts a text drag.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcCustomWidget.h"

#include "core/geometry/aipRect.h"
#include "core/host/IllustratorApp.h"
#include "platform/win/WinPaint.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

namespace {

// A visible child with no border style, so the rectangle given in createNative is the whole
// window.
constexpr DWORD kCustomWidgetStyle = WS_CHILD | WS_VISIBLE;

// Passed to mouseEvents::move as its enter callback; widgets that are not a CustomWidget are
// ignored.
void enteredWidget(Widget* widget) {
  if (auto* custom = dynamic_cast<CustomWidget*>(widget)) custom->mouseEntered();
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcCustomWidget, WinMfcCustomWidget::Tracking)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

WinMfcCustomWidget::WinMfcCustomWidget(CustomWidget* owner) : Tracking(owner) {}

WinMfcCustomWidget::~WinMfcCustomWidget() = default;

BOOL WinMfcCustomWidget::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                                  CWnd* parent, UINT id, LPVOID param) {
  const BOOL created = CWnd::CreateEx(exStyle, className, windowName, style, rect, parent, id, param);
  // Runs after CWnd::CreateEx because registering a drop target needs the control's window.
  dropTarget_ = dropTargetFor(owner_);
  return created;
}

BOOL WinMfcCustomWidget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (owner_ && owner_->drawing() && (message == WM_PAINT || message == WM_ERASEBKGND)) {
    // WM_ERASEBKGND answers 1, so the background counts as erased, and WM_PAINT answers 0.
    // Returning TRUE keeps the message from the map's handlers, so paint does not run again while
    // the owner's draw is in progress.
    if (result) *result = message == WM_ERASEBKGND ? 1 : 0;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL WinMfcCustomWidget::OnEraseBkgnd(CDC* dc) {
  // TRUE reports the background as handled, so a widget that does not fill its background is left
  // as it is.
  if (!owner_ || !owner_->fillsBackground() || !dc) return TRUE;
  const Window* window = owner_->window();
  const int32_t kind = window ? window->kind() : kPlainWindow;
  // Modal and floating dialogs take the dialog theme; any other window kind takes the panel theme,
  // and so does a widget with no window.
  const int32_t context =
      kind == kModalDialogWindow || kind == kFloatingDialogWindow ? kDialogThemeContext : kPanelThemeContext;
  const COLORREF color = colorRef(themeColorOf(context, kBackgroundColorKind));
  RECT clip{};
  dc->GetClipBox(&clip);
  // The background colour is set for the fill and restored afterwards, so later drawing on this DC
  // keeps its previous background.
  const COLORREF previous = dc->SetBkColor(color);
  CBrush brush(color);
  dc->FillRect(&clip, &brush);
  dc->SetBkColor(previous);
  return TRUE;
}

void WinMfcCustomWidget::OnPaint() {
  // Default runs the window procedure's paint first; the owner's drawing then goes through a
  // window DC, which covers the whole window and not only the invalid part.
  Default();
  if (!owner_ || !uiPluginData() || !owner_->drawCallback()) return;
  CWindowDC dc(this);
  owner_->paint(&dc);
}

void WinMfcCustomWidget::OnLButtonDown(UINT flags, CPoint point) {
  if (!owner_) {
    Default();
    return;
  }
  // Focus moves before the press is reported, so the owner's handler already sees itself focused.
  if (owner_->focusOnClick()) owner_->focus();
  mouseEvents::down(owner_, flags, point);
  Default();
  const Window* window = owner_->window();
  // A press inside a pop-up panel closes every borderless panel, after the press has been handled.
  if (window && window->kind() == kPopupPanelWindow) BorderlessPanel::hideAll();
}

void WinMfcCustomWidget::OnLButtonUp(UINT flags, CPoint) {
  if (owner_) mouseEvents::up(owner_, flags);
  Default();
}

void WinMfcCustomWidget::OnMouseMove(UINT flags, CPoint point) {
  if (!owner_ || !owner_->window()) {
    Default();
    return;
  }
  mouseEvents::move(owner_, m_hWnd, flags, point, &enteredWidget);
  Default();
  // A drag starts only while the button is held and the owner allows dragging.
  if (!owner_->mouseIsDown() || !owner_->dragEnabled()) return;
  startTextDrag(*owner_);
  // The drag loop took the release: the press it started from is over.
  if (owner_->mouseIsDown()) owner_->mouseUp(owner_->modifierKeys());
}

void WinMfcCustomWidget::pointerLeft() { owner_->mouseExited(); }

// Any previous native control is destroyed first, so a second call replaces it rather than adding
// another.
void CustomWidget::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  auto* control = new WinMfcCustomWidget(this);
  setNativeControl(control);
  HostIntegerRect pixels{};
  // The frame in window units becomes integer host pixels before the RECT is built from it.
  frameInWindow(window).toHostIntegerRect(pixels);
  const RECT rect{pixels.left, pixels.top, pixels.right, pixels.bottom};
  control->CreateEx(0, nullptr, nullptr, kCustomWidgetStyle, rect, window->nativeWindow(), controlId());
  applyFont();
  Widget::createNative(window);
}

}  // namespace pui
}  // namespace qen
