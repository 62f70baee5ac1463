// The maker's site of the in-memory host: a folder served under the site's name, files only.
#include "hostsim/web/MakerSite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/inet/WinInet.h"
#include "tests/support/TestOutput.h"

namespace {

// The status and body of a GET of the URL, or status 0 and the WinINet error as the body.
std::pair<DWORD, std::string> get(const std::string& url) {
  HINTERNET session = InternetOpenW(u"test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  const std::u16string wide(url.begin(), url.end());
  HINTERNET file = InternetOpenUrlW(session, wide.c_str(), nullptr, 0, 0, 0);
  std::pair<DWORD, std::string> answer{0, std::to_string(GetLastError())};
  if (file) {
    DWORD length = sizeof answer.first;
    HttpQueryInfoW(file, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &answer.first, &length, nullptr);
    answer.second.clear();
    char buffer[256];
    DWORD read = 0;
    while (InternetReadFile(file, buffer, sizeof buffer, &read) && read) answer.second.append(buffer, read);
    InternetCloseHandle(file);
  }
  InternetCloseHandle(session);
  return answer;
}

TEST(MakerSite, ServesTheFolderUnderTheSitesNameUntilItGoes) {
  const std::filesystem::path folder = testsupport::scratchFolder("maker-site");
  ASSERT_FALSE(folder.empty());
  std::filesystem::create_directories(folder / "check");
  std::ofstream(folder / "check/currentversion.php") << "26";
  std::ofstream(folder.parent_path() / (folder.filename().string() + "-secret")) << "outside";
  {
    const hostsim::MakerSite site(folder.string());
    ASSERT_TRUE(site.served());
    const std::string root = hostsim::kMakerSiteAddress;
    const std::pair<DWORD, std::string> cases[] = {
        {200, "26"}, {404, "Not found"}, {404, "Not found"}, {404, "Not found"}};
    const std::string paths[] = {"/check/currentversion.php?p=MELQ23", "/check/missing.php", "/check/",
                                 "/check/../../" + folder.filename().string() + "-secret"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(get(root + paths[i]), cases[i]) << paths[i];
  }
  // Once the site is gone its name is not resolved, and nothing is looked up.
  EXPECT_EQ(get(std::string(hostsim::kMakerSiteAddress) + "/check/currentversion.php"),
            (std::pair<DWORD, std::string>{0, std::to_string(ERROR_INTERNET_NAME_NOT_RESOLVED)}));
  std::filesystem::remove_all(folder);
  std::filesystem::remove(folder.parent_path() / (folder.filename().string() + "-secret"));
}

}  // namespace
