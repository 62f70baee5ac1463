// The one native tooltip window the widgets share, made by the first widget that creates its
// native control.
#pragma once

class CWnd;

namespace qen {
namespace pui {

// The shared tooltip window, or null.
CWnd*& sharedTooltipWindow();

// Destroys the shared tooltip window when there is one.
void destroySharedTooltipWindow();

}  // namespace pui
}  // namespace qen
