/*
 * Tests Art's geometry against simulated host suites: bounds, transformations, areas and lengths,
 * option-bit tables, and duplicating and reordering art in the layer tree. The fixture reshapes
 * three fixture arts so their host-coordinate boxes and signed areas are known. Artboard
 * coordinates are host coordinates with y negated and multiplied by the document scale, and values
 * sent to the host are divided by that scale. The transform state records each call's matrix,
 * flags and line scale. Failing or refused suites must give neutral answers and leave the art
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/geometry/Angle.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/ArtboardRect.h"
#include "core/geometry/TransformMatrix.h"
#include "hostsim/suites/ArtGeometry.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"
#include "tests/core/art/HostSegments.h"

namespace {

using qen::core::Angle;
using qen::core::Art;
using qen::core::ArtboardPoint;
using qen::core::TransformMatrix;
using testsupport::corner;

// Suite name keys used to fail entries of, or refuse, the art, transform and path suites.
constexpr const char* kArtSuite = kHostSuiteName<AIArtSuite>;
constexpr const char* kTransformSuite = kHostSuiteName<AITransformArtSuite>;
constexpr const char* kPathSuite = kHostSuiteName<AIPathSuite>;

// Host-coordinate geometry on the fixture's art:
//   "path": the box h 10..30, v 20..60; "inner": a 10 × 10 square turning counter-clockwise
//   (area +100); "c1": a 4 × 10 rectangle turning clockwise (area −40).
class ArtGeometryTest : public testsupport::ArtworkFixture {
 protected:
  // Runs again before each duplicate case, so the geometry must be set on every open.
  void openArtwork() override {
    ArtworkFixture::openArtwork();
    model("path").segments = {corner(10, 20), corner(30, 20), corner(30, 60), corner(10, 60)};
    model("path").closed = true;
    model("inner").segments = {corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)};
    model("inner").closed = true;
    model("c1").segments = {corner(0, 0), corner(0, 10), corner(4, 10), corner(4, 0)};
    model("c1").closed = true;
  }
  // Simulated transform suite state: each call with its matrix, flags and line scale.
  hostsim::TransformArtState& transforms() { return host->state<hostsim::TransformArtState>(); }
  // Adds a placed art named "image" to the first layer's group, with a width × height box.
  hostsim::HostArt& placed(double width, double height) {
    hostsim::HostArt& image = artwork().addArt(kHostPlacedArt, *artwork().layers[0]->group, "image");
    image.box = HostRealRect{0.0, height, width, 0.0};
    return image;
  }
  // Names of the art directly inside `parent`, in order.
  std::vector<std::string> childrenOf(const hostsim::HostArt& parent) {
    std::vector<std::string> names;
    for (const hostsim::HostArt* child : hostsim::HostArtwork::childrenOf(parent)) names.push_back(child->name);
    return names;
  }
};

TEST_F(ArtGeometryTest, BoundsComeBackInArtboardCoordinatesTimesTheDocumentScale) {
  // The host box v 20..60 becomes artboard top −60 and height 40; h 10..30 gives left 10 and width
  // 20. Each is multiplied by the scale.
  for (double scale : {1.0, 2.0}) {
    document->scale = scale;
    const qen::core::ArtboardRect box = art("path").bounds();
    EXPECT_EQ(box.origin.x, 10 * scale);
    EXPECT_EQ(box.origin.y, -60 * scale);
    EXPECT_EQ(box.size.width, 20 * scale);
    EXPECT_EQ(box.size.height, 40 * scale);
    EXPECT_EQ(art("path").left(), 10 * scale);
    EXPECT_EQ(art("path").top(), -60 * scale);
    EXPECT_EQ(art("path").width(), 20 * scale);
    EXPECT_EQ(art("path").height(), 40 * scale);
  }
  // A group's bounds hold everything inside it.
  const qen::core::ArtboardRect group = art("group").bounds();
  EXPECT_EQ(group.size.width, 2 * 10);
  EXPECT_EQ(group.size.height, 2 * 10);

  // The matrix's translation goes to the host divided by the scale.
  TransformMatrix shift;
  shift.setTranslation(20, 0);
  // At scale 2 the translation 20 reaches the host as 10 and moves the left edge from 10 to 20;
  // doubled back, that is 40.
  EXPECT_EQ(art("path").transformedBounds(shift, 0).origin.x, 2 * 10 + 20);
}

TEST_F(ArtGeometryTest, AFailedBoundsCallGivesTheDefaultRectangle) {
  // With entry 17 of the art suite failing with code 77, all three bounds reads give the zero
  // rectangle.
  host->failEntry(kArtSuite, 17, 77);
  for (const qen::core::ArtboardRect& box :
       {art("path").bounds(), art("path").altBounds(), art("path").boundsWithOptions(0x80)}) {
    EXPECT_EQ(box.origin.x, 0);
    EXPECT_EQ(box.origin.y, 0);
    EXPECT_EQ(box.size.width, 0);
    EXPECT_EQ(box.size.height, 0);
  }
  EXPECT_EQ(art("path").width(), 0);
  EXPECT_EQ(Art().bounds().size.width, 0);
  EXPECT_EQ(Art().area(), 0);
}

TEST_F(ArtGeometryTest, TransformationsReachTheHostInHostUnits) {
  document->scale = 2;
  // At scale 2, a move of 10 reaches the host as tx 5 and shifts the first segment from 10 to 15.
  // Passing false gives flags 1 and a line scale of 1.
  art("path").translate(10, 0, false);
  EXPECT_EQ(transforms().lastMatrix.tx, 5);
  EXPECT_EQ(transforms().lastMatrix.ty, 0);
  EXPECT_EQ(transforms().lastFlags, 1);
  EXPECT_EQ(transforms().lastLineScale, 1.0);
  EXPECT_EQ(model("path").segments[0].p.h, 15);

  // The source point lands on the target; artboard y grows downwards.
  document->scale = 1;
  // The host move (10, −10) is the artboard move (10, 10) with y negated; passing true gives flags
  // 65 instead of 1.
  art("path").moveByPoints(ArtboardPoint(10, 10), ArtboardPoint(0, 0), true);
  EXPECT_EQ(transforms().lastMatrix.tx, 10);
  EXPECT_EQ(transforms().lastMatrix.ty, -10);
  EXPECT_EQ(transforms().lastFlags, 65);

  // Rotating about the top-left corner keeps that corner where it is.
  const ArtboardPoint topLeft = art("path").bounds().origin;
  // Reference code 12 pivots on the corner noted above; the box is read back from the model in
  // host coordinates, so y is compared negated.
  art("path").rotateAboutReference(Angle(90, qen::core::kDegrees), 12, false);
  const HostRealRect after = [&] {
    HostRealRect box{};
    hostsim::artBounds(model("path"), nullptr, box);
    return box;
  }();
  const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
  EXPECT_TRUE(near(after.left, topLeft.x) || near(after.right, topLeft.x)) << after.left << " " << after.right;
  EXPECT_TRUE(near(after.top, -topLeft.y) || near(after.bottom, -topLeft.y)) << after.top << " " << after.bottom;
  EXPECT_NEAR(after.right - after.left, 40, 1e-9) << "width and height trade places";
  EXPECT_NEAR(after.top - after.bottom, 20, 1e-9);

  // Code 1 puts the bounds' left and top at the given point.
  art("path").moveReferenceTo(ArtboardPoint(0, 0), 1, false);
  EXPECT_NEAR(art("path").left(), 0, 1e-9);
  EXPECT_NEAR(art("path").top(), 0, 1e-9);
}

TEST_F(ArtGeometryTest, TransformationsThatChangeNothingMakeNoHostCall) {
  // Each call leaves the art as it was, and reference code 0 is skipped even with a real angle or
  // scale.
  const std::vector<std::pair<const char*, std::function<void(Art&)>>> cases = {
      {"translate by zero", [](Art& a) { a.translate(0, 0, true); }},
      {"rotate by zero", [](Art& a) { a.rotate(Angle(0, qen::core::kDegrees), false); }},
      {"rotate about a point by zero", [](Art& a) { a.rotateAbout(Angle(), ArtboardPoint(3, 4), false); }},
      {"rotate about reference code 0",
       [](Art& a) { a.rotateAboutReference(Angle(45, qen::core::kDegrees), 0, false); }},
      {"scale by one", [](Art& a) { a.scale(1, 1, false); }},
      {"scale uniformly by one", [](Art& a) { a.scaleUniform(1, true); }},
      {"scale about a point by one", [](Art& a) { a.scaleAbout(1, 1, ArtboardPoint(5, 5), false); }},
      {"scale about reference code 0", [](Art& a) { a.scaleAboutReference(2, 2, 0, false); }},
      {"move between equal points", [](Art& a) { a.moveByPoints(ArtboardPoint(7, 8), ArtboardPoint(7, 8), false); }},
      {"move reference code 0", [](Art& a) { a.moveReferenceTo(ArtboardPoint(7, 8), 0, false); }},
  };
  for (const auto& each : cases) {
    Art path = art("path");
    each.second(path);
    EXPECT_TRUE(transforms().calls.empty()) << each.first;
  }
  // An empty Art has no handle to transform.
  Art empty;
  empty.translate(5, 5, false);
  EXPECT_TRUE(transforms().calls.empty()) << "empty handle";
}

TEST_F(ArtGeometryTest, OptionsAndStrokeScalingMapToHostFlags) {
  document->scale = 2;
  TransformMatrix identity;
  // Option 0x1 stays 0x1, 0x8 becomes 0x400, 0x10 becomes 0x8, and 0x100 is dropped.
  art("path").transformWithOptions(identity, 0x8 | 0x10 | 0x1 | 0x100);
  EXPECT_EQ(transforms().lastFlags, 0x400 | 0x8 | 0x1);
  // A stroke factor of 3 at scale 2 reaches the host as 1.5; passing true gives flags 81 against
  // 17 for false, a difference of 64.
  art("path").scaleStrokes(3, true);
  EXPECT_EQ(transforms().lastLineScale, 1.5);
  EXPECT_EQ(transforms().lastFlags, 81);
  art("path").scaleStrokes(3, false);
  EXPECT_EQ(transforms().lastFlags, 17);

  // A disposed art's handle never reaches the host again.
  Art path = art("path");
  ASSERT_TRUE(path.dispose());
  const size_t calls = transforms().calls.size();
  path.transformWithOptions(identity, 0x1);
  path.scaleStrokes(2, false);
  path.translate(1, 1, false);
  EXPECT_EQ(transforms().calls.size(), calls);
}

TEST_F(ArtGeometryTest, OptionBitsConvertAsTheTablesSay) {
  const struct {
    int32_t (*convert)(int32_t);
    int32_t options;
    int32_t host;
  } cases[] = {
      {qen::core::boundsOptionsToHost, 0x1, 0},
      {qen::core::boundsOptionsToHost, 0x2 | 0x80, 0x1 | 0x40},
      {qen::core::boundsOptionsToHost, 0x10, 0x8},
      {qen::core::boundsOptionsToHost, 0x10 | 0x4, 0x2},
      {qen::core::boundsOptionsToHost, 0x100 | 0x20 | 0x40, 0x10 | 0x20},
      {qen::core::expansionOptionsToHost, 0x7F, 0x7F},
      {qen::core::expansionOptionsToHost, 0x80 | 0x100 | 0x200 | 0x400, 0x4000 | 0x8000 | 0x10000},
      {qen::core::transformOptionsToHost, 0xFF, 0x1 | 0x2 | 0x4 | 0x400 | 0x8 | 0x20 | 0x40 | 0x80},
      {qen::core::transformOptionsToHost, 0x100, 0},
  };
  // Bounds option 0x1 maps to nothing, and 0x10 with 0x4 gives 0x2 rather than 0x8. The low seven
  // expansion bits pass unchanged, and transform bit 0x100 is dropped.
  for (const auto& each : cases) EXPECT_EQ(each.convert(each.options), each.host) << std::hex << each.options;
}

TEST_F(ArtGeometryTest, AreasAndLengthsFollowTheArtType) {
  // The group's area is 100 − 40 = 60. Its length is the two perimeters, 40 and 28.
  EXPECT_EQ(art("inner").area(), 100);
  EXPECT_EQ(art("c1").area(), 40) << "the public area is never negative";
  EXPECT_EQ(art("group").area(), 60) << "children add with their signs";
  EXPECT_EQ(art("group").length(), 40 + 28);
  EXPECT_EQ(art("text").area(), 0);
  // A placed 20 × 10 box gives area 200 and perimeter 60.
  placed(20, 10);
  EXPECT_EQ(art("image").area(), 200);
  EXPECT_EQ(art("image").length(), 60);

  // At scale 2, areas grow fourfold and lengths twofold.
  document->scale = 2;
  EXPECT_EQ(art("inner").area(), 400);
  EXPECT_EQ(art("inner").length(), 80);
  EXPECT_EQ(art("image").area(), 800);

  // With entry 16 of the path suite failing, the area reads 0, the group's included.
  host->failEntry(kPathSuite, 16, 5);
  EXPECT_EQ(art("inner").area(), 0);
  EXPECT_EQ(art("group").area(), 0);
}

TEST_F(ArtGeometryTest, DuplicatePlacesTheCopyAsThePlacementSays) {
  struct Case {
    const char* name;
    int32_t placement;
    const char* relative;  // "" for none
    std::function<void()> prepare;
    std::function<const hostsim::HostArt&()> parent;
    std::vector<std::string> children;
  };
  const auto layerGroup = [this](size_t index) {
    return [this, index]() -> const hostsim::HostArt& { return *artwork().layers[index]->group; };
  };
  const auto inside = [this](const char* name) {
    return [this, name]() -> const hostsim::HostArt& { return model(name); };
  };
  const auto nothing = [] {};
  // Each case names its placement code's effect; 7 is an unknown code and is handled as above all.
  const Case cases[] = {
      {"above all, first open layer", 140, "", nothing, layerGroup(0), {"path", "group", "path", "text"}},
      {"below all, last open layer", 150, "", nothing, layerGroup(1), {"path"}},
      {"above all, first layer locked",
       140,
       "",
       [this] { artwork().layers[0]->editable = false; },
       layerGroup(1),
       {"path"}},
      {"unknown code as above all", 7, "", nothing, layerGroup(0), {"path", "group", "path", "text"}},
      {"inside a path becomes above it", 120, "path", nothing, layerGroup(0), {"group", "path", "path", "text"}},
      {"inside an unlocked group, on top", 120, "group", nothing, inside("group"), {"path", "inner", "compound"}},
      {"inside a locked group becomes above it",
       120,
       "group",
       [this] { model("group").attributes |= kHostArtLocked; },
       layerGroup(0),
       {"path", "group", "path", "text"}},
      {"inside a compound path, at the bottom", 130, "compound", nothing, inside("compound"), {"c1", "c2", "path"}},
      {"below an art", 110, "inner", nothing, inside("group"), {"inner", "path", "compound"}},
  };
  for (const Case& each : cases) {
    // Each duplicate and prepare changes the artwork, so every case starts from a fresh one.
    openArtwork();
    each.prepare();
    // An empty relative name means the copy is placed without a relative art.
    std::unique_ptr<Art> relative(*each.relative ? new Art(art(each.relative)) : nullptr);
    Art* copy = nullptr;
    art("path").duplicate(each.placement, relative.get(), copy);
    std::unique_ptr<Art> owned(copy);
    ASSERT_NE(owned, nullptr) << each.name;
    // Children are listed in order, so where the copy sits beside the original, "path" appears
    // twice.
    EXPECT_EQ(childrenOf(each.parent()), each.children) << each.name;
  }
}

TEST_F(ArtGeometryTest, WithNoOpenLayerANewLayerTakesTheCopy) {
  // Hiding every layer leaves none open, so the duplicate must make a third layer.
  for (hostsim::HostLayer* layer : artwork().layers) layer->visible = false;
  Art* copy = nullptr;
  art("path").duplicate(qen::core::PlaceBelowAll, nullptr, copy);
  std::unique_ptr<Art> owned(copy);
  ASSERT_NE(owned, nullptr);
  ASSERT_EQ(artwork().layers.size(), 3u);
  // In the simulator the host handle points at the HostArt itself.
  const hostsim::HostArt* made = reinterpret_cast<const hostsim::HostArt*>(owned->hostHandle());
  EXPECT_EQ(made->parent->layer, artwork().layers.back());
  EXPECT_EQ(made->segments.size(), 4u) << "the copy has the original's geometry";
}

TEST_F(ArtGeometryTest, ReorderMovesTheArtAndFailuresAnswerNeutrally) {
  // Placing the text above the group reorders the layer to text, group, path.
  EXPECT_TRUE(art("text").reorder(qen::core::PlaceAbove, &static_cast<const Art&>(art("group"))));
  EXPECT_EQ(childrenOf(*artwork().layers[0]->group), (std::vector<std::string>{"text", "group", "path"}));

  // With entry 2 failing, reorder answers false. With entry 3 failing, duplicate must write null
  // over the preset non-null value.
  host->failEntry(kArtSuite, 2, 9);
  EXPECT_FALSE(art("text").reorder(qen::core::PlaceBelowAll, nullptr));
  host->failEntry(kArtSuite, 3, 9);
  Art* copy = reinterpret_cast<Art*>(1);
  art("text").duplicate(qen::core::PlaceAboveAll, nullptr, copy);
  EXPECT_EQ(copy, nullptr);
  Art empty;
  empty.duplicate(qen::core::PlaceAboveAll, nullptr, copy);
  EXPECT_EQ(copy, nullptr);
  EXPECT_FALSE(empty.reorder(qen::core::PlaceAboveAll, nullptr));

  host->clearFailures();
  // With the transform suite refused, translate moves nothing.
  host->refuseSuite(kTransformSuite, 3);
  art("path").translate(4, 4, false);
  EXPECT_EQ(model("path").segments[0].p.h, 10) << "no transform suite, nothing moves";
}

}  // namespace
