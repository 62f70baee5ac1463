// The shell's special-folder lookup. The local application-data folder is $XDG_DATA_HOME when it
// is an absolute path, else ~/.local/share; it is made, owner-only, when missing.
#pragma once

#include "platform/win/WinTypes.h"

#define CSIDL_LOCAL_APPDATA 0x001c
#define SHGFP_TYPE_CURRENT 0
#define S_OK 0
#define E_FAIL static_cast<HRESULT>(0x80004005)
#define E_INVALIDARG static_cast<HRESULT>(0x80070057)

// Fills path (MAX_PATH units) with the folder; E_FAIL leaves it empty when no folder is known.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
