// Key state. Tests and the scripted user press and release keys through winstub::setKeyDown.
#pragma once

#include "platform/win/WinTypes.h"

#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12

// Bit 0x8000: the key is down now; bit 1: it was pressed since the previous query (then cleared).
SHORT GetAsyncKeyState(int virtualKey);

namespace winstub {
void setKeyDown(int virtualKey, bool down);
// Whether the key is down now, leaving the press flag alone.
bool isKeyDown(int virtualKey);
// Releases every key and forgets earlier presses.
void releaseAllKeys();
}  // namespace winstub
