// Pointer and keyboard input. The host (or a test) injects raw events in screen terms; a message
// loop turns each into messages when it retrieves it, so the target is decided then: the capture
// window, else the window under the pointer (disabled windows get nothing), the focus window (else
// the active window) for keys. Key state and the cursor position change at retrieval too.
#pragma once

#include <cstddef>

#include "platform/win/WinKeyboard.h"
#include "platform/win/WinWindow.h"

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F4 0x73
#define VK_F10 0x79
#define VK_PACKET 0xE7

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

#define CURSOR_SHOWING 0x00000001

struct CURSORINFO {
  DWORD cbSize;
  DWORD flags;
  HCURSOR hCursor;
  POINT ptScreenPos;
};
using PCURSORINFO = CURSORINFO*;

// Bit 0x8000: the key was down when the message being handled was retrieved; bit 1: toggled.
SHORT GetKeyState(int virtualKey);
// TME_LEAVE: WM_MOUSELEAVE is posted once when the pointer leaves the window's client area (at
// once when it is not over it now). TME_CANCEL stops tracking. Hover is accepted and not reported.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
BOOL GetCursorPos(LPPOINT point);
// Moves the pointer, as an injected move.
BOOL SetCursorPos(int x, int y);
BOOL GetCursorInfo(PCURSORINFO info);
// The cursor shown; returns the one before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

namespace winstub::input {

enum class Button { left, right };

void pointerMove(POINT screen);
void pointerDown(POINT screen, Button button = Button::left);
void pointerUp(POINT screen, Button button = Button::left);
void keyDown(int virtualKey);
void keyUp(int virtualKey);
// A character typed without a key of its own (WM_KEYDOWN with VK_PACKET, then WM_CHAR).
void character(char16_t unit);
// Raw events not yet retrieved.
size_t pendingInput();
// Drops raw events and messages made from them, releases buttons and forgets the double-click and
// leave tracking (between tests).
void reset();

}  // namespace winstub::input

namespace winstub::detail {

// A raw event for a loop that reads the input itself (the drag loop): the cursor position and the
// key state change as at retrieval; no messages are made. False when none is waiting.
struct RawInput {
  enum Kind { move, down, up, keyDown, keyUp, character } kind;
  POINT point;
  bool left;
  int key;
};
bool takeRawInput(RawInput& input);

}  // namespace winstub::detail
