// libcurl is loaded on the first HTTP call, not with the program.
#include "platform/inet/CurlLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/inet/WinInet.h"
#include "platform/win/WinDebug.h"

namespace {

TEST(CurlLibrary, IsLoadedOnFirstUse) {
  // The test program does not link libcurl, and this is the program's first test.
  const bool loadedBefore = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
  HINTERNET session = InternetOpenW(u"Agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  ASSERT_NE(session, nullptr);
  void* loaded = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  if (loaded) dlclose(loaded);
  InternetCloseHandle(session);
  EXPECT_FALSE(loadedBefore);
}

TEST(CurlLibrary, WhenMissingEveryCallFailsAndSaysWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        winstub::setCurlLibraryName("libcurl-missing.so.4");
        const HINTERNET session = InternetOpenW(u"Agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        const bool failed = session == nullptr && GetLastError() == ERROR_INTERNET_INTERNAL_ERROR;
        const bool said = winstub::debugOutput().find("HTTP is unavailable: cannot load libcurl-missing.so.4: ") == 0;
        std::exit(failed && said && inet::curl() == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
