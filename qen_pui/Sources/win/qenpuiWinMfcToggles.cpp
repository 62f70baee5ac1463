// The toggles' native controls and their drawing.
#include "qen_pui/Sources/win/qenpuiWinMfcToggles.h"

#include <string>

#include "core/geometry/NumericUtils.h"
#include "core/geometry/aipRect.h"
#include "core/host/HostString.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiCheckbox.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// The mark is 12 units square and starts 2 units in, and the title starts 18 units in, so 4 units
// separate them.
constexpr double kTitleOffset = 18.0;
constexpr double kMarkSize = 12.0;

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// The mark's colour: the highlight while focused, else the panel background darkened (light
// themes) or lightened (dark themes).
aip::Color markColor(bool dark, bool focused) {
  if (focused) return themeColorOf(kPanelThemeContext, kHighlightColorKind);
  aip::Color color = themeColorOf(kPanelThemeContext, kBackgroundColorKind);
  if (dark)
    color.lighten(1.0);
  else
    color.darken(0.6);
  return color;
}

// What both text toggles share: the background, a smoothed GDI+ surface for the mark, and the
// title right of the mark.
class ToggleCanvas {
 public:
  // Fills the whole item rectangle with the control background before any drawing, so each paint
  // starts from a cleared face. graphics_ wraps the same DC, so GDI fills and GDI+ shapes land on
  // one surface. mark_ is initialised from colors_, which works only because colors_ is declared
  // first.
  ToggleCanvas(const Widget& widget, LPDRAWITEMSTRUCT item, bool enabled, bool focused)
      : colors_(controlColors(widget)),
        dc_(item->hDC),
        rc_(item->rcItem),
        graphics_(item->hDC),
        mark_(markColor(colors_.dark, focused)) {
    CBrush background(colorRef(colors_.background));
    FillRect(dc_, &rc_, background);
    graphics_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    text_ = themeColorOf(colors_.context, enabled ? kTextColorKind : kDisabledTextColorKind);
  }

  double scale() const { return colors_.scale; }
  const RECT& rect() const { return rc_; }
  Gdiplus::Graphics& graphics() { return graphics_; }
  Gdiplus::Color mark() const { return Gdiplus::Color(argbOf(mark_)); }
  Gdiplus::Color inner() const { return Gdiplus::Color(argbOf(colors_.background)); }

  void drawTitle(const std::string& title) {
    const double s = scale();
    // The title box runs from the title offset to the right edge and one unit past the bottom, and
    // the text is centred vertically as one line.
    RECT area{rc_.left + rounded(kTitleOffset * s), rc_.top, rc_.right, rc_.bottom + rounded(s)};
    // Background mode and text colour are restored afterwards, since the DC belongs to the
    // owner-draw caller.
    const int mode = SetBkMode(dc_, TRANSPARENT);
    const COLORREF color = SetTextColor(dc_, colorRef(text_));
    std::u16string text = aip::utf8ToUtf16(title);
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &area, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc_, mode);
    SetTextColor(dc_, color);
  }

  // A dash across the mark's middle, from a fifth to four fifths of its width.
  void drawDash(const aip::Rect& mark) {
    // For a 12 × 12 mark at (2,4), the dash runs from x 4.4 to 11.6 at y 10, with a pen 2 units
    // wide in the background colour.
    Gdiplus::Pen pen(inner(), static_cast<Gdiplus::REAL>(2.0 * scale()));
    Gdiplus::GraphicsPath path;
    const double y = mark.origin.y + mark.size.height / 2.0;
    path.AddLine(static_cast<Gdiplus::REAL>(mark.origin.x + mark.size.width / 5.0), static_cast<Gdiplus::REAL>(y),
                 static_cast<Gdiplus::REAL>(mark.origin.x + 4.0 * mark.size.width / 5.0),
                 static_cast<Gdiplus::REAL>(y));
    graphics_.DrawPath(&pen, &path);
  }

 private:
  ControlColors colors_;
  HDC dc_;
  RECT rc_;
  Gdiplus::Graphics graphics_;
  aip::Color mark_;
  aip::Color text_;
};

