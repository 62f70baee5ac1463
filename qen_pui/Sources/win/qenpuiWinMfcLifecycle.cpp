// The native side of the UI layer's start-up and shut-down, and the native objects it makes for the
// neutral classes.
#include "platform/win/gdiplus/GdiPlus.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiFloatingDialog.h"
#include "qen_pui/Sources/qenpuiNativeUI.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "qen_pui/Sources/win/qenpuiWinMfcCursor.h"
#include "qen_pui/Sources/win/qenpuiWinMfcFloatingDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcSvg.h"

namespace qen {
namespace pui {

namespace {
ULONG_PTR gGdiplusToken = 0;
}  // namespace

void startNativeUI() {
  if (gGdiplusToken) return;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&gGdiplusToken, &input, nullptr) != Gdiplus::Ok) gGdiplusToken = 0;
}

void stopNativeUI() {
  destroySharedTooltipWindow();
  destroySvgRenderer();
  // Window objects made for other modules' windows (the host's main window as an owner) go with us.
  CWnd::DeleteTempMap();
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  if (!gGdiplusToken) return;
  Gdiplus::GdiplusShutdown(gGdiplusToken);
  gGdiplusToken = 0;
}

CGdiPlusBitmapResource* makeNativeBitmap() { return new CGdiPlusBitmapResource(); }

// The neutral side hands back what makeNativeBitmap and makeNativeCursor made.
void deleteNativeBitmap(CGdiPlusBitmapResource* bitmap) { delete bitmap; }

Cursor* makeNativeCursor(const std::array<uint16_t, 5>& ids, const aip::Point& hotSpot) {
  return new Cursor(ids, hotSpot);
}

void setNativeCursor(Cursor& cursor) { cursor.set(); }

void deleteNativeCursor(Cursor* cursor) { delete cursor; }  // see deleteNativeBitmap

HWND floatingDialogWindow(const FloatingDialog* dialog) {
  return dialog && dialog->native() ? dialog->native()->GetSafeHwnd() : nullptr;
}

}  // namespace pui
}  // namespace qen
