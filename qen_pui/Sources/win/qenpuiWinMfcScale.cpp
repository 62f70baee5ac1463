// The UI scale of a native window and the DPI of a device context, with the host's UI scale.
#include "core/host/IllustratorApp.h"
#include "platform/win/WinGdi.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {
double hostScale() {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  return app ? app->uiScaleFactor() : 1.0;
}
}  // namespace

double windowScaleFactor(CWnd* window) {
  const HWND handle = window ? window->GetSafeHwnd() : nullptr;
  if (!handle) return 1.0;
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(handle, &paint);
  if (!dc) return 1.0;
  const int logPixelsY = GetDeviceCaps(dc, LOGPIXELSY);
  EndPaint(handle, &paint);
  return quarterStepScale(logPixelsY, hostScale());
}

int32_t dpiForDC(HDC dc) { return dpiForScale(quarterStepScale(GetDeviceCaps(dc, LOGPIXELSY), hostScale())); }

}  // namespace pui
}  // namespace qen
