/*
 * Tests the core Pattern and Symbol handles against the simulated host's pattern and symbol
 * suites. Handles over one host pattern handle share one reference-counted record in the core
 * pattern registry, whichever of makePattern or makeSymbol made it first. Each fixture helper
 * wraps a host handle in a new aip object and hands it to a make function. The tests then check
 * conversion between host units and document units at scale 2, disposal, the calls routed to each
 * suite and the neutral answers given when an entry fails or a suite is refused.
 */
#include "core/art/Pattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/ArtColor.h"
#include "core/art/PathStyle.h"
#include "core/art/aipArt.h"
#include "core/art/aipArtColor.h"
#include "core/art/aipPattern.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/ArtGeometry.h"
#include "hostsim/suites/DictionarySuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PatternSuite.h"
#include "platform/host/AIEntrySuite.h"
#include "platform/host/AIPatternSuite.h"
#include "platform/host/AISymbolSuite.h"
#include "tests/core/art/PatternColorRecord.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Art;
using qen::core::Pattern;
using qen::core::Symbol;

// Suite names that failEntry and refuseSuite take to pick the host table whose entries they fail
// or withhold.
constexpr const char* kPatternSuite = kHostSuiteName<AIPatternSuite>;
constexpr const char* kSymbolSuite = kHostSuiteName<AISymbolSuite>;

// A document of scale 2 with a symbol "Star" (a 20 x 10 path), one instance of it and a path;
// the plain pattern "Dots" holds a copy of the path, its tile 0, 8 to 8, 0.
class PatternTest : public testsupport::HostFixture {
 protected:
  // The plug-in must start before a document can be opened. The copied path is inserted into the
  // detached group before define, so the pattern's art already holds it. The tile is set only
  // after define because find needs the returned handle.
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    std::string error;
    document = hostsim::openDocumentText(*host, R"({"scale": 2,
        "symbols": [{"name": "Star", "art": [{"name": "star path", "segments": [[0, 0], [20, 0], [20, 10]]}]}],
        "layers": [{"art": [{"type": "symbol", "name": "instance", "symbol": "Star", "bounds": [0, 10, 20, 0]},
                            {"name": "path", "segments": [[0, 0], [4, 4]]}]}]})",
                                         "patterns", &error);
    // On failure openDocumentText leaves the reason in error, which is printed with the assertion.
    ASSERT_NE(document, nullptr) << error;
    hostsim::HostArtwork& artwork = document->artwork;
    hostsim::HostArt& dots = artwork.addDetachedGroup("Dots");
    artwork.insertArt(artwork.copyArt(*artwork.findArt("path")), dots);
    dotsHandle = state().define(artwork, hostsim::kPlainPattern, "Dots", dots);
    state().find(dotsHandle)->tile = HostRealRect{0, 8, 8, 0};
    // symbolOf gives the pattern handle of the existing Star symbol; a later test checks the
    // symbol suite hands out this same handle for the instance.
    starHandle = state().symbolOf(artwork, *artwork.findSymbol("Star"));
  }

  hostsim::PatternState& state() { return host->state<hostsim::PatternState>(); }
  hostsim::SymbolLog& symbolLog() { return host->state<hostsim::SymbolLog>(); }
  // Each call makes a fresh aip object and passes ownership to makePattern. If the handle already
  // has a record, the new object is dropped and the existing record gains a count.
  Pattern dots() {
    auto* impl = new qen::aip::Pattern(dotsHandle);
    return qen::core::makePattern(impl);
  }
  Symbol star() {
    auto* impl = new qen::aip::Symbol(starHandle);
    return qen::core::makeSymbol(impl);
  }
  Art art(const std::string& name) {
    auto* impl = new qen::aip::Art(hostsim::HostArtwork::handleOf(document->artwork.findArt(name)));
    return qen::core::makeArt(impl);
  }
  // One registry serves both patterns and symbols, keyed by host handle, so a Pattern and a Symbol
  // over one handle compare equal.
  auto& registry() { return qen::core::coreGlobals()->patternRegistry; }

  hostsim::HostDocument* document = nullptr;
  HostPatternHandle dotsHandle = nullptr;
  HostPatternHandle starHandle = nullptr;
};

