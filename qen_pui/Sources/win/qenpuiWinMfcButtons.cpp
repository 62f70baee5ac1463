// The buttons' native controls and their drawing.
#include "qen_pui/Sources/win/qenpuiWinMfcButtons.h"

#include <string>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"

namespace qen {
namespace pui {

WinMfcImageButton::WinMfcImageButton(Button* button)
    : WinMfcOwnerDrawnControl(button, {true, false}), button_(button) {}
WinMfcImageButton::~WinMfcImageButton() = default;
WinMfcTextButton::WinMfcTextButton(Button* button) : WinMfcOwnerDrawnControl(button, {true, true}), button_(button) {}
WinMfcTextButton::~WinMfcTextButton() = default;

// Fills the whole item with the background, paints the face, then draws the title centred on one
// line in transparent mode. The background mode and text colour are restored afterwards. A button
// that is not in a window draws nothing.
void WinMfcTextButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!button_ || !button_->window() || !item) return;
  const ControlColors colors = controlColors(*button_);
  const HDC dc = item->hDC;
  const RECT rc = item->rcItem;
  const aip::Color text = themeColorOf(colors.context, IsWindowEnabled() ? kTextColorKind : kDisabledTextColorKind);
  CBrush background(colorRef(colors.background));
  FillRect(dc, &rc, background);
  paintButtonFace(dc, rc, colors, button_->enabled(), button_->mouseInside(), button_->hasFocus(), button_->style());
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF color = SetTextColor(dc, colorRef(text));
  std::u16string title = aip::utf8ToUtf16(button_->text());
  RECT area = rc;
  DrawTextExW(dc, &title[0], static_cast<int>(title.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, nullptr);
  SetBkMode(dc, mode);
  SetTextColor(dc, color);
}

// When enabled, paints the face and places the themed image on it. When disabled, draws a
// one-pixel ring in the disabled border colour around the background and a veiled image. A button
// without an image draws nothing at all.
void WinMfcImageButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!button_ || !button_->window() || !item) return;
  const ControlColors colors = controlColors(*button_);
  if (!button_->hasImage()) return;
  const HDC dc = item->hDC;
  const RECT rc = item->rcItem;
  Gdiplus::Graphics graphics(dc);
  CGdiPlusBitmapResource* bitmap = nullptr;
  double bitmapScale = 1.0;
  if (button_->enabled()) {
    const int mode = SetBkMode(dc, TRANSPARENT);
    // The face shows hover only with the rollover flag, while the rollover image is chosen
    // separately through hasRolloverImage.
    const bool hovered = button_->mouseInside() && hasRolloverFlag(*button_);
    const aip::Color face = paintButtonFace(dc, rc, colors, true, hovered, button_->hasFocus(), button_->style());
    // The image is chosen against the face colour that paintButtonFace returned; bitmapScale is
    // filled in with it.
    if (themeImage(*button_, colors.dark, button_->mouseInside() && button_->hasRolloverImage(), colors.scale, face,
                   bitmap, bitmapScale))
      if (Gdiplus::Bitmap* image = usableBitmap(bitmap)) {
        const ImagePlacement at = placeImage(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()),
                                             colors.scale, bitmapScale, rc);
        graphics.DrawImage(image, at.x, at.y, at.w, at.h);
      }
    SetBkMode(dc, mode);
    return;
  }
  // The whole rect is filled with the border colour, then the rect one pixel smaller with the
  // background, which leaves a one-pixel ring.
  CBrush border(colorRef(themeColorOf(colors.context, kDisabledBorderColorKind)));
  FillRect(dc, &rc, border);
  const RECT inner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
  CBrush background(colorRef(colors.background));
  FillRect(dc, &inner, background);
  if (!themeImage(*button_, colors.dark, button_->mouseInside() && button_->hasRolloverImage(), colors.scale,
                  colors.background, bitmap, bitmapScale))
    return;
  Gdiplus::Bitmap* image = usableBitmap(bitmap);
  if (!image) return;
  const ImagePlacement at = placeImage(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()),
                                       colors.scale, bitmapScale, rc);
  drawVeiledImage(graphics, image, at.x, at.y, at.w, at.h, colors.background, colors.dark);
}

// An image button gets no caption and no font; a text button gets its text as caption and the
// font. setStyle runs last, so it can repaint the now existing control.
void Button::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  WinMfcOwnerDrawnControl* control;
  std::u16string caption;
  if (hasImage()) {
    control = new WinMfcImageButton(this);
  } else {
    control = new WinMfcTextButton(this);
    caption = aip::utf8ToUtf16(text_);
  }
  setNativeControl(control);
  createOwnerDrawnControl(*control, *this, caption, window);
  if (!hasImage()) applyFont();
  Widget::createNative(window);
  setStyle(style_);
}

// Before creation the style is only stored; createNative applies it later. Afterwards the control
// is repainted without erasing.
void Button::setStyle(int32_t style) {
  style_ = style;
  if (CWnd* control = nativeControl())
    if (control->GetSafeHwnd()) control->Invalidate(FALSE);
}

}  // namespace pui
}  // namespace qen