// The mark of a text toggle: where it sits below the control's top, its outline (unset), its
// filled shape (set or mixed) and what a set toggle draws on the filled shape.
struct MarkShape {
  // The offset in units below the control's top: 4 for the box, 5 for the circle.
  double top;
  void (*outline)(ToggleCanvas& canvas, const aip::Rect& mark);
  void (*fill)(ToggleCanvas& canvas, const aip::Rect& mark);
  void (*setGlyph)(ToggleCanvas& canvas, const aip::Rect& mark);
};

Gdiplus::REAL real(double value) { return static_cast<Gdiplus::REAL>(value); }

// The check box's rounded box and its tick.
void addBox(Gdiplus::GraphicsPath& path, const aip::Rect& box, double s) {
  // The corner radius is 2 units. Closing the figure joins the outline at its start.
  addRoundedRect(path, box, 2.0 * s);
  path.CloseFigure();
}

const MarkShape kBoxMark{
    4.0,
    [](ToggleCanvas& canvas, const aip::Rect& box) {
      // The unset outline is drawn one pixel inside the mark with a pen one unit wide, so at scale
      // 1 a 12-pixel mark's outline spans 10 pixels.
      Gdiplus::Pen pen(canvas.mark(), real(canvas.scale()));
      Gdiplus::GraphicsPath path;
      addBox(path, aip::Rect(box.origin.x + 1, box.origin.y + 1, box.size.width - 2, box.size.height - 2),
             canvas.scale());
      canvas.graphics().DrawPath(&pen, &path);
    },
    [](ToggleCanvas& canvas, const aip::Rect& box) {
      Gdiplus::SolidBrush fill(canvas.mark());
      Gdiplus::GraphicsPath path;
      addBox(path, box, canvas.scale());
      canvas.graphics().FillPath(&fill, &path);
    },
    [](ToggleCanvas& canvas, const aip::Rect& box) {
      const double s = canvas.scale();
      const double x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
      // The tick runs through the box at (1/5, 3/5), then (2/5, 4/5), then (4/5, 2/5). Each point
      // is lifted one unit and rounded to whole pixels. A 12-pixel box at (2,4) at scale 1 gives
      // (4,10), (7,13), (12,8). Each Bézier repeats its end points as control points, so it draws
      // a straight segment.
      const Gdiplus::Point p1(rounded(x + w / 5), rounded(y + 3 * h / 5 - s));
      const Gdiplus::Point p2(rounded(x + 2 * w / 5), rounded(y + 4 * h / 5 - s));
      const Gdiplus::Point p3(rounded(x + 4 * w / 5), rounded(y + 2 * h / 5 - s));
      Gdiplus::GraphicsPath tick;
      tick.AddBezier(p1, p1, p2, p2);
      tick.AddBezier(p2, p2, p3, p3);
      Gdiplus::Pen pen(canvas.inner(), real(2.0 * s));
      canvas.graphics().DrawPath(&pen, &tick);
    },
};

// The radio button's circle and its dot.
const MarkShape kCircleMark{
    5.0,
    [](ToggleCanvas& canvas, const aip::Rect& circle) {
      Gdiplus::Pen pen(canvas.mark(), real(canvas.scale()));
      canvas.graphics().DrawEllipse(&pen, real(circle.origin.x + 1), real(circle.origin.y + 1),
                                    real(circle.size.width - 2), real(circle.size.height - 2));
    },
    [](ToggleCanvas& canvas, const aip::Rect& circle) {
      Gdiplus::SolidBrush fill(canvas.mark());
      canvas.graphics().FillEllipse(&fill, real(circle.origin.x), real(circle.origin.y), real(circle.size.width),
                                    real(circle.size.height));
    },
    [](ToggleCanvas& canvas, const aip::Rect& circle) {
      Gdiplus::SolidBrush dot(canvas.inner());
      // The dot is inset 4 units on every side, so a 12-unit circle gets a 4-unit dot.
      const double inset = 4.0 * canvas.scale();
      canvas.graphics().FillEllipse(&dot, real(circle.origin.x + inset), real(circle.origin.y + inset),
                                    real(circle.size.width - 2 * inset), real(circle.size.height - 2 * inset));
    },
};

