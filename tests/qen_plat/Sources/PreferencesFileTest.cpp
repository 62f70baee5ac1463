/*
 * Tests loading and saving the preferences file, a JSON document whose root holds a "Prefs" object
 * with a save count and version members. The fixture points XDG_DATA_HOME at a scratch folder for
 * each test and removes the folder afterwards. FileSizeLimit lowers the file-size limit so writes
 * fail as on a full disk. The cases cover fresh documents for missing, blank or broken files, a
 * ".bak" copy of broken text kept before it is saved over, and files that cannot be read and are
 * never saved over. They also check that each cause of a file is noted in the debugger output
 * once, that CRLF text is written, and that temporary files give concurrent readers no torn text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <thread>
#include <vector>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "core/prefs/aipPreferences.h"
#include "core/prefs/jsonText.h"
#include "platform/win/WinDebug.h"
#include "qen_plat/Sources/qenplatFile.h"
#include "tests/support/PipeWatch.h"
#include "tests/support/TestOutput.h"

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

// Writes beyond `bytes` fail in this process while it lives, as on a full disk.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with "File too
  // large" instead of killing the test process. Only the soft limit changes, which leaves the hard
  // limit intact so the destructor can raise it back.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The old limit is restored before the handler, so no write between the two steps can raise the
  // signal under the default handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// Points the application-data folder at a fresh temporary folder, where every file of a test lives.
class PreferencesFileTest : public ::testing::Test {
 protected:
  // The variable is set before any load, so every preferences and application-data path a test
  // uses resolves inside the scratch folder. A value that was there before is kept for the
  // destructor to put back.
  PreferencesFileTest() {
    root_ = testsupport::scratchFolder("prefs");
    if (const char* old = getenv("XDG_DATA_HOME")) oldDataHome_ = old;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    path_ = root_ + "/Preferences";
  }
  ~PreferencesFileTest() override {
    oldDataHome_ ? setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    fs::remove_all(root_);
  }

  // The file is read in binary mode so CRLF pairs compare byte for byte. A missing file reads as
  // empty text.
  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  Loaded load() const { return Loaded(qen::aip::Preferences::fromFile(path_)); }
  // The names in a folder, sorted.
  static std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool isRoot() { return geteuid() == 0; }
  // Only the permission bits are kept, including setuid, setgid and sticky; a path that cannot be
  // stat'ed gives 0.
  static unsigned mode(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  std::string root_;
  std::string path_;
  std::optional<std::string> oldDataHome_;
};

// Loading a missing file does not create it. The first save writes `savedOnce` and leaves neither
// a ".tmp" nor a ".bak" file behind.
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

// After the fourth save, swapping the 13 characters "\"SaveCount\":4" for the third save's count
// has to reproduce the third save exactly, so a save changes nothing else.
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

// `tricky` mixes line breaks, a quote, Ctrl-Z, a tab, a two-byte UTF-8 letter and an escaped
// quote. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it only comes back intact if
// integers are stored as integers.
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

// The same document is loaded with LF, CRLF and CR CR LF breaks. Each save writes CRLF and keeps
// the root member "Other". None of these texts counts as broken, so no ".bak" is made.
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

// The cases cover a cut-off text, an array root, a root without "Prefs" and garbage. The ".bak"
// copy already exists after the load, before any save. The save then writes a fresh document with
// count 1 and leaves the copy as it was. A file of only blank space gives a fresh document and no
// copy.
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

// With writes capped at 8 bytes the save fails, yet the count still rises from 1 to 2. The old
// file stays whole and the temporary file is removed. A save into a folder that does not exist
// fails without making the folder, and the count still rises, to 3.
TEST_F(PreferencesFileTest, AFailedSaveLeavesTheOldFileAndStillCounts) {
  put(path_, savedOnce);
  Loaded prefs = load();
  {
    FileSizeLimit full(8);  // the disk is full after 8 bytes
    EXPECT_FALSE(prefs->save(path_));
  }
  EXPECT_EQ(prefs->saveCount(), 2);
  EXPECT_EQ(bytes(path_), savedOnce);
  EXPECT_EQ(entries(root_), std::vector<std::string>{"Preferences"}) << "no temporary file is left";
  EXPECT_FALSE(prefs->save(root_ + "/missing/Preferences"));
  EXPECT_FALSE(fs::exists(root_ + "/missing"));
  EXPECT_EQ(prefs->saveCount(), 3);
}

TEST_F(PreferencesFileTest, MissingMembersAreAddedAndMembersOfAnotherTypeLeftAlone) {
  // A "SaveCount" that is a string reads as 0 and is written back unchanged rather than counted.
  // The existing "__vn" is kept, and only the missing "__vs" is added.
  put(path_, "{\"Prefs\":{\"SaveCount\":\"many\",\"__vn\":7}}");
  Loaded prefs = load();
  EXPECT_EQ(prefs->saveCount(), 0);
  EXPECT_EQ(prefs->versionNumber(), 7);
  EXPECT_EQ(prefs->versionString(), "");
  ASSERT_TRUE(prefs->save(path_));
  NodeHolder saved(qen::json::parse(bytes(path_)));
  EXPECT_EQ(qen::json::toText(saved.get(), false, 0), "{\"Prefs\":{\"SaveCount\":\"many\",\"__vn\":7,\"__vs\":\"\"}}");
}

// "Prefs" of another kind than an object is no preferences document: the values a client stores
// reach the file, and the old text is kept as ".bak".
TEST_F(PreferencesFileTest, PrefsThatIsNoObjectGivesAFreshDocumentThatKeepsTheValuesStored) {
  // A "Prefs" member that is null, a number, a string or an array gives a fresh document. A value
  // set on that document reaches the saved file and loads again, and the old text is kept as
  // ".bak".
  for (const std::string text : {"{\"Prefs\":null}", "{\"Prefs\":3}", "{\"Prefs\":\"x\"}", "{\"Prefs\":[{}]}"}) {
    SCOPED_TRACE(text);
    put(path_, text);
    fs::remove(path_ + ".bak");
    Loaded prefs = load();
    ASSERT_TRUE(prefs);
    Owned<PersistentBool> flag(prefs->boolForKeyOrCreate("serialReport", true));
    ASSERT_TRUE(flag->setValue(false));
    ASSERT_TRUE(prefs->save(path_));
    EXPECT_EQ(bytes(path_ + ".bak"), text);
    Owned<PersistentBool> stored(load()->boolForKey("serialReport"));
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->value());
  }
}

TEST_F(PreferencesFileTest, AJsonNullMemberGivesWayToTheValueMadeForItsKey) {
  // Get-or-create replaces a null member with a value of its own kind, which is then changed.
  // "kept" is never asked for and stays null in the saved text, where the members appear sorted by
  // key.
  put(path_, "{\"Prefs\":{\"b\":null,\"n\":null,\"s\":null,\"a\":null,\"d\":null,\"kept\":null}}");
  {
    Loaded prefs = load();
    Owned<PersistentBool>(prefs->boolForKeyOrCreate("b", true))->setValue(false);
    Owned<PersistentNumber>(prefs->numberForKeyOrCreate("n", int64_t{30}))->setInteger(7);
    Owned<PersistentString>(prefs->stringForKeyOrCreate("s", "x"))->setValue("y");
    Owned<PersistentArray>(prefs->arrayForKeyOrCreate("a", nullptr));
    Owned<PersistentDictionary>(prefs->dictionaryForKeyOrCreate("d", nullptr));
    ASSERT_TRUE(prefs->save(path_));
  }
  NodeHolder saved(qen::json::parse(bytes(path_)));
  ASSERT_TRUE(saved);
  NodeHolder stored(saved->member("Prefs"));
  EXPECT_EQ(qen::json::toText(stored.get(), false, 0),
            "{\"SaveCount\":1,\"__vn\":0,\"__vs\":\"\",\"a\":[],\"b\":false,\"d\":{},\"kept\":null,\"n\":7,"
            "\"s\":\"y\"}");
}

// Only get-or-create lets a JSON null give way: add refuses a key that is taken, whatever it holds.
TEST_F(PreferencesFileTest, AddRefusesAKeyThatHoldsJsonNull) {
  // Add refuses a key that holds JSON null, both in "Prefs" and in a nested dictionary, so the
  // saved text still holds both nulls.
  put(path_, "{\"Prefs\":{\"n\":null,\"d\":{\"m\":null}}}");
  {
    Loaded prefs = load();
    PersistentNumber number(int64_t{7}, "n");
    EXPECT_FALSE(prefs->add(&number));
    Owned<PersistentDictionary> inner(prefs->dictionaryForKey("d"));
    ASSERT_TRUE(inner);
    PersistentString text("x", "m");
    EXPECT_FALSE(inner->add(&text));
    ASSERT_TRUE(prefs->save(path_));
  }
  NodeHolder saved(qen::json::parse(bytes(path_)));
  ASSERT_TRUE(saved);
  NodeHolder stored(saved->member("Prefs"));
  EXPECT_EQ(qen::json::toText(stored.get(), false, 0),
            "{\"SaveCount\":1,\"__vn\":0,\"__vs\":\"\",\"d\":{\"m\":null},\"n\":null}");
}

TEST_F(PreferencesFileTest, GetOrCreateOnAKeyOfAnotherKindLeavesTheStoredValue) {
  // The stored "yes" is kept: get-or-create returns a detached bool with the default true, a plain
  // getter finds no bool, and the save writes the string back.
  put(path_, "{\"Prefs\":{\"autoVCheck\":\"yes\"}}");
  Loaded prefs = load();
  Owned<PersistentBool> flag(prefs->boolForKeyOrCreate("autoVCheck", true));
  ASSERT_TRUE(flag);
  EXPECT_TRUE(flag->value());
  EXPECT_EQ(Owned<PersistentBool>(prefs->boolForKey("autoVCheck")), nullptr);
  ASSERT_TRUE(prefs->save(path_));
  EXPECT_NE(bytes(path_).find("\"autoVCheck\":\"yes\""), std::string::npos);
}

// Removal goes by node identity: a second value with the same key and text is refused, and only
// the value that was added can be removed.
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
  EXPECT_EQ(
      Owned<PersistentString>(Owned<PersistentDictionary>(prefs->dictionaryForKey("d"))->stringForKey("s"))->value(),
      "x");
}

TEST_F(PreferencesFileTest, PathsUnderTheAppDataFolderMayUseBackslashes) {
  // The returned folder ends in a backslash joint after the scratch root. Saving to that folder
  // plus "\\Preferences" writes the file under the folder with normal separators, and loading
  // through the backslash path finds it again.
  const std::string folder = appDataPath("Pelmora", true);
  ASSERT_FALSE(folder.empty());
  const std::string path = folder + "\\Preferences";
  ASSERT_TRUE(load()->save(path));
  EXPECT_EQ(bytes(root_ + "/Pelmora/Preferences"), savedOnce);
  EXPECT_EQ(Loaded(qen::aip::Preferences::fromFile(path))->saveCount(), 1);
}

// What the last refused save wrote to the debugger output, after "Preferences not saved to <path>: ".
std::string refusal(const std::string& path) {
  // rfind picks the most recent refusal for the path, and the placeholder text makes a missing
  // note fail the comparison visibly.
  const std::string debug = winstub::debugOutput();
  const std::string lead = "Preferences not saved to " + path + ": ";
  const size_t at = debug.rfind(lead);
  return at == std::string::npos ? "(nothing reported)" : debug.substr(at + lead.size());
}

// Each case makes a path that cannot be read as a file: a folder, a mode-000 file, a named pipe, a
// link to a device and a file longer than the reader's limit. Loading gives a fresh document with
// count 0 and notes the cause once. Every later load or save of either path fails without another
// note for the loaded path, and with exactly one "exists but cannot be read" note for the saved
// one. No pipe may be opened, no ".bak" may appear, and regular files keep their size and opening
// text.
TEST_F(PreferencesFileTest, AFileThatCannotBeReadIsNeverSavedOver) {
  const std::string tooLarge = "it is larger than " + std::to_string(qen::json::maxTextSize) + " bytes";
  struct Case {
    const char* name;
    bool needsNonRoot;
    std::function<void(const std::string&)> make;
    std::string cause;
  };
  const Case cases[] = {
      {"a folder", false, [](const std::string& path) { fs::create_directories(path + "/inside"); },
       "a folder is there, not a file"},
      {"mode 000", true,
       [](const std::string& path) {
         put(path, savedOnce);
         chmod(path.c_str(), 0);
       },
       "the file cannot be read: Permission denied"},
      {"a named pipe", false, [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "a named pipe is there, not a file"},
      {"a link to a device", false, [](const std::string& path) { fs::create_symlink("/dev/null", path); },
       "a device is there, not a file"},
      {"a file beyond the reader's limit", false,
       [](const std::string& path) {
         put(path, savedOnce);
         // Growing the file pads it with zero bytes past the limit, while its start still matches
         // `savedOnce` for the checks at the end.
         fs::resize_file(path, qen::json::maxTextSize + 1);  // sparse: no disk space taken
       },
       tooLarge},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && isRoot()) continue;  // permissions do not bind the super-user
    // One file loaded first, one saved over first: each is noted once, by the step that met it.
    const std::string loaded = root_ + "/Loaded" + std::to_string(made);
    const std::string saved = root_ + "/Saved" + std::to_string(made++);
    c.make(loaded);
    c.make(saved);
    // symlink_status reports the link itself rather than its target, so the link case checks that
    // it is still a link afterwards.
    const fs::file_type kind = fs::symlink_status(loaded).type();
    const uintmax_t size = kind == fs::file_type::regular ? fs::file_size(loaded) : 0;
    winstub::clearDebugOutput();
    testsupport::PipeWatch watchLoaded(loaded), watchSaved(saved);
    Loaded prefs(qen::aip::Preferences::fromFile(loaded));
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->saveCount(), 0);
    EXPECT_EQ(winstub::debugOutput(),
              "Preferences file " + loaded + " cannot be read (" + c.cause + "); it is kept as it is\n");
    EXPECT_FALSE(prefs->save(loaded));
    EXPECT_FALSE(Loaded(qen::aip::Preferences::fromFile(loaded))->save(loaded));
    EXPECT_FALSE(load()->save(saved));
    EXPECT_FALSE(load()->save(saved));
    EXPECT_FALSE(watchLoaded.stop() || watchSaved.stop()) << "a pipe was opened";
    EXPECT_EQ(winstub::debugOutput(), "Preferences file " + loaded + " cannot be read (" + c.cause +
                                          "); it is kept as it is\n" + "Preferences not saved to " + saved +
                                          ": it exists but cannot be read (" + c.cause + ")\n");
    for (const std::string& path : {loaded, saved}) {
      EXPECT_FALSE(fs::exists(path + ".bak"));
      EXPECT_EQ(fs::symlink_status(path).type(), kind);
      if (kind != fs::file_type::regular) continue;
      // The mode is restored so the mode-000 file can be read for the size and content checks.
      chmod(path.c_str(), 0600);
      EXPECT_EQ(fs::file_size(path), size);
      std::string head(savedOnce.size(), '\0');
      std::ifstream(path, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
      EXPECT_EQ(head, savedOnce);
    }
  }
}

TEST_F(PreferencesFileTest, ABrokenFileIsNotSavedOverUntilItsBackupIsWritten) {
  // The broken text runs past 16 bytes, so the size-limit case can block its copy. The save must
  // refuse and name the blocked copy, with the broken file left intact. Once unblocked, the next
  // save writes the copy first and then the file, whose count is 2 because the refused save was
  // counted too.
  const std::string broken = "{\"Prefs\":{\"kept\":\"a value the user set, then the file was cut";
  struct Case {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
    const char* cause;
  };
  // The limit lives outside the cases so each case's block and unblock lambdas share it.
  std::unique_ptr<FileSizeLimit> limit;
  const Case cases[] = {
      {"a folder where the backup goes", [&] { fs::create_directories(path_ + ".bak/inside"); },
       [&] { fs::remove_all(path_ + ".bak"); }, "(something other than a file is there)"},
      {"a full disk", [&] { limit = std::make_unique<FileSizeLimit>(16); }, [&] { limit.reset(); },
       "(cannot write the file: File too large)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each file's cause is noted only once in a run, so a shared path would silence the second
    // case's note.
    path_ = root_ + "/" + c.name;  // each file is noted once in a run
    put(path_, broken);
    c.block();
    Loaded prefs = load();
    winstub::clearDebugOutput();
    EXPECT_FALSE(prefs->save(path_));
    c.unblock();
    EXPECT_EQ(refusal(path_),
              "it holds no preferences and its copy " + path_ + ".bak could not be written " + c.cause + "\n");
    EXPECT_EQ(bytes(path_), broken);
    // Once the copy can be written, the save makes it first.
    ASSERT_TRUE(prefs->save(path_));
    EXPECT_EQ(bytes(path_ + ".bak"), broken);
    EXPECT_NE(bytes(path_).find("\"SaveCount\":2"), std::string::npos);
  }
}

TEST_F(PreferencesFileTest, ASaveKeepsPermissionsFollowsLinksAndRefusesReadOnlyFiles) {
  // The save keeps the file's mode 0600. Through a link, the target's content and its 0640 mode
  // change while the link stays, and no temporary file is left beside the target. A dangling link
  // gets its target created. A 0444 file is refused because of its mode, whoever the process runs
  // as, and keeps its bytes and mode.
  put(path_, savedOnce);
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  ASSERT_TRUE(load()->save(path_));
  EXPECT_EQ(mode(path_), 0600u);
  EXPECT_NE(bytes(path_).find("\"SaveCount\":2"), std::string::npos);

  // Through a symbolic link the target is saved and the link stays.
  fs::create_directory(root_ + "/real");
  const std::string target = root_ + "/real/Preferences";
  put(target, savedOnce);
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const std::string link = root_ + "/Linked";
  fs::create_symlink("real/Preferences", link);
  ASSERT_TRUE(Loaded(qen::aip::Preferences::fromFile(link))->save(link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(bytes(target).find("\"SaveCount\":2"), std::string::npos);
  EXPECT_EQ(mode(target), 0640u);
  EXPECT_EQ(entries(root_ + "/real"), std::vector<std::string>{"Preferences"});

  // A link whose target does not exist yet gets its target made.
  const std::string dangling = root_ + "/Dangling";
  fs::create_symlink("real/New", dangling);
  ASSERT_TRUE(Loaded(qen::aip::Preferences::fromFile(dangling))->save(dangling));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(bytes(root_ + "/real/New"), savedOnce);

  // A read-only file is refused, whoever saves.
  ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
  const std::string before = bytes(path_);
  Loaded prefs = load();
  winstub::clearDebugOutput();
  EXPECT_FALSE(prefs->save(path_));
  EXPECT_EQ(refusal(path_), "the file is read-only\n");
  EXPECT_EQ(bytes(path_), before);
  EXPECT_EQ(mode(path_), 0444u);
}

// The product names its file with backslashes after the application-data folder; a note names it as
// the file system does, and only once however often the file is loaded and saved.
TEST_F(PreferencesFileTest, ANoteNamesThePlainPathOnceAndALinkIntoAMissingFolderIsLeftAsItIs) {
  // appDataPath joins the scratch root and the folder name with a backslash. The notes, however,
  // name the file with forward slashes.
  const std::string folder = appDataPath("Pelmora", true);
  ASSERT_EQ(folder, root_ + "\\Pelmora");
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string note;
  } cases[] = {
      {"Link", [this](const std::string& file) { fs::create_symlink(root_ + "/gone/Link", file); },
       "Preferences not saved to " + root_ + "/Pelmora/Link: it is a link to " + root_ +
           "/gone/Link, whose folder does not exist\n"},
      {"Pipe", [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "Preferences file " + root_ +
           "/Pelmora/Pipe cannot be read (a named pipe is there, not a file); it is kept as "
           "it is\n"},
  };
  // Two loads, each followed by three refused saves, must produce exactly one note per case. The
  // link into a missing folder is neither followed nor made, so "gone" never appears, and the pipe
  // stays a pipe.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = root_ + "/Pelmora/" + c.name;
    c.make(file);
    winstub::clearDebugOutput();
    for (int launch = 0; launch < 2; ++launch) {
      Loaded prefs(qen::aip::Preferences::fromFile(folder + "\\" + c.name));
      Owned<PersistentBool>(prefs->boolForKeyOrCreate("serialReport", false));
      for (int save = 0; save < 3; ++save) EXPECT_FALSE(prefs->save(folder + "\\" + c.name));
    }
    EXPECT_EQ(winstub::debugOutput(), c.note);
    EXPECT_EQ(fs::symlink_status(file).type(),
              std::string(c.name) == "Link" ? fs::file_type::symlink : fs::file_type::fifo);
  }
  EXPECT_FALSE(fs::exists(root_ + "/gone"));
  EXPECT_EQ(entries(root_ + "/Pelmora"), (std::vector<std::string>{"Link", "Pipe"}));
}

// A file is noted once for each cause: a load that cannot read it does not silence a save that later
// fails for another reason.
TEST_F(PreferencesFileTest, EachCauseOfAFileIsNotedOnce) {
  // The first load notes the pipe as unreadable, and a second load and save meet the same cause
  // without a new note. After the pipe is removed, two saves fail on the size limit and note it
  // once. The pipe made again repeats the first cause and adds nothing.
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  winstub::clearDebugOutput();
  Loaded prefs = load();
  ASSERT_TRUE(prefs);
  EXPECT_FALSE(load()->save(path_)) << "the file cannot be read: the same cause";
  fs::remove(path_);
  {
    FileSizeLimit full(8);  // the disk is full after 8 bytes
    EXPECT_FALSE(prefs->save(path_));
    EXPECT_FALSE(prefs->save(path_));
  }
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  EXPECT_FALSE(load()->save(path_));
  EXPECT_EQ(winstub::debugOutput(), "Preferences file " + path_ +
                                        " cannot be read (a named pipe is there, not a file); it is kept as it is\n"
                                        "Preferences not saved to " +
                                        path_ + ": cannot write the file: File too large\n");
}

TEST_F(PreferencesFileTest, TemporaryFilesHaveUniqueNamesAndStaleOnesAreRemoved) {
  // A process that has ended, one that lives (init) and this one.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const std::string stale = "Preferences." + std::to_string(child) + ".3.qentmp";
  const std::string living = "Preferences.1.0.qentmp";
  const std::string foreign = "Preferences.tmp";
  for (const std::string& name : {stale, living, foreign}) put(root_ + "/" + name, "partial");
  ASSERT_TRUE(load()->save(path_));
  std::vector<std::string> expected{"Preferences", living, foreign};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(root_), expected);
  for (const std::string& name : {living, foreign}) fs::remove(root_ + "/" + name);

  // Savers working at once never leave a torn file for a reader.
  std::atomic<bool> done{false};
  std::vector<std::thread> savers;
  for (int saver = 0; saver < 3; ++saver)
    savers.emplace_back([this, saver] {
      Loaded prefs = load();
      Owned<PersistentString>(prefs->stringForKeyOrCreate("saver", std::string(2000 + saver * 500, 'x')));
      for (int i = 0; i < 40; ++i) EXPECT_TRUE(prefs->save(path_));
    });
  int torn = 0, reads = 0;
  std::thread reader([&] {
    while (!done) {
      const std::string text = bytes(path_);
      NodeHolder root(qen::json::parse(text));
      ++reads;
      if (!text.empty() && !root) ++torn;
    }
  });
  for (std::thread& saver : savers) saver.join();
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(entries(root_), std::vector<std::string>{"Preferences"});
}

// The count starts at INT64_MAX. A save keeps it there instead of wrapping to a negative value,
// and the saved file reads back the same.
TEST_F(PreferencesFileTest, TheSaveCountStopsAtItsLargestValue) {
  put(path_, "{\"Prefs\":{\"SaveCount\":9223372036854775807}}");
  Loaded prefs = load();
  ASSERT_TRUE(prefs->save(path_));
  EXPECT_EQ(prefs->saveCount(), INT64_MAX);
  EXPECT_EQ(load()->saveCount(), INT64_MAX);
}

}  // namespace
