// The native side of the UI layer's start-up and shut-down.
#include "platform/win/gdiplus/GdiPlus.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiNativeUI.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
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

}  // namespace pui
}  // namespace qen
