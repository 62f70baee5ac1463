/*
 * Checks the security calls against the process's own identity. currentSid reads the user SID from
 * the process token as text. ownerMode parses an SDDL string and asks
 * winstub::ownerModeFromDescriptor for the owner's mode bits, and it returns ~0u when parsing
 * fails.
 */
#include "platform/win/WinSecurity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::string currentSid() {
  HANDLE token = nullptr;
  EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  DWORD size = 0;
  // With no buffer, the query is expected to fail and only report the size the second call needs.
  EXPECT_FALSE(GetTokenInformation(token, TokenUser, nullptr, 0, &size));
  std::vector<char> buffer(size);
  EXPECT_TRUE(GetTokenInformation(token, TokenUser, buffer.data(), size, &size));
  LPWSTR text = nullptr;
  EXPECT_TRUE(ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text));
  std::string sid(text, text + std::char_traits<char16_t>::length(text));
  LocalFree(text);
  EXPECT_TRUE(CloseHandle(token));
  // Closing the same handle a second time is expected to fail.
  EXPECT_FALSE(CloseHandle(token));
  return sid;
}

unsigned ownerMode(const std::string& sddl) {
  const std::u16string wide(sddl.begin(), sddl.end());
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(wide.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return ~0u;
  const unsigned mode = winstub::ownerModeFromDescriptor(descriptor);
  LocalFree(descriptor);
  return mode;
}

TEST(Security, TheCurrentUsersSidNamesItsUid) { EXPECT_EQ(currentSid(), "S-1-22-1-" + std::to_string(getuid())); }

// Only the current user's entries set the bits: GA gives 0700, GRGX gives 0500, and a GW deny
// strips write from GA. Other SIDs, such as BA, SY or an unknown user, add nothing.
TEST(Security, DescriptorsGrantTheOwnerTheUsersRights) {
  const std::string user = currentSid();
  const std::pair<std::string, unsigned> cases[] = {
      {"D:(A;OICI;GA;;;" + user + ")(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)", 0700},
      {"D:(A;OICI;GRGX;;;" + user + ")", 0500},
      {"D:(A;OICI;GA;;;" + user + ")(D;OICI;GW;;;" + user + ")", 0500},
      {"D:(A;OICI;GA;;;S-1-22-1-99999)", 0},
      {"D:", 0},
      {"D:(A;OICI;GA;;;)", ~0u},  // no SID
      {"D:(A;OICI;GQ;;;BA)", ~0u},
      {"D:(X;OICI;GA;;;BA)", ~0u},
      {"D:(A;OICI;GA;;;BA", ~0u},
      {"O:BA", ~0u},
  };
  for (const auto& c : cases) EXPECT_EQ(ownerMode(c.first), c.second) << c.first;
}

}  // namespace