// The count goes 1 for the symbol, 2 once the pattern joins, 3 with the scoped copy, then back to
// 2 when the copy leaves scope.
TEST_F(PatternTest, PatternsAndSymbolsOfOneHostHandleShareOneRecord) {
  Symbol symbol = star();
  auto* plain = new qen::aip::Pattern(starHandle);
  Pattern pattern = qen::core::makePattern(plain);
  // makePattern takes the pointer by reference; since star() already registered this handle, it
  // deletes the new object and nulls the caller's pointer.
  EXPECT_EQ(plain, nullptr) << "the object of a shared record goes";
  EXPECT_EQ(pattern.data, symbol.data);
  EXPECT_EQ(symbol.data->count, 2);
  EXPECT_TRUE(pattern == symbol);
  EXPECT_EQ(registry().size(), 1u);
  {
    Pattern copy = pattern;
    EXPECT_EQ(symbol.data->count, 3);
  }
  EXPECT_EQ(symbol.data->count, 2);

  // The pattern handle reaches the symbol's own entries through the shared object.
  const size_t deletions = symbolLog().count(9);
  // The record's object is the symbol's, so disposing through the Pattern still reaches the symbol
  // suite's entry 9, and pattern suite entry 1 is never called.
  EXPECT_TRUE(pattern.dispose());
  EXPECT_EQ(symbolLog().count(9), deletions + 1) << "the symbol suite's delete, not the pattern suite's";
  EXPECT_EQ(state().count(1), 0);

  // Disposed: nothing more reaches the host.
  const size_t calls = symbolLog().calls.size() + state().calls.size();
  EXPECT_FALSE(symbol.isValid());
  EXPECT_FALSE(pattern.isValid());
  EXPECT_EQ(symbol.art(), nullptr);
  EXPECT_EQ(pattern.name(), "");
  EXPECT_EQ(symbolLog().calls.size() + state().calls.size(), calls);
}

// dots() registers the handle first, so the record holds a plain pattern object. Every symbol-only
// operation then answers false or null without a single symbol suite call, while the shared
// pattern operations keep working.
TEST_F(PatternTest, ASymbolHandleOverAPlainPatternAnswersNeutrally) {
  Pattern pattern = dots();
  auto* impl = new qen::aip::Symbol(dotsHandle);
  Symbol symbol = qen::core::makeSymbol(impl);
  ASSERT_EQ(symbol.data, pattern.data) << "the pattern registered first keeps the record";
  const size_t calls = symbolLog().calls.size();
  EXPECT_FALSE(symbol.dispose());
  EXPECT_FALSE(symbol.isValid());
  EXPECT_FALSE(symbol.hostEntry208());
  EXPECT_FALSE(symbol.hostEntry192(nullptr));
  EXPECT_EQ(symbol.art(), nullptr);
  EXPECT_EQ(symbol.placeInstance(qen::core::ArtboardPoint(1, 1), qen::core::PlaceAboveAll), nullptr);
  EXPECT_EQ(symbolLog().calls.size(), calls);
  EXPECT_EQ(symbol.name(), "Dots") << "the pattern operations still serve";

  // Under the symbol comparison a plain pattern counts as none.
  EXPECT_FALSE(symbol == star());
  EXPECT_TRUE(symbol == Symbol());
  EXPECT_TRUE(static_cast<const Pattern&>(symbol) == pattern);
  EXPECT_FALSE(static_cast<const Pattern&>(symbol) == Pattern());
  EXPECT_TRUE(pattern.isValid());
}

// No make function has been called yet, because SetUp only creates host state, so the registry is
// still empty.
TEST_F(PatternTest, ADefaultPatternIsEmptyAndUnregistered) {
  const Pattern empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.patternKind(), 0);
  EXPECT_EQ(empty.hostHandle(), nullptr);
  EXPECT_TRUE(registry().isEmpty());
  EXPECT_EQ(empty.tileBounds().size.width, 0);
  EXPECT_TRUE(Symbol() == Symbol());
  EXPECT_FALSE(Pattern() == dots());
}

