// The parts the framework's captioned dialogs (modal and floating) build alike: the owner, the
// dialog font, the content view with its window, and the placement around a content size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipSize.h"
#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

struct UIPluginData;
class Window;
class WinMfcView;

// The host's main window ("AI Context Suite"), or null.
HWND hostMainWindow();
// The dialog font: "Tahoma", 10 points for host languages 8 to 10 (or the large override), else 9,
// made against the dialog's paint DC and given to the dialog with WM_SETFONT.
std::unique_ptr<CFont> makeDialogFont(CWnd& dialog, const UIPluginData& data);
// The content view filling a client of size × scale, carrying the window-id property `owner`, and
// the window of `kind` over it.
void makeContentView(CWnd& dialog, double scale, const aip::Size& size, void* owner, int32_t kind,
                     std::unique_ptr<WinMfcView>& view, std::unique_ptr<Window>& window);
// The window's text in UTF-8.
std::string windowText(CWnd& window);
// Sizes the dialog around a client of size × scale, centred on the screen or keeping its top-left
// corner, without changing its z-order, and the view to the client.
void placeDialog(CWnd& dialog, WinMfcView* view, double scale, const aip::Size& size, bool centre);

}  // namespace pui
}  // namespace qen
