// The labels' native controls, their drawing and their drags.
#include "qen_pui/Sources/win/qenpuiWinMfcLabels.h"

#include <string>

#include "core/host/HostString.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// Indices into the label's image ids; a non-zero id at the index for the current theme enables the
// rollover image.
constexpr size_t kLightRolloverId = 10;
constexpr size_t kDarkRolloverId = 15;

// Any alignment other than centre or right draws left-aligned.
UINT alignmentFlag(uint32_t alignment) {
  if (alignment == kAlignCenter) return DT_CENTER;
  if (alignment == kAlignRight) return DT_RIGHT;
  return DT_LEFT;
}

void fill(HDC dc, const RECT& rect, const aip::Color& color) {
  CBrush brush(colorRef(color));
  FillRect(dc, &rect, brush);
}

// Shrinks the rectangle by one pixel on each side, so a one-pixel frame from the earlier fill
// stays visible.
void inset(RECT& rect) { rect = RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}; }

// Dark themes lighten more: 0.3 against 0.2.
void lightenForHover(aip::Color& background, bool dark) { background.lighten(dark ? 0.3 : 0.2); }

// A filled style fills the whole rectangle, rounded and capsule styles fill an antialiased rounded
// path, and any other style draws nothing.
void paintBadge(HDC dc, const RECT& rect, int32_t style, const aip::Color& color) {
  if (style == kFilledLabelBackground) {
    fill(dc, rect, color);
    return;
  }
  if (style != kRoundedLabelBackground && style != kCapsuleLabelBackground) return;
  // The badge is one pixel shorter than the rectangle.
  const aip::Rect badge(rect.left, rect.top, rect.right - rect.left, rect.bottom - 1 - rect.top);
  Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
  addRoundedRect(path, badge, badgeRadius(style, badge.size.height));
  path.CloseFigure();
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::SolidBrush brush(Gdiplus::Color(argbOf(color)));
  graphics.FillPath(&brush, &path);
}

}  // namespace

// For a badge 20 high, rounded gives a radius of 5 and capsule gives 10, which makes the ends half
// circles.
double badgeRadius(int32_t style, double height) {
  if (style == kRoundedLabelBackground) return 0.25 * height;
  if (style == kCapsuleLabelBackground) return 0.5 * height;
  return 0.0;
}

WinMfcLabelControl::WinMfcLabelControl(Label* label, OwnerDrawnRepaints repaints)
    : WinMfcOwnerDrawnControl(label, repaints), label_(label) {}

WinMfcLabelControl::~WinMfcLabelControl() = default;

BOOL WinMfcLabelControl::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CButton::Create(caption, style, rect, parent, id);
  // The drop target is made whether or not Create succeeded.
  dropTarget_ = dropTargetFor(label_);
  return created;
}

void WinMfcLabelControl::startDrag() {
  if (!label_) return;
  startTextDrag(*label_);
  // The drag took the release: the press it started from is over.
  if (label_->mouseIsDown()) label_->mouseUp(label_->modifierKeys());
}

WinMfcTextLabel::WinMfcTextLabel(Label* label) : WinMfcLabelControl(label, {false, false}) {}

void WinMfcTextLabel::afterMouseMove() {
  if (label_ && label_->mouseIsDown()) startDrag();
}