// The host tile (left 0, top 8, right 8, bottom 0) at scale 2 reads back as origin (0, -16),
// because y is the negated top times 2, and as size 16 by 16.
TEST_F(PatternTest, NamesArtAndTilesReadBackInDocumentUnits) {
  Pattern pattern = dots();
  EXPECT_EQ(pattern.name(), "Dots");
  pattern.setName("Spots");
  EXPECT_EQ(state().find(dotsHandle)->name, "Spots");
  const qen::core::ArtboardRect tile = pattern.tileBounds();
  EXPECT_EQ(tile.origin.x, 0);
  EXPECT_EQ(tile.origin.y, -16) << "host top 8 at scale 2";
  EXPECT_EQ(tile.size.width, 16);
  EXPECT_EQ(tile.size.height, 16);

  std::unique_ptr<Art> held = pattern.art();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->hostHandle(), hostsim::HostArtwork::handleOf(state().find(dotsHandle)->art));
  // setArt replaces the group's children, leaving the symbol instance as its one child.
  pattern.setArt(art("instance"));
  const hostsim::HostArt& group = *state().find(dotsHandle)->art;
  ASSERT_NE(group.firstChild, nullptr);
  EXPECT_EQ(group.firstChild, group.lastChild) << "the new art replaces the old";
  EXPECT_EQ(group.firstChild->type, kHostSymbolArt);

  // A symbol's tile is its art's bounds.
  const qen::core::ArtboardRect starTile = star().tileBounds();
  // Star's path spans 20 by 10 host units, which doubles to 40 by 20.
  EXPECT_EQ(starTile.size.width, 40);
  EXPECT_EQ(starTile.size.height, 20);

  // hostEntry60 registers one touch on the host pattern; hostEntry68 reports false because no art
  // in this document paints with Dots.
  EXPECT_TRUE(pattern.hostEntry60(7));
  EXPECT_EQ(state().find(dotsHandle)->touches, 1);
  EXPECT_FALSE(pattern.hostEntry68()) << "no art paints with it";
}

TEST_F(PatternTest, InstancesArePlacedInHostUnitsAndFound) {
  Symbol symbol = star();
  // hostEntry192 is true for no art and for an instance of Star, but false for a plain path.
  EXPECT_TRUE(symbol.hostEntry208());
  EXPECT_TRUE(symbol.hostEntry192(nullptr));
  EXPECT_TRUE(symbol.hostEntry192(&static_cast<const Art&>(art("instance"))));
  EXPECT_FALSE(symbol.hostEntry192(&static_cast<const Art&>(art("path"))));

  const Art path = art("path");
  // The document point is divided by the scale and its y negated: (100, 50) becomes host (50,
  // -25), the centre of the placed box. PlaceAbove with the path puts the instance directly before
  // it among the siblings.
  std::unique_ptr<Art> placed = symbol.placeInstance(qen::core::ArtboardPoint(100, 50), qen::core::PlaceAbove, &path);
  ASSERT_NE(placed, nullptr);
  const hostsim::HostArt* instance = document->artwork.art(placed->hostHandle());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->symbol, document->artwork.findSymbol("Star"));
  EXPECT_EQ((instance->box.left + instance->box.right) / 2, 50) << "(100, 50) at scale 2 is host (50, -25)";
  EXPECT_EQ((instance->box.top + instance->box.bottom) / 2, -25);
  EXPECT_EQ(instance->nextSibling, document->artwork.findArt("path")) << "placed above the prep art";

  std::unique_ptr<Art> art = symbol.art();
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->hostHandle(), hostsim::HostArtwork::handleOf(document->artwork.findSymbol("Star")));
}

// The colour record stores percentages, so scales 50 and 200 read back as 0.5 and 2.0, and the
// nonzero reflect value 2 reads back as true.
TEST_F(PatternTest, APatternColourHandsOutTheRegisteredPatternAndItsLayout) {
  const HostArtColor record = testsupport::patternColorRecord(dotsHandle);
  const Pattern named = dots();
  // patternStyle looks up the colour's pattern handle in the registry and finds the record already
  // made by dots(), so no second record appears.
  const qen::core::ArtColor::PatternStyle pub = qen::core::makeArtColor(qen::aip::ArtColor(record)).patternStyle();
  ASSERT_NE(pub.pattern, nullptr);
  EXPECT_EQ(pub.pattern->data, named.data) << "one record for the colour's pattern and the named one";
  EXPECT_EQ(pub.pattern->name(), "Dots");
  EXPECT_EQ(pub.shiftDistance, 3);
  EXPECT_DOUBLE_EQ(pub.shiftAngle.degrees(), 90);
  EXPECT_EQ(std::make_pair(pub.scaleH, pub.scaleV), std::make_pair(0.5, 2.0));
  EXPECT_DOUBLE_EQ(pub.shearAxis.degrees(), 45);
  EXPECT_TRUE(pub.reflect);
  EXPECT_EQ(pub.transform.tx, 5);
}

