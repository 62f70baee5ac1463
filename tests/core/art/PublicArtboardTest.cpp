// The public artboard handle over the in-memory host's artboards.
#include "core/art/Artboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/aipArtboard.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/suites/ArtboardSuite.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Artboard;

// An error code that failEntry makes the chosen host entry return.
const HostErr kFail = hostFourCC("FAIL");

class PublicArtboardTest : public testsupport::HostFixture {
 protected:
  // The opened document's first artboard spans (0, 792) to (612, 0). The pushed artboard lists its
  // name, its bounds as left, top, right, bottom, and its ruler origin (5, 7).
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    document = &host->state<hostsim::DocumentListState>().open("boards");
    // Artboard 1 spans (0, 792) to (612, 0); the second (1000, 500) to (1500, 100).
    document->artboards.push_back(hostsim::HostArtboard{"Back", {1000, 500, 1500, 100}, {5, 7}});
  }
  // The simulated artboard state must have no lists or property sets left, so every operation in a
  // test must release what it obtained from the host.
  void TearDown() override {
    EXPECT_TRUE(host->state<hostsim::ArtboardState>().lists.empty());
    EXPECT_TRUE(host->state<hostsim::ArtboardState>().properties.empty());
    HostFixture::TearDown();
  }
  // The new aip object's ownership passes to makeArtboard, which shares records by artboard index.
  static Artboard artboard(int32_t index) {
    qen::aip::Artboard* impl = new qen::aip::Artboard(index);
    return qen::core::makeArtboard(impl);
  }
  // Placed art with that box (left, top, right, bottom) inside `parent`.
  hostsim::HostArt& placed(hostsim::HostArt& parent, const std::string& name, HostRealRect box) {
    hostsim::HostArt& art = document->artwork.addArt(kHostPlacedArt, parent, name);
    art.box = box;
    return art;
  }
  // Missing art, or art with a null handle, is listed as "(null)" so the name lists compare
  // position for position; the cast relies on a simulated art handle being the address of its
  // HostArt.
  std::vector<std::string> names(const std::vector<std::shared_ptr<qen::core::Art>>& arts) {
    std::vector<std::string> result;
    for (const auto& art : arts)
      result.push_back(art && art->hostHandle() ? reinterpret_cast<const hostsim::HostArt*>(art->hostHandle())->name
                                                : "(null)");
    return result;
  }

  hostsim::HostDocument* document = nullptr;
};

// Assigning first to other raises the count to 3 and drops other's only hold on index 1, so that
// record leaves the registry; index 0 leaves once all three go out of scope.
TEST_F(PublicArtboardTest, HandlesOfOneIndexShareOneRecordUntilTheLastGoes) {
  auto& registry = qen::core::coreGlobals()->artboardRegistry;
  {
    Artboard first = artboard(0);
    Artboard second = artboard(0);
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(first.data->count, 2);
    EXPECT_EQ(first.data->key, 0);
    EXPECT_TRUE(first == second);
    Artboard other = artboard(1);
    EXPECT_TRUE(first != other);
    other = first;
    EXPECT_EQ(first.data->count, 3);
    EXPECT_FALSE(registry.contains(1));
    EXPECT_TRUE(registry.contains(0));
  }
  EXPECT_FALSE(registry.contains(0));
}

// With host bounds (1000, 500, 1500, 100) at scale 2, the origin becomes (2000, -1000) and the
// size (1000, 800). The ruler origin (5, 7) doubles to (10, 14), and the setters divide by 2, so
// the values written back leave the host unchanged.
TEST_F(PublicArtboardTest, AtScaleTwoBoundsAndOriginAreDoubledAndWhatIsSetBackReachesTheHostUnchanged) {
  document->scale = 2.0;
  Artboard back = artboard(1);
  const qen::core::ArtboardRect bounds = back.bounds();
  EXPECT_DOUBLE_EQ(bounds.origin.x, 2000);
  EXPECT_DOUBLE_EQ(bounds.origin.y, -1000);
  EXPECT_DOUBLE_EQ(bounds.size.width, 1000);
  EXPECT_DOUBLE_EQ(bounds.size.height, 800);
  const qen::core::ArtboardPoint origin = back.rulerOrigin();
  EXPECT_DOUBLE_EQ(origin.x, 10);
  EXPECT_DOUBLE_EQ(origin.y, 14);  // no change of sign
  back.setBounds(bounds);
  back.setRulerOrigin(origin);
  const hostsim::HostArtboard& model = document->artboards[1];
  EXPECT_DOUBLE_EQ(model.bounds.left, 1000);
  EXPECT_DOUBLE_EQ(model.bounds.top, 500);
  EXPECT_DOUBLE_EQ(model.bounds.right, 1500);
  EXPECT_DOUBLE_EQ(model.bounds.bottom, 100);
  EXPECT_DOUBLE_EQ(model.rulerOrigin.h, 5);
  EXPECT_DOUBLE_EQ(model.rulerOrigin.v, 7);
  // Ruler y 40 is divided by the scale with no sign flip, which gives host v 20.
  back.setRulerOrigin(qen::core::ArtboardPoint(-20, 40));
  EXPECT_DOUBLE_EQ(model.rulerOrigin.v, 20);
  back.setName("Back \xC3\xA9");
  EXPECT_EQ(model.name, "Back \xC3\xA9");
  EXPECT_EQ(back.name(), "Back \xC3\xA9");
  EXPECT_TRUE(back.hasProperties());
}

