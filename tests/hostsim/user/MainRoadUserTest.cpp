// The product's main road as a user meets it: the scan chosen in the menu, its alert shown as a
// modal window, read from the screen, answered, and written as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/hostsim/CommandRun.h"
#include "tests/support/TestOutput.h"

namespace {

using hostsimtest::Outcome;
using hostsimtest::run;

std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

const char kFound[] = "This document may contain white paths or text that are set to overprint!";

// True when the lines starting with each of `parts` come in that order in `out`.
bool inOrder(const std::string& out, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    at = out.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

TEST(MainRoadUser, TheAlertIsShownReadAnsweredAndWrittenAsAPicture) {
  const std::filesystem::path folder = std::filesystem::path(testsupport::testOutputFolder("main-road"));
  std::filesystem::remove_all(folder);
  const Outcome outcome = run({"--document", sample("overprint.json"), "--menu", "Object Utilities>Sorvella...",
                               "--press", "Enter", "--screenshots", folder.string()});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(inOrder(
      outcome.out, {"host: menu: chose \"Sorvella...\"\n", "host: progress \"Searching art for white overprints...\"",
                    "host: window \"", "\" shown, ", "host:   \"" + std::string(kFound) + "\"  \"OK\"\n",
                    "host: screenshot " + folder.string() + "/001-", "host: user presses Enter\n", "\" hidden\n",
                    "host: selected \"White overprint\"\n"}))
      << outcome.out;
  size_t pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().rfind("001-", 0), 0u) << entry.path();
    EXPECT_GT(entry.file_size(), 1000u);
    ++pictures;
  }
  EXPECT_EQ(pictures, 1u);
}

TEST(MainRoadUser, AScreenshotFolderThatCannotBeMadeEndsTheRunWithTheCause) {
  const std::filesystem::path folder = testsupport::testOutputFolder("blocked-pictures");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "file") << "in the way";
  const std::string blocked = (folder / "file/pictures").string();
  const Outcome outcome = run({"--document", sample("overprint.json"), "--menu", "Object Utilities>Sorvella...",
                               "--press", "Enter", "--screenshots", blocked});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("hostsim: --screenshots " + blocked + ": cannot make the folder: "), std::string::npos)
      << outcome.err;
}

TEST(MainRoadUser, ScriptsThatExpectTheAlertsTheyAnswer) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const std::vector<Case> cases = {
      {{"--document", sample("rgb.json"), "--menu", "Object Utilities>Sorvella...", "--expect",
        "Only CMYK color mode documents can be scanned.", "--press", "Enter"},
       0},
      {{"--open", sample("rgb.json"), "--expect", kFound, "--press", "Enter"}, 0},
      // Nobody answers "No white paths or text were found that are set to overprint.".
      {{"--strict", "--document", sample("clean.json"), "--menu", "Object Utilities>Sorvella..."}, 3},
      {{"--document", sample("clean.json"), "--menu", "Object Utilities>Sorvella..."}, 0},
      // The menu is out of reach while the alert is open.
      {{"--open", sample("rgb.json"), "--menu", "Object Utilities>Sorvella..."}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 3] + " " + c.args[c.args.size() - 2]);
    const Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.status, c.status) << outcome.out << outcome.err;
  }
}

}  // namespace
