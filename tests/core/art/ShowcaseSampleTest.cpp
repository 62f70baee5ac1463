// The shipped showcase document walked through the public interface: layers, the art tree,
// geometry, paint (gradient, spot colour, overprint, pattern), the gradient the ring is filled with,
// the panel's art style, the star's symbol, and the swatch's dictionary and unique id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/ArtColor.h"
#include "core/art/ArtStyle.h"
#include "core/art/CurrentDocument.h"
#include "core/art/Dictionary.h"
#include "core/art/Gradient.h"
#include "core/art/Layer.h"
#include "core/art/PathStyle.h"
#include "core/art/Pattern.h"
#include "core/art/UID.h"
#include "core/geometry/ArtboardRect.h"
#include "core/host/Illustrator.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/DocumentSuites.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Art;
using qen::core::ArtColor;

// Fixture that starts the plugin, opens the shipped showcase document in the simulated host and
// keeps the document's current state; every test reads through that state and through the
// simulated host model.
class ShowcaseSampleTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    // Each step is an ASSERT in SetUp, so a plugin that fails to start or a sample that fails to
    // load stops the test before any body runs.
    ASSERT_TRUE(startPlugin());
    std::string error;
    // The sample path is built from the QEN_SOURCE_DIR macro; on failure openDocumentFile leaves a
    // message in error, which the next assertion prints.
    document = hostsim::openDocumentFile(*host, std::string(QEN_SOURCE_DIR) + "/samples/showcase.json", &error);
    ASSERT_NE(document, nullptr) << error;
    // Taken only after the document is open, so the state read here belongs to the showcase
    // document.
    current = qen::core::Illustrator::instance()->currentDocumentState();
    ASSERT_NE(current, nullptr);
  }

  // One step of the walk: the name comes from the simulated host model, and depth is 0 for direct
  // children of the layer's group, 1 for their children, and so on.
  struct Visit {
    std::string name;
    int32_t type;
    int depth;
  };
  // Every art below the layer's own group, in preorder, through the public navigation.
  std::vector<Visit> walk(uint32_t layerIndex) {
    // The layer and its group come back through out-parameters and are handed to unique_ptrs at
    // once, so each handle is freed when walk returns.
    std::vector<Visit> visits;
    qen::core::Layer* layer = nullptr;
    current->layer(layerIndex, layer);
    std::unique_ptr<qen::core::Layer> owned(layer);
    // A layer index the document lacks leaves layer null, so the walk is empty.
    if (!owned) return visits;
    Art* group = nullptr;
    owned->art(group);
    std::unique_ptr<Art> root(group);
    walkChildren(*root, 0, visits);
    return visits;
  }
  // Recursing into a child before moving to its sibling yields preorder: a group is listed before
  // its contents, and those come before the group's next sibling.
  void walkChildren(const Art& parent, int depth, std::vector<Visit>& visits) {
    Art* first = nullptr;
    parent.firstChild(first);
    // Only one child handle lives at a time: reset(next) frees the previous sibling's handle as
    // the next one takes its place.
    std::unique_ptr<Art> child(first);
    while (child) {
      // The host handle can be read as the simulator's HostArt only because the host is simulated;
      // that is where the art's name is kept.
      const auto* model = reinterpret_cast<const hostsim::HostArt*>(child->hostHandle());
      visits.push_back(Visit{model->name, child->artType(), depth});
      walkChildren(*child, depth + 1, visits);
      Art* next = nullptr;
      child->nextSibling(next);
      child.reset(next);
    }
  }
  // Scans every art returned by matchingArt with this spec, each call, and returns the first whose
  // host model name matches, or null when no art has that name.
  std::shared_ptr<Art> named(const std::string& name) {
    for (const auto& art : current->matchingArt({qen::core::MatchArtSpec(-1, 0, 0)}))
      if (reinterpret_cast<const hostsim::HostArt*>(art->hostHandle())->name == name) return art;
    return nullptr;
  }

  hostsim::HostDocument* document = nullptr;
  qen::core::CurrentDocument* current = nullptr;
};

