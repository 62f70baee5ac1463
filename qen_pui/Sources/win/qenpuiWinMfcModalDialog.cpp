/*
 * Builds, runs and tears down the native side of modal dialogs. The constructor adds the button
 * row's height when either standard button is shown, creates the native dialog under the active
 * window if a modal loop is already running (otherwise under the host's main window), then adds
 * and places the content view. show marks the plug-in data as inside a modal loop for the length
 * of DoModal and restores the earlier flag. DoModal runs MFC's loop on the existing window and
 * hides it afterwards. The content view paints the host theme's background and closes pop-up
 * panels on a click.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"

#include <cmath>

#include "core/art/aipStringFormat.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/ErrorReport.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Constants.h"
#include "platform/host/AIContextSuite.h"
#include "platform/win/WinGdi.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcDialogParts.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {
// SetWindowPos flags that hide the window without moving, sizing, reordering or activating
// anything.
constexpr UINT kHideQuietly = SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
constexpr int32_t kPanelContext = 10;
constexpr int32_t kBackgroundKind = 10;

}  // namespace

// The dialog owns its native window and content view, so it is made and destroyed here.
ModalDialog::ModalDialog(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                         const ButtonOptions& cancelOptions)
    : widgets_(new utils::List<Widget*>) {
  aip::Size total = size;
  // The caller's size is the content size: 300×200 with a shown button becomes 300 by 200 plus
  // kModalButtonRowHeight.
  if (defaultOptions.shown || cancelOptions.shown) total.height += kModalButtonRowHeight;
  title_ = title;
  size_ = total;
  createNative();
  buildButtons(title, total, defaultOptions, cancelOptions);
}

ModalDialog::~ModalDialog() {
  // Any running loop is ended before the dialog's parts are torn down.
  dismiss();
  if (UIPluginData* data = uiPluginData()) data->modalDialogs.remove(this);
  defaultCallback_.reset();
  cancelCallback_.reset();
  // The buttons are taken out of the window while both still exist; the native window goes last.
  for (Button* button : {defaultButton_.get(), cancelButton_.get()})
    if (button && window_) window_->removeWidget(button);
  defaultButton_.reset();
  cancelButton_.reset();
  widgets_->clear();
  widgets_.reset();
  destroyNative();
}

void ModalDialog::createNative() {
  UIPluginData* data = uiPluginData();
  if (!data) return;
  // Inside a running modal loop the new dialog is owned by the active window, so it stacks over
  // it.
  const HWND parent = data->modalRunning ? ::GetActiveWindow() : hostMainWindow();
  CWnd* const parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  native_.reset(new WinMfcModalDialog(this, parentWindow));
  // A failed Create leaves native_ null, which the other methods check.
  if (!native_->Create(20, parentWindow)) {
    native_.reset();
    return;
  }
  native_->ModifyStyle(0, WS_CAPTION);
  native_->SetWindowText(aip::utf8ToUtf16(title_).c_str());
  font_ = makeDialogFont(*native_, *data);
  makeContentView(*native_, scale(), size_, this, kModalDialogWindow, view_, window_);
  placeNative(true);
}

void ModalDialog::placeNative(bool centre) { placeDialog(*native_, view_.get(), scale(), size_, centre); }

void ModalDialog::destroyNative() {
  window_.reset();
  view_.reset();
  if (native_) native_->DestroyWindow();
  native_.reset();
  font_.reset();
}

double ModalDialog::dialogFrameWidth() { return GetSystemMetrics(SM_CXDLGFRAME); }

double ModalDialog::scale() const { return native_ ? windowScaleFactor(native_.get()) : 1.0; }

aip::Size ModalDialog::size() const {
  aip::Size result = size_;
  if (native_) {
    RECT client{};
    native_->GetClientRect(&client);
    const double factor = scale();
    // Client pixels divided by the scale give points: 600×450 pixels at scale 1.5 give 400×300.
    result = aip::Size((client.right - client.left) / factor, (client.bottom - client.top) / factor);
  }
  // The button row is taken off again, so the reported size is the content size.
  if (hasStandardButton()) result.height -= kModalButtonRowHeight;
  return result;
}

void ModalDialog::setTitle(const std::string& title) {
  title_ = title;
  if (native_) native_->SetWindowText(aip::utf8ToUtf16(title).c_str());
}

std::string ModalDialog::title() const {
  if (!native_) return title_;
  return windowText(*native_);
}

void ModalDialog::show() {
  // One loop at a time: the run going on shows what changed since, and one answer ends it.
  if (running_) return;
  result_ = kNoResult;
  UIPluginData* data = uiPluginData();
  if (!data || !native_) return;
  const uint8_t running = data->modalRunning;
  data->modalRunning = 1;
  running_ = true;
  native_->DoModal();
  running_ = false;
  if (UIPluginData* after = uiPluginData()) after->modalRunning = running;
}

bool ModalDialog::isVisible() const { return native_ && native_->m_hWnd && native_->IsWindowVisible(); }

void ModalDialog::dismiss() {
  // Ends the loop only while the window is visible; otherwise nothing happens.
  if (isVisible()) native_->EndDialog(0);
}

void ModalDialog::refreshAll() {
  UIPluginData* data = uiPluginData();
  if (!data) return;
  for (ModalDialog* dialog : data->modalDialogs.items()) {
    Window* window = dialog ? dialog->window() : nullptr;
    if (!window) continue;
    // The whole client area is invalidated without erasing before the window is told its
    // appearance changed.
    if (CWnd* native = window->nativeWindow()) InvalidateRgn(native->m_hWnd, nullptr, FALSE);
    window->appearanceChanged();
  }
}

WinMfcModalDialog::WinMfcModalDialog(ModalDialog* dialog, CWnd* parent) : CDialog(20, parent), dialog_(dialog) {}

WinMfcModalDialog::~WinMfcModalDialog() = default;

BEGIN_MESSAGE_MAP(WinMfcModalDialog, CDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

HWND WinMfcModalDialog::preModal() { return PreModal(); }

void WinMfcModalDialog::postModal() { PostModal(); }

void WinMfcModalDialog::OnOK() {
  if (dialog_) dialog_->onDefaultButton();
  CDialog::OnOK();
}

void WinMfcModalDialog::OnCancel() {
  if (dialog_) dialog_->onCancelButton();
  // Ends with IDCANCEL directly instead of calling CDialog::OnCancel.
  EndDialog(IDCANCEL);
}

void WinMfcModalDialog::focusFirstField() {
  if (!dialog_) return;
  for (Widget* widget : dialog_->widgets().items()) {
    if (!widget || (widget->type() != kTextFieldKind && widget->type() != kComboBoxKind) || !widget->enabled())
      continue;
    // The first enabled text field or combo box in widget order gets its whole text selected; the
    // search stops there even when that widget cannot select.
    if (auto* field = dynamic_cast<TextSelectable*>(widget))
      field->select(0, static_cast<int32_t>(widget->text().size()));
    return;
  }
}

INT_PTR WinMfcModalDialog::DoModal() {
  const HWND owner = preModal();
  bool ownerDisabled = false, mainDisabled = false;
  CWnd* const main = AfxGetMainWnd();
  // Only an enabled owner other than the desktop is disabled, and the main frame only then, so
  // exactly what was disabled here is re-enabled.
  if (owner && owner != GetDesktopWindow() && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
    if (main && main->m_hWnd && main->IsFrameWnd() && main->IsWindowEnabled()) {
      main->EnableWindow(FALSE);
      mainDisabled = true;
    }
  }
  focusFirstField();
  // The flags from before the run are restored after postModal.
  const UINT savedFlags = m_nFlags;
  INT_PTR endCode = -1;
  try {
    // The loop runs only while WF_CONTINUEMODAL is set; otherwise the end code stays -1.
    if (m_nFlags & WF_CONTINUEMODAL)
      endCode = RunModalLoop(MLF_SHOWONIDLE | ((GetStyle() & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0));
  } catch (...) {
    // Exceptions from the loop are reported and not rethrown; the end code becomes -1.
    aip::reportCaughtException("modal dialog loop");
    endCode = -1;
  }
  // Hidden after a failed run too: the window never stays on the screen without its loop.
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, kHideQuietly);
  if (mainDisabled) main->EnableWindow(TRUE);
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  // Activation goes back to the owner if the dialog still holds it.
  if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
  postModal();
  m_nFlags = savedFlags;
  return endCode;
}

WinMfcView::WinMfcView() = default;

WinMfcView::~WinMfcView() = default;

BEGIN_MESSAGE_MAP(WinMfcView, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void WinMfcView::OnLButtonDown(UINT, CPoint) {
  Default();
  // Default runs first; clicks in a pop-up panel's own view leave the panels open.
  if (owner_ && owner_->kind() != kPopupPanelWindow) BorderlessPanel::hideAll();
}

BOOL WinMfcView::OnEraseBkgnd(CDC* dc) {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  // White when there is no application object.
  const aip::Color colour = app ? app->themeColor(kPanelContext, kBackgroundKind) : aip::Color(1.0, 1.0, 1.0, 1.0);
  const HBRUSH brush = CreateSolidBrush(colorRef(colour));
  RECT clip{};
  GetClipBox(dc->m_hDC, &clip);
  const HGDIOBJ previous = SelectObject(dc->m_hDC, brush);
  // Only the clip box is painted; the brush is deselected and deleted, and TRUE reports the erase
  // as done.
  PatBlt(dc->m_hDC, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, PATCOPY);
  SelectObject(dc->m_hDC, previous);
  DeleteObject(brush);
  return TRUE;
}

}  // namespace pui
}  // namespace qen
