#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "core/prefs/aipPreferences.h"
#include "core/prefs/jsonText.h"
#include "qen_plat/Sources/qenplatFile.h"

namespace {

namespace fs = std::filesystem;
using namespace qen::plat;
using qen::json::NodeHolder;
using Loaded = std::unique_ptr<qen::aip::Preferences>;

template <class T>
using Owned = std::unique_ptr<T>;

// The text a new document saved once is stored as.
const std::string savedOnce =
    "{\r\n\t\"Prefs\":\r\n\t{\r\n\t\t\"SaveCount\":1,\r\n\t\t\"__vn\":0,\r\n\t\t\"__vs\":\"\"\r\n\t}\r\n}";

// Points the application-data folder at a fresh temporary folder, where every file of a test lives.
class PreferencesFileTest : public ::testing::Test {
 protected:
  PreferencesFileTest() {
    std::string pattern = (fs::temp_directory_path() / "prefs-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    if (const char* old = getenv("XDG_DATA_HOME")) oldDataHome_ = old;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    path_ = root_ + "/Preferences";
  }
  ~PreferencesFileTest() override {
    oldDataHome_ ? setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    fs::remove_all(root_);
  }

  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  Loaded load() const { return Loaded(qen::aip::Preferences::fromFile(path_)); }

  std::string root_;
  std::string path_;
  std::optional<std::string> oldDataHome_;
};

TEST_F(PreferencesFileTest, AMissingFileGivesAFreshDocumentThatSavesWithItsCount) {
  Loaded prefs = load();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->typeCode(), PreferencesType);
  EXPECT_EQ(prefs->saveCount(), 0);
  EXPECT_FALSE(fs::exists(path_));
  ASSERT_TRUE(prefs->save(path_));
  EXPECT_EQ(bytes(path_), savedOnce);
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
  EXPECT_FALSE(fs::exists(path_ + ".bak"));
}

TEST_F(PreferencesFileTest, EachSaveCountsAndChangesNothingElse) {
  Loaded prefs = load();
  Owned<PersistentNumber>(prefs->numberForKeyOrCreate("vCheckFreq", int64_t{30}));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(prefs->save(path_));
  const std::string third = bytes(path_);
  ASSERT_TRUE(prefs->save(path_));
  std::string fourth = bytes(path_);
  const size_t count = fourth.find("\"SaveCount\":4");
  ASSERT_NE(count, std::string::npos);
  fourth.replace(count, 13, "\"SaveCount\":3");
  EXPECT_EQ(fourth, third);
  EXPECT_EQ(load()->saveCount(), 4);
}

TEST_F(PreferencesFileTest, ValuesSurviveASaveAndALoad) {
  const std::string tricky = "line\nbreak\r\nquote\" ctrl-z\x1a tab\t \xc3\xa9 \\\"end";
  {
    Loaded prefs = load();
    Owned<PersistentString>(prefs->stringForKeyOrCreate("text", tricky));
    Owned<PersistentNumber>(prefs->numberForKeyOrCreate("big", int64_t{9007199254740993}));
    Owned<PersistentNumber>(prefs->numberForKeyOrCreate("tiny", 1e-20));
    Owned<PersistentBool>(prefs->boolForKeyOrCreate("flag", true));
    Owned<PersistentArray> list(prefs->arrayForKeyOrCreate("list", nullptr));
    Owned<PersistentDictionary>(list->dictionaryAtOrInsert(0, nullptr));
    ASSERT_TRUE(prefs->setVersionString("1.2"));
    ASSERT_TRUE(prefs->save(path_));
  }
  Loaded prefs = load();
  EXPECT_EQ(Owned<PersistentString>(prefs->stringForKey("text"))->value(), tricky);
  EXPECT_EQ(Owned<PersistentNumber>(prefs->numberForKey("big"))->integerValue(), 9007199254740993);
  EXPECT_EQ(Owned<PersistentNumber>(prefs->numberForKey("tiny"))->realValue(), 1e-20);
  EXPECT_TRUE(Owned<PersistentBool>(prefs->boolForKey("flag"))->value());
  EXPECT_EQ(Owned<PersistentArray>(prefs->arrayForKey("list"))->count(), 1u);
  EXPECT_EQ(prefs->versionString(), "1.2");
  EXPECT_FALSE(fs::exists(path_ + ".bak"));
}

TEST_F(PreferencesFileTest, EveryLineBreakFormLoads) {
  const std::string lf = "{\n\t\"Prefs\":\n\t{\n\t\t\"SaveCount\":2,\n\t\t\"n\":5\n\t},\n\t\"Other\":[1]\n}\n";
  for (const std::string& breaks : {std::string("\n"), std::string("\r\n"), std::string("\r\r\n")}) {
    std::string text;
    for (char c : lf) text += c == '\n' ? breaks : std::string(1, c);
    put(path_, text);
    Loaded prefs = load();
    EXPECT_EQ(prefs->saveCount(), 2);
    EXPECT_EQ(Owned<PersistentNumber>(prefs->numberForKey("n"))->integerValue(), 5);
    EXPECT_EQ(prefs->versionNumber(), 0);
    ASSERT_TRUE(prefs->save(path_));
    EXPECT_NE(bytes(path_).find("\"Other\":\r\n\t[\r\n\t\t1\r\n\t]"), std::string::npos)
        << "members of the root other than Prefs are written back";
    EXPECT_FALSE(fs::exists(path_ + ".bak"));
  }
}

TEST_F(PreferencesFileTest, ABrokenFileIsKeptAsBakBeforeItIsSavedOver) {
  for (const std::string broken : {"{\"Prefs\":{\"a\":1", "[1,2]", "{\"Other\":{}}", "garbage\x1a"}) {
    put(path_, broken);
    fs::remove(path_ + ".bak");
    Loaded prefs = load();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(bytes(path_ + ".bak"), broken);
    ASSERT_TRUE(prefs->save(path_));
    EXPECT_EQ(bytes(path_), savedOnce);
    EXPECT_EQ(bytes(path_ + ".bak"), broken);
  }
  put(path_, " \r\n");
  fs::remove(path_ + ".bak");
  EXPECT_EQ(load()->saveCount(), 0);
  EXPECT_FALSE(fs::exists(path_ + ".bak")) << "a blank file holds nothing to keep";
}

TEST_F(PreferencesFileTest, AFailedSaveLeavesTheOldFileAndStillCounts) {
  put(path_, savedOnce);
  Loaded prefs = load();
  fs::create_directory(path_ + ".tmp");  // the temporary file cannot be made
  EXPECT_FALSE(prefs->save(path_));
  EXPECT_EQ(prefs->saveCount(), 2);
  EXPECT_EQ(bytes(path_), savedOnce);
  fs::remove(path_ + ".tmp");
  EXPECT_FALSE(prefs->save(root_ + "/missing/Preferences"));
  EXPECT_FALSE(fs::exists(root_ + "/missing"));
  EXPECT_EQ(prefs->saveCount(), 3);
}

TEST_F(PreferencesFileTest, MissingMembersAreAddedAndMembersOfAnotherTypeLeftAlone) {
  put(path_, "{\"Prefs\":{\"SaveCount\":\"many\",\"__vn\":7}}");
  Loaded prefs = load();
  EXPECT_EQ(prefs->saveCount(), 0);
  EXPECT_EQ(prefs->versionNumber(), 7);
  EXPECT_EQ(prefs->versionString(), "");
  ASSERT_TRUE(prefs->save(path_));
  NodeHolder saved(qen::json::parse(bytes(path_)));
  EXPECT_EQ(qen::json::toText(saved.get(), false, 0), "{\"Prefs\":{\"SaveCount\":\"many\",\"__vn\":7,\"__vs\":\"\"}}");
}

TEST_F(PreferencesFileTest, PrefsThatIsNoObjectLoadsButHoldsNothing) {
  put(path_, "{\"Prefs\":3}");
  Loaded prefs = load();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(Owned<PersistentNumber>(prefs->numberForKeyOrCreate("n", int64_t{1}))->integerValue(), 1);
  EXPECT_EQ(Owned<PersistentData>(prefs->valueForKey("n")), nullptr);
  ASSERT_TRUE(prefs->save(path_));
  EXPECT_EQ(prefs->saveCount(), 0);
  EXPECT_EQ(bytes(path_), "{\r\n\t\"Prefs\":3\r\n}");
  EXPECT_FALSE(fs::exists(path_ + ".bak"));
}

TEST_F(PreferencesFileTest, GetOrCreateOnAKeyOfAnotherKindLeavesTheStoredValue) {
  put(path_, "{\"Prefs\":{\"autoVCheck\":\"yes\"}}");
  Loaded prefs = load();
  Owned<PersistentBool> flag(prefs->boolForKeyOrCreate("autoVCheck", true));
  ASSERT_TRUE(flag);
  EXPECT_TRUE(flag->value());
  EXPECT_EQ(Owned<PersistentBool>(prefs->boolForKey("autoVCheck")), nullptr);
  ASSERT_TRUE(prefs->save(path_));
  EXPECT_NE(bytes(path_).find("\"autoVCheck\":\"yes\""), std::string::npos);
}

TEST_F(PreferencesFileTest, AddAndRemoveWorkOnThePreferencesObject) {
  Loaded prefs = load();
  PersistentString value("v", "key");
  EXPECT_TRUE(prefs->add(&value));
  EXPECT_FALSE(prefs->add(&value)) << "the key is taken";
  PersistentString stranger("v", "key");
  EXPECT_FALSE(prefs->remove(&stranger)) << "only that very node is removed";
  EXPECT_FALSE(prefs->remove(nullptr));
  EXPECT_TRUE(prefs->remove(&value));
  EXPECT_EQ(Owned<PersistentData>(prefs->valueForKey("key")), nullptr);
  Owned<PersistentDictionary> inner(prefs->dictionaryForKeyOrCreate("d", nullptr));
  Owned<PersistentString>(inner->stringForKeyOrCreate("s", "x"));
  EXPECT_EQ(Owned<PersistentString>(Owned<PersistentDictionary>(prefs->dictionaryForKey("d"))->stringForKey("s"))->value(),
            "x");
}

TEST_F(PreferencesFileTest, PathsUnderTheAppDataFolderMayUseBackslashes) {
  const std::string folder = appDataPath("Pelmora", true);
  ASSERT_FALSE(folder.empty());
  const std::string path = folder + "\\Preferences";
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(bytes(root_ + "/Pelmora/Preferences"), savedOnce);
  EXPECT_EQ(Loaded(qen::aip::Preferences::fromFile(path))->saveCount(), 1);
}

}  // namespace