// isActive compares with the host's active index. A failed entry 16 makes it false, and code 0 is
// then set for entry 16 in place of kFail.
TEST_F(PublicArtboardTest, OnlyTheHostsActiveIndexIsActiveAndADisposedArtboardIsGone) {
  document->activeArtboard = 1;
  Artboard front = artboard(0);
  Artboard back = artboard(1);
  EXPECT_FALSE(front.isActive());
  EXPECT_TRUE(back.isActive());
  host->failEntry(kHostSuiteName<AIArtboardSuite>, 16, kFail);
  EXPECT_FALSE(back.isActive());
  host->failEntry(kHostSuiteName<AIArtboardSuite>, 16, 0);

  // Disposing removes the artboard from the host, so a second dispose fails and reads come back
  // neutral; the host refuses to remove its only remaining artboard.
  ASSERT_TRUE(back.dispose());
  EXPECT_EQ(document->artboards.size(), 1u);
  EXPECT_FALSE(back.dispose());  // the artboard is no more
  EXPECT_FALSE(back.isActive());
  EXPECT_EQ(back.name(), "");
  EXPECT_FALSE(front.dispose());  // the host keeps its last artboard
  EXPECT_EQ(front.name(), "Artboard 1");
}

// Index 7 has no artboard and gives neutral values. Failing entries 3, 7 and 20 blanks the bounds,
// ruler origin and name, and failing entry 0 also blanks the property and touching-art queries.
TEST_F(PublicArtboardTest, FailingEntriesAndEmptyHandlesGiveNeutralValues) {
  Artboard front = artboard(0);
  Artboard empty(front);
  {
    Artboard outOfRange = artboard(7);
    EXPECT_DOUBLE_EQ(outOfRange.bounds().size.width, 0);
    EXPECT_EQ(outOfRange.name(), "");
    EXPECT_FALSE(outOfRange.isActive());
  }
  for (int entry : {3, 7, 20}) host->failEntry(kHostSuiteName<AIArtboardSuite>, entry, kFail);
  EXPECT_DOUBLE_EQ(front.bounds().size.width, 0);
  EXPECT_DOUBLE_EQ(front.rulerOrigin().x, 0);
  EXPECT_EQ(front.name(), "");
  host->failEntry(kHostSuiteName<AIArtboardSuite>, 0, kFail);
  EXPECT_FALSE(front.hasProperties());
  EXPECT_TRUE(front.touchingArt().empty());
}

// Artboard 0 covers x 0 to 612 and y 0 to 792, edges included, so left 612 touches and 613 misses.
// The far group's bounds miss, so its child is never looked at; the near group meets, and each
// child is then tested on its own, so only near in is taken. Art is listed layer by layer in paint
// order.
TEST_F(PublicArtboardTest, TouchingArtTakesWhatMeetsTheArtboardEdgesIncluded) {
  hostsim::HostLayer& layer = document->artwork.addLayer("Layer 1");
  placed(*layer.group, "inside", {10, 100, 50, 20});
  placed(*layer.group, "edge", {612, 500, 700, 400});     // touches the right edge
  placed(*layer.group, "outside", {613, 500, 700, 400});  // just beyond it
  hostsim::HostArt& far = document->artwork.addArt(kHostGroupArt, *layer.group, "far group");
  placed(far, "far", {2000, 100, 2100, 0});
  hostsim::HostArt& near = document->artwork.addArt(kHostGroupArt, *layer.group, "near group");
  placed(near, "near in", {100, 700, 200, 600});
  placed(near, "near out", {800, 700, 900, 600});
  hostsim::HostLayer& second = document->artwork.addLayer("Layer 2");
  placed(*second.group, "second", {0, 792, 1, 791});
  EXPECT_EQ(names(artboard(0).touchingArt()), (std::vector<std::string>{"inside", "edge", "near in", "second"}));
  // A group whose bounds miss the artboard gives nothing, not even art inside that meets it.
  hostsim::HostArt& straddling = document->artwork.addArt(kHostGroupArt, *second.group, "outer");
  // Artboard 1 spans x 1000 to 1500 and y 100 to 500, which holds inner, found through the outer
  // group whose bounds come from it; the far art at x 2000 stays outside.
  placed(straddling, "inner", {1100, 400, 1200, 300});
  EXPECT_EQ(names(artboard(1).touchingArt()), (std::vector<std::string>{"inner"}));
  // With the document closed there is no artwork to search, so the result is empty.
  host->state<hostsim::DocumentListState>().close(*document);
  EXPECT_TRUE(artboard(0).touchingArt().empty());
}

}  // namespace
