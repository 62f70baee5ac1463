/*
 * Implements the shared handling of the owner-drawn button-class controls and the drawing helpers
 * they use. The message map sends reflected focus and blur, presses, releases, double-clicks,
 * moves and leaves to handlers that turn them into calls on the widget's mix-ins through
 * mouseEvents, then invalidate the control according to OwnerDrawnRepaints and run the default
 * handling. Derived controls hook in through beforeClick, afterLeftButtonDown and afterMouseMove.
 * The free functions resolve theme colours and images, place a bitmap centred in a rectangle,
 * paint a ringed button face and draw a disabled image under a 40 % veil.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/IllustratorApp.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// BS_NOTIFY is what makes the button send the BN_SETFOCUS and BN_KILLFOCUS notifications reflected
// below.
constexpr DWORD kOwnerDrawnStyle = WS_CHILD | WS_VISIBLE | BS_NOTIFY | BS_OWNERDRAW;
constexpr double kVeilAlpha = 0.4;
// In unscaled units: moves closer than this to the last recorded point count as repeats.
constexpr double kRepeatTolerance = 0.01;

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// Maps a 0 to 1 channel onto a byte, for example 0.2 × 255 = 51.
uint8_t channelByte(double channel) { return static_cast<uint8_t>(utils::roundToInteger(channel * 255.0)); }

// FrameRect draws a one-pixel border, so each inset step gives the next ring inward.
void frameRing(HDC dc, const RECT& rect, int inset, const aip::Color& color) {
  const RECT ring{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
  CBrush brush(colorRef(color));
  FrameRect(dc, &ring, brush);
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcOwnerDrawnControl, CButton)
ON_CONTROL_REFLECT(BN_SETFOCUS, OnFocusReflect)
ON_CONTROL_REFLECT(BN_KILLFOCUS, OnBlurReflect)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

WinMfcOwnerDrawnControl::WinMfcOwnerDrawnControl(Widget* widget, OwnerDrawnRepaints repaints)
    : widget_(widget), repaints_(repaints) {}

void WinMfcOwnerDrawnControl::invalidateWhen(bool repaint) {
  if (repaint && m_hWnd) Invalidate(FALSE);
}

void WinMfcOwnerDrawnControl::OnFocusReflect() {
  if (auto* focusable = dynamic_cast<FocusableWidget*>(widget_)) focusable->focused();
}

void WinMfcOwnerDrawnControl::OnBlurReflect() {
  if (auto* blurrable = dynamic_cast<BlurrableWidget*>(widget_)) blurrable->blurred();
}

// The erase is reported as done without painting, leaving the whole surface to the owner drawing.
BOOL WinMfcOwnerDrawnControl::OnEraseBkgnd(CDC*) { return TRUE; }

// Only clickable widgets receive a double-click and its repaint; default handling runs in every
// case.
void WinMfcOwnerDrawnControl::OnLButtonDblClk(UINT, CPoint) {
  if (auto* clickable = dynamic_cast<ClickWidget*>(widget_)) {
    clickable->doubleClick();
    invalidateWhen(repaints_.onPress);
  }
  Default();
}

void WinMfcOwnerDrawnControl::OnLButtonDown(UINT flags, CPoint point) {
  if (!widget_) {
    Default();
    return;
  }
  mouseEvents::down(widget_, flags, point);
  invalidateWhen(repaints_.onPress);
  Default();
  // Runs after Default, so the derived control sees the button's state after its own press
  // handling.
  afterLeftButtonDown();
}

void WinMfcOwnerDrawnControl::OnRButtonDown(UINT flags, CPoint point) {
  if (widget_) {
    mouseEvents::down(widget_, flags, point);
    invalidateWhen(repaints_.onPress);
  }
  Default();
}

// Order: the mouse-up event, then beforeClick, then the click, so a check box or radio button has
// changed before the click callback runs.
void WinMfcOwnerDrawnControl::OnLButtonUp(UINT flags, CPoint) {
  if (widget_) {
    mouseEvents::up(widget_, flags);
    beforeClick();
    if (auto* clickable = dynamic_cast<ClickWidget*>(widget_)) clickable->click();
    invalidateWhen(repaints_.onPress);
  }
  // Default runs only while the control still has its window, since the callbacks before it run
  // first.
  if (m_hWnd) Default();
}

void WinMfcOwnerDrawnControl::OnRButtonUp(UINT flags, CPoint) {
  if (widget_) {
    mouseEvents::up(widget_, flags);
    invalidateWhen(repaints_.onPress);
  }
  Default();
}

void WinMfcOwnerDrawnControl::OnMouseMove(UINT flags, CPoint point) {
  if (mouseEvents::move(widget_, m_hWnd, flags, point)) invalidateWhen(repaints_.onHover);
  Default();
  // The hook runs only for a widget that has a window and the custom-events mix-in.
  if (widget_ && widget_->window() && dynamic_cast<CustomEventsWidget*>(widget_)) afterMouseMove();
}

// Widgets without the custom-events mix-in get no leave event and no repaint.
void WinMfcOwnerDrawnControl::OnMouseLeave() {
  if (dynamic_cast<CustomEventsWidget*>(widget_)) {
    mouseEvents::leave(widget_);
    invalidateWhen(repaints_.onHover);
  }
  Default();
}

namespace mouseEvents {

uint32_t modifierBits(UINT flags) {
  uint32_t bits = 0;
  if (flags & MK_SHIFT) bits |= kShiftModifier;
  // Mouse message flags carry no Alt bit, so Alt is read from the keyboard state; a negative value
  // means the key is held down now.
  if (GetKeyState(VK_MENU) < 0) bits |= kAltModifier;
  if (flags & MK_CONTROL) bits |= kControlModifier;
  return bits;
}

void down(Widget* widget, UINT flags, CPoint point) {
  if (auto* events = dynamic_cast<CustomEventsWidget*>(widget))
    events->mouseDown(aip::Point(point.x, point.y), modifierBits(flags));
}

void up(Widget* widget, UINT flags) {
  if (auto* events = dynamic_cast<CustomEventsWidget*>(widget)) events->mouseUp(modifierBits(flags));
}

bool move(Widget* widget, HWND control, UINT flags, CPoint point, void (*entered)(Widget*)) {
  auto* events = dynamic_cast<CustomEventsWidget*>(widget);
  // Without the mix-in or a window nothing is sent and the caller does not repaint.
  if (!events || !widget->window()) return false;
  const double s = widget->uiScale(widget->window());
  const uint32_t modifiers = modifierBits(flags);
  // Positions are compared in unscaled units. Example: scale 2 and client point (10, 6) give (5,
  // 3); if the last point was (5, 3) with the same modifiers, the move is a repeat and false is
  // returned.
  const aip::Point unscaled(point.x / s, point.y / s);
  const aip::Point last = events->lastMousePoint();
  if (utils::isNearlyEqual(unscaled.x, last.x, kRepeatTolerance) &&
      utils::isNearlyEqual(unscaled.y, last.y, kRepeatTolerance) && modifiers == events->modifierKeys())
    return false;
  // The tooltip step runs for each move that is not a repeat, inside or entering.
  CustomEventsWidget::onMouseMoveTooltip(widget);
  // The move event gets the pixel point, while on entering only the unscaled point is recorded.
  if (events->mouseInside()) {
    events->mouseMove(aip::Point(point.x, point.y), modifiers);
  } else {
    events->recordMousePoint(unscaled, modifiers);
    if (entered) entered(widget);
    // Leave tracking ends once WM_MOUSELEAVE is delivered, so it is requested again on each entry;
    // leave clears the inside flag that leads here.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, control, HOVER_DEFAULT};
    TrackMouseEvent(&track);
  }
  // Set after the branch, so the first move after entering takes the recording path and later ones
  // the move path.
  events->setMouseInside(true);
  return true;
}

void leave(Widget* widget) {
  auto* events = dynamic_cast<CustomEventsWidget*>(widget);
  if (!events) return;
  events->setMouseInside(false);
  CustomEventsWidget::onMouseLeaveTooltip(widget);
}

}  // namespace mouseEvents

ControlColors controlColors(const Widget& widget) {
  ControlColors colors;
  Window* window = widget.window();
  // Without a window the plain kind is used, giving the panel context.
  const int32_t kind = window ? window->kind() : kPlainWindow;
  colors.context =
      kind == kModalDialogWindow || kind == kFloatingDialogWindow ? kDialogThemeContext : kPanelThemeContext;
  // Without the application object, dark stays false and the background and accent colours stay at
  // their defaults.
  if (aip::IllustratorApp* app = aip::IllustratorApp::instance()) {
    colors.dark = app->isDarkTheme();
    colors.background = app->themeColor(colors.context, kBackgroundColorKind);
    colors.accent = app->themeColor(colors.context, kHighlightColorKind);
  }
  colors.scale = widget.uiScale(window);
  return colors;
}

aip::Color themeColorOf(int32_t context, int32_t kind) {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  return app ? app->themeColor(context, kind) : aip::Color(0.0, 0.0, 0.0, 1.0);
}

bool hasRolloverFlag(const ImageWidget& images) {
  return images.imageIds().ids[kRolloverFlagIndex] != 0 || images.svgIds().ids[kSvgRolloverFlagIndex] != 0;
}

bool themeImage(ImageWidget& images, bool dark, bool rollover, double scale, const aip::Color& background,
                CGdiPlusBitmapResource*& bitmap, double& bitmapScale) {
  if (dark)
    return rollover ? images.darkRolloverImage(scale, bitmap, bitmapScale, &background)
                    : images.darkImage(scale, bitmap, bitmapScale, &background);
  return rollover ? images.lightRolloverImage(scale, bitmap, bitmapScale, &background)
                  : images.lightImage(scale, bitmap, bitmapScale, &background);
}

Gdiplus::Bitmap* usableBitmap(CGdiPlusBitmapResource* bitmap) {
  if (!bitmap || !bitmap->m_pBitmap) return nullptr;
  // A bitmap with zero width or height counts as missing.
  return bitmap->m_pBitmap->GetWidth() && bitmap->m_pBitmap->GetHeight() ? bitmap->m_pBitmap : nullptr;
}

// Example: a 32 × 32 bitmap made at scale 2, drawn at scale 1.5 in a 40 × 30 rectangle, gives w =
// h = 24, x = (40 − 24) / 2 = 8 and y = (30 − 24) / 2 = 3. Integer division drops half pixels, and
// the offsets turn negative when the image is larger than the rectangle.
ImagePlacement placeImage(int pixelWidth, int pixelHeight, double scale, double bitmapScale, const RECT& rect) {
  ImagePlacement placement{};
  placement.w = rounded(pixelWidth * scale / bitmapScale);
  placement.h = rounded(pixelHeight * scale / bitmapScale);
  placement.x = ((rect.right - rect.left) - placement.w) / 2;
  placement.y = ((rect.bottom - rect.top) - placement.h) / 2;
  return placement;
}

BOOL createOwnerDrawnControl(CButton& control, Widget& widget, const std::u16string& caption, Window* window) {
  const aip::Rect frame = widget.frameInWindow(window);
  // Each edge is rounded on its own, so the pixel width can differ by one from the rounded frame
  // width.
  const RECT rect{rounded(frame.origin.x), rounded(frame.origin.y), rounded(frame.origin.x + frame.size.width),
                  rounded(frame.origin.y + frame.size.height)};
  // window must not be null; its native window becomes the parent.
  return control.Create(caption.c_str(), kOwnerDrawnStyle, rect, window->nativeWindow(), widget.controlId());
}

COLORREF colorRef(const aip::Color& color) { return static_cast<COLORREF>(color.toPackedRGB()); }

uint32_t argbOf(const aip::Color& color, uint8_t alpha) {
  return Gdiplus::Color::MakeARGB(alpha, channelByte(color.r), channelByte(color.g), channelByte(color.b));
}

aip::Color paintButtonFace(HDC dc, const RECT& rect, const ControlColors& colors, bool enabled, bool hovered,
                           bool focused, int32_t style) {
  // Disabled takes precedence over hover: state 1 when disabled, 3 when hovered, otherwise 2.
  const int32_t state = !enabled ? 1 : hovered ? 3 : 2;
  aip::Color set[4];
  // Palette 1 is used in the panel context, palette 0 in every other context.
  buttonColors(colors.context == kPanelThemeContext ? 1 : 0, state, set);
  const aip::Color& border = set[1];
  // The outer ring shows focus only on the default button style, where it is the accent; other
  // styles always use the palette's first colour.
  frameRing(dc, rect, 0, style == kDefaultButtonStyle ? (focused ? colors.accent : border) : set[0]);
  frameRing(dc, rect, 1, focused ? colors.accent : border);
  frameRing(dc, rect, 2, set[2]);
  // The face fills the area inside the three one-pixel rings.
  const RECT face{rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3};
  CBrush brush(colorRef(set[3]));
  FillRect(dc, &face, brush);
  return set[3];
}

aip::Color veilColor(bool dark) { return dark ? aip::Color(0.0, 0.0, 0.0, 1.0) : aip::Color(1.0, 1.0, 1.0, 1.0); }

aip::Color veilUnderlay(const aip::Color& background, const aip::Color& veil) {
  // Solves background = u × (1 − 0.4) + veil × 0.4 for u. Example: a 0.3 background under a black
  // veil gives u = 0.3 / 0.6 = 0.5, and 0.5 × 0.6 + 0 = 0.3 again.
  auto channel = [](double bg, double v) { return (bg - v * kVeilAlpha) / (1.0 - kVeilAlpha); };
  return aip::Color(channel(background.r, veil.r), channel(background.g, veil.g), channel(background.b, veil.b), 1.0);
}

void drawVeiledImage(Gdiplus::Graphics& graphics, Gdiplus::Bitmap* image, int x, int y, int w, int h,
                     const aip::Color& background, bool dark) {
  // Empty sizes draw nothing and create no layer.
  if (w <= 0 || h <= 0) return;
  const aip::Color veil = veilColor(dark);
  Gdiplus::Bitmap layer(w, h, Gdiplus::PixelFormat32bppARGB);
  {
    Gdiplus::Graphics painter(&layer);
    // The layer starts fully transparent, and the opaque underlay is painted next so that
    // transparent parts of the image end up as the background after the veil.
    painter.Clear(Gdiplus::Color(0x00FFFFFFu));
    painter.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    Gdiplus::SolidBrush underlay(Gdiplus::Color(argbOf(veilUnderlay(background, veil))));
    painter.FillRectangle(&underlay, 0, 0, w, h);
    if (image) painter.DrawImage(image, 0, 0, w, h);
    // The veil's alpha byte is 0.4 × 255 = 102.
    Gdiplus::SolidBrush veiled(Gdiplus::Color(argbOf(veil, channelByte(kVeilAlpha))));
    painter.FillRectangle(&veiled, 0, 0, w, h);
  }
  // The painter's block has closed by here, so the layer is complete when it is drawn.
  graphics.DrawImage(&layer, x, y, w, h);
}

}  // namespace pui
}  // namespace qen
