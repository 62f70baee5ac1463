// The one native tooltip window the widgets share, made by the first widget that creates its
// native control, and what the tooltip logic asks of it.
#pragma once

#include <string>

#include "core/geometry/aipPoint.h"

class CWnd;

namespace qen {
namespace pui {

class Widget;

// The shared tooltip window, or null.
CWnd*& sharedTooltipWindow();

// Destroys the shared tooltip window when there is one.
void destroySharedTooltipWindow();

// Makes the hidden tooltip window, parented to the host's main window, when it does not exist.
void ensureSharedTooltipWindow();
// The tooltip window exists and is visible.
bool tooltipWindowVisible();
void hideTooltipWindow();
// When the tooltip window shows this widget: it forgets it and hides.
void forgetTooltipWidget(const Widget* widget);
// When the tooltip window shows a widget whose control is `window` or inside it: it forgets it and
// hides.
void forgetTooltipWithin(const CWnd* window);
// Sizes the window to the widget's tooltip at `anchor` (its x moved in from the screen's right
// edge) and shows it without activating it.
void showTooltipWindow(Widget* widget, aip::Point& anchor);
// The pointer's screen position.
aip::Point cursorScreenPosition();

}  // namespace pui
}  // namespace qen
