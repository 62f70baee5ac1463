/*
 * Tests the file helpers on a POSIX host that takes Windows-style paths. The AppDataTest fixture
 * uses ScopedEnv to point XDG_DATA_HOME at a fresh scratch folder. It builds each path two ways:
 * with a backslash, as the helpers take it, and with a slash, for checking the real file system.
 * The tests cover the application-data path and its folder modes, the security text built from a
 * permission word, folder creation, existence checks, and the line-ending rules of text reads and
 * writes.
 */
#include "qen_plat/Sources/qenplatFile.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace qen::plat;

class ScopedEnv {
 public:
  // A null value unsets the variable, and any old value is copied so the destructor can put it
  // back.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was unset before is unset again rather than set to an empty string.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Points the application-data folder at a fresh temporary folder.
class AppDataTest : public ::testing::Test {
 protected:
  // root_ is declared before env_, so it is filled before env_ reads its text.
  AppDataTest() : root_(makeRoot()), env_("XDG_DATA_HOME", root_.c_str()) {}
  ~AppDataTest() override {
    // Folders made with modes such as 0400 or 0000 cannot be listed or emptied, so each gets the
    // owner's full rights back before removal.
    for (auto& entry : fs::recursive_directory_iterator(root_))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all);
    fs::remove_all(root_);
  }

  static std::string makeRoot() { return testsupport::scratchFolder("qenplat"); }
  std::string native(const std::string& name) const { return root_ + "/" + name; }
  std::string windows(const std::string& name) const { return root_ + "\\" + name; }
  static unsigned mode(const std::string& path) {
    struct stat status;
    // ~0u marks a missing path, since masking a real mode with 0777 can never produce it.
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : ~0u;
  }
  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void put(const std::string& name, const std::string& content) const {
    std::ofstream(native(name), std::ios::binary) << content;
  }

  std::string root_;
  ScopedEnv env_;
};

TEST_F(AppDataTest, AppDataPathCreatesAnOwnerOnlyFolder) {
  // The result joins the base and the name with a backslash, and with false nothing is created.
  EXPECT_EQ(appDataPath("X", false), windows("X"));
  EXPECT_FALSE(fs::exists(native("X")));
  EXPECT_EQ(qen::core::appDataPath("X", true), windows("X"));
  EXPECT_TRUE(fs::is_directory(native("X")));
  EXPECT_EQ(mode(native("X")), 0700u);
  // A nested name creates its folders under the native separator.
  EXPECT_EQ(appDataPath("X\\Y", true), windows("X\\Y"));
  EXPECT_TRUE(fs::is_directory(native("X/Y")));
}

