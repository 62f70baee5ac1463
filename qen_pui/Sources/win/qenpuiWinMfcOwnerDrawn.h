// What the owner-drawn button-class controls share: mouse and focus messages turned into the events
// of their widget's mix-ins, the theme colours of their window, the stacked rings of a button face
// and the veiled drawing of a disabled image.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipColor.h"
#include "platform/win/mfc/Afx.h"

class CGdiPlusBitmapResource;
namespace Gdiplus {
class Graphics;
class Bitmap;
}  // namespace Gdiplus

namespace qen {
namespace pui {

class Widget;
class Window;
class ImageWidget;

// Theme colour contexts and the kinds of colour the controls ask for.
enum ThemeContext : int32_t { kPanelThemeContext = 10, kDialogThemeContext = 20 };
enum ThemeColorKind : int32_t {
  kBackgroundColorKind = 10,
  kTextColorKind = 20,
  kDisabledTextColorKind = 30,
  kHighlightColorKind = 70,
  kDisabledBorderColorKind = 80,
};

// A native control's mouse messages as events of its widget's custom-events mix-in (no event for a
// widget without it). Modifier bits: 1 Shift, 2 Alt (held now), 4 Ctrl.
namespace mouseEvents {
uint32_t modifierBits(UINT flags);
void down(Widget* widget, UINT flags, CPoint point);
void up(Widget* widget, UINT flags);
// While the widget has a window: a move it has not seen (position over the scale or modifiers
// changed) runs the tooltip step, then a move event inside or, on entering, records the position,
// runs `entered` and asks for WM_MOUSELEAVE. True for such a move.
bool move(Widget* widget, HWND control, UINT flags, CPoint point, void (*entered)(Widget*) = nullptr);
void leave(Widget* widget);
}  // namespace mouseEvents

// Which of a control's mouse handlers invalidate it.
struct OwnerDrawnRepaints {
  bool onHover;  // mouse move and leave
  bool onPress;  // presses, releases and double clicks
};

class WinMfcOwnerDrawnControl : public CButton {
 public:
  WinMfcOwnerDrawnControl(Widget* widget, OwnerDrawnRepaints repaints);

  Widget* widget() const { return widget_; }
  static uint32_t modifierBits(UINT flags) { return mouseEvents::modifierBits(flags); }

 protected:
  // Before the click of a left-button release (a check box toggles, a radio button selects).
  virtual void beforeClick() {}
  // After a left-button press and its default handling.
  virtual void afterLeftButtonDown() {}
  // After a mouse move and its default handling.
  virtual void afterMouseMove() {}

  void OnFocusReflect();
  void OnBlurReflect();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();

  Widget* widget_;

  DECLARE_MESSAGE_MAP()

 private:
  void invalidateWhen(bool repaint);

  OwnerDrawnRepaints repaints_;
};

// The theme colours a control of the widget paints with: its window's context (20 in modal and
// floating dialogs, 10 elsewhere), the background and the highlight colour.
struct ControlColors {
  bool dark = false;
  int32_t context = 10;
  aip::Color background;
  aip::Color accent;
  double scale = 1.0;
};
ControlColors controlColors(const Widget& widget);

// The host theme's colour; black without the application object.
aip::Color themeColorOf(int32_t context, int32_t kind);
// Whether the rollover flag of the PNG or the SVG id record is set.
bool hasRolloverFlag(const ImageWidget& images);
// The theme's image at `scale` on `background`, the rollover variant when `rollover`.
bool themeImage(ImageWidget& images, bool dark, bool rollover, double scale, const aip::Color& background,
                CGdiPlusBitmapResource*& bitmap, double& bitmapScale);
// The bitmap of a getter's answer when it has pixels, else null.
Gdiplus::Bitmap* usableBitmap(CGdiPlusBitmapResource* bitmap);

// The pixel size and centred position of a bitmap `pixelWidth` × `pixelHeight` made at
// `bitmapScale`, drawn at `scale` in `rect`.
struct ImagePlacement {
  int x, y, w, h;
};
ImagePlacement placeImage(int pixelWidth, int pixelHeight, double scale, double bitmapScale, const RECT& rect);

// Creates the control as the widget's owner-drawn child (visible, notifying) in the window, at the
// widget's frame rounded to pixels, with the widget's control id.
BOOL createOwnerDrawnControl(CButton& control, Widget& widget, const std::u16string& caption, Window* window);

// A GDI colour reference of a colour.
COLORREF colorRef(const aip::Color& color);
// A GDI+ ARGB value of a colour: each channel × 255 rounded, with the given alpha byte.
uint32_t argbOf(const aip::Color& color, uint8_t alpha = 255);

// A button face on `rect`: rings 0, 1 and 2 and the face filled; the face colour is returned.
// `style` is the button's; `hovered` selects the hover colours; `focused` the highlight rings.
aip::Color paintButtonFace(HDC dc, const RECT& rect, const ControlColors& colors, bool enabled, bool hovered,
                           bool focused, int32_t style);

// The colour that a 40 % veil of `veil` turns back into `background`.
aip::Color veilUnderlay(const aip::Color& background, const aip::Color& veil);
// The veil of disabled images: white in light themes, black in dark ones.
aip::Color veilColor(bool dark);
// Draws `image` w × h at (x, y) under the veil, over `background`.
void drawVeiledImage(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, int x, int y, int w, int h,
                     const aip::Color& background, bool dark);

}  // namespace pui
}  // namespace qen
