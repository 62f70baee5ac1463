// The slider's and the stepper's native controls, and their native creation.
#include "qen_pui/Sources/win/qenpuiWinMfcSlider.h"

#include <algorithm>

#include "core/geometry/NumericUtils.h"
#include "core/host/IllustratorApp.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiSlider.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// TBS_FIXEDLENGTH is added again after creation, before the thumb length is set.
constexpr DWORD kSliderStyle = WS_CHILD | WS_VISIBLE | TBS_NOTICKS | TBS_FIXEDLENGTH | TBS_TRANSPARENTBKGND;

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

RECT roundedRect(const aip::Rect& frame) {
  return RECT{rounded(frame.origin.x), rounded(frame.origin.y), rounded(frame.origin.x + frame.size.width),
              rounded(frame.origin.y + frame.size.height)};
}

// The brush is destroyed when it leaves scope, after the fill.
void fill(HDC dc, const RECT& rect, const aip::Color& color) {
  CBrush brush(colorRef(color));
  FillRect(dc, &rect, brush);
}

// A circle of diameter `size` whose bounding box starts at (x, y).
void fillEllipse(Gdiplus::Graphics& graphics, const aip::Color& color, double x, double y, double size) {
  Gdiplus::SolidBrush brush(Gdiplus::Color(argbOf(color)));
  graphics.FillEllipse(&brush, static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y),
                       static_cast<Gdiplus::REAL>(size), static_cast<Gdiplus::REAL>(size));
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcSlider, WinMfcSlider::Tracking)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_WM_HSCROLL_REFLECT()
ON_WM_VSCROLL_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

WinMfcSlider::WinMfcSlider(Slider* slider) : Tracking(slider) {}

void WinMfcSlider::HScroll(UINT, UINT) {
  // Both orientations report the same event; the new value is read live from the control by
  // Slider::value.
  if (owner_) owner_->valueChanging();
}

void WinMfcSlider::VScroll(UINT, UINT) {
  if (owner_) owner_->valueChanging();
}

// Reporting the background as erased stops Windows clearing it; the painting code fills the whole
// area itself.
BOOL WinMfcSlider::OnEraseBkgnd(CDC*) { return TRUE; }

