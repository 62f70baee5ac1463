// Process tokens, security identifiers and security descriptors in their SDDL text form.
// The current user is the SID S-1-22-1-<uid>. A descriptor keeps its discretionary ACEs so that
// CreateDirectoryW can turn the current user's rights into the folder's owner permissions.
#pragma once

#include "platform/win/WinHandle.h"

using PSID = void*;
using PSECURITY_DESCRIPTOR = void*;
using PHANDLE = HANDLE*;
using PDWORD = DWORD*;
using PULONG = unsigned long*;

struct SID_AND_ATTRIBUTES {
  PSID Sid;
  DWORD Attributes;
};

struct TOKEN_USER {
  SID_AND_ATTRIBUTES User;
};

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

enum TOKEN_INFORMATION_CLASS { TokenUser = 1 };

#define TOKEN_QUERY 0x0008
#define SDDL_REVISION_1 1
#define ERROR_INSUFFICIENT_BUFFER 122L

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token);
// With no buffer (or one too small) fails and reports the size needed.
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, LPVOID buffer, DWORD bufferBytes,
                         PDWORD neededBytes);
// The text is allocated with LocalAlloc.
BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text);
// Accepts "D:" followed by ACEs "(A|D;flags;rights;;;sid)" with the rights GA, GR, GW and GX and the
// SIDs BA, SY or S-R-I-S...; the descriptor is allocated with LocalAlloc.
BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor, PULONG bytes);

namespace winstub {
// Owner permission bits (0700 at most) that a descriptor grants the current user.
unsigned ownerModeFromDescriptor(PSECURITY_DESCRIPTOR descriptor);
}  // namespace winstub
