/*
 * Tests which artboards a piece of art meets, which one counts as best for it, and how plug-in
 * groups are measured, against three artboards with a gap between B and C. spanPath reshapes the
 * fixture's "path" for each case, and names and best turn the results into names, with best
 * answering "none" when no artboard is found.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/Artboard.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"
#include "tests/core/art/HostSegments.h"

namespace {

using qen::core::Art;
using qen::core::Artboard;
using testsupport::corner;

constexpr const char* kPluginGroupSuite = kHostSuiteName<AIPluginGroupSuite>;

// The document's artboards side by side: "A" h 0..100, "B" h 100..200, "C" h 300..400, all v 0..100.
class ArtArtboardsTest : public testsupport::ArtworkFixture {
 protected:
  void openArtwork() override {
    ArtworkFixture::openArtwork();
    document->artboards = {hostsim::HostArtboard{"A", {0.0, 100.0, 100.0, 0.0}, {0.0, 0.0}},
                           hostsim::HostArtboard{"B", {100.0, 100.0, 200.0, 0.0}, {0.0, 0.0}},
                           hostsim::HostArtboard{"C", {300.0, 100.0, 400.0, 0.0}, {0.0, 0.0}}};
  }
  // "path" becomes a rectangle from h `left` to `right`, v 10..20.
  void spanPath(double left, double right) {
    // A closed rectangle 10 high, so the horizontal span alone decides the overlap with each
    // artboard.
    model("path").segments = {corner(left, 10), corner(right, 10), corner(right, 20), corner(left, 20)};
    model("path").closed = true;
  }
  static std::vector<std::string> names(const std::vector<std::shared_ptr<Artboard>>& artboards) {
    std::vector<std::string> result;
    for (const auto& artboard : artboards) result.push_back(artboard->name());
    return result;
  }
  std::string best(const Art& art) {
    Artboard* found = nullptr;
    art.bestArtboard(found);
    // bestArtboard hands over a new Artboard that the caller owns.
    std::unique_ptr<Artboard> owned(found);
    return owned ? owned->name() : "none";
  }
};

TEST_F(ArtArtboardsTest, ArtListsTheArtboardsItMeetsAndTheOneHoldingMostOfIt) {
  struct Case {
    const char* name;
    double left, right;
    std::vector<std::string> artboards;
    std::string best;
  };
  // The overlaps worked out: 90..150 has 10 in A and 50 in B; 80..120 has 20 in each, a tie that
  // the later B wins; 200..250 only touches B's edge yet still meets it; 50..350 has 50, 100 and
  // 50, so B.
  const Case cases[] = {
      {"inside A", 10, 20, {"A"}, "A"},
      {"mostly in B", 90, 150, {"A", "B"}, "B"},
      {"mostly in A", 50, 110, {"A", "B"}, "A"},
      {"a tie goes to the later artboard", 80, 120, {"A", "B"}, "B"},
      {"touching B's right edge only", 200, 250, {"B"}, "B"},
      {"between artboards", 220, 280, {}, "none"},
      {"over all three", 50, 350, {"A", "B", "C"}, "B"},
  };
  for (const Case& each : cases) {
    spanPath(each.left, each.right);
    EXPECT_EQ(names(art("path").artboards()), each.artboards) << each.name;
    EXPECT_EQ(best(art("path")), each.best) << each.name;
  }
  // At scale 2 both the art and the artboards double.
  document->scale = 2;
  spanPath(90, 150);
  EXPECT_EQ(names(art("path").artboards()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(best(art("path")), "B");
}

TEST_F(ArtArtboardsTest, WithoutArtOrADocumentThereIsNoArtboard) {
  spanPath(10, 20);
  EXPECT_TRUE(Art().artboards().empty());
  EXPECT_EQ(best(Art()), "none");
  Art path = art("path");
  host->state<hostsim::DocumentListState>().close(*document);
  // Once the document is closed, a handle made before still finds no artboard.
  EXPECT_TRUE(path.artboards().empty());
  EXPECT_EQ(best(path), "none");
}

TEST_F(ArtArtboardsTest, PluginGroupsMeasureTheirResultArt) {
  hostsim::HostArt& plugin = artwork().addArt(kHostPluginGroupArt, *artwork().layers[0]->group, "plugin");
  hostsim::HostArt& result = artwork().addDetachedGroup("result");
  hostsim::HostArt& shown = artwork().addArt(kHostPathArt, result, "shown");
  shown.segments = {corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)};
  shown.closed = true;
  EXPECT_EQ(art("plugin").area(), 0) << "no result art yet";
  // The 10 by 10 square result gives area 100 and length 40; at scale 2 the area is 100 × 2² =
  // 400.
  plugin.result = &result;
  EXPECT_EQ(art("plugin").area(), 100);
  EXPECT_EQ(art("plugin").length(), 40);
  document->scale = 2;
  EXPECT_EQ(art("plugin").area(), 400);

  // With that plug-in group call failing, the group measures 0 again.
  host->failEntry(kPluginGroupSuite, 15, 4);
  EXPECT_EQ(art("plugin").area(), 0);
  EXPECT_EQ(art("plugin").length(), 0);
}

}  // namespace
