// The maker's layer through the hostsim command: the welcome and the preferences file, the
// preferences dialog, the update check against a loopback site, and the About box.
#include "tests/hostsim/CommandRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/web/LocalHttpServer.h"
#include "platform/inet/WinInet.h"
#include "platform/win/WinTimer.h"
#include "tests/support/MakerPreferences.h"
#include "tests/support/PipeWatch.h"
#include "tests/support/TestOutput.h"

namespace {

using hostsimtest::Outcome;
using hostsimtest::run;
namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

// Temporary folders for the user's application data and the maker's site.
class MakerRoad : public ::testing::Test {
 protected:
  MakerRoad() : appData(folder("appdata")), site(folder("site")) {}
  ~MakerRoad() override {
    fs::remove_all(appData);
    fs::remove_all(site);
  }

  static std::string folder(const std::string& name) { return testsupport::scratchFolder("maker-" + name); }
  // The site answers the update check with this text.
  void answer(const std::string& text) const {
    fs::create_directories(site + "/check");
    std::ofstream(site + "/check/currentversion.php") << text;
  }
  nlohmann::json stored() const { return testsupport::makerPreferences(appData); }
  // The command on 2026-12-10 with these folders, then `args`.
  Outcome runOnTheDay(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--appdata", appData, "--web", site, "--today", "2026-12-10"});
    return run(args);
  }

