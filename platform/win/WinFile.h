// Files and folders. Paths are UTF-16 with '\' or '/' separators; '\' is mapped to '/'.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win/WinSecurity.h"

#define MAX_PATH 260
#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40

// The kind bits of _stat's st_mode.
#define _S_IFMT 0xF000
#define _S_IFDIR 0x4000

struct _stat {
  unsigned st_mode;
  int64_t st_size;
};

// With a security descriptor the folder's owner gets the rights the descriptor grants the current
// user, and nobody else any; without one the folder gets the default permissions.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes);
int _wstat(LPCWSTR path, struct _stat* status);
// Opens a C stream. Without 'b' or '+' in the mode the stream is in text mode: reading turns CR LF
// into LF and stops at a Ctrl-Z byte, writing turns LF into CR LF. Sharing is not enforced.
FILE* _wfsopen(LPCWSTR path, LPCWSTR mode, int shareFlag);

namespace winstub {
// The path as a UTF-8 file-system path with '\' mapped to '/'.
std::string nativePath(LPCWSTR path);
}  // namespace winstub
