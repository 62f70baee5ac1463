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
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {
constexpr UINT kHideQuietly = SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
constexpr int32_t kPanelContext = 10;
constexpr int32_t kBackgroundKind = 10;

int toInt(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// The window rectangle's excess over the client rectangle.
SIZE nonClientExtra(HWND window) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  return SIZE{(outer.right - outer.left) - (client.right - client.left),
              (outer.bottom - outer.top) - (client.bottom - client.top)};
}
}  // namespace

HWND hostMainWindow() {
  const AIContextSuite* contexts = aip::hostSuite<AIContextSuite>();
  HWND window = nullptr;
  if (!contexts || contexts->GetMainWindow(&window) != kHostNoErr) return nullptr;
  return window;
}

int dialogFontPoints(const UIPluginData& data) {
  if (data.fontSizeOverride) return data.largeFont ? 10 : 9;
  const int32_t language = aip::hostLanguageCode();
  return language >= 8 && language <= 10 ? 10 : 9;
}

void ModalDialog::createNative() {
  UIPluginData* data = uiPluginData();
  if (!data) return;
  const HWND parent = data->modalRunning ? ::GetActiveWindow() : hostMainWindow();
  CWnd* const parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  native_.reset(new WinMfcModalDialog(this, parentWindow));
  if (!native_->Create(20, parentWindow)) {
    native_.reset();
    return;
  }
  native_->ModifyStyle(0, WS_CAPTION);
  native_->SetWindowText(aip::utf8ToUtf16(title_).c_str());

  const double factor = scale();
  const int points = dialogFontPoints(*data);
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(native_->m_hWnd, &paint);
  font_.reset(new CFont);
  font_->CreateFont(-MulDiv(points, dc ? dpiForDC(dc) : 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                    0, u"Tahoma");
  native_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font_)), TRUE);
  EndPaint(native_->m_hWnd, &paint);

  view_.reset(new WinMfcView);
  const RECT viewRect{0, 0, toInt(factor * size_.width), toInt(factor * size_.height)};
  view_->CreateEx(WS_EX_COMPOSITED, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, viewRect, native_.get(), 0);
  SetPropW(view_->m_hWnd, aip::utf8ToUtf16(kWindowIdProperty).c_str(), static_cast<HANDLE>(this));
  window_.reset(new Window(view_.get()));
  window_->setKind(kModalDialogWindow);
  view_->setOwner(window_.get());
  placeNative(true);
}

void ModalDialog::placeNative(bool centre) {
  const double factor = scale();
  const SIZE extra = nonClientExtra(native_->m_hWnd);
  const double width = factor * size_.width + extra.cx, height = factor * size_.height + extra.cy;
  RECT current{};
  native_->GetWindowRect(&current);
  const double x = centre ? GetSystemMetrics(SM_CXSCREEN) * 0.5 - width / 2 : current.left;
  const double y = centre ? GetSystemMetrics(SM_CYSCREEN) * 0.5 - height / 2 : current.top;
  native_->SetWindowPos(nullptr, toInt(x), toInt(y), toInt(width), toInt(height), SWP_NOZORDER | SWP_NOACTIVATE);
  if (view_ && view_->m_hWnd) view_->MoveWindow(0, 0, toInt(factor * size_.width), toInt(factor * size_.height), TRUE);
}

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
    result = aip::Size((client.right - client.left) / factor, (client.bottom - client.top) / factor);
  }
  if (hasStandardButton()) result.height -= kModalButtonRowHeight;
  return result;
}

void ModalDialog::setTitle(const std::string& title) {
  title_ = title;
  if (native_) native_->SetWindowText(aip::utf8ToUtf16(title).c_str());
}

std::string ModalDialog::title() const {
  if (!native_) return title_;
  const int length = native_->GetWindowTextLength();
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  native_->GetWindowText(&text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  return aip::utf16ToUtf8(text);
}

void ModalDialog::show() {
  result_ = kNoResult;
  UIPluginData* data = uiPluginData();
  if (!data || !native_) return;
  const uint8_t running = data->modalRunning;
  data->modalRunning = 1;
  native_->DoModal();
  if (UIPluginData* after = uiPluginData()) after->modalRunning = running;
}

bool ModalDialog::isVisible() const { return native_ && native_->m_hWnd && native_->IsWindowVisible(); }

void ModalDialog::dismiss() {
  if (isVisible()) native_->EndDialog(0);
}

void ModalDialog::refreshAll() {
  UIPluginData* data = uiPluginData();
  if (!data) return;
  for (ModalDialog* dialog : data->modalDialogs.items()) {
    Window* window = dialog ? dialog->window() : nullptr;
    if (!window) continue;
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
  EndDialog(IDCANCEL);
}

void WinMfcModalDialog::focusFirstField() {
  if (!dialog_) return;
  for (Widget* widget : dialog_->widgets().items()) {
    if (!widget || (widget->type() != kTextFieldKind && widget->type() != kComboBoxKind) || !widget->enabled())
      continue;
    if (auto* field = dynamic_cast<TextSelectable*>(widget))
      field->select(0, static_cast<int32_t>(widget->text().size()));
    return;
  }
}

INT_PTR WinMfcModalDialog::DoModal() {
  const HWND owner = preModal();
  bool ownerDisabled = false, mainDisabled = false;
  CWnd* const main = AfxGetMainWnd();
  if (owner && owner != GetDesktopWindow() && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled = true;
    if (main && main->m_hWnd && main->IsFrameWnd() && main->IsWindowEnabled()) {
      main->EnableWindow(FALSE);
      mainDisabled = true;
    }
  }
  focusFirstField();
  const UINT savedFlags = m_nFlags;
  INT_PTR endCode = -1;
  try {
    if (m_nFlags & WF_CONTINUEMODAL)
      endCode = RunModalLoop(MLF_SHOWONIDLE | ((GetStyle() & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0));
  } catch (...) {
    aip::reportCaughtException("modal dialog loop");
    endCode = -1;
  }
  // Hidden after a failed run too: the window never stays on the screen without its loop.
  if (m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, kHideQuietly);
  if (mainDisabled) main->EnableWindow(TRUE);
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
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
  if (owner_ && owner_->kind() != kPopupPanelWindow) BorderlessPanel::hideAll();
}

BOOL WinMfcView::OnEraseBkgnd(CDC* dc) {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  const aip::Color colour = app ? app->themeColor(kPanelContext, kBackgroundKind) : aip::Color(1.0, 1.0, 1.0, 1.0);
  const HBRUSH brush = CreateSolidBrush(colorRef(colour));
  RECT clip{};
  GetClipBox(dc->m_hDC, &clip);
  const HGDIOBJ previous = SelectObject(dc->m_hDC, brush);
  PatBlt(dc->m_hDC, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, PATCOPY);
  SelectObject(dc->m_hDC, previous);
  DeleteObject(brush);
  return TRUE;
}

}  // namespace pui
}  // namespace qen
