/*
 * Tests Preferences handles: loading a document from a file, getting or creating typed views by
 * key, adding and removing views, saving, and sharing one document between handles. Each test
 * starts the plug-in and works in its own scratch folder, which teardown removes, with path naming
 * the file. put writes a raw file to load, and bytes reads a saved one back. registered counts the
 * documents in the core globals' registry, which shows when handles share a record.
 */
#include "core/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/plugin/IntCoreGlobals.h"
#include "tests/core/prefs/KeptRecords.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;
using namespace qen::core;

class PreferencesTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    folder_ = testsupport::scratchFolder("prefsdoc");
    path = folder_ + "/Preferences";
  }
  void TearDown() override {
    HostFixture::TearDown();
    fs::remove_all(folder_);
  }

  static std::string bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // The file is read in binary mode so the saved line endings come back exactly as \r\n.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // test loads it.
  void put(const std::string& content) const { std::ofstream(path, std::ios::binary) << content; }
  static size_t registered() { return coreGlobals()->prefsRegistry.size(); }

  std::string folder() const { return folder_; }

  std::string path;

 private:
  std::string folder_;
};

TEST_F(PreferencesTest, AnEmptyHandleRefusesEverything) {
  // A default handle has no document: every lookup, creation, add, remove and version change
  // fails, save writes no file, and nothing is registered.
  Preferences prefs;
  NumberPref number;
  BoolPref flag;
  StringPref text;
  EXPECT_TRUE(prefs.isEmpty());
  EXPECT_FALSE(prefs.getNumberPref("n", number));
  EXPECT_FALSE(prefs.getOrCreateNumberPref("n", int64_t{1}, number));
  EXPECT_FALSE(prefs.getOrCreateBoolPref("b", true, flag));
  EXPECT_FALSE(prefs.getOrCreateStringPref("s", "a", text));
  EXPECT_EQ(prefs.saveCount(), 0);
  EXPECT_EQ(prefs.versionNumber(), 0);
  EXPECT_EQ(prefs.versionString(), "");
  EXPECT_FALSE(prefs.setVersionNumber(1));
  EXPECT_FALSE(prefs.save(path));
  EXPECT_FALSE(fs::exists(path));
  std::unique_ptr<PrefData> out;
  EXPECT_FALSE(prefs.prefForKey("n", out));
  EXPECT_FALSE(prefs.add(number));
  EXPECT_FALSE(prefs.remove(number));
  EXPECT_EQ(registered(), 0u);
}

TEST_F(PreferencesTest, LoadingAMissingFileGivesAFreshDocumentThatSaves) {
  Preferences prefs;
  // A missing file is not an error: a new document is made and registered once.
  ASSERT_TRUE(loadPreferencesFile(path, prefs));
  EXPECT_FALSE(prefs.isEmpty());
  EXPECT_EQ(registered(), 1u);
  NumberPref frequency;
  ASSERT_TRUE(prefs.getOrCreateNumberPref("vCheckFreq", int64_t{30}, frequency));
  EXPECT_EQ(frequency.intValue(), 30);
  ASSERT_TRUE(prefs.save(path));
  // Each save is counted, so two saves give 2, and the count is stored in the file and read back.
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(prefs.saveCount(), 2);

  Preferences reread;
  ASSERT_TRUE(reread.loadFile(path));
  NumberPref stored;
  ASSERT_TRUE(reread.getNumberPref("vCheckFreq", stored));
  EXPECT_EQ(stored.intValue(), 30);
  EXPECT_EQ(reread.saveCount(), 2);
}

TEST_F(PreferencesTest, ValuesSetThroughViewsReachTheSavedFile) {
  Preferences prefs;
  ASSERT_TRUE(prefs.loadFile(path));
  StringPref due;
  BoolPref automatic;
  NumberPref ratio;
  ASSERT_TRUE(prefs.getOrCreateStringPref("vCheckDue", "", due));
  ASSERT_TRUE(prefs.getOrCreateBoolPref("autoVCheck", true, automatic));
  ASSERT_TRUE(prefs.getOrCreateNumberPref("ratio", 0.5, ratio));
  ASSERT_TRUE(due.setValue("2026-12-24"));
  ASSERT_TRUE(automatic.setValue(false));
  ASSERT_TRUE(prefs.setVersionNumber(3));
  ASSERT_TRUE(prefs.setVersionString("3.0"));
  // The saved text uses tabs and \r\n, with keys in byte order: "SaveCount" comes before the "__"
  // keys, which come before the lower-case ones. SaveCount is 1 after this first save.
  ASSERT_TRUE(prefs.save(path));
  EXPECT_EQ(bytes(path),
            "{\r\n\t\"Prefs\":\r\n\t{\r\n\t\t\"SaveCount\":1,\r\n\t\t\"__vn\":3,\r\n\t\t\"__vs\":\"3.0\",\r\n"
            "\t\t\"autoVCheck\":false,\r\n\t\t\"ratio\":0.5,\r\n\t\t\"vCheckDue\":\"2026-12-24\"\r\n\t}\r\n}");
  StringPref again;
  ASSERT_TRUE(prefs.getOrCreateStringPref("vCheckDue", "other", again));
  EXPECT_EQ(again.value(), "2026-12-24") << "an existing value is never overwritten";
  EXPECT_EQ(prefs.versionString(), "3.0");
}

