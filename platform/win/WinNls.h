// Code-page conversions between 8-bit text and UTF-16. WideCharToMultiByte supports UTF-8 alone;
// MultiByteToWideChar also reads the Macintosh code pages 10000 to 10003, 10007, 10008 and 10021 and
// the East Asian code pages 932, 936, 950, 20949 and 1361. Other code pages fail with 0. Malformed
// input becomes U+FFFD (for UTF-8 one per maximal ill-formed subpart, otherwise one per byte)
// unless the caller asks for invalid characters to be refused.
#pragma once

#include "platform/win/WinTypes.h"

#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

// A source length of -1 reads up to and including the first NUL; a destination size of 0 asks for
// the size needed. Returns the units written (or needed), 0 on failure or a too-small buffer.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceBytes, LPWSTR target, int targetUnits);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceUnits, LPSTR target, int targetBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
