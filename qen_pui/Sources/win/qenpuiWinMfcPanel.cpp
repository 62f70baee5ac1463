// The host panel's dealings with its native windows: the content view docked in the host panel's
// platform window, the frame read from the host's window and the flyout choices the host sends.
#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIDockedPanelMenuSuite.h"
#include "platform/host/AIDockedPanelSuite.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinWindow.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// Registered once during static initialisation. The same string yields the same id everywhere in
// the session, so the host's posts reach the map entry below.
const UINT gPanelMenuChoiceMessage = RegisterWindowMessageW(kHostPanelMenuChoiceMessage);

int toInt(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// The panel's content view: the widgets' parent, told of the host flyout menu's choices.
class WinMfcPanelView : public WinMfcView {
 public:
  explicit WinMfcPanelView(Panel* panel) : panel_(panel) {}

 protected:
  // WPARAM carries the number of the chosen flyout item.
  LRESULT OnMenuChoice(WPARAM number, LPARAM) {
    panel_->flyoutItemChosen(static_cast<int32_t>(number));
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  Panel* panel_;
};

BEGIN_MESSAGE_MAP(WinMfcPanelView, WinMfcView)
ON_REGISTERED_MESSAGE(gPanelMenuChoiceMessage, OnMenuChoice)
END_MESSAGE_MAP()

HWND platformWindowOf(HostPanelRef panel) {
  // Null when the suite is missing, the panel is null or the host call fails.
  const AIDockedPanelSuite* suite = aip::hostSuite<AIDockedPanelSuite>();
  HWND window = nullptr;
  if (!suite || !panel || !QEN_HOST_CALL(suite, GetPlatformWindow, panel, &window)) return nullptr;
  return window;
}

}  // namespace

// The view is created as a child filling the dock's client area. Without a dock the view has no
// handle, the Window gets null, and scale() falls back to 1.0.
Panel::Panel(HostPanelRef hostPanel, bool resizesWidth, bool resizesHeight)
    : ListedWindow(this), hostPanel_(hostPanel), resizesWidth_(resizesWidth), resizesHeight_(resizesHeight) {
  const HWND dock = platformWindowOf(hostPanel_);
  RECT area{};
  if (dock) GetClientRect(dock, &area);
  view_.reset(new WinMfcPanelView(this));
  if (dock)
    view_->CreateEx(WS_EX_COMPOSITED, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area,
                    CWnd::FromHandle(dock), 0);
  window_.reset(new Window(view_->m_hWnd ? view_.get() : nullptr));
  view_->setOwner(window_.get());
  const double factor = scale();
  currentSize_ = aip::Size(area.right - area.left, area.bottom - area.top);
  // size_ is kept in unscaled units: a 300 × 200 client area at scale 1.5 is stored as 200 × about
  // 133.3.
  size_ = aip::Size(currentSize_.width / factor, currentSize_.height / factor);
}

// Follow-up work is cancelled first. The flyout pointer is cleared before the menu is disposed,
// and the Window, which was given the view, is released before the view.
Panel::~Panel() {
  cancelFollow();
  flyout_ = nullptr;
  disposeFlyoutMenu();
  window_.reset();
  view_.reset();
}

CWnd* Panel::contentView() const { return view_ && view_->m_hWnd ? view_.get() : nullptr; }

double Panel::scale() const { return windowScaleFactor(contentView()); }

// With no parent of the dock, the stored size is returned unscaled at the origin.
aip::Rect Panel::frame() const {
  const HWND dock = platformWindowOf(hostPanel_);
  const HWND parent = dock ? GetParent(dock) : nullptr;
  if (!parent) return aip::Rect(0, 0, size_.width, size_.height);
  RECT rect{};
  GetWindowRect(parent, &rect);
  const double factor = scale();
  aip::Rect result(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  // While visible, the host window's size is trimmed by 2 and 30 units scaled: at factor 1.5 that
  // is 3 and 45 pixels. While hidden, the stored size is scaled instead.
  if (isVisible())
    result.setSize(result.size.width - toInt(2 * factor), result.size.height - toInt(30 * factor));
  else
    result.setSize(size_.width * factor, size_.height * factor);
  return result;
}

void Panel::refreshAppearance() {
  // The view's background is the theme's too.
  if (CWnd* view = contentView()) InvalidateRect(view->GetSafeHwnd(), nullptr, TRUE);
  // The window is then told so its widgets can refresh their own theme colours.
  window_->appearanceChanged();
}

void Panel::placeContent(const aip::Size& pixels) {
  // The size is in pixels and the view stays at the dock's origin; the last argument repaints it.
  if (CWnd* view = contentView()) view->MoveWindow(0, 0, toInt(pixels.width), toInt(pixels.height), TRUE);
}

}  // namespace pui
}  // namespace qen
