/*
 * Implements a small part of the Win32 security calls in terms of the process's Unix uid. The
 * user's SID is S-1-22-1-<uid>, and token handles answer only TokenUser. SDDL strings limited to a
 * "D:" list of allow or deny entries with generic rights are parsed into a fixed-size table.
 * ownerModeFromDescriptor folds the entries naming the current user into Unix owner permission
 * bits.
 */
#include "platform/win/WinSecurity.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include <iterator>
#include <new>

namespace {

// The binary SID layout for S-1-22-1-<uid>: revision, sub-authority count, 48-bit authority, sub-authorities.
struct UserSid {
  // The defaults give S-1-22-1-0; callers put the uid into subAuthority[1].
  BYTE revision = 1;
  BYTE subAuthorityCount = 2;
  // The 48-bit authority is stored big-endian; these bytes make 22.
  BYTE authority[6] = {0, 0, 0, 0, 0, 22};
  DWORD subAuthority[2] = {1, 0};
};

// A token carries no state; only its type, checked with dynamic_cast, identifies it.
struct Token : winstub::KernelObject {};

constexpr DWORD kGenericAll = 0x10000000, kGenericExecute = 0x20000000, kGenericWrite = 0x40000000,
                kGenericRead = 0x80000000;

struct Ace {
  bool allow;
  DWORD rights;
  // The SID text exactly as written in the SDDL string, nul-terminated.
  char sid[96];
};

struct Descriptor {
  DWORD aceCount;
  // More than 32 entries makes the whole parse fail.
  Ace aces[32];
};

// With uid 1000 in the last sub-authority, the result is "S-1-22-1-1000".
std::string sidText(const UserSid& sid) {
  uint64_t authority = 0;
  for (BYTE b : sid.authority) authority = (authority << 8) | b;
  std::string text = "S-" + std::to_string(sid.revision) + "-" + std::to_string(authority);
  for (BYTE i = 0; i < sid.subAuthorityCount; ++i) text += "-" + std::to_string(sid.subAuthority[i]);
  return text;
}

std::string currentUserSidText() {
  UserSid sid;
  sid.subAuthority[1] = static_cast<DWORD>(getuid());
  return sidText(sid);
}

bool isSidText(const std::string& sid) {
  // These aliases are accepted, but they never equal the current user's SID text, so they never
  // change the owner mode.
  if (sid == "BA" || sid == "SY") return true;
  if (sid.compare(0, 2, "S-") != 0) return false;
  int parts = 0;
  size_t digits = 0;
  // Running to i == size treats the end as a final separator, and every part needs at least one
  // digit, so "S-1--5" and a trailing '-' fail; "S-1-22-1-1000" has 4 parts.
  for (size_t i = 2; i <= sid.size(); ++i) {
    if (i == sid.size() || sid[i] == '-') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (sid[i] >= '0' && sid[i] <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return parts >= 3;  // revision, authority, at least one sub-authority
}

// One "(type;flags;rights;;;sid)" body without its parentheses.
bool parseAce(const std::string& body, Ace& ace) {
  std::string fields[6];
  size_t field = 0;
  for (char c : body) {
    if (c == ';') {
      // Exactly five semicolons are allowed; a sixth rejects the entry.
      if (++field == 6) return false;
    } else {
      fields[field] += c;
    }
  }
  if (field != 5 || !fields[3].empty() || !fields[4].empty()) return false;
  if (fields[0] != "A" && fields[0] != "D") return false;
  ace.allow = fields[0] == "A";
  // Flags are read in pairs, and only OI and CI pass; an odd leftover character fails, and the
  // flags have no further effect.
  for (size_t i = 0; i < fields[1].size(); i += 2) {
    const std::string flag = fields[1].substr(i, 2);
    if (flag != "OI" && flag != "CI") return false;
  }
  if (fields[2].empty() || fields[2].size() % 2) return false;
  ace.rights = 0;
  for (size_t i = 0; i < fields[2].size(); i += 2) {
    const std::string right = fields[2].substr(i, 2);
    if (right == "GA")
      ace.rights |= kGenericAll;
    else if (right == "GR")
      ace.rights |= kGenericRead;
    else if (right == "GW")
      ace.rights |= kGenericWrite;
    else if (right == "GX")
      ace.rights |= kGenericExecute;
    else
      return false;
  }
  // The length check leaves room for the terminator, so strcpy stays within the 96 bytes.
  if (!isSidText(fields[5]) || fields[5].size() >= sizeof(ace.sid)) return false;
  std::strcpy(ace.sid, fields[5].c_str());
  return true;
}

bool parseDescriptor(const std::string& text, Descriptor& descriptor) {
  // "D:" with nothing after it gives zero entries and succeeds.
  if (text.compare(0, 2, "D:") != 0) return false;
  descriptor.aceCount = 0;
  for (size_t i = 2; i < text.size();) {
    const size_t close = text.find(')', i);
    // Entries must follow one another with nothing in between.
    if (text[i] != '(' || close == std::string::npos) return false;
    if (descriptor.aceCount == std::size(descriptor.aces)) return false;
    if (!parseAce(text.substr(i + 1, close - i - 1), descriptor.aces[descriptor.aceCount++])) return false;
    i = close + 1;
  }
  return true;
}

unsigned modeBits(DWORD rights) {
  // GA alone gives rwx; otherwise the bits combine, so GRGX gives 05.
  if (rights & kGenericAll) return 07;
  return ((rights & kGenericRead) ? 04u : 0u) | ((rights & kGenericWrite) ? 02u : 0u) |
         ((rights & kGenericExecute) ? 01u : 0u);
}

}  // namespace

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token) {
  // Only the current process with TOKEN_QUERY gets a token.
  if (process != GetCurrentProcess() || !(desiredAccess & TOKEN_QUERY) || !token) return FALSE;
  *token = winstub::makeHandle(new Token);
  return TRUE;
}

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, LPVOID buffer, DWORD bufferBytes,
                         PDWORD neededBytes) {
  if (!dynamic_cast<Token*>(winstub::handleObject(token)) || kind != TokenUser || !neededBytes) return FALSE;
  // The SID is placed right after TOKEN_USER in the caller's buffer, and User.Sid points into it;
  // neededBytes is set before the size check, so a call with no buffer learns the size.
  const DWORD needed = sizeof(TOKEN_USER) + sizeof(UserSid);
  *neededBytes = needed;
  if (!buffer || bufferBytes < needed) return FALSE;
  auto* sid = new (static_cast<char*>(buffer) + sizeof(TOKEN_USER)) UserSid;
  sid->subAuthority[1] = static_cast<DWORD>(getuid());
  auto* user = static_cast<TOKEN_USER*>(buffer);
  user->User.Sid = sid;
  user->User.Attributes = 0;
  return TRUE;
}

BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text) {
  if (!sid || !text) return FALSE;
  const std::string narrow = sidText(*static_cast<const UserSid*>(sid));
  // LPTR zero-fills the block, so the last WCHAR ends the string.
  auto* wide = static_cast<LPWSTR>(LocalAlloc(LPTR, (narrow.size() + 1) * sizeof(WCHAR)));
  for (size_t i = 0; i < narrow.size(); ++i) wide[i] = static_cast<WCHAR>(narrow[i]);
  *text = wide;
  return TRUE;
}

BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor, PULONG bytes) {
  if (!text || revision != SDDL_REVISION_1 || !descriptor) return FALSE;
  std::string narrow;
  for (; *text; ++text) {
    // Only ASCII characters are accepted.
    if (*text > 0x7F) return FALSE;
    narrow += static_cast<char>(*text);
  }
  Descriptor parsed;
  if (!parseDescriptor(narrow, parsed)) return FALSE;
  // The block always has the fixed size of Descriptor, whatever the number of entries, and bytes
  // reports that size.
  auto* stored = static_cast<Descriptor*>(LocalAlloc(LPTR, sizeof(Descriptor)));
  *stored = parsed;
  *descriptor = stored;
  if (bytes) *bytes = sizeof(Descriptor);
  return TRUE;
}

namespace winstub {
unsigned ownerModeFromDescriptor(PSECURITY_DESCRIPTOR descriptor) {
  const auto* parsed = static_cast<const Descriptor*>(descriptor);
  const std::string user = currentUserSidText();
  unsigned allowed = 0, denied = 0;
  for (DWORD i = 0; i < parsed->aceCount; ++i) {
    // Only entries whose SID text equals the current user's count.
    if (user != parsed->aces[i].sid) continue;
    (parsed->aces[i].allow ? allowed : denied) |= modeBits(parsed->aces[i].rights);
  }
  // A denied right wins over an allowed one: allowing GA (07) and denying GW (02) gives 05,
  // shifted to the owner bits 0500.
  return (allowed & ~denied) << 6;
}
}  // namespace winstub
