// The maker's base preferences in the running product: the file, the due date, the welcome and the
// message queue, the shared menu group and a preferences location that cannot be used.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "core/plugin/Plugin.h"
#include "hostsim/suites/MenuSuite.h"
#include "hostsim/web/LocalHttpServer.h"
#include "platform/inet/WinInet.h"
#include "tests/product/pm/MakerHost.h"

namespace pmtest {
namespace {

using nlohmann::json;

// Adds nothing to MakerHost. A test may write the file with store() before calling start().
class BasePrefs : public MakerHost {};

// The clock is pinned to 2026-12-10, so the first run stores today as the due day and checkDue()
// is already true.
TEST_F(BasePrefs, AFirstRunMakesBothFoldersWritesTheFileAtOnceAndWelcomesAfterOneMinute) {
  ASSERT_FALSE(std::filesystem::exists(host->appData().path() + "/Pelmora"));
  start();
  EXPECT_TRUE(prefs().firstRun());
  // This comparison runs right after start() and before any wait, which shows the file is written
  // at once.
  EXPECT_EQ(productValues(stored()), (json{{"vCheckDue", "2026-12-10"},
                                           {"vCheckFreq", 30},
                                           {"autoVCheck", true},
                                           {"serialReport", true},
                                           {"skipLockedHidden", false}}));
  EXPECT_TRUE(prefs().checkDue());
  // At 59.9 s no welcome has appeared yet. The extra 0.1 s reaches the one-minute mark.
  wait(59.9);
  EXPECT_FALSE(saw("Welcome"));
  wait(0.1);
  EXPECT_TRUE(saw("Welcome to Sorvella! ")) << userLog;
  EXPECT_TRUE(saw("Please note that the plugin's About Box has buttons for online documentation and support."));
  EXPECT_TRUE(prefs().messageQueue().empty());
}

// Because a file is already stored, firstRun() is false.
TEST_F(BasePrefs, AMessageQueuedAfterTheFirstMinuteIsShownAtOnceAndLeavesTheQueue) {
  store(json{{"vCheckDue", "2026-12-10"}, {"vCheckFreq", 30}, {"autoVCheck", false}});
  start();
  EXPECT_FALSE(prefs().firstRun());
  prefs().queueMessage("first");
  // The message queued before the first minute waits until the minute has passed.
  wait(60);
  EXPECT_EQ(count("\"first\""), 1u) << userLog;
  // After that minute, a queued message stays in the queue until the clock moves, even by 1 ms.
  prefs().queueMessage("later");
  EXPECT_EQ(prefs().messageQueue().size(), 1u);
  wait(0.001);
  EXPECT_EQ(count("\"later\""), 1u) << userLog;
  EXPECT_TRUE(prefs().messageQueue().empty());
  // Another 120 s shows that a shown message is not shown again.
  wait(120);
  EXPECT_EQ(count("\"first\""), 1u);
}

// `due` is the stored day, `checkDue` is the expected answer after start(), and `written` is the
// day found in the file afterwards.
struct DueCase {
  std::string due;
  bool checkDue;
  std::string written;
};

class DueDate : public MakerHost, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueDate, TheCheckIsDueOnAndAfterTheStoredDayAndAMalformedDayIsRewrittenAsToday) {
  store(json{{"vCheckDue", GetParam().due}, {"vCheckFreq", 30}, {"autoVCheck", true}});
  start();
  EXPECT_EQ(prefs().checkDue(), GetParam().checkDue);
  EXPECT_EQ(stored()["vCheckDue"], GetParam().written);
}

// 2026-11-30 and 2026-12-10 are on or before the pinned day, so they are due, and 2026-12-11 is
// not. "next week" and 2026-02-30, which is not a real day, are both rewritten as 2026-12-10 and
// count as due.
INSTANTIATE_TEST_SUITE_P(Days, DueDate,
                         ::testing::Values(DueCase{"2026-11-30", true, "2026-11-30"},
                                           DueCase{"2026-12-10", true, "2026-12-10"},
                                           DueCase{"2026-12-11", false, "2026-12-11"},
                                           DueCase{"next week", true, "2026-12-10"},
                                           DueCase{"2026-02-30", true, "2026-12-10"}));

// A second item added under the maker's menu must share the product's menu group.
TEST_F(BasePrefs, TheMakersGroupIsSharedByItsItems) {
  start();
  prefs().addPreferencesMenuItem("Other");
  const hostsim::MenuState& menus = host->state<hostsim::MenuState>();
  const HostMenuItemHandle ours = menus.itemAt("Pelmora Plugins>Sorvella...", nullptr);
  const HostMenuItemHandle other = menus.itemAt("Pelmora Plugins>Other...", nullptr);
  ASSERT_NE(ours, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(menus.item(ours)->group, menus.item(other)->group);
}

// Every member is stored with the wrong JSON kind: a number for the day, a string for the
// frequency, a string and a number for the booleans, and an array.
TEST_F(BasePrefs, MembersOfAnotherKindAreReplacedByTheirDefaultsAndLaterWritesReachTheFile) {
  store(json{{"vCheckDue", 20270109},
             {"vCheckFreq", "7"},
             {"autoVCheck", "no"},
             {"serialReport", 0},
             {"skipLockedHidden", json::array({true})}});
  start();
  EXPECT_TRUE(prefs().checkDue());
  EXPECT_EQ(prefs().dueDate(), "2026-12-10");
  EXPECT_EQ(productValues(stored()), (json{{"vCheckDue", "2026-12-10"},
                                           {"vCheckFreq", 30},
                                           {"autoVCheck", true},
                                           {"serialReport", true},
                                           {"skipLockedHidden", false}}));
  // From the rewritten due day 2026-12-10 with the default frequency of 30 days, the next check is
  // set for 2027-01-09.
  prefs().scheduleNextCheck();
  pm::globals().skipLockedHidden = true;
  // A single commit writes both the new due day and the changed global.
  prefs().commit();
  EXPECT_EQ(stored()["vCheckDue"], "2027-01-09");
  EXPECT_EQ(stored()["skipLockedHidden"], true);
}

// JSON null reads as no value, and "Prefs" of another kind than an object as no preferences (the
// other kinds take the same road): either way the defaults go into the file, and so do later choices.
TEST_F(BasePrefs, AJsonNullOrPrefsOfAnotherKindTakeTheDefaultsAndKeepTheChoicesMadeLater) {
  // The first case gives every member null. The second case, json(nullptr), makes "Prefs" itself
  // null.
  const json nulls = {{"vCheckDue", nullptr},
                      {"vCheckFreq", nullptr},
                      {"autoVCheck", nullptr},
                      {"serialReport", nullptr},
                      {"skipLockedHidden", nullptr}};
  // Each round writes its own file and ends with stop(), so the next start() loads afresh.
  for (const json& values : {nulls, json(nullptr)}) {
    SCOPED_TRACE(values.dump());
    std::filesystem::create_directories(folder());
    std::ofstream(file()) << json{{"Prefs", values}}.dump();
    start();
    EXPECT_EQ(productValues(stored()), (json{{"vCheckDue", "2026-12-10"},
                                             {"vCheckFreq", 30},
                                             {"autoVCheck", true},
                                             {"serialReport", true},
                                             {"skipLockedHidden", false}}));
    // A choice made after the defaults were taken still reaches the file on commit.
    pm::globals().serialReport = false;
    prefs().commit();
    EXPECT_EQ(stored()["serialReport"], false);
    stop();
  }
}

// `file` is a plain file placed where a folder belongs. `reported` says whether both error alerts
// are expected.
struct MisplacedFile {
  std::string file;  // under the application-data folder
  bool reported;
};

// Lets gtest name a failing case by its path.
void PrintTo(const MisplacedFile& c, std::ostream* out) { *out << c.file; }

class FileForFolder : public MakerHost, public ::testing::WithParamInterface<MisplacedFile> {};

// A file where the maker's folder belongs stops the load without a word; one where the plug-in's
// folder belongs cannot be replaced by the folder, which is reported. Either way nothing is loaded or
// saved, no welcome comes, and the file stays as it is.
TEST_P(FileForFolder, StopsTheLoadAtItsOwnStep) {
  // The parent folders are created so that only the last path part is a plain file. It holds the
  // 12-byte text that the size check below expects unchanged.
  const std::filesystem::path path = std::filesystem::path(host->appData().path()) / GetParam().file;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "not a folder";
  start();
  EXPECT_EQ(saw("Sorvella: There was an error creating the preferences directory. Please report this as a bug."),
            GetParam().reported)
      << userLog;
  EXPECT_EQ(saw("Sorvella: There was an error verifying the preferences location. Please report this as a bug."),
            GetParam().reported);
  EXPECT_FALSE(prefs().locationUsable());
  EXPECT_FALSE(prefs().firstRun());
  // The defaults of 30 and true show that nothing was loaded.
  EXPECT_EQ(prefs().checkFrequency(), 30);
  EXPECT_TRUE(pm::globals().serialReport);
  // This commit must write nothing. The walk below finds no entry named with "Preferences"
  // anywhere under the application-data folder.
  pm::globals().serialReport = false;
  prefs().commit();
  wait(60);
  EXPECT_FALSE(saw("Welcome")) << userLog;
  stop();
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(std::filesystem::file_size(path), 12u);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(host->appData().path()))
    EXPECT_EQ(entry.path().filename().string().find("Preferences"), std::string::npos) << entry.path();
}

// "Pelmora" blocks the maker's folder silently. "Pelmora/Sorvella 23" blocks the plug-in's folder
// and is reported.
INSTANTIATE_TEST_SUITE_P(Files, FileForFolder,
                         ::testing::Values(MisplacedFile{"Pelmora", false},
                                           MisplacedFile{"Pelmora/Sorvella 23", true}));

// The reply is held back for 60 s, so the first request is still pending during the two later
// calls, whichever argument they pass.
TEST_F(BasePrefs, ACheckWhileOneIsPendingIsIgnored) {
  hostsim::LocalHttpServer site;
  hostsim::HttpReply slow(200, "25");
  slow.delayMs = 60000;
  site.route("/check/currentversion.php", slow);
  winstub::inet::mapExampleHost("www.pelmora.example", site.port());
  start();
  prefs().checkForUpdate(true);
  EXPECT_TRUE(prefs().requestPending());
  prefs().checkForUpdate(false);
  prefs().checkForUpdate(true);
  // The request reaches the server from another thread, so the test yields for up to 10 s of real
  // time until one arrives.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (site.requests().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_EQ(site.requests().size(), 1u);
  // The product code is sent as the query, and the Host header carries the mapped name, not the
  // local port.
  EXPECT_EQ(site.requests()[0].target, "/check/currentversion.php?p=MELQ23");
  EXPECT_EQ(site.requests()[0].header("host"), "www.pelmora.example");
  // After stop(), unmapping and stopping the server, the count is still one, so no request was
  // sent late.
  stop();
  winstub::inet::mapExampleHost("www.pelmora.example", 0);
  site.stop();
  EXPECT_EQ(site.requests().size(), 1u);
}

}  // namespace
}  // namespace pmtest
