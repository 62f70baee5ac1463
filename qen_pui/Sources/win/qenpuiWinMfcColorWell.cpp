// The colour well's native control, its native creation and the host's colour picker.
#include "qen_pui/Sources/win/qenpuiWinMfcColorWell.h"

#include <cmath>

#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIModalParentSuite.h"
#include "platform/host/AIPaintStyleSuite.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiColorText.h"
#include "qen_pui/Sources/qenpuiColorWell.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

constexpr COLORREF kDisabledRing = 0x808080;
constexpr COLORREF kSlash = 0x1100FF;
constexpr COLORREF kDisabledSlash = 0x8E7FFF;
constexpr double kDisabledLightening = 0.25;
// A distance in UI units; afterMouseMove scales it by the well's UI scale.
constexpr double kDragDistance = 2.0;

void fill(HDC dc, const RECT& rect, COLORREF color) {
  CBrush brush(color);
  FillRect(dc, &rect, brush);
}

// Converts to aip::Color, lightens by kDisabledLightening, and converts back.
COLORREF lightened(COLORREF color) {
  aip::Color channels{static_cast<HostPackedColor>(color)};
  channels.lighten(kDisabledLightening);
  return colorRef(channels);
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcColorWell, WinMfcOwnerDrawnControl)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

WinMfcColorWell::WinMfcColorWell(ColorWell* well) : WinMfcOwnerDrawnControl(well, {false, false}), well_(well) {}

WinMfcColorWell::~WinMfcColorWell() = default;

// The drop target is registered whether or not creation succeeded.
BOOL WinMfcColorWell::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CButton::Create(caption, style, rect, parent, id);
  dropTarget_ = dropTargetFor(well_);
  return created;
}

void WinMfcColorWell::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!well_ || !well_->window() || !item) return;
  const HDC dc = item->hDC;
  const RECT rc = item->rcItem;
  // Counts as enabled only if both the draw state and the window say so.
  const bool enabled = !(item->itemState & ODS_DISABLED) && IsWindowEnabled();
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const ControlColors colors = controlColors(*well_);
  // The whole rect takes the ring colour, and the inner rect, one pixel smaller, is then painted
  // over it.
  fill(dc, rc, !enabled ? kDisabledRing : focused ? colorRef(colors.accent) : RGB(0, 0, 0));
  const RECT inner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
  const aip::ArtColor color = well_->color();
  // For no colour, three one-pixel lines (the diagonal plus one copy shifted left and one shifted
  // down) form a three-pixel slash from top-right to bottom-left on white.
  if (color.hostColor().kind == kHostNoneColor) {
    fill(dc, inner, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, enabled ? kSlash : kDisabledSlash);
    const HGDIOBJ previous = SelectObject(dc, pen);
    const int right = inner.right - 1, left = inner.left - 1;
    line(dc, right, inner.top, left, inner.bottom);
    line(dc, right - 1, inner.top, left, inner.bottom - 1);
    line(dc, right, inner.top + 1, left + 1, inner.bottom);
    SelectObject(dc, previous);
    return;
  }
  const COLORREF packed = static_cast<COLORREF>(color.packedRGB());
  fill(dc, inner, enabled ? packed : lightened(packed));
}

// The press is finished before the picker opens. The picker runs inside a pushed application
// context, and the well is repainted afterwards to show the result.
void WinMfcColorWell::OnLButtonUp(UINT flags, CPoint) {
  if (!well_) {
    Default();
    return;
  }
  well_->mouseUp(modifierBits(flags));
  Default();
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  if (app) app->pushAppContext();
  well_->openColorPicker();
  if (app) app->popAppContext();
  if (m_hWnd) Invalidate(FALSE);
}

// Marks every visible pop-up as having a child opening, so WinMfcBorderlessPanel absorbs the
// deactivation the picker causes instead of closing.
void WinMfcColorWell::afterLeftButtonDown() {
  if (!well_ || !well_->window() || well_->window()->kind() != kPopupPanelWindow) return;
  if (utils::List<BorderlessPanel*>* popups = BorderlessPanel::list())
    for (BorderlessPanel* popup : popups->items())
      if (popup->isVisible()) popup->setChildOpening(true);
}

void WinMfcColorWell::afterMouseMove() {
  if (!well_ || !well_->window() || !well_->mouseIsDown() || !well_->dragEnabled()) return;
  aip::Point down, current;
  aip::Rect frame;
  well_->mouseEventInfo(down, current, frame);
  // Example: at scale 2 the reach is 4. A move of (5, 3) falls short on y, so no drag starts.
  const double reach = kDragDistance * well_->uiScale(well_->window());
  // Both axes must reach the distance.
  if (std::fabs(current.x - down.x) < reach || std::fabs(current.y - down.y) < reach) return;
  std::string text;
  // A colour that yields no drag text starts no drag.
  if (!colorDragText(well_->color(), text)) return;
  startTextDrag(text);
  // The drag took the release: the press it started from is over.
  if (well_->mouseIsDown()) well_->mouseUp(well_->modifierKeys());
}

void ColorWell::createNative(Window* window) {
  if (!window) return;
  setMouseEventsEnabled(true);
  destroyNativeControl();
  auto* control = new WinMfcColorWell(this);
  setNativeControl(control);
  createOwnerDrawnControl(*control, *this, std::u16string(), window);
  Widget::createNative(window);
}

// Does nothing when there is no plugin data or a host suite is missing. The previous
// colorPickerRunning value is restored afterwards rather than cleared, and ClearModalParent runs
// even when no parent was set. A cancelled picker changes nothing; an accepted one sets the colour
// when one can be built and always reports valueChanged.
void ColorWell::openColorPicker() {
  UIPluginData* data = uiPluginData();
  if (!data) return;
  const AIPaintStyleSuite* paintStyles = aip::hostSuite<AIPaintStyleSuite>();
  const AIModalParentSuite* modalParents = aip::hostSuite<AIModalParentSuite>();
  if (!paintStyles || !modalParents) return;
  HostArtColor record = pickerStartColor(color_);
  if (window_ && window_->kind() == kModalDialogWindow) {
    CWnd* content = window_->nativeWindow();
    // The modal parent is the window containing the dialog's content view.
    HWND dialog = content && content->GetSafeHwnd() ? ::GetParent(content->GetSafeHwnd()) : nullptr;
    QEN_HOST_CALL(modalParents, SetModalParent, &dialog);
  }
  const uint8_t running = data->colorPickerRunning;
  data->colorPickerRunning = 1;
  const bool accepted = paintStyles->ShowColorPicker(&record) != 0;
  data->colorPickerRunning = running;
  QEN_HOST_CALL0(modalParents, ClearModalParent);
  if (!accepted) return;
  if (const std::unique_ptr<aip::ArtColor> picked = pickedColor(record)) setColor(*picked);
  valueChanged();
}

}  // namespace pui
}  // namespace qen