// A text toggle: its mark for the state, then its title.
template <class Model>
void paintTextToggle(Model& model, LPDRAWITEMSTRUCT item, bool enabled, const MarkShape& shape) {
  ToggleCanvas canvas(model, item, enabled, model.hasFocus());
  const double s = canvas.scale();
  const RECT& rc = canvas.rect();
  // The mark sits 2 units in from the left and shape.top units down.
  const aip::Rect mark(rc.left + 2.0 * s, rc.top + shape.top * s, kMarkSize * s, kMarkSize * s);
  const int32_t state = model.state();
  // Off draws only the outline. On and mixed fill the shape, and then mixed adds the dash and on
  // adds the glyph. Any other state draws no mark, only the title.
  if (state == kToggleOff) {
    shape.outline(canvas, mark);
  } else if (state == kToggleOn || state == kToggleMixed) {
    shape.fill(canvas, mark);
    if (state == kToggleMixed)
      canvas.drawDash(mark);
    else
      shape.setGlyph(canvas, mark);
  }
  canvas.drawTitle(model.text());
}

void paintCheckbox(Checkbox& checkbox, LPDRAWITEMSTRUCT item, bool enabled) {
  paintTextToggle(checkbox, item, enabled, kBoxMark);
}

void paintTextRadioButton(RadioButton& button, LPDRAWITEMSTRUCT item, bool enabled) {
  paintTextToggle(button, item, enabled, kCircleMark);
}

// Images on a button face of stacked rings, veiled while disabled.
void paintImageRadioButton(RadioButton& button, LPDRAWITEMSTRUCT item, bool enabled) {
  const ControlColors colors = controlColors(button);
  const HDC dc = item->hDC;
  const RECT rc = item->rcItem;
  const bool inside = button.mouseInside();
  // Face states are 1 disabled, 4 set, 3 under the mouse and 2 otherwise. They are checked in that
  // order, so a set button under the mouse still uses 4. set[0..2] are the rings from outermost
  // inwards, and set[3] is the face.
  const int32_t faceState = !enabled ? 1 : button.state() == kToggleOn ? 4 : inside ? 3 : 2;
  aip::Color set[4];
  buttonColors(colors.context == kPanelThemeContext ? 1 : 0, faceState, set);
  const size_t rolloverSlot = colors.dark ? 15 : 10;
  // The rollover image is asked for only when the mouse is inside and the theme's slot (15 dark,
  // 10 light) holds a nonzero id.
  const bool rollover = inside && button.imageIds().ids[rolloverSlot] != 0;
  Gdiplus::Graphics graphics(dc);
  CGdiPlusBitmapResource* bitmap = nullptr;
  double bitmapScale = 1.0;
  // The image is requested on the colour it will sit on: the face when enabled, the background
  // when disabled.
  const aip::Color& face = enabled ? set[3] : colors.background;
  // If themeImage fails or the bitmap is unusable, image is null and only the frame and face are
  // drawn.
  Gdiplus::Bitmap* image = themeImage(button, colors.dark, rollover, colors.scale, face, bitmap, bitmapScale)
                               ? usableBitmap(bitmap)
                               : nullptr;
  // Disabled: a 1-pixel border in the disabled border colour surrounds the background, the image
  // is drawn veiled, and no rings are drawn.
  if (!enabled) {
    CBrush border(colorRef(themeColorOf(colors.context, kDisabledBorderColorKind)));
    FillRect(dc, &rc, border);
    const RECT inner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    CBrush background(colorRef(colors.background));
    FillRect(dc, &inner, background);
    if (!image) return;
    const ImagePlacement at = placeImage(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()),
                                         colors.scale, bitmapScale, rc);
    drawVeiledImage(graphics, image, at.x, at.y, at.w, at.h, colors.background, colors.dark);
    return;
  }
  const int mode = SetBkMode(dc, TRANSPARENT);
  // Enabled: the face fills the area inside a 3-pixel band. The image goes on the face, and then
  // three 1-pixel rings at offsets 0, 1 and 2 are framed over the band. These offsets are in
  // pixels and do not scale.
  const RECT faceRect{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
  CBrush faceBrush(colorRef(set[3]));
  FillRect(dc, &faceRect, faceBrush);
  if (image) {
    const ImagePlacement at = placeImage(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()),
                                         colors.scale, bitmapScale, rc);
    graphics.DrawImage(image, at.x, at.y, at.w, at.h);
  }
  for (int ring = 0; ring < 3; ++ring) {
    const RECT frame{rc.left + ring, rc.top + ring, rc.right - ring, rc.bottom - ring};
    CBrush brush(colorRef(set[ring]));
    FrameRect(dc, &frame, brush);
  }
  SetBkMode(dc, mode);
}

