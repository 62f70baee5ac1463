// The default non-client drawing: the frame bands, the caption bar with the title and, with a
// system menu, the close box, and a one-pixel edge, in the system colours or, while the host asks
// for it, a dark palette.
#include <algorithm>
#include <atomic>
#include <string>

#include "platform/win/WinFocus.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

// Read at each frame paint, so a change shows only once frames are redrawn, which setDarkFrames
// requests.
std::atomic<bool> gDarkFrames{false};

struct FramePalette {
  COLORREF face;
  COLORREF activeCaption;
  COLORREF inactiveCaption;
  COLORREF activeCaptionText;
  COLORREF inactiveCaptionText;
  COLORREF edge;
};

FramePalette currentPalette() {
  // The dark colours are fixed; the system colours are read again on every call.
  if (gDarkFrames) return FramePalette{0x2B2B2B, 0x1F1F1F, 0x2B2B2B, 0xFFFFFF, 0xA0A0A0, 0x505050};
  return FramePalette{
      GetSysColor(COLOR_BTNFACE),     GetSysColor(COLOR_ACTIVECAPTION),       GetSysColor(COLOR_INACTIVECAPTION),
      GetSysColor(COLOR_CAPTIONTEXT), GetSysColor(COLOR_INACTIVECAPTIONTEXT), GetSysColor(COLOR_WINDOWFRAME)};
}

void fill(HDC dc, const RECT& area, COLORREF colour) {
  // Each fill makes and deletes its own brush.
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

std::u16string titleOf(HWND window) {
  // One extra unit for the terminator, then cut to the units copied; a negative length counts as
  // 0. Example: title "Doc" gives a buffer of 4, GetWindowTextW answers 3, and the result is
  // "Doc".
  std::u16string title(static_cast<size_t>(std::max(0, GetWindowTextLengthW(window))) + 1, u'\0');
  title.resize(static_cast<size_t>(GetWindowTextW(window, &title[0], static_cast<int>(title.size()))));
  return title;
}

// A cross in the box, inset by a quarter of its side.
void drawCloseBox(HDC dc, const RECT& box, COLORREF ink) {
  const LONG inset = (box.right - box.left) / 4;
  const HPEN pen = CreatePen(PS_SOLID, 1, ink);
  const HGDIOBJ previous = SelectObject(dc, pen);
  // The second pass repeats both diagonals one pixel to the right, giving two-pixel strokes.
  // Example: a 16-pixel box is inset 4 on each side.
  for (LONG shift = 0; shift < 2; ++shift) {
    MoveToEx(dc, box.left + inset + shift, box.top + inset, nullptr);
    LineTo(dc, box.right - inset + shift, box.bottom - inset);
    MoveToEx(dc, box.right - inset - 1 + shift, box.top + inset, nullptr);
    LineTo(dc, box.left + inset - 1 + shift, box.bottom - inset);
  }
  SelectObject(dc, previous);
  DeleteObject(pen);
}

BOOL CALLBACK redrawFrame(HWND window, LPARAM) {
  // Hidden windows are skipped; answering TRUE keeps the enumeration going.
  if (IsWindowVisible(window)) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  return TRUE;
}

}  // namespace

namespace winstub {

void setDarkFrames(bool dark) {
  // exchange answers the old value, so windows are redrawn only when the setting actually changes.
  if (gDarkFrames.exchange(dark) != dark) EnumWindows(&redrawFrame, 0);
}

bool darkFrames() { return gDarkFrames; }

// The box from closeBoxInWindow is window-relative; adding the window rectangle's origin makes it
// screen coordinates.
bool closeBox(HWND window, RECT* box) {
  RECT inWindow{};
  if (!box || !detail::closeBoxInWindow(window, inWindow)) return false;
  RECT outer{};
  GetWindowRect(window, &outer);
  *box = RECT{outer.left + inWindow.left, outer.top + inWindow.top, outer.left + inWindow.right,
              outer.top + inWindow.bottom};
  return true;
}

}  // namespace winstub

namespace winstub::detail {

// Only a window with a full caption and a system menu has a box. Example: 300 wide with a left
// frame of 4 and a top inset of 30 gives side 22, right 294, and box {272, 6, 294, 28}.
bool closeBoxInWindow(HWND window, RECT& box) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) return false;
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
  const LONG frame = client.left - outer.left, top = client.top - outer.top;
  const LONG side = top - frame - 4;
  if (side <= 0) return false;
  const LONG right = (outer.right - outer.left) - frame - 2;
  box = RECT{right - side, frame + 2, right, frame + 2 + side};
  return true;
}

void drawDefaultFrame(HWND window) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
  // The client rectangle is mapped to screen coordinates first, so each inset is the frame
  // thickness on that side.
  const RECT insets{client.left - outer.left, client.top - outer.top, outer.right - client.right,
                    outer.bottom - client.bottom};
  // A window with no non-client area gets nothing drawn.
  if (!insets.left && !insets.top && !insets.right && !insets.bottom) return;
  const HDC dc = GetWindowDC(window);
  if (!dc) return;
  const FramePalette palette = currentPalette();
  const LONG width = outer.right - outer.left, height = outer.bottom - outer.top;
  // Window-DC coordinates start at 0. The side bands lie between the top and bottom bands, so no
  // pixel is filled twice.
  const RECT bands[] = {{0, 0, width, insets.top},
                        {0, height - insets.bottom, width, height},
                        {0, insets.top, insets.left, height - insets.bottom},
                        {width - insets.right, insets.top, width, height - insets.bottom}};
  for (const RECT& band : bands) fill(dc, band, palette.face);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int frame = insets.left;
    // The caption is inset by the left frame width on the left, top and right, and reaches down to
    // the client area.
    const RECT bar{frame, frame, width - frame, insets.top};
    const bool active = GetActiveWindow() == window;
    fill(dc, bar, active ? palette.activeCaption : palette.inactiveCaption);
    // A negative height selects by character height: 9 points at the window's DPI, e.g. MulDiv(9,
    // 96, 72) = 12 at 96 dpi.
    const HFONT font = CreateFontW(-MulDiv(9, winstub::windowDpi(window), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                   DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
    const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, active ? palette.activeCaptionText : palette.inactiveCaptionText);
    RECT text{bar.left + 6, bar.top, bar.right - 6, bar.bottom};
    const std::u16string title = titleOf(window);
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Restored before deleting, because DeleteObject refuses a font still selected into a device
    // context.
    if (previous) SelectObject(dc, previous);
    if (font) DeleteObject(font);
    RECT box{};
    if (closeBoxInWindow(window, box))
      drawCloseBox(dc, box, active ? palette.activeCaptionText : palette.inactiveCaptionText);
  }
  const HBRUSH edge = CreateSolidBrush(palette.edge);
  const RECT whole{0, 0, width, height};
  // Drawn last so the one-pixel edge lies over the bands and the caption.
  FrameRect(dc, &whole, edge);
  DeleteObject(edge);
  ReleaseDC(window, dc);
}

}  // namespace winstub::detail
