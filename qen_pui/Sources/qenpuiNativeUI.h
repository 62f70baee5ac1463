// The UI layer's native side as the neutral classes reach it: what it needs set up at start-up and
// torn down at shut-down, and the native objects the neutral classes make, use and free without
// knowing their classes. The native classes' own operations (createNative, the windows' construction
// and destruction) are defined in the backend's files beside them.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry/aipPoint.h"
#include "platform/win/WinTypes.h"

class CGdiPlusBitmapResource;
class CWnd;

namespace qen {
namespace pui {

class Cursor;
class FloatingDialog;

// Starts the imaging library the controls draw pictures with.
void startNativeUI();
// Destroys the tooltip window, the hidden SVG windows and the cached renderings, then stops the
// imaging library.
void stopNativeUI();

// An empty bitmap for an image widget's cache, and its deletion (null does nothing).
CGdiPlusBitmapResource* makeNativeBitmap();
void deleteNativeBitmap(CGdiPlusBitmapResource* bitmap);

// A cursor from PNG resources for the scales 1, 1.5, 2, 3 and 4, made current with setNativeCursor,
// and its deletion (null does nothing).
Cursor* makeNativeCursor(const std::array<uint16_t, 5>& ids, const aip::Point& hotSpot);
void setNativeCursor(Cursor& cursor);
void deleteNativeCursor(Cursor* cursor);

// The window's UI scale: its DPI over 96 times the host UI scale, in quarter steps; 1.0 for null or
// when no device context can be had.
double windowScaleFactor(CWnd* window);

// The floating dialog's window; null without the dialog or its window.
HWND floatingDialogWindow(const FloatingDialog* dialog);

}  // namespace pui
}  // namespace qen