void WinMfcTextLabel::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!label_ || !label_->window() || !item) return;
  const ControlColors colors = controlColors(*label_);
  const HDC dc = item->hDC;
  const RECT rc = item->rcItem;
  aip::Color text = themeColorOf(colors.context, IsWindowEnabled() ? kTextColorKind : kDisabledTextColorKind);
  aip::Color light, dark;
  // The label's own text colours replace the theme's whenever textColors returns true.
  if (label_->textColors(light, dark)) text = colors.dark ? dark : light;
  RECT r = rc;
  const bool hover = label_->mouseInside() && hasRolloverFlag(*label_);
  // On hover with no badge, the rectangle gets a frame in the disabled-border colour, and the
  // background is filled inside it.
  if (hover && label_->backgroundStyle() == kNoLabelBackground) {
    fill(dc, r, themeColorOf(kPanelThemeContext, kDisabledBorderColorKind));
    inset(r);
  }
  aip::Color background = colors.background;
  if (hover) lightenForHover(background, colors.dark);
  fill(dc, r, background);
  aip::Color badgeLight, badgeDark;
  label_->backgroundColors(badgeLight, badgeDark);
  paintBadge(dc, r, label_->backgroundStyle(), colors.dark ? badgeDark : badgeLight);

  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, colorRef(text));
  std::u16string units = aip::utf8ToUtf16(label_->text());
  const UINT align = alignmentFlag(label_->alignment());
  RECT t = rc;
  // DT_CALCRECT only measures: t receives the single-line extent without drawing anything.
  DrawTextExW(dc, &units[0], static_cast<int>(units.size()), &t, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | align,
              nullptr);
  RECT area = rc;
  // Text whose single-line width fits is centred vertically on one line; otherwise it wraps. For
  // example, text measuring 120 pixels in a 100-pixel item wraps.
  const UINT layout = t.right <= rc.right ? DT_VCENTER | DT_SINGLELINE : DT_WORDBREAK;
  DrawTextExW(dc, &units[0], static_cast<int>(units.size()), &area, layout | align | DT_NOPREFIX, nullptr);
  // The pop-up underline follows the measured single-line rectangle t; SetPixel adds the end point
  // that LineTo leaves out.
  if (label_->popupContent()) {
    CPen pen(PS_SOLID, 1, colorRef(text));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, t.left, t.bottom, nullptr);
    LineTo(dc, t.right, t.bottom);
    SetPixel(dc, t.right, t.bottom, colorRef(text));
    SelectObject(dc, oldPen);
  }
  // The mode and colour saved above are put back on the shared device context.
  SetBkMode(dc, mode);
  SetTextColor(dc, oldColor);
}

WinMfcImageLabel::WinMfcImageLabel(Label* label) : WinMfcLabelControl(label, {true, false}) {}

void WinMfcImageLabel::afterLeftButtonDown() { startDrag(); }

void WinMfcImageLabel::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!label_ || !label_->window() || !item) return;
  const ControlColors colors = controlColors(*label_);
  const HDC dc = item->hDC;
  const RECT rc = item->rcItem;
  RECT r = rc;
  aip::Color background = colors.background;
  const bool inside = label_->mouseInside();
  if (inside && hasRolloverFlag(*label_)) {
    fill(dc, r, themeColorOf(colors.context, kDisabledBorderColorKind));
    inset(r);
    lightenForHover(background, colors.dark);
  }
  fill(dc, r, background);
  Gdiplus::Graphics graphics(dc);
  const auto ids = label_->imageIds().ids;
  // The rollover image is used only while the pointer is inside and the theme's rollover id is
  // non-zero.
  const bool rollover = inside && ids[colors.dark ? kDarkRolloverId : kLightRolloverId] != 0;
  CGdiPlusBitmapResource* bitmap = nullptr;
  double bitmapScale = 1.0;
  // Without an image only the background is left painted.
  if (!themeImage(*label_, colors.dark, rollover, colors.scale, background, bitmap, bitmapScale)) return;
  Gdiplus::Bitmap* image = usableBitmap(bitmap);
  if (!image) return;
  const ImagePlacement at = placeImage(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()),
                                       colors.scale, bitmapScale, rc);
  if (label_->enabled()) {
    graphics.DrawImage(image, at.x, at.y, at.w, at.h);
    return;
  }
  // A disabled label fetches its image again with the veil's underlay as background and draws it
  // veiled at the same placement.
  const aip::Color underlay = veilUnderlay(background, veilColor(colors.dark));
  if (!themeImage(*label_, colors.dark, false, colors.scale, underlay, bitmap, bitmapScale)) return;
  drawVeiledImage(graphics, usableBitmap(bitmap), at.x, at.y, at.w, at.h, background, colors.dark);
}

void Label::createNative(Window* window) {
  if (!window) return;
  // Any existing native control goes first, so calling this again replaces the control.
  destroyNativeControl();
  WinMfcLabelControl* control;
  std::u16string caption;
  if (hasImage()) {
    control = new WinMfcImageLabel(this);
  } else {
    // Only text labels turn on mouse events here, and only they get a caption and the label font;
    // image labels keep an empty caption.
    setMouseEventsEnabled(true);
    control = new WinMfcTextLabel(this);
    caption = aip::utf8ToUtf16(text_);
  }
  setNativeControl(control);
  createOwnerDrawnControl(*control, *this, caption, window);
  if (!hasImage()) applyFont();
  Widget::createNative(window);
}

}  // namespace pui
}  // namespace qen
