// The product's main road through the hostsim command: menu items by group or unique text,
// documents opened while the plug-in runs, and the selection as it changes. (The menu update
// before each choice is seen from the product's side in its own tests.)
#include "tests/hostsim/CommandRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScreenLines.h"

namespace {

using hostsimtest::Outcome;
using hostsimtest::run;

std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The messages of the alerts the screen reader reported, in order.
std::vector<std::string> alerts(const std::string& out) { return testsupport::firstShownTexts(out); }

TEST(HostsimMainRoad, AnOpenedDocumentIsScannedSilentlyAndTheMenuByGroupRefusesRgb) {
  const Outcome outcome = run(
      {"--open", sample("rgb.json"), "--press", "Enter", "--menu", "Object Utilities>Sorvella...", "--press", "Enter"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(
      has(outcome.out, "host: opened document \"rgb\"\nhost: progress \"Searching art for white overprints...\""))
      << outcome.out;
  EXPECT_TRUE(has(outcome.out, "host: selected \"White overprint\"\nhost: menu: chose \"Sorvella...\""));
  EXPECT_EQ(alerts(outcome.out),
            (std::vector<std::string>{"This document may contain white paths or text that are set to overprint!",
                                      "Only CMYK color mode documents can be scanned."}));
}

TEST(HostsimMainRoad, PlainTextsGroupsTheSelectionAndAnUnknownGroup) {
  // Each alert is answered before the next host step: the menus are out of reach under it.
  const Outcome outcome = run({"--document", sample("clean.json"),
                               "--menu",     "Object Utilities>Sorvella...",
                               "--press",    "Enter",
                               "--open",     sample("locked.json"),
                               "--press",    "Enter",
                               "--menu",     "Object Utilities>Sorvella...",
                               "--press",    "Enter",
                               "--open",     sample("pictures.json"),
                               "--menu",     "Object Utilities>Sorvella...",
                               "--menu",     "Edit>Sorvella..."});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err.substr(0, outcome.err.find(" (")), "hostsim: no menu item \"Edit>Sorvella...\"");
  // The locked document's art is selected by the silent scan and again by hand: printed once.
  const std::string line = "host: selected \"Locked white overprint\"\n";
  const size_t first = outcome.out.find(line);
  ASSERT_NE(first, std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.out.find(line, first + 1), std::string::npos);
  EXPECT_TRUE(has(outcome.out, "host: selected nothing\n"));
  const std::string found = "This document may contain white paths or text that are set to overprint!";
  // Only path-less art: the manual scan says nothing.
  EXPECT_EQ(alerts(outcome.out),
            (std::vector<std::string>{"No white paths or text were found that are set to overprint.", found, found}))
      << outcome.out;
}

TEST(HostsimMainRoad, ADocumentToOpenThatIsMissingIsRefusedBeforeLoading) {
  const Outcome outcome = run({"--open", "/nonexistent/doc.json"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "hostsim: cannot open document /nonexistent/doc.json: No such file or directory\n");
  EXPECT_EQ(outcome.out, "");
}

}  // namespace
