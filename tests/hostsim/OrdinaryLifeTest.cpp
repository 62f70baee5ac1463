// An ordinary life of the plug-in writes nothing to the debugger output but the lines of the log it
// was asked for: no failed host call, no note, on any road a user takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hostsim/CommandRun.h"
#include "tests/support/StartupLogLines.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;

const std::string kMarker = "debugger output:\n";

std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

// The lines printed after the debugger output's heading; none when there is no heading.
std::vector<std::string> debuggerLines(const std::string& printout) {
  std::vector<std::string> lines;
  const size_t at = printout.find(kMarker);
  if (at == std::string::npos) return lines;
  std::istringstream in(printout.substr(at + kMarker.size()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class OrdinaryLife : public ::testing::Test {
 protected:
  OrdinaryLife() : appData(testsupport::scratchFolder("ordinary-life-appdata")) {}
  ~OrdinaryLife() override { fs::remove_all(appData); }

  // The command with this test's application-data folder, as a user runs it.
  hostsimtest::Outcome run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--appdata", appData});
    return hostsimtest::run(args);
  }
  // A first launch: no preferences file yet.
  void forgetLaunches() const {
    fs::remove_all(appData);
    fs::create_directories(appData);
  }

  const std::string appData;
};

TEST_F(OrdinaryLife, TheStartupLogIsAllTheDebuggerOutputOfAScanOnAFirstLaunch) {
  const hostsimtest::Outcome outcome = run({"--log", "StartupLog", "--document", sample("overprint.json"), "--menu",
                                            "Object Utilities>Sorvella...", "--press", "Enter"});
  ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
  EXPECT_EQ(debuggerLines(outcome.out), testsupport::startupLogOfALife()) << outcome.out;
}

TEST_F(OrdinaryLife, EveryRoadOfTheProductAndTheMakersLayerWritesNothing) {
  const std::string web = sample("web");
  // Each road on a first launch; the second one runs a second launch too.
  const std::vector<std::vector<std::string>> roads = {
      {"--document", sample("prepress.json"), "--menu", "Object Utilities>Sorvella...", "--press", "Enter"},
      {"--document", sample("prepress.json"), "--menu", "Pelmora Plugins>Sorvella...", "--click", "All at once",
       "--press", "Enter", "--menu", "Object Utilities>Sorvella...", "--press", "Enter"},
      {"--today", "2026-12-10", "--web", web, "--advance", "60", "--press", "Enter", "--advance", "30", "--click",
       "Get Update"},
      {"--today", "2026-12-10", "--web", web, "--advance", "90", "--press", "Enter", "--click", "Not Now"},
      {"--web", web, "--menu", "About Pelmora Plugins>Sorvella...", "--click", "Acknowledgements", "--press", "Enter",
       "--click", "Documentation"},
      {"--web", web, "--menu", "About Pelmora Plugins>Sorvella...", "--click", "Support"},
      {"--web", web, "--menu", "About Pelmora Plugins>Sorvella...", "--click", "Check for updates", "--advance", "1",
       "--click", "Not Now"},
      // Without the site the manual check says why there is no update.
      {"--menu", "About Pelmora Plugins>Sorvella...", "--click", "Check for updates", "--advance", "1", "--press",
       "Enter"},
      {"--host-version", "29", "--press", "Enter"},
  };
  for (size_t i = 0; i < roads.size(); ++i) {
    std::string line;
    for (const std::string& word : roads[i]) line += " " + word;
    SCOPED_TRACE(line);
    forgetLaunches();
    for (int launch = 1; launch <= (i == 1 ? 2 : 1); ++launch) {
      SCOPED_TRACE("launch " + std::to_string(launch));
      const hostsimtest::Outcome outcome = run(roads[i]);
      EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
      EXPECT_EQ(debuggerLines(outcome.out), std::vector<std::string>()) << outcome.out;
    }
  }
}

}  // namespace
