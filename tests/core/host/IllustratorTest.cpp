/*
 * Tests the public Illustrator handle and its helpers. folderTypeForCode turns codes stepping by
 * ten into host folder types. The handle forwards to the application object, and gives neutral
 * answers once that object is destroyed. HostPreferences reads, writes and queries the simulated
 * preference suite, and menu groups are listed by index once a plug-in is started on the
 * HostFixture. Failures are injected per suite entry, and the tests check that they become false,
 * zero or empty answers instead of exceptions.
 */
#include "core/host/Illustrator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/art/CurrentDocument.h"
#include "core/host/IllustratorApp.h"
#include "core/plugin/MenuGroup.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/ApplicationFixture.h"
#include "tests/support/HostFixture.h"

using qen::core::folderTypeForCode;
using qen::core::HostPreferences;
using qen::core::Illustrator;

namespace {

TEST(FolderTypeForCode, MapsEachBandOfCodes) {
  // Codes step by ten, and up to 420 the type is code / 10 - 1, so 10 gives 0 and 420 gives 41.
  // After that the mapping skips one unused type at each of 42, 76, 92 and 99, so 970 gives 100
  // and 1060 gives 109. Zero, negative codes, codes that are not multiples of ten and codes above
  // 1060 give -1.
  const std::pair<int32_t, int32_t> cases[] = {{10, 0},   {420, 41}, {430, 43},  {750, 75},   {760, 77},   {900, 91},
                                               {910, 93}, {960, 98}, {970, 100}, {1030, 106}, {1060, 109}, {0, -1},
                                               {5, -1},   {425, -1}, {1070, -1}, {-10, -1},   {-420, -1}};
  for (const auto& c : cases) EXPECT_EQ(folderTypeForCode(c.first), c.second) << c.first;
}

TEST(FolderTypeForCode, RisesStrictlyAndSkipsTheUnusedHostTypes) {
  std::set<int32_t> types;
  int32_t previous = -1;
  // Walks every valid code and checks that each type is larger than the one before, so no two
  // codes share a type.
  for (int32_t code = 10; code <= 1060; code += 10) {
    const int32_t type = folderTypeForCode(code);
    EXPECT_GT(type, previous) << code;
    previous = type;
    types.insert(type);
  }
  for (int32_t skipped : {42, 76, 92, 99}) EXPECT_EQ(types.count(skipped), 0u) << skipped;
  // Every code from 1 to 1069 that is not divisible by ten gives -1.
  for (int32_t code = 1; code < 1070; ++code) {
    if (code % 10) {
      EXPECT_EQ(folderTypeForCode(code), -1) << code;
    }
  }
}

// The public handle outlives every host; each test gives it a host of its own.
class IllustratorTest : public testsupport::ApplicationFixture {};

TEST_F(IllustratorTest, WithoutTheApplicationObjectEveryAnswerIsNeutral) {
  auto& runtime = host.state<hostsim::RuntimeState>();
  runtime.major = 25;
  host.state<hostsim::DocumentListState>().open("open");
  host.state<hostsim::FolderState>().paths[0] = "C:\\Folder\\";
  // The host data stays in place after the application object is destroyed, so the neutral answers
  // below show the handle does not reach it.
  qen::aip::IllustratorApp::destroy();

  // The handle exists without the application object and stays the same pointer across calls.
  Illustrator* illustrator = Illustrator::instance();
  ASSERT_NE(illustrator, nullptr);
  EXPECT_EQ(Illustrator::instance(), illustrator);
  // buildBits still reports 32 when there is no application object.
  EXPECT_EQ(illustrator->buildBits(), 32);
  EXPECT_EQ(illustrator->majorVersion(), 0);
  EXPECT_EQ(illustrator->documentCount(), 0);
  EXPECT_EQ(illustrator->currentDocumentState(), nullptr);
  EXPECT_EQ(illustrator->folderPath(10), "");
  EXPECT_FALSE(illustrator->openURL("https://example.test/"));
  EXPECT_EQ(illustrator->hostPreferences(), nullptr);
  EXPECT_EQ(illustrator->runtimeCString(), "");
  EXPECT_EQ(illustrator->runtimeTextA(), "");
  EXPECT_EQ(illustrator->runtimeTextB(), "");
  EXPECT_EQ(illustrator->versionString(true), "");
  illustrator->rebuildFontCache();
  illustrator->clearFontCache();
  // openURL failed before any browser call.
  EXPECT_TRUE(host.state<hostsim::BrowserState>().opened.empty());
}

TEST_F(IllustratorTest, ForwardsToTheApplicationObject) {
  auto& runtime = host.state<hostsim::RuntimeState>();
  runtime.major = 27;
  runtime.minor = 2;
  auto& folders = host.state<hostsim::FolderState>();
  folders.paths[1] = "C:\\Host\\";
  folders.paths[0] = "C:\\Root\\";
  Illustrator* illustrator = Illustrator::instance();
  EXPECT_EQ(illustrator->majorVersion(), 27);
  EXPECT_EQ(illustrator->versionString(false), "27.2");
  // Code 1030 maps to folder type 106, which is built from folder 1 with Tools appended. Code 10
  // maps to type 0, and code 15 maps to -1, which gives empty text.
  EXPECT_EQ(illustrator->folderPath(1030), "C:\\Host\\Tools\\");
  EXPECT_EQ(illustrator->folderPath(10), "C:\\Root\\");
  EXPECT_EQ(illustrator->folderPath(15), "");
  EXPECT_TRUE(illustrator->openURL("https://example.test/"));
  EXPECT_NE(illustrator->hostPreferences(), nullptr);

  EXPECT_EQ(illustrator->currentDocumentState(), nullptr);
  auto& documents = host.state<hostsim::DocumentListState>();
  hostsim::HostDocument& document = documents.open("open");
  EXPECT_EQ(illustrator->documentCount(), 1);
  qen::core::CurrentDocument* state = illustrator->currentDocumentState();
  EXPECT_NE(state, nullptr);
  // Closing the only document makes the next query return null.
  documents.close(document);
  EXPECT_EQ(illustrator->currentDocumentState(), nullptr);
}

// --- Host preferences -----------------------------------------------------------------------

class HostPreferencesTest : public testsupport::ApplicationFixture {
 protected:
  hostsim::PreferenceState& stored() { return host.state<hostsim::PreferenceState>(); }
  HostPreferences preferences;
};

TEST_F(HostPreferencesTest, AnEmptyPrefixReachesTheHostAsNone) {
  stored().integers[{"", "count"}] = 4;
  stored().integers[{"Plugin", "count"}] = 7;
  int32_t value = 0;
  EXPECT_TRUE(preferences.getIntegerPref("", "count", value));
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(preferences.getIntegerPref("Plugin", "count", value));
  EXPECT_EQ(value, 7);
  // An empty prefix reaches the host as (null) and a non-empty one as written, so the two keys
  // stay distinct.
  EXPECT_EQ(stored().asked, (std::vector<std::string>{"(null) count", "Plugin count"}));
}

TEST_F(HostPreferencesTest, ReadsSucceedOrLeaveTheValueAlone) {
  stored().booleans[{"p", "flag"}] = true;
  stored().reals[{"p", "real"}] = 2.25;
  bool flag = false;
  double real = 0.0;
  int32_t integer = 11;
  EXPECT_TRUE(preferences.getBoolPref("p", "flag", flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(preferences.getRealPref("p", "real", real));
  EXPECT_EQ(real, 2.25);

  flag = false;
  real = -1.0;
  // A missing key returns false and leaves each output value as it was.
  EXPECT_FALSE(preferences.getBoolPref("p", "missing", flag));
  EXPECT_FALSE(preferences.getRealPref("p", "missing", real));
  EXPECT_FALSE(preferences.getIntegerPref("p", "missing", integer));
  // With entry 0 failing, getBoolPref returns false even for a key that exists, and flag keeps its
  // false value.
  host.failEntry(kHostSuiteName<AIPreferenceSuite>, 0, hostFourCC("FAIL"));
  EXPECT_FALSE(preferences.getBoolPref("p", "flag", flag));
  EXPECT_FALSE(flag);
  EXPECT_EQ(real, -1.0);
  EXPECT_EQ(integer, 11);
}

TEST_F(HostPreferencesTest, WritesAndQueries) {
  EXPECT_FALSE(preferences.queryPref("", "written"));
  EXPECT_TRUE(preferences.putIntegerPref("", "written", 12));
  EXPECT_EQ((stored().integers[{"", "written"}]), 12);
  EXPECT_TRUE(preferences.queryPref("", "written"));
  // With entry 3 failing, the put returns false; with entry 26 failing, the query returns false
  // even though the key exists.
  host.failEntry(kHostSuiteName<AIPreferenceSuite>, 3, hostFourCC("FAIL"));
  EXPECT_FALSE(preferences.putIntegerPref("", "written", 13));
  host.failEntry(kHostSuiteName<AIPreferenceSuite>, 26, hostFourCC("FAIL"));
  EXPECT_FALSE(preferences.queryPref("", "written"));
}

}  // namespace

namespace {

class IllustratorMenuGroups : public testsupport::HostFixture {};

TEST_F(IllustratorMenuGroups, ListsTheHostsGroupsByIndex) {
  ASSERT_TRUE(startPlugin());
  Illustrator* illustrator = Illustrator::instance();
  const int32_t count = illustrator->menuGroupCount();
  ASSERT_GT(count, 0);
  qen::core::MenuGroup* group = nullptr;
  // menuGroup fills the out parameter with a MenuGroup that the caller deletes; an index equal to
  // the count sets it to null.
  illustrator->menuGroup(0, group);
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->isEmpty());
  delete group;
  illustrator->menuGroup(count, group);
  EXPECT_EQ(group, nullptr);
  // With entry 24 failing with error 1, menuGroupCount returns 0.
  host->failEntry(kHostSuiteName<AIMenuSuite>, 24, 1);
  EXPECT_EQ(illustrator->menuGroupCount(), 0);
}

}  // namespace