// A second document whose fill uses Checks. Scales [50, 25] come back as 0.5 and 0.25, and the
// rotation is compared with a tolerance because it passes through an angle conversion.
TEST_F(PatternTest, DocumentPatternsPaintArt) {
  std::string error;
  hostsim::HostDocument* tiled = hostsim::openDocumentText(*host, R"({
      "patterns": [{"name": "Checks", "tile": [0, 10, 10, 0], "art": [{"name": "square", "segments": [[0, 0], [5, 5]]}]}],
      "layers": [{"art": [{"name": "filled", "fill": {"pattern": "Checks", "scale": [50, 25], "rotation": 30}}]}]})",
                                                           "tiled", &error);
  ASSERT_NE(tiled, nullptr) << error;
  auto* impl = new qen::aip::Art(hostsim::HostArtwork::handleOf(tiled->artwork.findArt("filled")));
  const Art filled = qen::core::makeArt(impl);
  const qen::core::ArtColor fill = filled.pathPart()->pathStyle().fill.color;
  EXPECT_EQ(fill.colorType(), qen::core::ArtColor::TypePattern);
  const qen::core::ArtColor::PatternStyle style = fill.patternStyle();
  ASSERT_NE(style.pattern, nullptr);
  EXPECT_EQ(style.pattern->name(), "Checks");
  EXPECT_EQ(style.scaleH, 0.5);
  EXPECT_EQ(style.scaleV, 0.25);
  EXPECT_NEAR(style.rotation.degrees(), 30, 1e-9);
  // Unlike Dots, Checks is used by the filled path, so hostEntry68 answers true.
  EXPECT_TRUE(style.pattern->hostEntry68()) << "one art paints with it";
  EXPECT_EQ(style.pattern->tileBounds().size.width, 10);
  std::unique_ptr<Art> art = style.pattern->art();
  ASSERT_NE(art, nullptr);
  const hostsim::HostArt* group = tiled->artwork.art(art->hostHandle());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->firstChild->name, "square");
}

// Calls the simulated symbol suite directly. The suite rejects setting a plain pattern and reading
// a symbol from a path, and invalidCalls counts exactly those two rejected calls.
TEST_F(PatternTest, SymbolArtNamesItsSymbolThroughTheHost) {
  const AISymbolSuite& suite = *host->table<AISymbolSuite>();
  const HostArtHandle instance = hostsim::HostArtwork::handleOf(document->artwork.findArt("instance"));
  const HostArtHandle path = hostsim::HostArtwork::handleOf(document->artwork.findArt("path"));
  HostPatternHandle shown = nullptr;
  ASSERT_EQ(suite.GetSymbolPatternOfSymbolArt(instance, &shown), kHostNoErr);
  EXPECT_EQ(shown, starHandle) << "the handle given out before";
  EXPECT_EQ(hostsim::patternKindOf(shown), hostsim::kSymbolPattern);
  EXPECT_EQ(hostsim::patternKindOf(dotsHandle), hostsim::kPlainPattern);

  hostsim::HostArt& other = document->artwork.addDetachedGroup("Other");
  const HostPatternHandle second = state().define(document->artwork, hostsim::kSymbolPattern, "Other", other);
  EXPECT_EQ(suite.SetSymbolPatternOfSymbolArt(instance, second), kHostNoErr);
  EXPECT_EQ(document->artwork.findArt("instance")->symbol, &other);
  EXPECT_NE(suite.SetSymbolPatternOfSymbolArt(instance, dotsHandle), kHostNoErr) << "a plain pattern is no symbol";
  EXPECT_NE(suite.GetSymbolPatternOfSymbolArt(path, &shown), kHostNoErr) << "a path shows no symbol";
  EXPECT_EQ(symbolLog().invalidCalls, 2);

  // Once Other is deleted its handle reports no kind. The instance still shows Other, so it is no
  // instance of Star.
  ASSERT_EQ(suite.DeleteSymbolPattern(second), kHostNoErr);
  EXPECT_EQ(hostsim::patternKindOf(second), hostsim::kNoPattern);
  EXPECT_FALSE(star().hostEntry192(&static_cast<const Art&>(art("instance")))) << "it shows the other symbol now";
}