// Preorder names with their depths: Ring sits inside Badge at depth 1 and its two contours at
// depth 2, then Spot swatch is back at depth 0.
TEST_F(ShowcaseSampleTest, TheArtTreeWalksInPaintOrder) {
  ASSERT_EQ(current->layerCount(), 2);
  EXPECT_EQ(current->colorModel(), qen::core::CMYKColorModel);
  const std::vector<Visit> visits = walk(0);
  std::vector<std::string> names;
  std::vector<int32_t> types;
  std::vector<int> depths;
  for (const Visit& visit : visits) {
    names.push_back(visit.name);
    types.push_back(visit.type);
    depths.push_back(visit.depth);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Badge", "Ring", "Ring outer", "Ring inner", "Badge rule", "Spot swatch",
                                             "Star instance", "Clipped photo", "Clip mask", "Photo", "Tiled panel"}));
  EXPECT_EQ(types, (std::vector<int32_t>{100, 120, 110, 110, 110, 110, 340, 100, 110, 200, 110}));
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 0, 1, 1, 0}));
  // Clipping and the symbol link are checked on the simulator's model directly, because the walk
  // only collects name, type and depth.
  EXPECT_TRUE(document->artwork.findArt("Clipped photo")->clipped);
  EXPECT_EQ(document->artwork.findArt("Star instance")->symbol, document->artwork.findSymbol("Star"));
  ASSERT_EQ(document->artboards.size(), 2u);
  EXPECT_EQ(document->artboards[1].name, "Back");

  // Layer 1 is the second of the two layers; the returned handle goes to a unique_ptr before it is
  // used.
  std::unique_ptr<qen::core::Layer> annotations;
  qen::core::Layer* layer = nullptr;
  current->layer(1, layer);
  annotations.reset(layer);
  EXPECT_TRUE(annotations->isLocked());
}

TEST_F(ShowcaseSampleTest, GeometryAndPaintReadThroughThePublicInterface) {
  // The ring: a 200 × 200 square less a 100 × 100 hole turning the other way.
  const std::shared_ptr<Art> ring = named("Ring");
  ASSERT_NE(ring, nullptr);
  // The hole turns the other way, so its area is subtracted: 40000 − 10000 = 30000, while the
  // length adds both perimeters, 800 + 400 = 1200.
  EXPECT_EQ(ring->area(), 200 * 200 - 100 * 100);
  EXPECT_EQ(ring->length(), 800 + 400);
  const qen::core::ArtboardRect box = ring->bounds();
  EXPECT_EQ(box.origin.x, 100);
  EXPECT_EQ(box.origin.y, -700);
  EXPECT_EQ(box.size.width, 200);
  EXPECT_EQ(named("Photo")->area(), 300 * 300);

  // The ring's fill colour carries a gradient, so gradientStyle must yield a gradient pointer
  // before its stops are read.
  const ArtColor ringFill = ring->pathPart()->pathStyle().fill.color;
  ASSERT_EQ(ringFill.colorType(), ArtColor::TypeGradient);
  const ArtColor::GradientStyle style = ringFill.gradientStyle();
  ASSERT_NE(style.gradient, nullptr);
  EXPECT_EQ(style.gradient->name(), "Sunset");
  EXPECT_EQ(style.gradient->stopCount(), 3);
  // stopAt hands back a new Stop that the caller frees, hence the unique_ptr.
  std::unique_ptr<qen::core::Gradient::Stop> middle(style.gradient->stopAt(1));
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->rampPoint, 0.6);
  EXPECT_EQ(middle->midPoint, 0.4);

  const qen::core::PathStyle swatch = named("Spot swatch")->pathPart()->pathStyle();
  EXPECT_TRUE(swatch.fill.overprint);
  EXPECT_EQ(swatch.fill.color.customColorName(), "Brand Orange");
  EXPECT_EQ(swatch.fill.color.colorType(), ArtColor::TypeCustomCMYK);
  // An 80 % swatch reads back as a tint of 1 − 0.8 = 0.2; EXPECT_DOUBLE_EQ allows for the rounding
  // in that subtraction.
  EXPECT_DOUBLE_EQ(swatch.fill.color.customColorTint(), 1 - 0.8);  // an 80 % swatch
  // The stroke cap is read through the same path-style route as the fills above.
  EXPECT_EQ(named("Badge rule")->pathPart()->pathStyle().stroke.cap, 110);
}

