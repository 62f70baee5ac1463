/*
 * Paints a box's native control during its erase-background step. The control is a transparent
 * child window with no painting of its own, so OnEraseBkgnd chooses dialog or panel colours, sets
 * the DC's text and background colours, and draws either a divider or a group frame with a title,
 * then restores those colours. The frame and title geometry scale with the box's UI scale. A left
 * click on a box outside a pop-up closes all pop-up panels, and Box::createNative places the
 * control at the box's frame inside its window.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcBox.h"

#include <string>

#include "core/geometry/NumericUtils.h"
#include "core/geometry/aipColor.h"
#include "core/host/HostString.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiBox.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// The colours of `boxColors` it uses: background, shadow line, light line.
enum BoxColor { kBoxBackground = 0, kBoxShadow = 2, kBoxLight = 3 };

// Uses a new one-pixel solid pen for each call, moves to the first point and draws a line to each
// later point. The previous pen is restored before the new one is deleted. The list must hold at
// least one point, because the first one is always dereferenced.
void polyline(HDC dc, const aip::Color& color, std::initializer_list<POINT> points) {
  const HPEN pen = CreatePen(PS_SOLID, 1, colorRef(color));
  const HGDIOBJ previous = SelectObject(dc, pen);
  const POINT* first = points.begin();
  MoveToEx(dc, first->x, first->y, nullptr);
  for (const POINT* point = first + 1; point != points.end(); ++point) LineTo(dc, point->x, point->y);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

// Modal and floating dialogs get dialog colours; every other window kind, pop-up panels included,
// gets panel colours.
bool inDialog(const Window* window) {
  return window && (window->kind() == kModalDialogWindow || window->kind() == kFloatingDialogWindow);
}

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcBox, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

WinMfcBox::WinMfcBox(Box* box) : box_(box) {}
WinMfcBox::~WinMfcBox() = default;

// Default runs first so the press gets its normal handling; pop-ups close only when the box itself
// is not inside one.
void WinMfcBox::OnLButtonDown(UINT, CPoint) {
  Default();
  if (box_ && box_->window() && box_->window()->kind() != kPopupPanelWindow) BorderlessPanel::hideAll();
}

BOOL WinMfcBox::OnEraseBkgnd(CDC* dc) {
  // Returning TRUE reports the background as erased, so nothing else paints over the box.
  if (!box_ || !dc) return TRUE;
  const HDC hdc = dc->m_hDC;
  const bool dialog = inDialog(box_->window());
  // The whole client area, also when only part of it is repainted: the clip keeps the rest.
  RECT area{};
  GetClientRect(&area);
  aip::Color colors[4];
  // boxColors fills four colours; only the entries named by BoxColor are read.
  boxColors(dialog ? 0 : 1, 0, colors);
  // The theme's text colour, as the toggles' titles have it (the colour set's second colour is a
  // background colour of the host's).
  const aip::Color title = themeColorOf(dialog ? kDialogThemeContext : kPanelThemeContext,
                                        IsWindowEnabled() ? kTextColorKind : kDisabledTextColorKind);
  // The previous colours are kept so that they can be restored after painting.
  const COLORREF textColor = SetTextColor(hdc, colorRef(title));
  const COLORREF background = SetBkColor(hdc, colorRef(colors[kBoxBackground]));
  if (box_->isDivider())
    paintDivider(hdc, area, colors);
  else
    paintGroupFrame(hdc, area, colors);
  SetTextColor(hdc, textColor);
  SetBkColor(hdc, background);
  return TRUE;
}

// Draws the shadow line on the first row or column, and adds the light line beside it only when
// the box is at least 2 units thick. Example: a horizontal divider 1 unit high gets the shadow
// line alone.
void WinMfcBox::paintDivider(HDC dc, const RECT& area, const aip::Color* colors) {
  const aip::Rect frame = box_->frame();
  if (box_->isHorizontal()) {
    polyline(dc, colors[kBoxShadow], {{area.left, area.top}, {area.right, area.top}});
    if (frame.size.height >= 2)
      polyline(dc, colors[kBoxLight], {{area.left, area.top + 1}, {area.right, area.top + 1}});
  } else {
    polyline(dc, colors[kBoxShadow], {{area.left, area.top}, {area.left, area.bottom}});
    if (frame.size.width >= 2)
      polyline(dc, colors[kBoxLight], {{area.left + 1, area.top}, {area.left + 1, area.bottom}});
  }
}

// Example with s = 2: y0 = top + 12, and right and bottom are inset by 2. The light rectangle is
// drawn first, then the shadow rectangle one pixel up and to the left, which gives the etched
// look.
void WinMfcBox::paintGroupFrame(HDC dc, const RECT& area, const aip::Color* colors) {
  const double s = box_->uiScale(box_->window());
  const int y0 = area.top + rounded(6 * s);
  const int right = area.right - rounded(s);
  const int bottom = area.bottom - rounded(s);
  polyline(dc, colors[kBoxLight],
           {{area.left, y0}, {right, y0}, {right, bottom}, {area.left, bottom}, {area.left, y0}});
  polyline(dc, colors[kBoxShadow],
           {{area.left + 1, y0 - 1},
            {right - 1, y0 - 1},
            {right - 1, bottom - 1},
            {area.left + 1, bottom - 1},
            {area.left + 1, y0 - 1}});
  CFont font;
  // A negative height requests character height in points converted to device pixels. Example:
  // size 11 at 96 dpi gives MulDiv(11, 96, 72) = 15, so the height is −15.
  font.CreateFont(-MulDiv(static_cast<int>(box_->fontSize()), dpiForDC(dc), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                  FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  const HGDIOBJ previous = SelectObject(dc, font.GetSafeHandle());
  // The title starts 5 scaled units inside the frame and spans from the top to 4 units below the
  // frame's top line, so it is vertically centred on that line.
  RECT titleRect{area.left + rounded(5 * s), area.top, right - rounded(5 * s), y0 + rounded(4 * s)};
  std::u16string text = aip::utf8ToUtf16(box_->text());
  // DT_CALCRECT only measures and shrinks the rect to the text's width. The rect is then widened
  // by 4 units and the text is drawn centred in it.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &titleRect,
            DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  titleRect.right += rounded(4 * s);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &titleRect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The font is deselected before the CFont goes out of scope and deletes it.
  SelectObject(dc, previous);
}

// Replaces any existing native control. Each edge of the window-relative frame is rounded
// separately, and Widget::createNative runs only after the native window exists.
void Box::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  auto* control = new WinMfcBox(this);
  setNativeControl(control);
  const aip::Rect frame = frameInWindow(window);
  const RECT rect{rounded(frame.origin.x), rounded(frame.origin.y), rounded(frame.origin.x + frame.size.width),
                  rounded(frame.origin.y + frame.size.height)};
  control->CreateEx(WS_EX_TRANSPARENT, nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, window->nativeWindow(),
                    controlId());
  applyFont();
  Widget::createNative(window);
}

}  // namespace pui
}  // namespace qen
