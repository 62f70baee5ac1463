// Path Counter in the in-memory host: the count, the notifier, the preference kept in its file, and
// a plug-in that does not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hostsim/testhost/TestHost.h"

namespace {

// Opened as a document in most tests and, in the last one, loaded as a library that is no plug-in.
const std::string kPaths = PATHCOUNTER_TESTS_DIR "/paths.json";

// doc: testhost
TEST(PathCounter, CountsTheSelectedPathsAndLeavesTheSelection) {
  qen::testhost::TestHost host;
  ASSERT_TRUE(host.load(PATHCOUNTER_PLUGIN)) << host.error();
  ASSERT_TRUE(host.open(kPaths)) << host.error();
  ASSERT_TRUE(host.start()) << host.error();
  // The document is open before start; the menu shows the alert and Enter closes it.
  EXPECT_TRUE(host.run({"--menu", "Object Utilities>Count Selected Paths", "--press", "Enter"})) << host.error();

  ASSERT_EQ(host.windowsShown().size(), 1u) << host.log();
  const std::vector<std::string>& texts = host.windowsShown()[0].texts;
  // Three selected paths, with a compound path counted once, which is the default.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "3 selected paths"), texts.end()) << host.log();
  std::vector<std::string> selected;
  for (const qen::testhost::Art& art : host.selection()) selected.push_back(art.name);
  // Counting leaves the selection as it was.
  EXPECT_EQ(selected, (std::vector<std::string>{"Square", "Left", "Ring", "Outer", "Inner"}));
  EXPECT_EQ(host.defaultAnswers(), 0u);
  // The document was opened before start, so no notice reached the plug-in.
  EXPECT_EQ(host.debugOutput(), "");
}
// doc: end

TEST(PathCounter, WritesThePathsOfAnOpenedDocumentToTheDebuggerOutput) {
  qen::testhost::TestHost host;
  ASSERT_TRUE(host.load(PATHCOUNTER_PLUGIN)) << host.error();
  ASSERT_TRUE(host.start()) << host.error();
  ASSERT_TRUE(host.open(kPaths)) << host.error();
  // Opened after start, the document fires the notifier, which counts every path, selected or not,
  // and each path of a compound path separately: 6 against the menu's 3.
  EXPECT_NE(host.debugOutput().find("Path Counter: the document has 6 paths\n"), std::string::npos)
      << host.debugOutput();
  EXPECT_TRUE(host.windowsShown().empty());
}

// The paths of sub-layers count too, at any depth: a PDF's optional content is such a sub-layer.
TEST(PathCounter, CountsThePathsOfEveryLayerAndSubLayer) {
  // Both cases open layers.json, whose 4 paths include those of nested sub-layers; the document
  // opens before start, so the notifier case sends the notice itself, and the menu case must print
  // nothing.
  const struct {
    std::vector<std::string> steps;
    std::string expected;
  } cases[] = {
      {{"--notify", "AI Document Opened Notifier"}, "Path Counter: the document has 4 paths\n"},
      {{"--menu", "Object Utilities>Count Selected Paths", "--expect", "3 selected paths", "--press", "Enter"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps[1]);
    // A fresh host for each case, so neither sees the other's state.
    qen::testhost::TestHost host;
    ASSERT_TRUE(host.load(PATHCOUNTER_PLUGIN)) << host.error();
    ASSERT_TRUE(host.open(PATHCOUNTER_TESTS_DIR "/layers.json")) << host.error();
    ASSERT_TRUE(host.start()) << host.error();
    EXPECT_TRUE(host.run(c.steps)) << host.error() << host.log();
    EXPECT_EQ(host.debugOutput(), c.expected);
  }
}

TEST(PathCounter, TheMenuItemIsDisabledWithoutADocument) {
  qen::testhost::TestHost host;
  ASSERT_TRUE(host.load(PATHCOUNTER_PLUGIN)) << host.error();
  ASSERT_TRUE(host.start()) << host.error();
  // updateMenus disables the item while documentCount is 0, so choosing it fails.
  EXPECT_FALSE(host.chooseMenu("Object Utilities>Count Selected Paths"));
  EXPECT_TRUE(host.windowsShown().empty());
}

TEST(PathCounter, ThePreferenceIsKeptInItsFileForTheNextLaunch) {
  const std::string appData = PATHCOUNTER_OUTPUT_DIR "/appdata-preference";
  // No folder is left from an earlier run, so the first launch writes the file with the default,
  // on.
  std::filesystem::remove_all(appData);
  {
    qen::testhost::TestHost host;
    host.useAppData(appData);
    ASSERT_TRUE(host.load(PATHCOUNTER_PLUGIN)) << host.error();
    ASSERT_TRUE(host.start()) << host.error();
    // The box shows the default, on; the click turns it off.
    ASSERT_TRUE(host.run(
        {"--menu", "Preferences>Path Counter...", "--click", "Count a compound path once", "--press", "Enter"}))
        << host.error() << host.log();
  }
  // A second host on the same folder reads the saved off value, so each path of a compound path
  // counts: 4 where the first test counts 3.
  qen::testhost::TestHost host;
  host.useAppData(appData);
  ASSERT_TRUE(host.load(PATHCOUNTER_PLUGIN)) << host.error();
  ASSERT_TRUE(host.open(kPaths)) << host.error();
  ASSERT_TRUE(host.start()) << host.error();
  EXPECT_TRUE(
      host.run({"--menu", "Object Utilities>Count Selected Paths", "--expect", "4 selected paths", "--press", "Enter"}))
      << host.error() << host.log();
}

TEST(PathCounter, ALibraryThatIsNoPluginIsRefusedWithTheLoadersMessage) {
  qen::testhost::TestHost host;
  // Loading fails, and the error names the missing property list and the file.
  EXPECT_FALSE(host.load(kPaths));
  EXPECT_NE(host.error().find("no plug-in property list in " + kPaths), std::string::npos) << host.error();
}

}  // namespace