  const std::string appData;
  const std::string site;
};

TEST_F(MakerRoad, TheWelcomeComesAfterOneMinuteAndTheFileHoldsTheDefaults) {
  const Outcome outcome = run({"--appdata", appData, "--today", "2026-12-10", "--advance", "60", "--expect",
                               "Welcome to Sorvella!", "--press", "Enter"});
  EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  EXPECT_EQ(testsupport::productValues(stored()), (nlohmann::json{{"vCheckDue", "2026-12-10"},
                                                                  {"vCheckFreq", 30},
                                                                  {"autoVCheck", true},
                                                                  {"serialReport", true},
                                                                  {"skipLockedHidden", false}}));
}

TEST_F(MakerRoad, APipeWhereThePreferencesFileBelongsIsNeitherReadNorReplacedAndTheDefaultsHold) {
  const std::string file = testsupport::makerPreferencesFile(appData);
  fs::create_directories(fs::path(file).parent_path());
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  testsupport::PipeWatch watch(file);
  const Outcome outcome = run({"--appdata", appData, "--document", sample("overprint.json"), "--advance", "60",
                               "--menu", "Object Utilities>Sorvella...", "--press", "Enter"});
  EXPECT_FALSE(watch.stop()) << "the pipe was opened";
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(has(outcome.out, "cannot be read (a named pipe is there, not a file); it is kept as it is"))
      << outcome.out;
  // One at a time, and no welcome: the file is there, though it cannot be read.
  EXPECT_TRUE(has(outcome.out, "host: selected \"White overprint\"")) << outcome.out;
  EXPECT_FALSE(has(outcome.out, "Headline"));
  EXPECT_FALSE(has(outcome.out, "Welcome"));
  EXPECT_TRUE(fs::is_fifo(file));
}

TEST_F(MakerRoad, AllAtOnceInThePreferencesSelectsEveryHitAndCancelChangesNothing) {
  const Outcome cancelled =
      run({"--appdata", appData, "--document", sample("overprint.json"), "--menu", "Pelmora Plugins>Sorvella...",
           "--click", "All at once", "--click", "Skip locked or hidden items", "--press", "Escape"});
  EXPECT_EQ(cancelled.status, 0) << cancelled.err;
  EXPECT_EQ(stored()["serialReport"], true);
  EXPECT_EQ(stored()["skipLockedHidden"], false);
  const Outcome chosen =
      run({"--appdata", appData, "--document", sample("overprint.json"), "--menu", "Pelmora Plugins>Sorvella...",
           "--click", "All at once", "--press", "Enter", "--menu", "Object Utilities>Sorvella...", "--press", "Enter"});
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(stored()["serialReport"], false);
  EXPECT_TRUE(has(chosen.out, "host: selected \"White overprint\"\nhost: selected \"Headline\"")) << chosen.out;
  // The next run reads the choice back: the dialog opens with it.
  const Outcome again = run({"--appdata", appData, "--menu", "Pelmora Plugins>Sorvella...", "--press", "Escape"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(stored()["serialReport"], false);
}

// The user's choice reaches a file that holds JSON null for it, or for the whole "Prefs".
TEST_F(MakerRoad, AllAtOnceIsStoredOverAJsonNull) {
  const std::string file = testsupport::makerPreferencesFile(appData);
  for (const char* text : {R"({"Prefs": {"serialReport": null}})", R"({"Prefs": null})"}) {
    SCOPED_TRACE(text);
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::trunc) << text;
    const Outcome chosen = run(
        {"--appdata", appData, "--menu", "Pelmora Plugins>Sorvella...", "--click", "All at once", "--press", "Enter"});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(stored()["serialReport"], false) << chosen.out;
    EXPECT_FALSE(has(chosen.out, "Preferences not saved")) << chosen.out;
  }
}

// A file that cannot be used is named once in a run, as the file system names it, however often it
// is loaded and saved.
TEST_F(MakerRoad, APreferencesFileThatCannotBeUsedIsNotedOnceByItsPlainPath) {
  const std::string file = testsupport::makerPreferencesFile(appData);
  const struct {
    const char* name;
    std::function<void()> make;
    std::string note;
  } cases[] = {
      {"a link into a missing folder", [&] { fs::create_symlink(appData + "/gone/Preferences", file); },
       "Preferences not saved to " + file + ": it is a link to " + appData +
           "/gone/Preferences, whose folder does not exist\n"},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "Preferences file " + file + " cannot be read (a named pipe is there, not a file); it is kept as it is\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(appData + "/Pelmora");
    fs::create_directories(fs::path(file).parent_path());
    c.make();
    testsupport::PipeWatch watch(file);
    const Outcome outcome = run(
        {"--appdata", appData, "--menu", "Pelmora Plugins>Sorvella...", "--click", "All at once", "--press", "Enter"});
    EXPECT_FALSE(watch.stop()) << "the pipe was opened";
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const size_t at = outcome.out.find(c.note);
    EXPECT_NE(at, std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("Preferences", at + c.note.size()), std::string::npos) << outcome.out;
    EXPECT_FALSE(fs::is_regular_file(file));
  }
  EXPECT_FALSE(fs::exists(appData + "/gone"));
}

struct AnswerCase {
  const char* body;
  const char* automatic;  // what the automatic check shows, "" for nothing
  const char* manual;     // what a check from the About box shows
};

TEST_F(MakerRoad, EachAnswerOfTheSiteHasItsOutcomeForAutomaticAndManualChecks) {
  const AnswerCase cases[] = {
      {"25", "", "Your Sorvella plugin is up to date."},
      {"25.5", "Sorvella update available: 25.5", "Sorvella update available: 25.5"},
      {"-1", "This version of Sorvella is not currently supported.",
       "This version of Sorvella is not currently supported."},
      {"0", "The plugin Sorvella is not currently listed. Please contact support@pelmora.example.",
       "The plugin Sorvella is not currently listed. Please contact support@pelmora.example."},
      {"<html>", "",
       "Software update check for Sorvella plugin failed. Please check http://www.pelmora.example web site for a "
       "product update, then contact support@pelmora.example if this problem persists."},
      {"", "", "Software update check for Sorvella plugin failed."},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.body);
    answer(c.body);
    fs::remove_all(appData + "/Pelmora");
    // The welcome at 60 s, the automatic check at 90 s, and a minute for its message.
    const Outcome automatic = runOnTheDay({"--advance", "60", "--press", "Enter", "--advance", "30", "--advance", "1"});
    EXPECT_EQ(automatic.status, 0) << automatic.err;
    if (*c.automatic)
      EXPECT_TRUE(has(automatic.out, c.automatic)) << automatic.out;
    else
      EXPECT_FALSE(has(automatic.out, "\"Update Sorvella\" shown")) << automatic.out;
    EXPECT_FALSE(has(automatic.out, "Your Sorvella plugin is up to date."));
    // Past the first minute, a message the check queues is shown at once.
    const Outcome manual = runOnTheDay({"--advance", "60", "--menu", "About Pelmora Plugins>Sorvella...", "--click",
                                        "Check for updates", "--advance", "0.01"});
    EXPECT_EQ(manual.status, 0) << manual.err;
    EXPECT_TRUE(has(manual.out, c.manual)) << manual.out;
  }
}

TEST_F(MakerRoad, AFailedManualCheckSaysWhyAndAnAutomaticOneStaysSilent) {
  // Nothing listens on the port the site's name leads to.
  winstub::inet::mapExampleHost("www.pelmora.example", hostsim::LocalHttpServer::unusedPort());
  const Outcome automatic =
      run({"--appdata", appData, "--today", "2026-12-10", "--advance", "60", "--press", "Enter", "--advance", "31"});
  const Outcome manual = run({"--appdata", appData, "--advance", "60", "--menu", "About Pelmora Plugins>Sorvella...",
                              "--click", "Check for updates", "--advance", "0.01"});
  winstub::inet::mapExampleHost("www.pelmora.example", 0);
  EXPECT_EQ(automatic.status, 0) << automatic.err;
  EXPECT_FALSE(has(automatic.out, "Unable to establish")) << automatic.out;
  EXPECT_EQ(manual.status, 0) << manual.err;
  EXPECT_TRUE(has(manual.out, "Unable to establish internet connection to check for Sorvella plugin update: "))
      << manual.out;
  // The system's text ends the message: its closing line break does not reach the alert.
  EXPECT_TRUE(has(manual.out, "update: A connection with the server could not be established\"")) << manual.out;
  // Without a site the name is not resolved.
  const Outcome unresolved =
      run({"--appdata", appData, "--advance", "60", "--menu", "About Pelmora Plugins>Sorvella...", "--click",
           "Check for updates", "--advance", "0.01"});
  EXPECT_EQ(unresolved.status, 0) << unresolved.err;
  EXPECT_TRUE(has(unresolved.out, "update: The server name or address could not be resolved\"")) << unresolved.out;
}

TEST_F(MakerRoad, ALongAnswerShowsOnlyItsShortFirstLineAndTheDialogStillAnswers) {
  const std::string page = "<html>" + std::string(200000, 'x') + "</html>\n";
  const struct {
    std::string body;
    std::string shown;
  } cases[] = {
      {"26\r\n" + page, "Sorvella update available: 26"},
      {"26 " + page, "Sorvella update available: 26 <html>" + std::string(23, 'x') + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    answer(c.body);
    fs::remove_all(appData + "/Pelmora");
    const Outcome outcome = runOnTheDay(
        {"--menu", "About Pelmora Plugins>Sorvella...", "--click", "Check for updates", "--click", "Not Now"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(has(outcome.out, "  \"" + c.shown + "\"  ")) << outcome.out.substr(0, 4000);
    EXPECT_LT(outcome.out.size(), 20000u);
    EXPECT_EQ(stored()["vCheckDue"], "2027-01-09");
  }
}

TEST_F(MakerRoad, NotNowMovesTheDueDateByTheDaysGiven) {
  answer("26");
  const struct {
    std::vector<std::string> typing;
    int frequency;
    const char* due;
    bool advised;
  } cases[] = {
      {{}, 30, "2027-01-09", false},
      {{"--type", "0"}, 1, "2026-12-11", false},
      {{"--type", "500"}, 180, "2027-06-08", true},
      {{"--type", "x"}, 30, "2027-01-09", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    fs::remove_all(appData + "/Pelmora");
    std::vector<std::string> args = {"--advance", "60", "--press",  "Enter",
                                     "--advance", "30", "--expect", "Sorvella update available: 26"};
    if (!c.typing.empty()) args.insert(args.end(), {"--press", "Backspace", "--press", "Backspace"});
    args.insert(args.end(), c.typing.begin(), c.typing.end());
    args.insert(args.end(), {"--click", "Not Now", "--advance", "0.01"});
    const Outcome outcome = runOnTheDay(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(stored()["vCheckFreq"], c.frequency) << outcome.out;
    EXPECT_EQ(stored()["vCheckDue"], c.due);
    EXPECT_EQ(has(outcome.out, "Update checks to this version of Sorvella are recommended at least every 30 days."),
              c.advised);
  }
}

// The site answers the automatic check while the user waits, not when the wait is over: the
// dialog shows on the day of the check and "Not Now" counts from it.
TEST_F(MakerRoad, AnAnswerThatArrivesDuringAWaitIsShownAtItsTime) {
  answer("26");
  // The check at 09:01:30 on 2026-12-10; the wait ends on the next day.
  const Outcome outcome = runOnTheDay({"--advance", "60", "--press", "Enter", "--advance", "86000", "--expect",
                                       "Sorvella update available: 26", "--click", "Not Now"});
  EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  EXPECT_EQ(stored()["vCheckDue"], "2027-01-09") << outcome.out;
}

// Enter answers the update dialog: as the automatic check opens it, with that check unchecked (which
// asks to confirm once the dialog is gone), and opened from the About box with the welcome over it,
// the welcome closed by Enter first. The dialog's OK handler ends it. Its days field, whose centred
// style once passed for a default push button, no longer takes Enter's command and leaves the dialog
// waiting. "Get Update" is drawn as the default but is no default push button, so Enter opens no
// download.
TEST_F(MakerRoad, EnterAnswersTheUpdateDialog) {
  answer("26");
  struct Case {
    const char* name;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"as it opens", {"--advance", "60", "--press", "Enter", "--advance", "30", "--press", "Enter", "--advance", "1"}},
      {"automatic check unchecked",
       {"--advance", "60", "--press", "Enter", "--advance", "30", "--click", "Check for updates every", "--press",
        "Enter", "--advance", "1", "--expect", "Are you sure you want to disable this?", "--press", "Enter"}},
      {"under the welcome",
       {"--menu", "About Pelmora Plugins>Sorvella...", "--click", "Check for updates", "--advance", "61", "--expect",
        "Welcome to Sorvella!", "--press", "Enter", "--press", "Enter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::directory_entry& entry : fs::directory_iterator(appData)) fs::remove_all(entry);  // a first start
    std::vector<std::string> args = c.steps;
    args.insert(args.begin(), "--strict");
    const Outcome outcome = runOnTheDay(args);
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_TRUE(has(outcome.out, "host: user presses Enter\nhost: window \"Update Sorvella\" hidden\n")) << outcome.out;
    EXPECT_FALSE(has(outcome.out, "host: browser opens")) << outcome.out;
  }
}

TEST_F(MakerRoad, GetUpdateWithAltOpensTheBetaDownloadForTheHostVersion) {
  answer("26");
  const Outcome outcome = runOnTheDay({"--host-version", "28", "--menu", "About Pelmora Plugins>Sorvella...", "--click",
                                       "Check for updates", "--with", "Alt", "--click", "Get Update"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(has(outcome.out,
                  "host: browser opens \"http://www.pelmora.example/software/plugins/win_beta/MELQ23-28x32_beta.zip\""))
      << outcome.out;
}

// The automatic check's answer can only come through the wait for requests in flight, which moves
// the clock a millisecond at a time: the update dialog opens inside that step, and its loop takes
// the next steps, which let 60 s pass and start the download. That time stays passed when the
// dialog closes: the clock never goes back, the outer wait, now past its end, waits no longer, and
// the download's answer is due at once (a clock taken back would climb to it 1 ms at a time).
TEST_F(MakerRoad, AnAnswerThatOpensTheUpdateDialogLeavesNoWaitBehindIt) {
  answer("26");
  // Not a first start: no welcome takes the steps first.
  const std::string file = testsupport::makerPreferencesFile(appData);
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream(file) << R"({"Prefs": {"vCheckDue": "2026-12-10"}})";
  const uint64_t start = winstub::clockMilliseconds();
  const Outcome outcome =
      runOnTheDay({"--strict", "--advance", "95", "--advance", "60", "--click", "Get Update", "--advance", "1"});
  const uint64_t passed = winstub::clockMilliseconds() - start;
  EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  EXPECT_TRUE(has(outcome.out, "host: browser opens")) << outcome.out;
  // The check is due after 90 s: 90 s, the dialog's 60 s and the last second, give or take the
  // milliseconds of the wait for the answer. A clock taken back ends the first wait at 95 s.
  EXPECT_GE(passed, 90000u + 60000u + 1000u) << outcome.out;
  EXPECT_LT(passed, 95000u + 60000u + 1000u) << outcome.out;
}

TEST_F(MakerRoad, TheAboutBoxClosesBeforeItsCheckAndOpensTheMakersPages) {
  answer("25");
  // The acknowledgements alert keeps the About box open, and the box takes the user's clicks again.
  const Outcome outcome = runOnTheDay({"--menu",   "About Pelmora Plugins>Sorvella...",
                                       "--expect", "Version 25.0",
                                       "--click",  "Acknowledgements",
                                       "--expect", "Sorvella is built with the qen plug-in framework",
                                       "--press",  "Enter",
                                       "--click",  "Documentation",
                                       "--menu",   "About Pelmora Plugins>Sorvella...",
                                       "--click",  "Support",
                                       "--menu",   "About Pelmora Plugins>Sorvella...",
                                       "--press",  "Escape",
                                       "--menu",   "About Pelmora Plugins>Sorvella...",
                                       "--click",  "Check for updates",
                                       "--click",  "Not Now"});
  EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  EXPECT_TRUE(
      has(outcome.out, "host: browser opens \"http://www.pelmora.example/documentation/sorvella-documentation/\""));
  EXPECT_TRUE(has(outcome.out, "host: browser opens \"http://www.pelmora.example/support/\""));
  const size_t hidden = outcome.out.rfind("window \"About Sorvella\" hidden");
  const size_t update = outcome.out.find("window \"Update Sorvella\" shown");
  ASSERT_NE(update, std::string::npos) << outcome.out;
  EXPECT_LT(hidden, update);
}
// How often `part` occurs in `text`.
size_t count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// The automatic check's dialog comes while the user waits in another modal window. Owned by the
// host's window, which that window keeps disabled, it cannot hand the keys back to its owner when it
// closes: the window beneath takes them (the welcome, then the scan's alert, the preferences or the
// About box). The other way round too: the welcome clicked beside the dialog and closed gives the
// keys back to the dialog.
TEST_F(MakerRoad, TheWindowBeneathTakesTheKeysWhenAnUpdateDialogOverItCloses) {
  answer("26");
  struct Case {
    const char* beneath;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"the scan's alert",
       {"--document", sample("prepress.json"), "--menu", "Object Utilities>Sorvella...", "--advance", "95", "--press",
        "Escape", "--click", "OK", "--click", "OK"}},
      {"the preferences",
       {"--menu", "Pelmora Plugins>Sorvella...", "--advance", "95", "--click", "Not Now", "--press", "Enter", "--press",
        "Escape"}},
      {"the About box",
       {"--menu", "About Pelmora Plugins>Sorvella...", "--advance", "95", "--press", "Escape", "--press", "Enter",
        "--click", "OK"}},
      {"the update dialog, the welcome clicked and closed",
       {"--menu", "Pelmora Plugins>Sorvella...", "--advance", "95", "--click-at", "-40,20", "--press", "Enter",
        "--press", "Escape", "--press", "Escape"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beneath);
    for (const fs::directory_entry& entry : fs::directory_iterator(appData)) fs::remove_all(entry);  // a first start
    std::vector<std::string> args = c.steps;
    args.insert(args.begin(), "--strict");
    const Outcome outcome = runOnTheDay(args);
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_TRUE(has(outcome.out, "host: window \"Update Sorvella\" hidden\n")) << outcome.out;
    EXPECT_EQ(count(outcome.out, "\" hidden\n"), count(outcome.out, "\" shown, ")) << outcome.out;
  }
}

// The About box's check opens the update dialog; the automatic check, due at 90 s, answers while it
// is open and shows the same dialog. However the user closes it then, at once or after the welcome
// over it on a first start, the dialog goes, the host's window takes the keys again and the next
// host step runs; a second before the automatic check, it goes the same way.
TEST_F(MakerRoad, TheUpdateDialogOpenWhenTheAutomaticCheckAnswersClosesAtTheFirstAnswer) {
  answer("26");
  struct Case {
    const char* name;
    bool firstStart;
    std::vector<std::string> steps;
  };
  const std::vector<std::string> open = {"--menu", "About Pelmora Plugins>Sorvella...", "--click", "Check for updates"};
  const Case cases[] = {
      {"Enter at 90 s", false, {"--advance", "90", "--press", "Enter"}},
      {"Escape at 90 s", false, {"--advance", "90", "--press", "Escape"}},
      {"Not Now at 90 s", false, {"--advance", "90", "--click", "Not Now"}},
      {"Enter at 89 s", false, {"--advance", "89", "--press", "Enter"}},
      {"Not Now at 89 s", false, {"--advance", "89", "--click", "Not Now"}},
      {"under the welcome at 90 s",
       true,
       {"--advance", "90", "--expect", "Welcome to Sorvella!", "--press", "Enter", "--press", "Enter"}},
      {"under the welcome, Not Now at 90 s",
       true,
       {"--advance", "90", "--press", "Enter", "--expect", "Sorvella update available: 26", "--click", "Not Now"}},
      {"under the welcome at 89 s", true, {"--advance", "89", "--press", "Enter", "--press", "Enter"}},
  };
  const std::string file = testsupport::makerPreferencesFile(appData);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::directory_entry& entry : fs::directory_iterator(appData)) fs::remove_all(entry);
    if (!c.firstStart) {
      fs::create_directories(fs::path(file).parent_path());
      std::ofstream(file) << R"({"Prefs": {"vCheckDue": "2026-12-10"}})";
    }
    std::vector<std::string> args = {"--strict"};
    args.insert(args.end(), open.begin(), open.end());
    args.insert(args.end(), c.steps.begin(), c.steps.end());
    args.insert(args.end(), {"--menu", "Pelmora Plugins>Sorvella...", "--press", "Escape"});
    const Outcome outcome = runOnTheDay(args);
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_TRUE(has(outcome.out, "host: window \"Update Sorvella\" hidden\n")) << outcome.out;
    EXPECT_TRUE(has(outcome.out, "host: window \"Sorvella Preferences\" hidden\n")) << outcome.out;
    EXPECT_EQ(count(outcome.out, "\" hidden\n"), count(outcome.out, "\" shown, ")) << outcome.out;
    EXPECT_EQ(stored()["vCheckDue"], "2027-01-09") << outcome.out;
  }
}

// A click on the About box's Documentation or Support asks for the button's tooltip as the pointer
// comes to it; the box closes at once, and no tooltip shows later over the host.
TEST_F(MakerRoad, AButtonThatClosesTheAboutBoxLeavesNoTooltipBehind) {
  for (const char* button : {"Documentation", "Support"}) {
    SCOPED_TRACE(button);
    const Outcome outcome =
        runOnTheDay({"--strict", "--menu", "About Pelmora Plugins>Sorvella...", "--click", button, "--advance", "60",
                     "--press", "Enter", "--menu", "Pelmora Plugins>Sorvella...", "--press", "Escape"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_TRUE(has(outcome.out, "host: window \"Sorvella Preferences\" hidden\n")) << outcome.out;
    EXPECT_FALSE(has(outcome.out, "host: window \"\" shown")) << outcome.out;
  }
}

// The screen is read once more when the run ends: a window the last step or a default answer
// closed is printed hidden.
TEST_F(MakerRoad, AWindowTheRunEndsOnIsPrintedHidden) {
  answer("26");
  const Outcome warning = run({"--host-version", "20", "--press", "Enter"});
  EXPECT_TRUE(has(warning.out, "host: window \"Adobe Illustrator\" hidden\n")) << warning.out;
  // The check's answer comes after the last wait; nobody is left to answer its dialog.
  const Outcome update = runOnTheDay({"--advance", "60", "--press", "Enter", "--advance", "30"});
  EXPECT_TRUE(has(update.out, "host: user presses Enter\nhost: window \"Update Sorvella\" hidden\n")) << update.out;
}

TEST_F(MakerRoad, TheVersionWarningComesOnlyUnderAnotherHostVersion) {
  const Outcome other = run({"--host-version", "29", "--expect", "you are running version 29"});
  EXPECT_EQ(other.status, 0) << other.out << other.err;
  const Outcome same = run({"--host-version", "28"});
  EXPECT_FALSE(has(same.out, "you are running version")) << same.out;
}

}  // namespace