// The kind is read through dictionary entries. outstandingReferences staying at 0 shows that each
// entry taken while reading the kind is released again, on success and on the deleted path alike.
TEST_F(PatternTest, TheKindOfAHandleIsReadBackThroughEntriesThatBalanceTheirReferences) {
  const hostsim::DictionaryModel& entries = host->state<hostsim::DictionaryModel>();
  EXPECT_EQ(dots().patternKind(), qen::core::PlainPatternKind);
  EXPECT_EQ(star().patternKind(), qen::core::SymbolPatternKind);
  auto* plain = new qen::aip::Pattern(starHandle);
  EXPECT_EQ(qen::core::makePattern(plain).patternKind(), qen::core::SymbolPatternKind) << "whatever the handle";
  // The kind is read from the host on each call, so editing the simulated state changes the next
  // answer, and marking the pattern deleted gives NoPatternKind.
  state().find(dotsHandle)->kind = hostsim::kThirdPattern;
  EXPECT_EQ(dots().patternKind(), qen::core::ThirdPatternKind);
  state().find(dotsHandle)->deleted = true;
  EXPECT_EQ(dots().patternKind(), qen::core::NoPatternKind) << "no kind reads a deleted pattern back";
  EXPECT_EQ(entries.outstandingReferences(), 0);
  EXPECT_EQ(host->state<hostsim::EntrySuiteLog>().invalidCalls, 0);

  // Kind 30 is made first; when the host makes no such entry the symbol kind comes next.
  host->failEntry(kHostSuiteName<AIEntrySuite>, 25, 42);
  Pattern symbol = star();
  const size_t before = host->state<hostsim::EntrySuiteLog>().calls.size();
  EXPECT_EQ(symbol.patternKind(), qen::core::SymbolPatternKind);
  const std::vector<int>& calls = host->state<hostsim::EntrySuiteLog>().calls;
  EXPECT_EQ(std::vector<int>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
            (std::vector<int>{25, 45, 0, 24, 0, 22, 0, 44, 1}));
  EXPECT_EQ(entries.outstandingReferences(), 0);
  host->clearFailures();

  // A disposed pattern asks nothing.
  ASSERT_TRUE(symbol.dispose());
  const size_t calls2 = host->state<hostsim::EntrySuiteLog>().calls.size();
  EXPECT_EQ(symbol.patternKind(), qen::core::NoPatternKind);
  EXPECT_EQ(host->state<hostsim::EntrySuiteLog>().calls.size(), calls2);
}

// Each case fails one entry of one suite with code 42, runs a check that must see the neutral
// answer, then clears the failure so the cases stay independent of one another.
TEST_F(PatternTest, EachFailingEntryGivesTheNeutralAnswer) {
  const struct {
    const char* suite;
    int entry;
    std::function<bool()> neutral;
  } cases[] = {
      {kPatternSuite, 1, [this] { return !dots().dispose() && dots().isValid(); }},
      {kPatternSuite, 6, [this] { return dots().art() == nullptr; }},
      {kPatternSuite, 8, [this] { return dots().name().empty(); }},
      {kPatternSuite, 13,
       [this] {
         const qen::core::ArtboardRect tile = dots().tileBounds();
         // A failed tile read yields an all-zero rectangle rather than a partly filled one.
         return tile.origin.x == 0 && tile.origin.y == 0 && tile.size.width == 0 && tile.size.height == 0;
       }},
      {kPatternSuite, 15, [this] { return !dots().hostEntry60(0); }},
      {kPatternSuite, 17, [this] { return !star().hostEntry68(); }},
      {kSymbolSuite, 9, [this] { return !star().dispose(); }},
      {kSymbolSuite, 11, [this] { return star().art() == nullptr; }},
      {kSymbolSuite, 21,
       [this] { return star().placeInstance(qen::core::ArtboardPoint(0, 0), qen::core::PlaceAboveAll) == nullptr; }},
      {kSymbolSuite, 48, [this] { return !star().hostEntry192(nullptr); }},
      {kSymbolSuite, 52, [this] { return !star().hostEntry208(); }},
  };
  for (const auto& each : cases) {
    host->failEntry(each.suite, each.entry, 42);
    EXPECT_TRUE(each.neutral()) << each.suite << " entry " << each.entry;
    host->clearFailures();
  }
  // The artwork still holds only the instance and the path, so the failing placeInstance left
  // nothing behind.
  EXPECT_EQ(document->artwork.allArt().size(), 2u) << "no instance was placed";
}

TEST_F(PatternTest, WithoutTheSuitesEveryOperationIsNeutral) {
  // Both suites are refused, so every operation must fall back to its neutral answer, and neither
  // simulated suite records a call.
  host->refuseSuite(kPatternSuite, 10);
  host->refuseSuite(kSymbolSuite, 8);
  Pattern pattern = dots();
  Symbol symbol = star();
  EXPECT_FALSE(pattern.isValid());
  EXPECT_EQ(pattern.name(), "");
  EXPECT_EQ(pattern.art(), nullptr);
  EXPECT_EQ(pattern.tileBounds().size.width, 0);
  EXPECT_FALSE(pattern.hostEntry68());
  EXPECT_FALSE(symbol.dispose());
  EXPECT_EQ(symbol.placeInstance(qen::core::ArtboardPoint(0, 0), qen::core::PlaceAboveAll), nullptr);
  EXPECT_TRUE(state().calls.empty());
  EXPECT_TRUE(symbolLog().calls.empty());
}

}  // namespace
