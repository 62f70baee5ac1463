// The in-memory host as a plug-in's tests use it: the product loaded from its library, documents
// opened before and after start-up, steps taken, and what the plug-in did read back.
#include "hostsim/testhost/TestHost.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

std::vector<std::string> names(const std::vector<qen::testhost::Art>& arts) {
  std::vector<std::string> out;
  for (const qen::testhost::Art& art : arts) out.push_back(art.name);
  return out;
}

constexpr char kFound[] = "This document may contain white paths or text that are set to overprint!";

TEST(TestHost, RunsTheMenuAndReadsBackTheAlertAndTheSelection) {
  qen::testhost::TestHost host;
  ASSERT_TRUE(host.load(QEN_PLUGIN_FILE)) << host.error();
  ASSERT_TRUE(host.open(sample("prepress.json"))) << host.error();
  EXPECT_TRUE(host.selection().empty());
  host.start();
  ASSERT_TRUE(host.run({"--menu", "Object Utilities>Sorvella...", "--press", "Enter"})) << host.error() << host.log();
  EXPECT_EQ(names(host.selection()), std::vector<std::string>{"O outline"});
  EXPECT_EQ(host.selection()[0].type, 2);  // the first path of a compound path
  ASSERT_EQ(host.windowsShown().size(), 1u) << host.log();
  const std::vector<std::string>& texts = host.windowsShown()[0].texts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), kFound), texts.end()) << host.log();
  EXPECT_EQ(host.defaultAnswers(), 0u);
  EXPECT_EQ(host.debugOutput(), "");
}

TEST(TestHost, ADocumentOpenedAfterStartUpIsNotifiedAndAnUnansweredWindowIsCounted) {
  qen::testhost::TestHost host;
  ASSERT_TRUE(host.load(QEN_PLUGIN_FILE)) << host.error();
  host.start();
  // The product scans a document as it opens; nobody answers its alert but the default.
  ASSERT_TRUE(host.open(sample("rgb.json"))) << host.error();
  EXPECT_EQ(host.defaultAnswers(), 1u) << host.log();
  EXPECT_EQ(names(host.selection()), std::vector<std::string>{"White overprint"});
  EXPECT_NE(host.log().find("user presses Enter"), std::string::npos) << host.log();
}

TEST(TestHost, SendsANotifierToThePlugin) {
  qen::testhost::TestHost host;
  ASSERT_TRUE(host.load(QEN_PLUGIN_FILE)) << host.error();
  ASSERT_TRUE(host.open(sample("prepress.json"))) << host.error();
  host.start();
  // The document was there before start-up: only the notifier has the product scan it.
  EXPECT_TRUE(host.selection().empty());
  ASSERT_TRUE(host.notify("AI Document Opened Notifier")) << host.error();
  EXPECT_EQ(names(host.selection()), std::vector<std::string>{"O outline"});
  ASSERT_EQ(host.windowsShown().size(), 1u) << host.log();
  EXPECT_EQ(host.windowsShown()[0].texts.front(), kFound) << host.log();
}

TEST(TestHost, WrongStepsAndFilesFailWithTheirReason) {
  qen::testhost::TestHost host;
  EXPECT_FALSE(host.load(sample("rgb.json")));
  EXPECT_EQ(host.error(), "no plug-in property list in " + sample("rgb.json"));
  ASSERT_TRUE(host.load(QEN_PLUGIN_FILE)) << host.error();
  EXPECT_FALSE(host.open(sample("no-such.json")));
  EXPECT_NE(host.error().find("no-such.json"), std::string::npos) << host.error();
  host.start();
  EXPECT_FALSE(host.run({"--press", "NoSuchKey"}));
  EXPECT_NE(host.error().find("NoSuchKey"), std::string::npos) << host.error();
  EXPECT_FALSE(host.chooseMenu("Edit>Sorvella..."));
  EXPECT_NE(host.error().find("no menu item \"Edit>Sorvella...\""), std::string::npos) << host.error();
}

TEST(TestHost, KeepsTheApplicationDataWhereItIsTold) {
  const std::string folder = std::string(QEN_TEST_OUTPUT_DIR) + "/testhost-appdata";
  std::filesystem::remove_all(folder);
  {
    qen::testhost::TestHost host;
    host.useAppData(folder);
    EXPECT_EQ(host.appDataFolder(), folder);
    ASSERT_TRUE(host.load(QEN_PLUGIN_FILE)) << host.error();
    host.start();
    host.stop();
  }
  EXPECT_TRUE(std::filesystem::exists(folder + "/Pelmora/Sorvella 23/Preferences"));
}

// A plug-in whose set-up fails still starts, as the framework goes on, but start() says so and
// every later step fails with the same error; one whose set-up succeeds starts and runs.
TEST(TestHost, APluginWhoseSetUpFailsFailsToStartAndEveryStepAfter) {
  const std::string failed =
      "the plug-in's set-up failed: its pluginSetup returned false (\"General plugin error: 1398097477\" in the "
      "debugger output)";
  const struct {
    const char* fault;
    std::string error;
  } cases[] = {{"none", ""}, {"setup", failed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    setenv("QEN_TEST_PLUGIN_FAULT", c.fault, 1);
    qen::testhost::TestHost host;
    ASSERT_TRUE(host.load(QEN_FAULT_TEST_PLUGIN)) << host.error();
    EXPECT_EQ(host.start(), c.error.empty());
    EXPECT_EQ(host.error(), c.error);
    EXPECT_EQ(host.run({"--advance", "1"}), c.error.empty());
    EXPECT_EQ(host.error(), c.error);
    unsetenv("QEN_TEST_PLUGIN_FAULT");
  }
}

TEST(TestHost, StartingWithoutAPluginFails) {
  qen::testhost::TestHost host;
  EXPECT_FALSE(host.start());
  EXPECT_EQ(host.error(), "no plug-in was loaded");
}

}  // namespace
