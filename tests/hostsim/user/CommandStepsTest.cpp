// The user's steps on the hostsim command line: checked before anything runs, taken in order with
// the host's, and a failed step ends the run with what the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hostsim/CommandRun.h"

namespace {

using hostsimtest::Outcome;
using hostsimtest::run;

std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

TEST(CommandSteps, ABadStepIsABadCommandLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--press", "Hyper+A"}, "hostsim: --press: no key \"Hyper+A\"\n"},
      {{"--click-at", "1"}, "hostsim: --click-at needs X,Y, not \"1\"\n"},
      {{"--menu", "Sorvella...", "--with"}, "hostsim: --with needs a value\n"},
      {{"--stress", "5", "--press", "Enter"}, "hostsim: --stress chooses its own menus and notifications\n"},
      {{"--pick-color", "rgb(1,2,3)"},
       "hostsim: --pick-color needs RGB(r,g,b), CMYK(c%,m%,y%,k%), Gray(g%) or None, not \"rgb(1,2,3)\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    const Outcome outcome = run(c.first);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find("usage:")), c.second);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(CommandSteps, AStepWithoutItsTargetFailsTheRunAndLaterStepsAreNotTaken) {
  const Outcome outcome = run(
      {"--document", sample("clean.json"), "--expect", "Nothing like this", "--menu", "Object Utilities>Sorvella..."});
  EXPECT_EQ(outcome.status, 1);
  // The host main window is active and shows nothing.
  EXPECT_EQ(outcome.err, "hostsim: expected \"Nothing like this\" on the screen; it shows \"hostsim\":\n");
  EXPECT_EQ(outcome.out.find("menu: chose"), std::string::npos) << outcome.out;
  // The plug-in is still shut down properly.
  EXPECT_NE(outcome.out.find("host: suites still acquired after shut-down: 0\n"), std::string::npos);
}

TEST(CommandSteps, AnswersForTheColourPickerNeedAnOpenPicker) {
  const Outcome outcome = run({"--document", sample("clean.json"), "--cancel-picker", "--press", "Enter"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "hostsim: --cancel-picker: no colour picker is open; the window \"hostsim\":\n");
}

}  // namespace