TEST_F(AppDataTest, AppDataPathWithoutBaseFolderIsEmptyAndCreatesNothing) {
  // With neither variable set there is no base folder, so the result is empty and nothing is made
  // at either form of the root.
  ScopedEnv noData("XDG_DATA_HOME", nullptr), noHome("HOME", nullptr);
  EXPECT_EQ(appDataPath("Stray", true), "");
  EXPECT_FALSE(fs::exists("\\Stray"));
  EXPECT_FALSE(fs::exists("/Stray"));
  // A relative base is refused as well.
  ScopedEnv relative("XDG_DATA_HOME", "relative");
  EXPECT_EQ(appDataPath("Stray", true), "");
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(AppDataTest, AppDataFolderDefaultsToLocalShareUnderHomeAndIsMadeWhenMissing) {
  ScopedEnv noData("XDG_DATA_HOME", nullptr), home("HOME", root_.c_str());
  // The default base keeps its slashes and only the name is joined with a backslash, while the
  // missing .local/share is made owner-only on the way.
  EXPECT_EQ(appDataPath("X", true), root_ + "/.local/share\\X");
  EXPECT_EQ(mode(native(".local/share")), 0700u);
  EXPECT_TRUE(fs::is_directory(native(".local/share/X")));
}

TEST(FolderSecurityText, FollowsThePermissionWord) {
  // Read in octal, each word's three digits give the three entries in order. For example, 0x1E0 is
  // 0740, so the first entry is allowed GA, the second GR and the third is denied. 0x1F8 is 0770,
  // which denies just the third. 0xFE00 sets none of the low nine bits, so all three are denied.
  const std::pair<uint32_t, const char*> cases[] = {
      {0x1F8, "D:(A;OICI;GA;;;S)(A;OICI;GA;;;BA)(D;OICI;GA;;;SY)"},
      {0x1FF, "D:(A;OICI;GA;;;S)(A;OICI;GA;;;BA)(A;OICI;GA;;;SY)"},
      {0x124, "D:(A;OICI;GR;;;S)(A;OICI;GR;;;BA)(A;OICI;GR;;;SY)"},
      {0x1B6, "D:(A;OICI;GRGW;;;S)(A;OICI;GRGW;;;BA)(A;OICI;GRGW;;;SY)"},
      {0x049, "D:(A;OICI;GX;;;S)(A;OICI;GX;;;BA)(A;OICI;GX;;;SY)"},
      {0x000, "D:(D;OICI;GA;;;S)(D;OICI;GA;;;BA)(D;OICI;GA;;;SY)"},
      {0x1E0, "D:(A;OICI;GA;;;S)(A;OICI;GR;;;BA)(D;OICI;GA;;;SY)"},
      {0xFE00, "D:(D;OICI;GA;;;S)(D;OICI;GA;;;BA)(D;OICI;GA;;;SY)"},
  };
  for (const auto& c : cases) EXPECT_EQ(folderSecurityText(c.first, "S"), c.second) << std::hex << c.first;
}

TEST_F(AppDataTest, CreateFolderGivesTheOwnerTheUsersRights) {
  // The owner gets the word's first octal digit and others get nothing, so 0x1E0 (0740) gives 0700
  // and 0x140 (0500) stays 0500.
  const std::pair<uint32_t, unsigned> cases[] = {{0x1FF, 0700}, {0x124, 0400}, {0x1B6, 0600},
                                                 {0x000, 0000}, {0x1E0, 0700}, {0x140, 0500}};
  for (const auto& c : cases) {
    const std::string name = "f" + std::to_string(c.first);
    EXPECT_TRUE(qen::core::createFolder(windows(name), c.first));
    EXPECT_EQ(mode(native(name)), c.second) << std::hex << c.first;
  }
}

TEST_F(AppDataTest, CreateFolderRefusesExistingFoldersAndMissingParents) {
  ASSERT_TRUE(createFolder(windows("A"), 0x1C0));
  EXPECT_FALSE(createFolder(windows("A"), 0x1FF));
  EXPECT_EQ(mode(native("A")), 0700u);
  // A missing parent is not created along the way.
  EXPECT_FALSE(createFolder(windows("missing\\B"), 0x1C0));
  EXPECT_FALSE(fs::exists(native("missing")));
}

TEST_F(AppDataTest, ExistenceIgnoresWhiteSpaceAndTrailingSeparators) {
  put("file", "x");
  // Surrounding white space and trailing separators, whether doubled or a slash, are dropped
  // before the check.
  EXPECT_TRUE(qen::core::pathExists(" " + root_ + "\\\\ "));
  EXPECT_TRUE(qen::core::pathExists(windows("file") + "/"));
  EXPECT_FALSE(qen::core::pathExists(windows("none")));
  EXPECT_FALSE(qen::core::pathExists(""));
  EXPECT_FALSE(qen::core::pathExists(" \t "));
  EXPECT_TRUE(fileExists(root_ + "\\"));
  EXPECT_TRUE(fileExists(windows("file")));
  EXPECT_TRUE(fileExists("\\"));  // a lone separator is kept: the root
  EXPECT_FALSE(fileExists(""));
}

TEST_F(AppDataTest, ReadTextFileEndsEveryLineWithCrLf) {
  // A lone carriage return is dropped, and every line, the last included, ends in CRLF. A 0x1A
  // byte ends the text, and bytes ahead of the text pass through unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb", "a\r\nb\r\n"},
      {"a\r\n", "a\r\n"},
      {"a\rb", "ab\r\n"},
      {"", ""},
      {"a\n\nb\n", "a\r\n\r\nb\r\n"},
      {std::string("a\x1A"
                   "b\n"),
       "a\r\n"},
      {"\xEF\xBB\xBFx", "\xEF\xBB\xBFx\r\n"},
  };
  for (const auto& c : cases) {
    put("read", c.first);
    EXPECT_EQ(readTextFile(windows("read")), c.second) << c.first;
  }
  EXPECT_EQ(readTextFile(windows("missing")), "");
}

TEST_F(AppDataTest, WriteTextFileWritesCrLfOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb", "a\r\nb"}, {"a\r\nb\r\n", "a\r\nb\r\n"}, {"a\rb", "a\rb"}, {"", ""}};
  for (const auto& c : cases) {
    EXPECT_TRUE(writeTextFile(windows("write"), c.first));
    EXPECT_EQ(bytes(native("write")), c.second) << c.first;
  }
  const std::string text = "line one\r\nline two\r\n";
  ASSERT_TRUE(writeTextFile(windows("round"), text));
  EXPECT_EQ(readTextFile(windows("round")), text);
}

TEST_F(AppDataTest, WriteTextFileReportsFailures) {
  EXPECT_FALSE(writeTextFile(windows("missing\\file"), "x"));
  if (fs::exists("/dev/full")) {
    // Writes to /dev/full are accepted into the stream buffer and fail only when flushed at the
    // close, so the result has to reflect the close.
    EXPECT_FALSE(writeTextFile("/dev/full", "buffered until the close"));
  }
}

}  // namespace
