/*
 * Runs the product's scan for white overprinting paint, either by choosing the menu item (manual
 * scan) or through the document-opened notifier (silent scan). Each test compares the alerts shown
 * and which art was left selected. The cases cover colour rules for paths and text, gradients, RGB
 * documents, one hit or all hits at a time, compound paths, and locked and hidden art. They also
 * cover host failures and suites the host refuses. Scan's SetUp calls prepare before start, so a
 * subclass can change the host before the plug-in takes its suites.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/product/melq/ProductHost.h"

namespace melqtest {
namespace {

using Alerts = std::vector<std::string>;

const char kFound[] = "This document may contain white paths or text that are set to overprint!";
const char kNothingFound[] = "No white paths or text were found that are set to overprint.";
// Added to kNothingFound when locked and hidden art was skipped.
const char kHint[] = " (Change preferences if you want search to include locked and hidden objects.)";
const char kNoArt[] = "No art objects were found to check for white overprint.";
const char kNotCmyk[] = "Only CMYK color mode documents can be scanned.";
const char kIncomplete[] = "The document could not be scanned completely.";

// CMYK with no ink, overprinting: the basic hit. kCyan below has full cyan ink and is never a hit.
const char kWhite[] = "{\"cmyk\": [0, 0, 0, 0], \"overprint\": true}";
const char kCyan[] = "{\"cmyk\": [1, 0, 0, 0], \"overprint\": true}";

class Scan : public ProductHost {
 protected:
  void SetUp() override {
    prepare();
    start();
  }
  // What the host is made to do before the plug-in starts.
  virtual void prepare() {}

  // Fails the test if the item cannot be chosen; alerts() clears the log, so each call returns
  // only the alerts of its own scan.
  Alerts manualScan() {
    EXPECT_TRUE(chooseScan());
    return alerts();
  }
  // Re-sends the notifier for the current document without opening a new one.
  Alerts silentScan() {
    host->broadcastNotifier("AI Document Opened Notifier");
    return alerts();
  }
  // Every progress display was closed, and at least `count` were opened.
  void expectProgressClosed(size_t count) {
    const hostsim::ProgressState& progress = host->state<hostsim::ProgressState>();
    EXPECT_FALSE(progress.open);
    // closes counts over the whole test and must equal count exactly.
    EXPECT_EQ(progress.closes, static_cast<int>(count));
  }
};

struct PathCase {
  const char* what;
  std::string fill;
  std::string stroke;
  // Whether the scan must report and select the shape.
  bool hit;
};

TEST_F(Scan, PathPaintsThatAreWhiteAndOverprint) {
  // The gray and ink cases straddle the near-zero limit: gray 0.00009 hits, 0.0001 does not, and
  // four inks of 0.00002 sum to 0.00008, which hits. RGB must be exactly 1, 1, 1. Spot and global
  // colours are judged with their tint on paths: half tint of white hits, half tint of black
  // misses.
  const std::vector<PathCase> cases = {
      {"white fill overprinting", kWhite, "null", true},
      {"white fill without overprint", "{\"cmyk\": [0, 0, 0, 0], \"overprint\": false}", "null", false},
      {"white stroke overprinting", "null", kWhite, true},
      {"gray just below near zero", "{\"gray\": 0.00009, \"overprint\": true}", "null", true},
      {"gray at near zero", "{\"gray\": 0.0001, \"overprint\": true}", "null", false},
      {"inks summing below near zero", "{\"cmyk\": [0.00002, 0.00002, 0.00002, 0.00002], \"overprint\": true}", "null",
       true},
      {"rgb exactly white", "{\"rgb\": [1, 1, 1], \"overprint\": true}", "null", true},
      {"rgb nearly white", "{\"rgb\": [1, 1, 0.99999], \"overprint\": true}", "null", false},
      {"spot of black at almost no ink",
       "{\"spot\": \"Ink A\", \"tint\": 0.00005, \"cmyk\": [0, 0, 0, 1], \"overprint\": true}", "null", true},
      {"spot half tint of white", "{\"spot\": \"Ink B\", \"tint\": 0.5, \"cmyk\": [0, 0, 0, 0], \"overprint\": true}",
       "null", true},
      {"spot half tint of black", "{\"spot\": \"Ink C\", \"tint\": 0.5, \"cmyk\": [0, 0, 0, 1], \"overprint\": true}",
       "null", false},
      {"spot Lab a 0.4", "{\"spot\": \"Ink D\", \"tint\": 0.5, \"lab\": [100, 0.4, -0.4], \"overprint\": true}", "null",
       true},
      {"spot Lab a 0.6", "{\"spot\": \"Ink E\", \"tint\": 0.5, \"lab\": [100, 0.6, 0], \"overprint\": true}", "null",
       false},
      {"spot rgb white", "{\"spot\": \"Ink F\", \"tint\": 0.8, \"rgb\": [1, 1, 1], \"overprint\": true}", "null", true},
      {"global black at almost no ink",
       "{\"global\": \"Process A\", \"tint\": 0.00005, \"cmyk\": [0, 0, 0, 1], \"overprint\": true}", "null", true},
      {"global half tint of white",
       "{\"global\": \"Process B\", \"tint\": 0.5, \"rgb\": [1, 1, 1], \"overprint\": true}", "null", true},
      {"global half tint of cyan",
       "{\"global\": \"Process C\", \"tint\": 0.5, \"cmyk\": [1, 0, 0, 0], \"overprint\": true}", "null", false},
      {"hsb white kept as three-colour", "{\"hsb\": [200, 0, 1], \"overprint\": true}", "null", true},
      {"hsb red", "{\"hsb\": [0, 1, 1], \"overprint\": true}", "null", false},
      {"lab white kept as three-colour", "{\"lab\": [100, 0, 0], \"overprint\": true}", "null", true},
      {"lab red", "{\"lab\": [100, 60, 0], \"overprint\": true}", "null", false},
      {"pattern fill", "{\"pattern\": \"Dots\", \"overprint\": true}", "null", false},
      {"pattern stroke", "null", "{\"pattern\": \"Dots\", \"overprint\": true}", false},
      {"cyan fill and stroke", kCyan, kCyan, false},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens a new document that becomes current, so each scan sees only its own Shape.
    open(document(path("Shape", c.fill, c.stroke)));
    EXPECT_EQ(manualScan(), Alerts{c.hit ? kFound : kNothingFound});
    EXPECT_EQ(selected("Shape"), c.hit);
  }
}

TEST_F(Scan, TextRunsThatAreWhiteAndOverprint) {
  struct TextCase {
    const char* what;
    std::string runs;
    bool hit;
  };
  const std::vector<TextCase> cases = {
      {"white fill overprinting", std::string("{\"text\": \"Hi\", \"fill\": ") + kWhite + "}", true},
      {"white fill without overprint", "{\"text\": \"Hi\", \"fill\": {\"gray\": 0, \"overprint\": false}}", false},
      {"second run white stroke",
       std::string("{\"text\": \"a\", \"fill\": ") + kCyan + "}, {\"text\": \"b\", \"stroke\": " + kWhite + "}", true},
      {"spot judged without its tint",
       "{\"text\": \"Hi\", \"fill\": {\"spot\": \"Ink T\", \"tint\": 0.9, \"cmyk\": [0, 0, 0, 0], \"overprint\": "
       "true}}",
       true},
      {"no fill or stroke assigned", "{\"text\": \"Hi\"}", false},
      {"global white judged without its tint",
       "{\"text\": \"Hi\", \"fill\": {\"global\": \"Process T\", \"tint\": 0.9, \"rgb\": [1, 1, 1], \"overprint\": "
       "true}}",
       true},
      {"custom Lab a 0.4",
       "{\"text\": \"Hi\", \"fill\": {\"spot\": \"Ink L1\", \"lab\": [100, 0.4, -0.4], \"overprint\": true}}", true},
      {"custom Lab a 60 is tinted red",
       "{\"text\": \"Hi\", \"fill\": {\"spot\": \"Ink L2\", \"lab\": [100, 60, 0], \"overprint\": true}}", false},
      {"hsb white", "{\"text\": \"Hi\", \"fill\": {\"hsb\": [120, 0, 1], \"overprint\": true}}", true},
      {"hsb red at full saturation", "{\"text\": \"Hi\", \"stroke\": {\"hsb\": [0, 1, 1], \"overprint\": true}}",
       false},
      {"lab white", "{\"text\": \"Hi\", \"fill\": {\"lab\": [100, 0, 0], \"overprint\": true}}", true},
      {"pattern", "{\"text\": \"Hi\", \"fill\": {\"pattern\": \"Dots\", \"overprint\": true}}", false},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    open(document(text("Words", c.runs)));
    EXPECT_EQ(manualScan(), Alerts{c.hit ? kFound : kNothingFound});
    EXPECT_EQ(selected("Words"), c.hit);
  }
}

TEST_F(Scan, GradientsAreNeverWhiteEvenWithWhiteStops) {
  // The gradient's stops are gray 0 and CMYK with no ink, and neither path nor text may count as
  // white.
  const std::string gradient = "{\"gradient\": \"Paper\", \"overprint\": true}";
  const std::string art = path("Shape", gradient, gradient) + "," +
                          text("Words", "{\"text\": \"Hi\", \"fill\": " + gradient + ", \"stroke\": " + gradient + "}");
  open(
      "{\"name\": \"doc\", \"colorModel\": \"CMYK\", \"gradients\": [{\"name\": \"Paper\", \"type\": \"linear\", "
      "\"stops\": [{\"ramp\": 0, \"color\": {\"gray\": 0}}, {\"ramp\": 1, \"color\": {\"cmyk\": [0, 0, 0, 0]}}]}], "
      "\"layers\": [{\"name\": \"Layer 1\", \"art\": [" +
      art + "]}]}");
  EXPECT_EQ(manualScan(), Alerts{kNothingFound});
  EXPECT_FALSE(selected("Shape"));
  EXPECT_FALSE(selected("Words"));
}

TEST_F(Scan, RgbDocumentIsRefusedByHandButScannedWhenOpened) {
  open(document(path("White", kWhite), "RGB"));
  // A manual scan refuses a non-CMYK document and opens no progress display, while a silent scan
  // of the same document still scans and reports.
  EXPECT_EQ(manualScan(), Alerts{kNotCmyk});
  EXPECT_FALSE(selected("White"));
  EXPECT_TRUE(progressLines().empty());
  EXPECT_EQ(silentScan(), Alerts{kFound});
  EXPECT_TRUE(selected("White"));
}

TEST_F(Scan, LayersAreRefreshedBeforeTheColourModelIsRead) {
  open(document(path("White", kWhite), "RGB"));
  std::vector<int>& calls = host->state<hostsim::DocumentLog>().calls;
  // Cleared after opening, so only the scan's own document calls are logged.
  calls.clear();
  EXPECT_EQ(manualScan(), Alerts{kNotCmyk});
  const auto refresh = std::find(calls.begin(), calls.end(), 79);
  ASSERT_NE(refresh, calls.end());
  // Call 79 must appear, and a 30 must come after it.
  EXPECT_NE(std::find(refresh, calls.end(), 30), calls.end());
}

TEST_F(Scan, SilentScanTellsOnlyAFinding) {
  open(document(path("Cyan", kCyan)));
  // The silent scan stays quiet when nothing is found, for a clean document and for an empty one
  // alike.
  EXPECT_TRUE(silentScan().empty());
  open(document(""));
  EXPECT_TRUE(silentScan().empty());
}

TEST_F(Scan, NothingToExamine) {
  open(document(""));
  EXPECT_EQ(manualScan(), Alerts{kNoArt});
  // Only a group of placed art: no path or text frame examined, nothing said.
  open(
      document("{\"type\": \"group\", \"name\": \"Pictures\", \"children\": [{\"type\": \"placed\", \"name\": \"A\"}, "
               "{\"type\": \"raster\", \"name\": \"B\"}]}"));
  EXPECT_TRUE(manualScan().empty());
  // Across both scans exactly one progress display was closed.
  expectProgressClosed(1);
}

TEST_F(Scan, SerialReportStopsAtTheFirstHit) {
  open(document(path("First", kWhite) + "," + path("Second", kWhite)));
  // serialReport starts true: only the first hit is selected, and the second path is never
  // reached.
  EXPECT_EQ(manualScan(), Alerts{kFound});
  EXPECT_TRUE(selected("First"));
  EXPECT_FALSE(selected("Second"));

  pm::globals().serialReport = false;
  open(document(path("One", kWhite) + "," + path("Two", kWhite)));
  EXPECT_EQ(manualScan(), Alerts{kFound});
  // With serialReport off both paths are selected, yet only one alert is shown.
  EXPECT_TRUE(selected("One"));
  EXPECT_TRUE(selected("Two"));
}

TEST_F(Scan, FillAndStrokeBothWhiteIsReportedOnce) {
  for (bool serial : {true, false}) {
    pm::globals().serialReport = serial;
    open(document(path("Both", kWhite, kWhite)));
    EXPECT_EQ(manualScan(), Alerts{kFound});
    EXPECT_TRUE(selected("Both"));
  }
}

// A compound path: outlined type whose members the host paints with the compound's paint.
std::string compound(const std::string& name, const std::string& fill, const std::string& members) {
  return "{\"type\": \"compoundPath\", \"name\": \"" + name + "\", \"fill\": " + fill +
         ", \"stroke\": null, \"children\": [" + members + "]}";
}
std::string member(const std::string& name) {
  return "{\"type\": \"path\", \"name\": \"" + name +
         "\", \"closed\": true, \"segments\": [[0, 0], [10, 0], [10, 10]]}";
}

TEST_F(Scan, AWhiteOverprintingCompoundPathIsFoundThroughItsMembers) {
  // The compound path itself is passed over; its members answer with its paint, and each hit
  // selects the member, the first only while one hit is reported at a time.
  const std::string members = member("O outer") + "," + member("O counter");
  open(document(compound("Outlined O", kWhite, members)));
  EXPECT_EQ(manualScan(), Alerts{kFound});
  EXPECT_TRUE(selected("O outer"));
  EXPECT_FALSE(selected("O counter"));
  EXPECT_FALSE(selected("Outlined O"));

  pm::globals().serialReport = false;
  open(document(compound("Outlined P", kWhite, member("P outer") + "," + member("P counter"))));
  EXPECT_EQ(manualScan(), Alerts{kFound});
  EXPECT_TRUE(selected("P outer"));
  EXPECT_TRUE(selected("P counter"));
  EXPECT_FALSE(selected("Outlined P"));

  open(document(compound("Cyan O", kCyan, member("Cyan outer")) + "," +
                compound("Knockout O", "{\"cmyk\": [0, 0, 0, 0], \"overprint\": false}", member("Knockout outer"))));
  EXPECT_EQ(manualScan(), Alerts{kNothingFound});
  EXPECT_FALSE(selected("Cyan outer"));
  EXPECT_FALSE(selected("Knockout outer"));
}

TEST_F(Scan, ATextRunWhoseOverprintIsUnassignedOverprints) {
  // A run's paint without "overprint" leaves the feature unassigned, which the scan counts as
  // overprinting; "overprint": false assigns it.
  open(document(text("Unassigned", "{\"text\": \"a\", \"fill\": {\"cmyk\": [0, 0, 0, 0]}}")));
  EXPECT_EQ(manualScan(), Alerts{kFound});
  EXPECT_TRUE(selected("Unassigned"));
  open(document(text("Knockout", "{\"text\": \"a\", \"fill\": {\"cmyk\": [0, 0, 0, 0], \"overprint\": false}}")));
  EXPECT_EQ(manualScan(), Alerts{kNothingFound});
  EXPECT_FALSE(selected("Knockout"));
}

TEST_F(Scan, ASpotColourIsFullInkUnlessItsTintSaysOtherwise) {
  struct TintCase {
    const char* what;
    const char* tint;
    bool hit;
  };
  // The spot's CMYK holds ink, so only a tint of 0 makes it white; an absent tint counts as full
  // ink.
  const std::vector<TintCase> cases = {
      {"no tint: full ink", "", false},
      {"full strength", ", \"tint\": 1", false},
      {"80 %", ", \"tint\": 0.8", false},
      {"0 %: no ink, white", ", \"tint\": 0", true},
  };
  int index = 0;
  for (const TintCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own art name and spot name.
    const std::string name = "Swatch " + std::to_string(index++);
    open(document(
        path(name, "{\"spot\": \"Gold " + name + "\", \"cmyk\": [0, 0.2, 1, 0]" + c.tint + ", \"overprint\": true}")));
    EXPECT_EQ(manualScan(), Alerts{c.hit ? kFound : kNothingFound});
    EXPECT_EQ(selected(name), c.hit);
  }
}

TEST_F(Scan, ThePrepressSampleShowsEveryRule) {
  // With serialReport off every hit is selected. skipLockedHidden is still false, so the locked
  // and hidden hits are examined, selected, and their lock and hidden flags are cleared.
  pm::globals().serialReport = false;
  std::string error;
  ASSERT_NE(hostsim::openDocumentFile(*host, std::string(QEN_SOURCE_DIR) + "/samples/prepress.json", &error), nullptr)
      << error;
  EXPECT_EQ(manualScan(), Alerts{kFound});
  for (const char* hit :
       {"O outline", "O counter", "Spot red at 0 %", "Caption", "Locked white rule", "Hidden white note"})
    EXPECT_TRUE(selected(hit)) << hit;
  for (const char* clean : {"Cyan panel", "Outlined headline O", "Spot red at 80 %", "White knockout"})
    EXPECT_FALSE(selected(clean)) << clean;
  EXPECT_FALSE(hasAttribute("Locked white rule", hostsim::kArtLocked));
  EXPECT_FALSE(hasAttribute("Hidden white note", hostsim::kArtHidden));
}

TEST_F(Scan, LockedAndHiddenArt) {
  const std::string lockedAndHidden =
      path("Locked", kWhite, "null", ", \"locked\": true") + "," + path("Hidden", kWhite, "null", ", \"hidden\": true");

  // Skipped art is not examined: the cyan path makes the scan report.
  pm::globals().skipLockedHidden = true;
  open(document(lockedAndHidden + "," + path("Cyan", kCyan)));
  // With skipping on, the cyan path is the only art examined, so the hint follows the "nothing
  // found" text, and the skipped art keeps its flags.
  EXPECT_EQ(manualScan(), Alerts{std::string(kNothingFound) + kHint});
  EXPECT_FALSE(selected("Locked"));
  EXPECT_TRUE(hasAttribute("Locked", hostsim::kArtLocked));
  EXPECT_TRUE(hasAttribute("Hidden", hostsim::kArtHidden));
  open(document(lockedAndHidden));
  // When only skipped art is present nothing is examined, and no alert is shown.
  EXPECT_TRUE(manualScan().empty());

  pm::globals().skipLockedHidden = false;
  pm::globals().serialReport = false;
  open(document(lockedAndHidden));
  EXPECT_EQ(manualScan(), Alerts{kFound});
  for (const char* name : {"Locked", "Hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(selected(name));
    EXPECT_FALSE(hasAttribute(name, hostsim::kArtLocked));
    EXPECT_FALSE(hasAttribute(name, hostsim::kArtHidden));
  }
}

TEST_F(Scan, SilentScanAlsoUnlocksWhatItSelects) {
  // The silent scan clears the lock of art it selects, as the manual scan does.
  open(document(path("Locked", kWhite, "null", ", \"locked\": true")));
  EXPECT_EQ(silentScan(), Alerts{kFound});
  EXPECT_TRUE(selected("Locked"));
  EXPECT_FALSE(hasAttribute("Locked", hostsim::kArtLocked));
}

struct FailureCase {
  const char* what;
  const char* suite;
  // Index of the entry in the suite that the host makes fail with the given error.
  int entry;
  std::string art;
};

TEST_F(Scan, AHostFailureEndsTheScanAsIncompleteWithTheProgressClosed) {
  const HostErr failure = hostFourCC("FAIL");
  // Each case puts its art before a white "Later" path; the failure ends the scan before Later is
  // selected.
  const std::vector<FailureCase> cases = {
      {"path style", "AI Path Style Suite", 0, path("Cyan", kCyan)},
      {"custom colour", "AI Custom Color Suite", 2,
       path("Spot", "{\"spot\": \"Ink X\", \"tint\": 0.5, \"cmyk\": [0, 0, 0, 0], \"overprint\": true}")},
      {"text engine", "ATE TextRange Suite", 22,
       text("Words", std::string("{\"text\": \"Hi\", \"fill\": ") + kCyan + "}")},
  };
  size_t scans = 0;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    open(document(c.art + "," + path("Later", kWhite)));
    // Every call of that entry now returns the given error, until clearFailures.
    host->failEntry(c.suite, c.entry, failure);
    EXPECT_EQ(manualScan(), Alerts{kIncomplete});
    EXPECT_TRUE(silentScan().empty());
    // Both the manual and the silent scan open and close one progress display each, so the
    // expected total grows by 2 per case.
    scans += 2;
    expectProgressClosed(scans);
    host->clearFailures();
    EXPECT_FALSE(selected("Later"));
  }
}

class ScanWithoutPathStyles : public Scan {
 protected:
  // Refused before start, so the plug-in never gets the path style suite.
  void prepare() override { host->refuseSuite("AI Path Style Suite", 14); }
};

TEST_F(ScanWithoutPathStyles, EndsTheScanBeforeItBegins) {
  open(document(path("White", kWhite)));
  // Without the suite the manual scan says it is incomplete, the silent scan says nothing, and
  // nothing is selected.
  EXPECT_EQ(manualScan(), Alerts{kIncomplete});
  EXPECT_TRUE(silentScan().empty());
  EXPECT_FALSE(selected("White"));
}

struct MissingSuite {
  const char* name;
  int version;
};

// Each suite the scan holds, refused by the host: the scan ends as incomplete without looking.
class ScanWithoutASuite : public Scan, public ::testing::WithParamInterface<MissingSuite> {
 protected:
  // Each instance refuses the suite and version given by its parameter.
  void prepare() override { host->refuseSuite(GetParam().name, GetParam().version); }
};

TEST_P(ScanWithoutASuite, SaysTheDocumentCouldNotBeScannedByHandOnly) {
  open(document(path("White", kWhite)));
  EXPECT_EQ(manualScan(), Alerts{kIncomplete});
  EXPECT_TRUE(silentScan().empty());
  EXPECT_FALSE(selected("White"));
  // A scan that ends this way leaves no progress display open.
  EXPECT_FALSE(host->state<hostsim::ProgressState>().open);
}

// One test instance for each of four suites from the start-up list, each refused at its listed
// version.
INSTANTIATE_TEST_SUITE_P(FourSuites, ScanWithoutASuite,
                         ::testing::Values(MissingSuite{"AI Path Style Suite", 14},
                                           MissingSuite{"AI Custom Color Suite", 8},
                                           MissingSuite{"AI Real Math Suite", 5}, MissingSuite{"AI User Suite", 21}));

}  // namespace
}  // namespace melqtest
