// The floating dialog's native window, and the dialog's native side.
#include "qen_pui/Sources/win/qenpuiWinMfcFloatingDialog.h"

#include <memory>
#include <string>

#include "core/host/HostString.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiFloatingDialog.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcDialogParts.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

// Only stores the dialog; the window is made later by Create in FloatingDialog::createNative.
WinMfcFloatingDialog::WinMfcFloatingDialog(FloatingDialog* dialog, CWnd* parent)
    : CDialog(20, parent), dialog_(dialog) {}

WinMfcFloatingDialog::~WinMfcFloatingDialog() = default;

BOOL WinMfcFloatingDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Anything the default handling runs (a widget's callback too) may destroy this window.
  const std::weak_ptr<bool> alive = alive_;
  LRESULT answer = 0;
  // Messages the dialog handling does not take go to DefWindowProc. TRUE is returned in every
  // case, so MFC handles nothing a second time.
  if (!CDialog::OnWndMsg(message, wParam, lParam, &answer)) answer = DefWindowProc(message, wParam, lParam);
  if (result) *result = answer;
  if (alive.expired()) return TRUE;
  // dialog_ is copied to a local first, so no member is read once a callback runs.
  FloatingDialog* const dialog = dialog_;
  // The callbacks may destroy this window: nothing of it is touched after them.
  if (message == WM_CLOSE && dialog) {
    dialog->run(FloatingDialog::kClose);
  } else if (message == WM_NCACTIVATE && dialog && dialog->isVisible()) {
    dialog->run(wParam ? FloatingDialog::kActivate : FloatingDialog::kDeactivate);
  }
  return TRUE;
}

FloatingDialog::FloatingDialog(const std::string& title, const aip::Size& size)
    : ListedWindow(this), title_(title), size_(size), widgets_(new utils::List<Widget*>) {
  createNative();
}

void FloatingDialog::createNative() {
  UIPluginData* data = uiPluginData();
  // Without plug-in data, native_ stays null. size(), title() and scale() then return the stored
  // values and 1.0.
  if (!data) return;
  const HWND parent = hostMainWindow();
  CWnd* const parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  native_.reset(new WinMfcFloatingDialog(this, parentWindow));
  if (!native_->Create(20, parentWindow)) {
    native_.reset();
    return;
  }
  // The caption and system menu are added after creation; the close box they bring produces the
  // WM_CLOSE that runs the close callback.
  native_->ModifyStyle(0, WS_CAPTION | WS_SYSMENU);
  native_->SetWindowText(aip::utf8ToUtf16(title_).c_str());
  font_ = makeDialogFont(*native_, *data);
  makeContentView(*native_, scale(), size_, this, kFloatingDialogWindow, view_, window_);
  placeDialog(*native_, view_.get(), scale(), size_, true);
}

FloatingDialog::~FloatingDialog() {
  // The window forgets the dialog first, so messages during hiding and destruction run no
  // callbacks. Widgets, callbacks, content window and view go before the native window is
  // destroyed, and the font goes last.
  if (native_) native_->forgetDialog();
  if (native_ && native_->m_hWnd) native_->ShowWindow(SW_HIDE);
  widgets_->clear();
  widgets_.reset();
  for (std::shared_ptr<core::Callback>& callback : callbacks_) callback.reset();
  window_.reset();
  view_.reset();
  if (native_) native_->DestroyWindow();
  native_.reset();
  font_.reset();
}

double FloatingDialog::scale() const { return native_ ? windowScaleFactor(native_.get()) : 1.0; }

void FloatingDialog::setSize(const aip::Size& size) {
  size_ = size;
  if (native_) placeDialog(*native_, view_.get(), scale(), size_, false);
}

aip::Size FloatingDialog::size() const {
  if (!native_) return size_;
  RECT client{};
  native_->GetClientRect(&client);
  const double factor = scale();
  // The client size in pixels is divided by the scale: 300 pixels at 1.5 gives 200 units.
  return aip::Size((client.right - client.left) / factor, (client.bottom - client.top) / factor);
}

void FloatingDialog::setTitle(const std::string& title) {
  title_ = title;
  if (native_) native_->SetWindowText(aip::utf8ToUtf16(title).c_str());
}

std::string FloatingDialog::title() const {
  if (!native_) return title_;
  return windowText(*native_);
}

bool FloatingDialog::isVisible() const { return native_ && native_->m_hWnd && native_->IsWindowVisible(); }

void FloatingDialog::refreshAppearance() {
  if (!window_) return;
  // The whole native window is invalidated without erasing before the window is told its
  // appearance changed.
  if (CWnd* native = window_->nativeWindow()) InvalidateRgn(native->m_hWnd, nullptr, FALSE);
  window_->appearanceChanged();
}

}  // namespace pui
}  // namespace qen
