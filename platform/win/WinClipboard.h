// The system clipboard, shared by all programs of the desktop. While open it belongs to one caller;
// data handed to it with SetClipboardData is owned by the clipboard from then on.
#pragma once

#include "platform/win/WinMemory.h"

#define CF_TEXT 1
#define CF_UNICODETEXT 13

BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
// Null when the clipboard is not open; the caller then still owns the block.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
BOOL CloseClipboard();

namespace winstub {
// Another program keeps the clipboard open: OpenClipboard fails until released.
void holdClipboardElsewhere(bool held);
// The next SetClipboardData fails.
void failNextSetClipboardData();
}  // namespace winstub
