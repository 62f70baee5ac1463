/*
 * Builds and drives the native side of a borderless pop-up panel. BorderlessPanel creates a
 * WinMfcBorderlessPanel dialog from a template, strips its style down to WS_POPUP and fills it
 * with a WinMfcView that hosts the panel's Window, inset by one pixel so the dialog's painted
 * frame stays visible. The stored origin_ and size_ reach the native window through setOrigin and
 * applyGeometry. Modal panels show through DoModal and hide through EndDialog; non-modal ones show
 * and hide directly, and close themselves shortly after losing activation through a callback
 * guarded by a weak token. Close times come from popupClockNow, in seconds since the Unix epoch.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcBorderlessPanel.h"

#include <ctime>

#include "core/geometry/NumericUtils.h"
#include "core/host/IllustratorApp.h"
#include "core/host/TimerWindow.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinTime.h"
#include "platform/win/WinUser.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcDialogParts.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

constexpr UINT kEmptyDialogTemplate = 20;
// FILETIME counts 100-nanosecond intervals from its own origin; subtracting this offset gives
// intervals since the Unix epoch.
constexpr uint64_t kUnixEpochIntervals = 116444736000000000ULL;
constexpr uint64_t kMicrosPerSecond = 1000000;
const aip::Color kDarkThemeFrame(0.0, 0.0, 0.0, 1.0);
const aip::Color kLightThemeFrame(0.25, 0.25, 0.25, 1.0);

// Rounds through utils::roundToInteger before the cast, so scaled coordinates are not simply
// truncated.
int toInt(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// Null-tolerant; yields null both for a null pointer and for a CWnd with no attached window, so
// callers use it as the test for a live native window.
HWND handleOf(const CWnd* window) { return window ? window->GetSafeHwnd() : nullptr; }

}  // namespace

// Wall-clock seconds since the Unix epoch, with a microsecond fraction. For example, 15,000,000
// intervals past the epoch give 1,500,000 microseconds, which becomes 1 + 0.5 = 1.5 seconds.
double popupClockNow() {
  SYSTEMTIME system{};
  GetSystemTime(&system);
  FILETIME file{};
  // If the conversion fails, whole seconds from std::time are returned instead.
  if (!SystemTimeToFileTime(&system, &file)) return static_cast<double>(std::time(nullptr));
  const uint64_t intervals = static_cast<uint64_t>(file.dwHighDateTime) << 32 | file.dwLowDateTime;
  // Dividing by 10 turns 100-nanosecond intervals into microseconds.
  const uint64_t micros = (intervals - kUnixEpochIntervals) / 10;
  // Whole seconds and the microsecond remainder are each converted to double separately and then
  // summed.
  return static_cast<double>(micros / kMicrosPerSecond) + static_cast<double>(micros % kMicrosPerSecond) / 1e6;
}

// The pop-up owns its native window and content view, so it is made and destroyed here.
BorderlessPanel::BorderlessPanel(bool modal, const aip::Point& origin, const aip::Size& size)
    : ListedWindow(this),
      modal_(modal),
      origin_(origin),
      size_(size),
      copies_(new utils::Map<Widget*, Widget*>()),
      tabOrders_(new utils::Vector<TabOrder*>()),
      radioGroups_(new utils::Vector<RadioButtonGroup*>()),
      token_(std::make_shared<BorderlessPanel*>(this)) {
  // Without plugin data no native window is made, and every method that checks handleOf then
  // returns early.
  if (uiPluginData()) createNative();
}

BorderlessPanel::~BorderlessPanel() {
  // The token is expired before any teardown, so anything holding it weakly already sees the panel
  // as gone.
  token_.reset();
  forwarding_ = 0;
  replaceContent(nullptr);
  // Child pop-ups that name this panel as their parent_ are unlinked, because
  // closeAfterDeactivation reads parent() and would otherwise reach a destroyed panel.
  if (utils::List<BorderlessPanel*>* popups = list())
    for (BorderlessPanel* other : popups->items())
      if (other->parent_ == this) other->parent_ = nullptr;
  destroyNative();
}

void BorderlessPanel::createNative() {
  UIPluginData* data = uiPluginData();
  // While the host's modal loop runs, a modal pop-up is parented to the currently active window;
  // in every other case it is parented to the host's main window.
  const HWND parent = modal_ && data->modalRunning ? ::GetActiveWindow() : hostMainWindow();
  CWnd* const parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  native_.reset(new WinMfcBorderlessPanel(this, parentWindow));
  // On failure native_ stays null, so no view or Window is created and later calls find no handle.
  if (!native_->Create(kEmptyDialogTemplate, parentWindow)) {
    native_.reset();
    return;
  }
  const HWND dialog = native_->m_hWnd;
  // The whole style is replaced with WS_POPUP, which drops caption and border; paintFrame draws
  // the only frame.
  SetWindowLongW(dialog, GWL_STYLE, static_cast<LONG>(WS_POPUP));
  SetWindowTextW(dialog, u"");

  font_ = makeDialogFont(*native_, *data);

  // The view starts with an empty rect; applyGeometry gives it its size.
  auto* view = new WinMfcView;
  view->CreateEx(WS_EX_COMPOSITED, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 0, 0},
                 native_.get(), 0);
  window_.reset(new Window(view));
  window_->setKind(kPopupPanelWindow);
  view->setOwner(window_.get());
  view_.reset(view);
  // The dialog is moved to the screen origin without resizing; its size comes from applyGeometry.
  native_->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  applyGeometry();
}

void BorderlessPanel::destroyNative() {
  // The owner is detached first, so messages arriving during destruction no longer reach the
  // panel. Each step checks its member, so repeated calls do no harm.
  if (native_) native_->setOwner(nullptr);
  if (handleOf(native_.get())) native_->ShowWindow(SW_HIDE);
  window_.reset();
  view_.reset();
  if (native_) native_->DestroyWindow();
  native_.reset();
  font_.reset();
}

void BorderlessPanel::applyGeometry() {
  const HWND dialog = handleOf(native_.get());
  if (!dialog) return;
  // Example: size 200×100 at scale 1.5 gives a 300×150 dialog, and the view is placed at (1,1)
  // with size 298×148, leaving one pixel on each side for the frame.
  const double s = windowScaleFactor(view_ ? static_cast<CWnd*>(view_.get()) : native_.get());
  const int width = toInt(size_.width * s), height = toInt(size_.height * s);
  native_->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  if (handleOf(view_.get())) view_->MoveWindow(1, 1, width - 2, height - 2, TRUE);
}

// For a modal panel, DoModal blocks until hide calls EndDialog.
void BorderlessPanel::show() {
  if (!handleOf(native_.get())) return;
  if (modal_)
    native_->DoModal();
  else
    native_->ShowWindow(SW_SHOW);
}

void BorderlessPanel::hide() {
  if (!handleOf(native_.get())) return;
  if (modal_)
    native_->EndDialog(0);
  else
    native_->ShowWindow(SW_HIDE);
}

bool BorderlessPanel::isVisible() const {
  const HWND dialog = handleOf(native_.get());
  return dialog && IsWindowVisible(dialog);
}

// Returns the live window position when a window exists, otherwise the last stored origin.
aip::Point BorderlessPanel::origin() const {
  const HWND dialog = handleOf(native_.get());
  if (!dialog) return origin_;
  RECT rect{};
  GetWindowRect(dialog, &rect);
  return aip::Point(rect.left, rect.top);
}

// The origin is stored even when no window exists yet.
void BorderlessPanel::setOrigin(const aip::Point& origin) {
  origin_ = origin;
  if (handleOf(native_.get()))
    native_->SetWindowPos(nullptr, toInt(origin.x), toInt(origin.y), 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void BorderlessPanel::setSize(const aip::Size& size) {
  size_ = size;
  applyGeometry();
}

// The view is invalidated without erasing, and the Window is then told that its appearance
// changed.
void BorderlessPanel::refreshAppearance() {
  if (!window_) return;
  if (const HWND view = handleOf(window_->nativeWindow())) InvalidateRgn(view, nullptr, FALSE);
  window_->appearanceChanged();
}

// Returns the anchor control's top-left corner in screen coordinates, or (0,0) when the anchor has
// no native control.
aip::Point BorderlessPanel::anchorScreenOrigin(const Widget& anchor) {
  RECT rect{};
  if (const HWND control = handleOf(anchor.nativeControl())) GetWindowRect(control, &rect);
  return aip::Point(rect.left, rect.top);
}

WinMfcBorderlessPanel::WinMfcBorderlessPanel(BorderlessPanel* owner, CWnd* parent)
    : WinMfcModalDialog(nullptr, parent), owner_(owner), token_(std::make_shared<WinMfcBorderlessPanel*>(this)) {}

WinMfcBorderlessPanel::~WinMfcBorderlessPanel() = default;

// Adds WF_CONTINUEMODAL, the MFC flag that RunModalLoop checks to keep looping, on top of the base
// class's preparation.
HWND WinMfcBorderlessPanel::preModal() {
  const HWND owner = WinMfcModalDialog::preModal();
  m_nFlags |= WF_CONTINUEMODAL;
  return owner;
}

BOOL WinMfcBorderlessPanel::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The frame is painted in its own BeginPaint/EndPaint pair before the base handler runs.
  if (message == WM_PAINT) paintFrame();
  const BOOL handled = WinMfcModalDialog::OnWndMsg(message, wParam, lParam, result);
  // Only WM_NCACTIVATE on a visible, non-modal pop-up with an owner goes on to the close logic.
  if (message != WM_NCACTIVATE || !owner_ || !owner_->isVisible() || owner_->modal()) return handled;
  // A pending child opening absorbs this activation change instead of closing the pop-up.
  if (owner_->childOpening()) {
    owner_->setChildOpening(false);
  } else if (wParam == FALSE) {
    aip::scheduleCallback(
        new TokenCallback<WinMfcBorderlessPanel>(token_, &WinMfcBorderlessPanel::closeAfterDeactivation),
        kPopupDeactivationDelay);
  }
  return handled;
}

void WinMfcBorderlessPanel::paintFrame() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(m_hWnd, &paint);
  if (!dc) return;
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  // The frame rect spans the whole window size from (0,0); FrameRect draws a one-pixel border with
  // the brush.
  const RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  // A brush is created for each paint and deleted right after use.
  const HBRUSH brush = CreateSolidBrush(colorRef(app && app->isDarkTheme() ? kDarkThemeFrame : kLightThemeFrame));
  FrameRect(dc, &frame, brush);
  DeleteObject(brush);
  EndPaint(m_hWnd, &paint);
}

void WinMfcBorderlessPanel::closeAfterDeactivation() {
  if (!owner_) return;
  // A child may have opened during the delay, so the flag is checked again here.
  if (owner_->childOpening()) {
    owner_->setChildOpening(false);
    return;
  }
  // The pop-up and its parent receive the same close stamp. The parent is hidden as well and then
  // unlinked.
  const double now = popupClockNow();
  owner_->setCloseStamp(now);
  owner_->hide();
  if (BorderlessPanel* parent = owner_->parent()) {
    parent->setCloseStamp(now);
    parent->hide();
    owner_->setParent(nullptr);
  }
}

}  // namespace pui
}  // namespace qen