// Without an owner, the trackbar paints itself by default.
void WinMfcSlider::OnPaint() {
  if (!owner_) {
    Default();
    return;
  }
  CPaintDC dc(this);
  const ControlColors colors = controlColors(*owner_);
  const double s = colors.scale;
  const aip::Rect frame = owner_->frameInWindow(nullptr);
  const double w = frame.size.width * s, h = frame.size.height * s;
  fill(dc, RECT{0, 0, rounded(w), rounded(h)}, colors.background);
  const double grey = colors.dark ? 0.45 : 0.56;
  const double trackTop = h / 2 - 2 * s;
  fill(dc, RECT{0, rounded(trackTop), rounded(w), rounded(trackTop + 3 * s)}, aip::Color(grey, grey, grey, 1.0));
  // The knob travels across the width minus its 12-unit diameter. With w = 100, s = 1 and value
  // 0.5, x = 44, so the ring spans 44 to 56 and the inner disc spans 46 to 54.
  const double x = static_cast<double>(rounded((w - 12 * s) * owner_->value()));
  aip::Color ring = themeColorOf(kPanelThemeContext, kHighlightColorKind);
  // Focused sliders get the highlight colour. Otherwise the background colour is lightened fully
  // in dark themes or darkened by 0.6 in light ones.
  if (!owner_->hasFocus()) {
    ring = themeColorOf(kPanelThemeContext, kBackgroundColorKind);
    if (colors.dark)
      ring.lighten(1.0);
    else
      ring.darken(0.6);
  }
  Gdiplus::Graphics graphics(dc.GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // The background-coloured disc drawn on top leaves a 2-unit ring.
  fillEllipse(graphics, ring, x, h / 2 - 6 * s, 12 * s);
  fillEllipse(graphics, colors.background, x + 2 * s, h / 2 - 4 * s, 8 * s);
}

void WinMfcSlider::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
  if (!draw || !result) return;
  *result = CDRF_DODEFAULT;
  switch (draw->dwDrawStage) {
    // Prepaint requests both item notifications and the postpaint stage, where the whole control
    // is drawn by hand.
    case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_ITEMPREPAINT:
    case CDDS_ITEMPOSTPAINT:
      // The tics, thumb and channel parts are all skipped, so the native drawing never shows.
      if (draw->dwItemSpec >= TBCD_TICS && draw->dwItemSpec <= TBCD_CHANNEL) *result = CDRF_SKIPDEFAULT;
      return;
    case CDDS_POSTPAINT: break;
    default: return;  // the erase stages keep the default
  }
  *result = CDRF_SKIPDEFAULT;
  if (!owner_) return;
  const ControlColors colors = controlColors(*owner_);
  const double s = colors.scale;
  RECT box{};
  GetClipBox(draw->hdc, &box);
  fill(draw->hdc, box, colors.background);
  aip::Color set[5];
  // Focus gives state 3 (the active thumb colour), disabled gives 1, and everything else gives 0.
  const int32_t state = owner_->hasFocus() ? 3 : !owner_->enabled() ? 1 : 0;
  sliderColors(colors.context == kPanelThemeContext ? 1 : 0, state, set);
  // Inset 10 units from each side, three units tall from 8 units below the clip box's top: at s =
  // 2 that is 20 pixels in, rows 16 to 22.
  const RECT channel{box.left + rounded(10 * s), box.top + rounded(8 * s), box.right - rounded(10 * s),
                     box.top + rounded(11 * s)};
  CBrush frameBrush(colorRef(set[0]));
  FrameRect(draw->hdc, &channel, frameBrush);
  // The fill stays one pixel inside the frame.
  fill(draw->hdc, RECT{channel.left + 1, channel.top + 1, channel.right - 1, channel.bottom - 1}, set[1]);
  RECT thumb{};
  GetThumbRect(&thumb);
  const double diameter = 14 * s;
  Gdiplus::Graphics graphics(draw->hdc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // A 14-unit circle centred on the native thumb rectangle's middle, 2 units from the top.
  fillEllipse(graphics, set[3], (thumb.left + thumb.right) / 2.0 - diameter / 2, 2 * s, diameter);
}

void WinMfcSlider::OnLButtonDown(UINT flags, CPoint point) {
  // The trackbar handles the press first, so its position is already updated when the owner hears
  // of it.
  Default();
  if (owner_) mouseEvents::down(owner_, flags, point);
}

void WinMfcSlider::OnLButtonUp(UINT flags, CPoint) {
  Default();
  if (!owner_) return;
  mouseEvents::up(owner_, flags);
  // Every release is reported as a click, after the tracker has seen the button-up.
  owner_->click();
}

void WinMfcSlider::OnLButtonDblClk(UINT, CPoint) {
  if (owner_) owner_->doubleClick();
  Default();
}

void WinMfcSlider::OnMouseMove(UINT flags, CPoint point) {
  Default();
  mouseEvents::move(owner_, m_hWnd, flags, point);
}

BEGIN_MESSAGE_MAP(WinMfcStepper, WinMfcStepper::Tracking)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

WinMfcStepper::WinMfcStepper(Stepper* stepper) : Tracking(stepper) {}

BOOL WinMfcStepper::OnEraseBkgnd(CDC*) { return TRUE; }

void WinMfcStepper::OnPaint() {
  if (!owner_) {
    Default();
    return;
  }
  CPaintDC paint(this);
  RECT box{};
  paint.GetClipBox(&box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return;
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&paint, width, height);
  CBitmap* previous = memory.SelectObject(&bitmap);
  // The buffer holds the clip box from its top-left corner.
  const RECT area{0, 0, width, height};

  const ControlColors colors = controlColors(*owner_);
  const double s = colors.scale;
  fill(memory, area, colors.background);
  aip::Color set[4];
  // Disabled gives 1, hover gives 3 and otherwise 2. buttonColors shifts only states 1 and 4, so
  // hover changes nothing there.
  const int32_t state = !owner_->enabled() ? 1 : owner_->mouseInside() ? 3 : 2;
  buttonColors(colors.context == kPanelThemeContext ? 1 : 0, state, set);
  // Focus replaces the outer frame's colour with the highlight.
  const aip::Color outer = owner_->hasFocus() ? themeColorOf(colors.context, kHighlightColorKind) : set[1];
  aip::Color arrow = set[1];
  if (colors.dark)
    arrow.lighten(0.3);
  else
    arrow.darken(0.3);
  // Buffer coordinates start at the clip box's top, so the split row 10 units down the client is
  // shifted by box.top. At s = 1.5 with box.top = 0 the upper button covers rows 0 to 15.
  const int split = rounded(10 * s) - box.top;
  const int a = rounded(4 * s), b = rounded(2 * s);
  for (const bool upper : {true, false}) {
    const RECT button = upper ? RECT{0, 0, width, split} : RECT{0, split, width, height};
    CBrush outerBrush(colorRef(outer));
    FrameRect(memory, &button, outerBrush);
    const RECT inner{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
    CBrush innerBrush(colorRef(set[2]));
    FrameRect(memory, &inner, innerBrush);
    fill(memory, RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1}, set[3]);
    const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    const int tip = upper ? -b : b;
    // The upper triangle has its apex at cy − b and its base at cy + b, pointing up; the lower one
    // is mirrored. At s = 1 it is 8 pixels wide and 4 tall.
    const POINT triangle[] = {{cx - a, cy - tip}, {cx, cy + tip}, {cx + a, cy - tip}};
    CBrush arrowBrush(colorRef(arrow));
    CPen arrowPen(PS_SOLID, 1, colorRef(arrow));
    // The brush and pen are deselected again before their objects are destroyed at the end of each
    // pass.
    const HGDIOBJ oldBrush = SelectObject(memory, arrowBrush);
    const HGDIOBJ oldPen = SelectObject(memory, arrowPen);
    Polygon(memory, triangle, 3);
    SelectObject(memory, oldPen);
    SelectObject(memory, oldBrush);
  }
  // One copy to the clip box's position avoids showing the partly drawn buttons; the buffer's
  // original bitmap is then restored.
  paint.BitBlt(box.left, box.top, width, height, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
}

void WinMfcStepper::OnLButtonDown(UINT flags, CPoint point) {
  Default();
  if (!owner_) return;
  mouseEvents::down(owner_, flags, point);
  // Taking focus after the press triggers focusChanged, which repaints the focus frame.
  SetFocus();
}

void WinMfcStepper::OnLButtonUp(UINT flags, CPoint) {
  Default();
  if (owner_) mouseEvents::up(owner_, flags);
}

void WinMfcStepper::OnMouseMove(UINT flags, CPoint point) {
  Default();
  // Repaints only when the tracker reports a change of hover.
  if (mouseEvents::move(owner_, m_hWnd, flags, point)) Invalidate(TRUE);
}

void WinMfcStepper::pointerLeft() { Invalidate(TRUE); }

void WinMfcStepper::focusChanged() { Invalidate(TRUE); }

// Normalised to 0..1 from the native position: range 0..100 with position 25 gives 0.25. The
// stored value is used when there is no window or the range is empty.
double Slider::value() const {
  const auto* control = static_cast<const WinMfcSlider*>(nativeControl_);
  if (!control || !control->GetSafeHwnd()) return value_;
  const int minimum = control->GetRangeMin(), maximum = control->GetRangeMax();
  if (maximum <= minimum) return value_;
  return static_cast<double>(control->GetPos() - minimum) / (maximum - minimum);
}

void Slider::setValue(double value) {
  // The clamped value is stored even without a native control, so createNative can apply it later.
  value_ = std::max(0.0, std::min(1.0, value));
  auto* control = static_cast<WinMfcSlider*>(nativeControl_);
  if (!control || !control->GetSafeHwnd()) return;
  // With range 0..100 and value 0.333, the position becomes 33.
  control->SetPos(rounded((control->GetRangeMax() - control->GetRangeMin()) * value_));
}

void Slider::appearanceChanged() {
  auto* control = static_cast<WinMfcSlider*>(nativeControl_);
  if (!control || !control->GetSafeHwnd()) return;
  // Setting the same range with redraw on forces a repaint in the new theme.
  control->SetRange(control->GetRangeMin(), control->GetRangeMax(), TRUE);
}

// Any previous control is destroyed first. After creation and the base setup, the thumb length is
// fixed and the stored value is reapplied to the new trackbar.
void Slider::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  auto* control = new WinMfcSlider(this);
  setNativeControl(control);
  control->Create(kSliderStyle, roundedRect(frameInWindow(window)), window->nativeWindow(), controlId());
  Widget::createNative(window);
  control->ModifyStyle(0, TBS_FIXEDLENGTH);
  control->SetThumbLength(kSliderThumbLength);
  setValue(value_);
}

void Stepper::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  auto* control = new WinMfcStepper(this);
  setNativeControl(control);
  control->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, roundedRect(frameInWindow(window)),
                    window->nativeWindow(), controlId());
  // The font is applied before the base class's native setup runs.
  applyFont();
  Widget::createNative(window);
}

}  // namespace pui
}  // namespace qen
