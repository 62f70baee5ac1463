/*
 * Checks qen::aip::Artboard and the document's artboard access against the simulated artboard
 * suite. The fixture opens a document, adds a second artboard with a non-ASCII name and makes it
 * active. Its destructor asserts that every list and properties object went back to the host.
 * Tests cover coordinate conversion under the document scale, range checks on indices and neutral
 * answers when a suite entry fails.
 */
#include "core/art/aipArtboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/art/aipDocumentState.h"
#include "hostsim/suites/ArtboardSuite.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/ApplicationFixture.h"

namespace {

using qen::aip::Artboard;

class Artboards : public testsupport::ApplicationFixture {
 protected:
  Artboards() {
    hostsim::HostDocument& document = state<hostsim::DocumentListState>().open("Untitled-1");
    // Worked at scale 2: the rect {10, 200, 110, 50} gives origin (20, -400) and size (110 - 10) ×
    // 2 = 200 by (200 - 50) × 2 = 300. The ruler origin {5, 7} gives (10, 14).
    document.artboards.push_back(hostsim::HostArtboard{"Cover \xC3\xA9", {10, 200, 110, 50}, {5, 7}});
    document.activeArtboard = 1;
  }
  ~Artboards() override {
    // Every list and properties object went back to the host.
    EXPECT_TRUE(state<hostsim::ArtboardState>().lists.empty());
    EXPECT_TRUE(state<hostsim::ArtboardState>().properties.empty());
  }

  hostsim::HostDocument& document() { return *state<hostsim::DocumentListState>().current; }
  qen::aip::DocumentState& current() { return *app->currentDocument(); }
};

TEST_F(Artboards, BoundsTurnOverAndRulerOriginsDoNotBothScaledByTheDocument) {
  document().scale = 2.0;
  const Artboard artboard(1);
  EXPECT_EQ(artboard.index(), 1);
  const qen::aip::ArtboardRect bounds = artboard.bounds();
  // y turns over: the top edge 200 becomes -400, while the ruler origin's y stays positive.
  EXPECT_DOUBLE_EQ(bounds.origin.x, 20);
  EXPECT_DOUBLE_EQ(bounds.origin.y, -400);
  EXPECT_DOUBLE_EQ(bounds.size.width, 200);
  EXPECT_DOUBLE_EQ(bounds.size.height, 300);
  const qen::aip::ArtboardPoint origin = artboard.rulerOrigin();
  EXPECT_DOUBLE_EQ(origin.x, 10);
  EXPECT_DOUBLE_EQ(origin.y, 14);
  EXPECT_EQ(artboard.name(), "Cover \xC3\xA9");
  EXPECT_EQ(Artboard(0).name(), "Artboard 1");
}

TEST_F(Artboards, TheDocumentCountsItsArtboardsAndMakesThemOnlyInRange) {
  EXPECT_EQ(current().artboardCount(), 2);
  // -1 and 2 lie just outside the two artboards, so neither makes an Artboard.
  for (int32_t index : {-1, 2}) EXPECT_EQ(current().artboardAt(index), nullptr) << index;
  const std::unique_ptr<Artboard> second(current().artboardAt(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index(), 1);

  // No unique_ptr is used here, because the document keeps the active artboard.
  Artboard* active = current().activeArtboard();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->index(), 1);
  document().activeArtboard = 0;
  EXPECT_EQ(current().activeArtboard()->index(), 0);  // the previous one is deleted by the document
}

TEST_F(Artboards, HostFailuresGiveNeutralAnswers) {
  const struct {
    int entry;
    int32_t count;
    bool active;
    bool bounds;
    bool origin;
    bool named;
  } cases[] = {
      // Without a list nothing can be read.
      {11, 0, false, false, false, false}, {15, 0, true, true, true, true},    {16, 2, false, true, true, true},
      {0, 2, true, false, false, false},   {19, 2, true, false, false, false}, {3, 2, true, false, true, true},
      {20, 2, true, true, false, true},    {7, 2, true, true, true, false},
  };
  // Each row fails one entry with code 99. For example, failing entry 16 still counts 2 artboards
  // but gives no active one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    host.failEntry(kHostSuiteName<AIArtboardSuite>, c.entry, 99);
    EXPECT_EQ(current().artboardCount(), c.count);
    EXPECT_EQ(current().activeArtboard() != nullptr, c.active);
    const Artboard artboard(1);
    // A nonzero width, a nonzero x and a non-empty name each stand for a successful read, since
    // the second artboard has all three.
    EXPECT_EQ(artboard.bounds().size.width != 0, c.bounds);
    EXPECT_EQ(artboard.rulerOrigin().x != 0, c.origin);
    EXPECT_EQ(!artboard.name().empty(), c.named);
    host.clearFailures();
  }
}

TEST_F(Artboards, AnIndexTheHostDoesNotListReadsAsNothing) {
  // Index 5 lies past both artboards, so its bounds and name read as zero and empty.
  const Artboard missing(5);
  EXPECT_DOUBLE_EQ(missing.bounds().size.width, 0);
  EXPECT_EQ(missing.name(), "");
}

}  // namespace