TEST_F(ShowcaseSampleTest, ThePanelIsTiledWithAPatternAndShowsAnArtStyle) {
  const std::shared_ptr<Art> panel = named("Tiled panel");
  ASSERT_NE(panel, nullptr);
  const ArtColor fill = panel->pathPart()->pathStyle().fill.color;
  // The panel's fill colour is a pattern, so patternStyle carries the pattern, its scale and its
  // rotation.
  ASSERT_EQ(fill.colorType(), ArtColor::TypePattern);
  const ArtColor::PatternStyle tiling = fill.patternStyle();
  ASSERT_NE(tiling.pattern, nullptr);
  EXPECT_EQ(tiling.pattern->name(), "Dots");
  EXPECT_EQ(tiling.scaleH, 0.5);
  // The rotation is read back in degrees, so a small tolerance absorbs the conversion.
  EXPECT_NEAR(tiling.rotation.degrees(), 15, 1e-9);
  EXPECT_EQ(tiling.pattern->tileBounds().size.width, 20);
  EXPECT_TRUE(tiling.pattern->hostEntry68()) << "the panel paints with it";
  // The pattern's tile art is returned owned; its first child is the dot, whose area is 100.
  std::unique_ptr<Art> tile = tiling.pattern->art();
  ASSERT_NE(tile, nullptr);
  Art* dot = nullptr;
  tile->firstChild(dot);
  std::unique_ptr<Art> ownedDot(dot);
  ASSERT_NE(ownedDot, nullptr);
  EXPECT_EQ(ownedDot->area(), 100);

  qen::core::ArtStyle* style = nullptr;
  // artStyle fills an out-parameter that the caller then owns, so it goes into a unique_ptr before
  // use.
  panel->artStyle(style);
  ASSERT_NE(style, nullptr);
  const std::unique_ptr<qen::core::ArtStyle> owned(style);
  const qen::core::ArtStyle& outlined = *owned;
  EXPECT_EQ(outlined.name(), "Outlined");
  EXPECT_EQ(outlined.paintFieldCount(), 3);
  EXPECT_EQ(outlined.parserEntry24(), 1) << "one effect after the paint";
  EXPECT_TRUE(outlined.parserEntry136()) << "90 % opacity";

  // The star's symbol places a second instance on the back artboard.
  qen::core::Symbol* shown = nullptr;
  // The symbol is also returned through an out-parameter and owned here.
  named("Star instance")->symbol(shown);
  ASSERT_NE(shown, nullptr);
  const std::unique_ptr<qen::core::Symbol> owner(shown);
  const qen::core::Symbol& symbol = *owner;
  EXPECT_TRUE(symbol.hostEntry208());
  // Placing at (1000, −400) above all gives a new symbol art; its width equals the star's 96, the
  // size of the symbol's art.
  std::unique_ptr<Art> placed = symbol.placeInstance(qen::core::ArtboardPoint(1000, -400), qen::core::PlaceAboveAll);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->artType(), qen::core::SymbolArtType);
  EXPECT_EQ(placed->bounds().size.width, 96) << "the size of the star";
}

TEST_F(ShowcaseSampleTest, TheSwatchCarriesADictionaryThatNamesTheStar) {
  const std::shared_ptr<Art> swatch = named("Spot swatch");
  ASSERT_NE(swatch, nullptr);
  qen::core::ai::Dictionary* dictionary = nullptr;
  // The swatch's dictionary is returned owned; ASSERT_NE comes after the unique_ptr takes it, so a
  // null result is still freed safely.
  swatch->dictionary(dictionary);
  const std::unique_ptr<qen::core::ai::Dictionary> owned(dictionary);
  ASSERT_NE(owned, nullptr);
  std::string label;
  bool approved = false;
  int64_t revision = 0;
  double tint = 0;
  // Each typed getter returns true when the key exists with that type and writes the value into
  // its out-parameter.
  EXPECT_TRUE(owned->getString("label", label));
  EXPECT_EQ(label, "Brand Orange");
  EXPECT_TRUE(owned->getBool("approved", approved));
  EXPECT_TRUE(approved);
  EXPECT_TRUE(owned->getInteger("revision", revision));
  EXPECT_EQ(revision, 3);
  EXPECT_TRUE(owned->getReal("tint", tint));
  EXPECT_EQ(tint, 0.8);
  // Array and nested Dictionary values come back by value, and print is read with the same typed
  // getters as the outer dictionary.
  qen::core::ai::Array channels;
  ASSERT_TRUE(owned->getArray("channels", channels));
  EXPECT_EQ(channels.size(), 2);
  qen::core::ai::Dictionary print;
  ASSERT_TRUE(owned->getDictionary("print", print));
  int64_t plates = 0;
  EXPECT_TRUE(print.getInteger("plates", plates));
  EXPECT_EQ(plates, 2);

  Art badge;
  // getArt fills an Art handle; comparing host handles with the named lookup shows that both name
  // the same art.
  ASSERT_TRUE(owned->getArt("badge", badge));
  EXPECT_EQ(badge.hostHandle(), named("Star instance")->hostHandle());
  qen::core::UID* uid = nullptr;
  badge.uid(uid);
  const std::unique_ptr<qen::core::UID> badgeUID(uid);
  ASSERT_NE(badgeUID, nullptr);
  EXPECT_EQ(badgeUID->name(), "Star: 1st");
  // The stored unique id, read straight from the dictionary, is compared with == against the id
  // fetched through the art.
  qen::core::UID stored;
  EXPECT_TRUE(owned->getUID("badge", stored));
  EXPECT_TRUE(stored == *badgeUID);
}

}  // namespace
