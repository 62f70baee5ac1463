// Icons and cursors made from bitmaps. The stand-in keeps what the icon was made from (kind, hot
// spot, size) and nothing is drawn with it.
#pragma once

#include <cstddef>

#include "platform/win/gdi/GdiTypes.h"

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_HAND MAKEINTRESOURCEW(32649)

// An icon or cursor of the colour bitmap's size (the mask's when there is no colour bitmap); the
// bitmaps stay the caller's. Null without a mask bitmap.
HICON CreateIconIndirect(PICONINFO info);
// FALSE for a handle that is no icon of CreateIconIndirect.
BOOL DestroyIcon(HICON icon);
// The system's cursors (module null) by id; they are never destroyed. Null for another module or id.
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
BOOL GetIconInfo(HICON icon, PICONINFO info);

namespace winstub {
// Icons made and not destroyed.
size_t liveIcons();
}  // namespace winstub
