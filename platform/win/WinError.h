// The calling thread's last error and the system's message texts for the error numbers the
// stand-ins produce.
#pragma once

#include <cstdarg>

#include "platform/win/WinTypes.h"

#define ERROR_SUCCESS 0
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_HANDLE 6
#define ERROR_INVALID_PARAMETER 87
#ifndef ERROR_INSUFFICIENT_BUFFER
#define ERROR_INSUFFICIENT_BUFFER 122L
#endif
#define ERROR_MR_MID_NOT_FOUND 317

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000

#define MAKELANGID(primary, sub) ((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary))
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01

DWORD GetLastError();
void SetLastError(DWORD error);

// Only FORMAT_MESSAGE_FROM_SYSTEM is supported: writes the text of `messageId`, ended by "\r\n", and
// returns its length in units without the terminator; 0 (last error ERROR_INSUFFICIENT_BUFFER) when
// it does not fit `size` units with its terminator, 0 when the system has no text for the number.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments);
