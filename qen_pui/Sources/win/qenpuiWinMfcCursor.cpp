/*
 * Builds mouse cursors from PNG resources at five UI scales and picks one of them when the cursor
 * is set. The constructor loads the ids in slot order into GDI+ bitmaps and turns each into an
 * icon whose hot spot is scaled for that slot; it stops at the first id that is missing or cannot
 * be read. set reads the active window's scale and lets cursorSlotForScale choose among the slots
 * that were made. The destructor frees the icons.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcCursor.h"

#include "core/geometry/NumericUtils.h"
#include "core/host/PluginResources.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// The scale of each slot, by position, matching the order of the ids.
constexpr double kCursorScales[] = {1.0, 1.5, 2.0, 3.0, 4.0};

struct CursorStep {
  int slot;
  double above;
};
// Thresholds are tried from the largest down. A scale of 1.6 passes 1.51 and gets slot 2 (2x),
// while 1.5 passes only 1.01 and gets slot 1.
constexpr CursorStep kCursorSteps[] = {{4, 3.01}, {3, 2.01}, {2, 1.51}, {1, 1.01}};

}  // namespace

// A step whose slot has no icon is skipped, so a smaller slot that was made takes its place. For
// example, with only slots 0 and 1 made, scale 3.5 gives slot 1; any scale of 1.01 or less gives
// slot 0.
int cursorSlotForScale(const std::array<HICON, 5>& handles, double scale) {
  for (const CursorStep& step : kCursorSteps)
    if (scale > step.above && handles[step.slot]) return step.slot;
  return handles[0] ? 0 : -1;
}

Cursor::Cursor(const std::array<uint16_t, 5>& ids, const aip::Point& hotSpot) : ids_(ids), hotSpot_(hotSpot) {
  for (size_t slot = 0; slot < ids_.size(); ++slot) {
    ResourceBytes resource;
    // break, not continue: every slot after the first missing or unreadable resource stays empty.
    if (!ids_[slot] || !resource.read(aip::kPNGImageResourceType, ids_[slot])) break;
    CGdiPlusBitmapResource image;
    if (!image.loadFromBytes(resource.data, resource.size)) break;
    HBITMAP colour = nullptr;
    // Fully transparent pixels get a white colour with zero alpha in the converted bitmap.
    image.m_pBitmap->GetHBITMAP(Gdiplus::Color(0x00FFFFFF), &colour);
    ICONINFO info{};
    info.fIcon = FALSE;
    // The hot spot is given in 1x units and scaled per slot, so (3, 5) becomes (6, 10) in slot 2.
    info.xHotspot = static_cast<DWORD>(utils::roundToInteger(hotSpot_.x * kCursorScales[slot]));
    info.yHotspot = static_cast<DWORD>(utils::roundToInteger(hotSpot_.y * kCursorScales[slot]));
    info.hbmMask = colour;
    info.hbmColor = colour;
    // CreateIconIndirect copies the bitmap, so it is deleted right after.
    handles_[slot] = CreateIconIndirect(&info);
    DeleteObject(colour);
  }
}

Cursor::~Cursor() {
  for (HICON& handle : handles_)
    if (handle) DestroyIcon(handle);
}

void Cursor::set() {
  // With no active window the scale is 1. A result of -1 leaves the current cursor unchanged.
  const HWND active = GetActiveWindow();
  const double scale = active ? windowScaleFactor(CWnd::FromHandle(active)) : 1.0;
  const int slot = cursorSlotForScale(handles_, scale);
  if (slot >= 0) SetCursor(handles_[static_cast<size_t>(slot)]);
}

}  // namespace pui
}  // namespace qen
