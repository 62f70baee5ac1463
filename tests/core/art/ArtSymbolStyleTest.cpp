/*
 * Checks symbol art and art-style transfer on the fixture artwork. Two detached groups serve as
 * symbol definitions, one a closed square and one a two-point line, and two symbol arts show them
 * in given boxes. Area and length of a symbol art are the definition's measures scaled to the
 * instance box and the document scale, with zero when the definition has no area. The tests also
 * read and set an art's symbol and style through the core Art wrapper, and inject symbol and style
 * suite failures to see false or null answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/art/Art.h"
#include "core/art/ArtStyle.h"
#include "core/art/Pattern.h"
#include "hostsim/suites/ArtStyleSuite.h"
#include "hostsim/suites/PatternSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"
#include "tests/core/art/HostSegments.h"

namespace {

using qen::core::Art;
using qen::core::Symbol;
using testsupport::corner;

constexpr const char* kSymbolSuite = kHostSuiteName<AISymbolSuite>;
constexpr const char* kStyleSuite = kHostSuiteName<AIArtStyleSuite>;

// Symbol "square" holds a 10 × 10 square (area 100, length 40); "flat" a line (bounds of no area).
// "big" shows "square" in a 20 × 20 box, "thin" shows "flat".
class ArtSymbolStyleTest : public testsupport::ArtworkFixture {
 protected:
  // The base artwork is built first, with the art "path" and "inner" that the tests also use. The
  // definitions and the instances are then added to it.
  void openArtwork() override {
    ArtworkFixture::openArtwork();
    square = &definition("square", {corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)});
    flat = &definition("flat", {corner(0, 0), corner(10, 0)});
    instance("big", *square, HostRealRect{100.0, 20.0, 120.0, 0.0});
    instance("thin", *flat, HostRealRect{0.0, 5.0, 20.0, 0.0});
  }
  // A definition is a detached group holding one closed path, listed in artwork().symbols. The
  // group is returned so that instances can point at it.
  hostsim::HostArt& definition(const char* name, std::vector<HostPathSegment> segments) {
    hostsim::HostArt& group = artwork().addDetachedGroup(name);
    hostsim::HostArt& path = artwork().addArt(kHostPathArt, group, std::string(name) + " path");
    path.segments = std::move(segments);
    path.closed = true;
    artwork().symbols.push_back(&group);
    return group;
  }
  // Places a symbol art in the first layer's group. box is the rectangle the definition is shown
  // in.
  void instance(const char* name, hostsim::HostArt& shown, const HostRealRect& box) {
    hostsim::HostArt& art = artwork().addArt(kHostSymbolArt, *artwork().layers[0]->group, name);
    art.symbol = &shown;
    art.box = box;
  }
  // symbol() fills out with a new Symbol or null. The unique_ptr takes it, so tests never delete
  // it by hand.
  std::unique_ptr<Symbol> symbolOf(const char* name) {
    Symbol* out = nullptr;
    art(name).symbol(out);
    return std::unique_ptr<Symbol>(out);
  }

  hostsim::HostArt* square = nullptr;
  hostsim::HostArt* flat = nullptr;
};

TEST_F(ArtSymbolStyleTest, SymbolsMeasureTheirDefinitionScaledToTheInstance) {
  // Worked: the square's area of 100 shown in a 20 × 20 box becomes 400, and its length of 40
  // becomes 80.
  EXPECT_EQ(art("big").area(), 400);
  EXPECT_EQ(art("big").length(), 80);
  // Doubling the document scale quadruples the area to 1600 and doubles the length to 160.
  document->scale = 2;
  EXPECT_EQ(art("big").area(), 1600) << "both areas scale, the definition's measure with them";
  EXPECT_EQ(art("big").length(), 160);
  // A definition without area gives 0, not a division by zero.
  EXPECT_EQ(art("thin").area(), 0);
  EXPECT_EQ(art("thin").length(), 0);
  EXPECT_FALSE(std::isnan(art("thin").length()));

  // Failing symbol suite entry 23 makes area answer 0; failing entry 11 makes length answer 0.
  host->failEntry(kSymbolSuite, 23, 5);
  EXPECT_EQ(art("big").area(), 0);
  host->clearFailures();
  host->failEntry(kSymbolSuite, 11, 5);
  EXPECT_EQ(art("big").length(), 0);
}

TEST_F(ArtSymbolStyleTest, SymbolArtReadsAndTakesItsSymbol) {
  std::unique_ptr<Symbol> shown = symbolOf("big");
  ASSERT_NE(shown, nullptr);
  std::unique_ptr<Art> definitionArt = shown->art();
  ASSERT_NE(definitionArt, nullptr);
  EXPECT_EQ(definitionArt->hostHandle(), hostsim::HostArtwork::handleOf(square));
  // A path art has no symbol, so symbolOf answers null.
  EXPECT_EQ(symbolOf("path"), nullptr);

  std::unique_ptr<Symbol> other = symbolOf("thin");
  ASSERT_NE(other, nullptr);
  // Giving "big" the symbol read from "thin" points it at the flat definition.
  EXPECT_TRUE(art("big").setSymbol(*other));
  EXPECT_EQ(model("big").symbol, flat);

  // Other art and host failures answer false; a path never reaches the host.
  const size_t calls = host->state<hostsim::SymbolLog>().calls.size();
  EXPECT_FALSE(art("path").setSymbol(*other));
  EXPECT_EQ(host->state<hostsim::SymbolLog>().calls.size(), calls);
  // When the host fails, the model keeps the symbol set before.
  host->failEntry(kSymbolSuite, 24, 5);
  EXPECT_FALSE(art("big").setSymbol(*shown));
  EXPECT_EQ(model("big").symbol, flat);
  // An empty Art, or an empty Symbol, answers false.
  EXPECT_FALSE(Art().setSymbol(*shown));
  EXPECT_FALSE(art("big").setSymbol(Symbol()));
}

// The path's style is applied to "inner", after which "inner" reports the same host style handle.
TEST_F(ArtSymbolStyleTest, ArtStylesPassBetweenArt) {
  qen::core::ArtStyle* pathStyle = nullptr;
  art("path").artStyle(pathStyle);
  std::unique_ptr<qen::core::ArtStyle> owned(pathStyle);
  ASSERT_NE(owned, nullptr);
  art("inner").setArtStyle(*owned);
  qen::core::ArtStyle* innerStyle = nullptr;
  art("inner").artStyle(innerStyle);
  std::unique_ptr<qen::core::ArtStyle> ownedInner(innerStyle);
  ASSERT_NE(ownedInner, nullptr);
  EXPECT_EQ(ownedInner->hostHandle(), owned->hostHandle());

  // The art's own style comes from the art itself: no other source art.
  Art* source = reinterpret_cast<Art*>(1);
  art("path").styleSourceArt(source);
  EXPECT_EQ(source, nullptr);
  Art path = art("path");
  // assignStyleEntry140Art leaves path on its own host handle, both here and after style entry 35
  // fails.
  path.assignStyleEntry140Art();
  EXPECT_EQ(path.hostHandle(), handle("path"));

  // After style entry 1 fails, artStyle answers null, and so does an empty Art.
  host->failEntry(kStyleSuite, 1, 5);
  art("path").artStyle(pathStyle);
  EXPECT_EQ(pathStyle, nullptr);
  Art().artStyle(pathStyle);
  EXPECT_EQ(pathStyle, nullptr);
  host->failEntry(kStyleSuite, 35, 5);
  path.assignStyleEntry140Art();
  EXPECT_EQ(path.hostHandle(), handle("path"));
}

}  // namespace
