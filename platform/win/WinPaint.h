// Painting of windows. Each top-level window has a backing surface of its window size; a window's
// DCs draw into its top-level's surface at the window's offset, clipped to the window's visible
// area (its rectangle within every parent's client area; child windows are not cut out). A window's
// update area is a rectangle in client coordinates with an erase flag and a frame flag: BeginPaint
// draws the frame (WM_NCPAINT) and erases (WM_ERASEBKGND) when asked, then validates the window.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/win/WinTypes.h"
#include "platform/win/WinWindow.h"

using HRGN = struct HRGN__*;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// A DC clipped to the update area, after drawing the frame and erasing as the update asked; the window
// is valid afterwards. Null for no window (or while device contexts are refused).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Releases the paint's DC; FALSE when it is not one of the window's.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A DC on the client area; null: the whole screen.
HDC GetDC(HWND window);
// A DC on the whole window, frame included.
HDC GetWindowDC(HWND window);
// 1 when the DC was the window's and is released, else 0.
int ReleaseDC(HWND window, HDC dc);
// Adds the rectangle (client coordinates; null: the client area) to the update area. Child windows
// under it are invalidated too unless the window has WS_CLIPCHILDREN. Null window: every top-level.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// The same for the region's bounding box.
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// Sends WM_PAINT now when the window has something to paint.
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// The update area's bounding box; FALSE when there is none.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);

namespace winstub {
// The backing surface of a top-level window (made or resized to the window's size now); null for a
// child or no window, or when no surface of that size can be made (reported once to the debugger
// output; the window then draws nothing). Owned by the window.
cairo_surface_t* windowSurface(HWND topLevel);
// Paints what is pending in the window's tree, then writes the window (frame included) as PNG;
// false with `error` set to the cause when it cannot.
bool captureWindow(HWND window, const std::string& path, std::string* error = nullptr);
// While on, BeginPaint, GetDC and GetWindowDC give no device context.
void refuseDeviceContexts(bool refuse);
// While on, a window paints only when something looks at it: the message loops send no WM_PAINT,
// UpdateWindow and RedrawWindow's RDW_UPDATENOW paint nothing, and what is pending stays pending until
// captureWindow or windowSurface paints the window's tree. For a process where nothing looks.
void paintOnlyWhenLooked(bool onlyWhenLooked);
bool paintsOnlyWhenLooked();
// Frames and caption bars of captioned windows in the dark palette (true) or the system colours.
// Windows already shown are redrawn.
void setDarkFrames(bool dark);
bool darkFrames();
// The close box of a captioned window with a system menu, in screen coordinates; false for a window
// without one.
bool closeBox(HWND window, RECT* box);
}  // namespace winstub