TEST_F(PreferencesTest, OtherKindsAreNotFoundAndNotOverwritten) {
  put("{\"Prefs\":{\"s\":\"text\",\"n\":1}}");
  Preferences prefs;
  ASSERT_TRUE(prefs.loadFile(path));
  BoolPref flag;
  // A key holding another kind is not found, and a failed get leaves the view empty.
  EXPECT_FALSE(prefs.getBoolPref("s", flag));
  EXPECT_FALSE(prefs.getBoolPref("missing", flag));
  EXPECT_TRUE(flag.isEmpty());
  ASSERT_TRUE(prefs.getOrCreateBoolPref("s", true, flag));
  EXPECT_TRUE(flag.value()) << "bound to a detached value holding the default";
  ASSERT_TRUE(prefs.save(path));
  // The stored string is kept, so the saved file still holds "s":"text" and a string view still
  // finds it.
  EXPECT_NE(bytes(path).find("\"s\":\"text\""), std::string::npos);
  StringPref text;
  ASSERT_TRUE(prefs.getStringPref("s", text));
  EXPECT_EQ(text.value(), "text");
}

TEST_F(PreferencesTest, AddRemoveAndLookUpByKey) {
  put("{\"Prefs\":{\"n\":1}}");
  Preferences prefs;
  ASSERT_TRUE(prefs.loadFile(path));
  std::unique_ptr<PrefData> out(new StringPref());
  // prefForKey replaces out with a view of the stored kind, here a number; on a missing key it
  // returns false and leaves out as it was.
  ASSERT_TRUE(prefs.prefForKey("n", out));
  ASSERT_NE(dynamic_cast<NumberPref*>(out.get()), nullptr);
  PrefData* before = out.get();
  EXPECT_FALSE(prefs.prefForKey("missing", out));
  EXPECT_EQ(out.get(), before);

  EXPECT_FALSE(prefs.add(*out)) << "the key is taken";
  Preferences other;
  ASSERT_TRUE(other.loadFile(folder() + "/Other"));
  EXPECT_FALSE(other.remove(*out)) << "a view of another document";
  // Removing the view from its own document frees it, so another document can take it, keeping its
  // value 1.
  EXPECT_TRUE(prefs.remove(*out));
  NumberPref number;
  EXPECT_FALSE(prefs.getNumberPref("n", number));
  EXPECT_TRUE(other.add(*out));
  ASSERT_TRUE(other.getNumberPref("n", number));
  EXPECT_EQ(number.intValue(), 1);
}

// A key that holds JSON null is taken for add; only get-or-create puts its value in the null's place.
TEST_F(PreferencesTest, AddRefusesAKeyHoldingNullWhereGetOrCreateStoresItsValue) {
  put("{\"Prefs\":{\"n\":null,\"b\":null}}");
  Preferences prefs;
  ASSERT_TRUE(prefs.loadFile(path));
  Preferences other;
  ASSERT_TRUE(other.loadFile(folder() + "/Other"));
  NumberPref number;
  // The number view is made in other and removed from it, so it is free to be added elsewhere.
  ASSERT_TRUE(other.getOrCreateNumberPref("n", int64_t{7}, number));
  ASSERT_TRUE(other.remove(number));
  // add refuses because "n" holds null in prefs, and the saved file keeps that null, while
  // getOrCreate below writes "b" over its null.
  EXPECT_FALSE(prefs.add(number));
  BoolPref flag;
  ASSERT_TRUE(prefs.getOrCreateBoolPref("b", true, flag));
  ASSERT_TRUE(flag.setValue(false));
  ASSERT_TRUE(prefs.save(path));
  const std::string saved = bytes(path);
  EXPECT_NE(saved.find("\"n\":null"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"b\":false"), std::string::npos) << saved;
}

TEST_F(PreferencesTest, SharedHandlesSeeEachOthersChangesUntilOneReloads) {
  Preferences first;
  ASSERT_TRUE(first.loadFile(path));
  Preferences second;
  // Assignment shares the record, so the registry still holds one document and a value made
  // through second is seen through first.
  second = first;
  EXPECT_EQ(registered(), 1u);
  StringPref text;
  ASSERT_TRUE(second.getOrCreateStringPref("k", "v", text));
  StringPref seen;
  ASSERT_TRUE(first.getStringPref("k", seen));
  EXPECT_EQ(seen.value(), "v");
  // Reloading gives first a new record, so two are registered, and the unsaved "k" exists only in
  // second's document. Assigning an empty handle to second then drops its record, leaving one.
  ASSERT_TRUE(first.loadFile(path));
  EXPECT_EQ(registered(), 2u);
  EXPECT_FALSE(first.getStringPref("k", seen)) << "the file was never saved";
  EXPECT_TRUE(second.getStringPref("k", seen));
  second = Preferences();
  EXPECT_EQ(registered(), 1u) << "an empty record is never registered";
}

TEST_F(PreferencesTest, AfterShutDownLoadingFailsAndReleasingDoesNothing) {
  const testsupport::KeptRecords kept;
  {
    Preferences prefs;
    ASSERT_TRUE(prefs.loadFile(path));
    // After stopPlugin a new handle cannot load, and assigning a live handle to it leaves it empty
    // while prefs keeps its document. KeptRecords pauses the leak check for the record prefs still
    // holds.
    stopPlugin();
    Preferences other;
    EXPECT_FALSE(other.loadFile(path));
    other = prefs;
    EXPECT_TRUE(other.isEmpty());
    EXPECT_FALSE(prefs.isEmpty());
  }
}

}  // namespace