// What a user's click does before the click callback.
void clickToggle(Checkbox& checkbox) { checkbox.toggle(); }
void clickToggle(RadioButton& button) { button.setState(kToggleOn); }

}  // namespace

template <class Model>
WinMfcToggle<Model>::WinMfcToggle(Model* model, OwnerDrawnRepaints repaints, Paint paint)
    : WinMfcOwnerDrawnControl(model, repaints), model_(model), paint_(paint) {}

template <class Model>
WinMfcToggle<Model>::~WinMfcToggle() = default;

template <class Model>
void WinMfcToggle<Model>::beforeClick() {
  if (model_) clickToggle(*model_);
}

template <class Model>
void WinMfcToggle<Model>::DrawItem(LPDRAWITEMSTRUCT item) {
  // Paints nothing until the model has a window.
  if (!model_ || !model_->window() || !item) return;
  paint_(*model_, item, IsWindowEnabled() != FALSE);
}

// Explicit instantiations for the two models, since the template's members are defined only in
// this file.
template class WinMfcToggle<Checkbox>;
template class WinMfcToggle<RadioButton>;

WinMfcCheckbox::WinMfcCheckbox(Checkbox* model) : WinMfcToggle(model, {false, false}, paintCheckbox) {}

WinMfcTextRadioButton::WinMfcTextRadioButton(RadioButton* model)
    : WinMfcToggle(model, {false, false}, paintTextRadioButton) {}

WinMfcImageRadioButton::WinMfcImageRadioButton(RadioButton* model)
    : WinMfcToggle(model, {true, true}, paintImageRadioButton) {}

void Checkbox::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  auto* control = new WinMfcCheckbox(this);
  setNativeControl(control);
  // The checkbox caption is its text converted to UTF-16.
  createOwnerDrawnControl(*control, *this, aip::utf8ToUtf16(text_), window);
  applyFont();
  Widget::createNative(window);
}

void RadioButton::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  WinMfcToggle<RadioButton>* control = nullptr;
  if (hasImage())
    control = new WinMfcImageRadioButton(this);
  else
    control = new WinMfcTextRadioButton(this);
  // An image radio button gets an empty caption and skips applyFont, since its face carries images
  // rather than text.
  const std::u16string caption = hasImage() ? std::u16string() : aip::utf8ToUtf16(text_);
  setNativeControl(control);
  createOwnerDrawnControl(*control, *this, caption, window);
  if (!hasImage()) applyFont();
  Widget::createNative(window);
}

}  // namespace pui
}  // namespace qen
