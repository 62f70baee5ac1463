/*
 * Checks VerifyVersionInfoW against a version set with winstub::setSystemVersion, through atLeast,
 * which sets GREATER_EQUAL for major, minor and service pack. Also checks GetAsyncKeyState against
 * keys set with winstub::setKeyDown.
 */
#include "platform/win/WinVersion.h"

#include <gtest/gtest.h>

#include "platform/win/WinKeyboard.h"

namespace {

bool atLeast(DWORD major, DWORD minor, WORD servicePack) {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  info.wServicePackMajor = servicePack;
  ULONGLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask);
}

TEST(VerifyVersionInfo, ComparesMajorMinorAndServicePackAsOneVersion) {
  winstub::setSystemVersion(6, 1, 1);
  EXPECT_TRUE(atLeast(6, 1, 1));
  EXPECT_TRUE(atLeast(6, 0, 2));  // a later minor version beats any service pack
  EXPECT_FALSE(atLeast(6, 1, 2));
  EXPECT_FALSE(atLeast(6, 2, 0));
  winstub::setSystemVersion(10, 0, 0);
  EXPECT_TRUE(atLeast(6, 3, 0));
  EXPECT_TRUE(atLeast(10, 0, 0));
  EXPECT_FALSE(atLeast(10, 1, 0));
  OSVERSIONINFOEXW info{};
  EXPECT_FALSE(VerifyVersionInfoW(&info, 0x4 /* build number */, 0));
}

TEST(GetAsyncKeyState, ReportsHeldKeysAndPressesSinceTheLastQuery) {
  // Key state is shared, so every key is released at the start of the test and again at the end.
  winstub::releaseAllKeys();
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  winstub::setKeyDown(VK_SHIFT, true);
  // The result is a SHORT whose held bit is the sign bit, so it is masked to 16 bits. 0x8000 means
  // held and 1 means pressed since the last query, and that query clears the 1.
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0xFFFF, 0x8001);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0xFFFF, 0x8000);
  winstub::setKeyDown(VK_CONTROL, true);
  winstub::setKeyDown(VK_CONTROL, false);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 1);  // pressed and released between queries
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  winstub::releaseAllKeys();
}

}  // namespace
