// Custom, Lab, HSB and pattern paints of the document file: what the checks refuse, and the host
// records the path style and the text engine read.
#include "hostsim/DocumentPaints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/ColorSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "platform/host/AIGradientSuite.h"

namespace {

// Puts the fill on the one path "p", so every expected message below begins with
// layers[0].art[0].fill.
std::string documentWithFill(const std::string& fill) {
  return R"({"layers": [{"art": [{"type": "path", "name": "p", "fill": )" + fill + "}]}]}";
}

TEST(DocumentPaints, FaultsAreRefusedWithTheirPath) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"global": "G"})", R"(layers[0].art[0].fill: a global colour needs "cmyk", "rgb" or "lab")"},
      {R"({"spot": 3, "cmyk": [0, 0, 0, 0]})", "layers[0].art[0].fill.spot: must be a text"},
      {R"({"global": "G", "rgb": [1, 1, 2]})", "layers[0].art[0].fill.rgb[2]: must be between 0 and 1"},
      {R"({"global": "G", "lab": [100, 0, 200]})", "layers[0].art[0].fill.lab[2]: must be between -128 and 127"},
      {R"({"spot": "S", "cmyk": [0, 0, 0, 0], "tint": 1.5})", "layers[0].art[0].fill.tint: must be between 0 and 1"},
      {R"({"lab": [101, 0, 0]})", "layers[0].art[0].fill.lab[0]: must be between 0 and 100"},
      {R"({"hsb": [0, 1]})", "layers[0].art[0].fill.hsb: must have 3 elements"},
      {R"({"hsb": [400, 0, 1]})", "layers[0].art[0].fill.hsb[0]: must be between 0 and 360"},
      {R"({"pattern": ["Dots"]})", "layers[0].art[0].fill.pattern: must be a text"},
  };
  // Each fault is opened in a fresh host, so no earlier document or colour takes part. The whole
  // message must match, including the path to the field.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    hostsim::Host host;
    std::string error;
    EXPECT_EQ(hostsim::openDocumentText(host, documentWithFill(c.first), "doc", &error), nullptr);
    EXPECT_EQ(error, c.second);
  }
}

TEST(DocumentPaints, TheHostKeepsEachPaintAsItsOwnKinds) {
  hostsim::Host host;
  struct Case {
    const char* paint;
    int32_t kind;
    double first, second, third;  // three-colour channels, or the host's custom tint and flags
  };
  // HSB traces: [0, 1, 1] is full red (1, 0, 0), [120, 1, 0.5] is green at half brightness (0,
  // 0.5, 0), and zero saturation gives white at any hue. A spot with tint 0.25 is expected to hold
  // a host tint of 0.75, while a global colour holds tint 0 and flags 0.
  const std::vector<Case> cases = {
      {R"({"hsb": [0, 1, 1]})", kHostThreeColor, 1, 0, 0},
      {R"({"hsb": [120, 1, 0.5]})", kHostThreeColor, 0, 0.5, 0},
      {R"({"hsb": [240, 0.5, 1]})", kHostThreeColor, 0.5, 0.5, 1},
      {R"({"hsb": [300, 0, 1]})", kHostThreeColor, 1, 1, 1},
      {R"({"lab": [100, 0, 0]})", kHostThreeColor, 1, 1, 1},
      {R"({"spot": "Ink", "lab": [100, 1, 2], "tint": 0.25})", kHostCustomColor, 0.75, hostsim::kCustomSpotFlag, 0},
      {R"({"global": "Blue", "rgb": [0, 0, 1]})", kHostCustomColor, 0, 0, 0},
      {R"({"pattern": "Dots"})", kHostPatternColor, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paint);
    // Value-initialised, so fields the paint does not set stay zero.
    HostPathStyle style{};
    // Parses a path-style source on its own, not a whole document, so no layers are needed.
    ASSERT_TRUE(hostsim::pathStyleFromSource(host, std::string(R"({"fill": )") + c.paint + "}", style));
    const HostArtColor& color = style.fillColor;
    EXPECT_EQ(color.kind, c.kind);
    // Three-colour channels come from arithmetic on the HSB or Lab values, so they are compared
    // within 1e-6.
    if (c.kind == kHostThreeColor) {
      EXPECT_NEAR(color.c.three.red, c.first, 1e-6);
      EXPECT_NEAR(color.c.three.green, c.second, 1e-6);
      EXPECT_NEAR(color.c.three.blue, c.third, 1e-6);
    } else if (c.kind == kHostCustomColor) {
      // The paint holds only a handle. The definition is looked up in the host's custom colour
      // records, and its flags tell a spot colour (kCustomSpotFlag) from a global one (0).
      EXPECT_EQ(color.c.custom.tint, c.first);
      const hostsim::CustomColorState::Color* custom =
          host.state<hostsim::CustomColorState>().find(color.c.custom.color);
      ASSERT_NE(custom, nullptr);
      EXPECT_EQ(custom->definition.flags, c.second);
    }
  }
  // The white the scan compares exactly stays exact.
  const HostThreeChannels white = hostsim::threeOfHsb(359.5, 0, 1);
  EXPECT_EQ(white.red + white.green + white.blue, 3.0);
}

// The host builds an art's path style on its first query and answers later queries from it; a
// paint that names a gradient looks the gradient up again, so its deletion shows at once.
TEST(DocumentPaints, ABuiltPathStyleLooksUpTheGradientItNamesOnEachQuery) {
  hostsim::Host host;
  std::string error;
  hostsim::HostDocument* document = hostsim::openDocumentText(host, R"({
      "gradients": [{"name": "Ramp", "stops": [{"ramp": 0, "color": {"gray": 1}}]}],
      "layers": [{"art": [{"name": "ramp", "fill": {"gradient": "Ramp"}, "stroke": {"cmyk": [0, 1, 0, 0]}},
                          {"name": "cyan", "fill": {"cmyk": [1, 0, 0, 0], "overprint": true}},
                          {"type": "compoundPath", "name": "compound", "fill": {"cmyk": [0, 0, 1, 0]},
                           "children": [{"name": "member"}]}]}]})",
                                                              "doc", &error);
  ASSERT_NE(document, nullptr) << error;
  const AIPathStyleSuite* styles = host.table<AIPathStyleSuite>();
  ASSERT_NE(styles, nullptr);
  // Asks the host's path style suite for the named art's style by its handle, and expects it to
  // succeed.
  const auto styleOf = [&](const char* name) {
    HostPathStyle style{};
    EXPECT_EQ(styles->GetPathStyle(hostsim::HostArtwork::handleOf(document->artwork.findArt(name)), &style, nullptr),
              kHostNoErr);
    return style;
  };
  const HostPathStyle first = styleOf("ramp");
  ASSERT_EQ(first.fillColor.kind, kHostGradientColor);
  // While the gradient exists, the built style carries its handle.
  EXPECT_NE(first.fillColor.c.gradient.gradient, nullptr);
  EXPECT_EQ(styleOf("cyan").fillColor.c.four.cyan, 1);

  const AIGradientSuite* gradients = host.table<AIGradientSuite>();
  ASSERT_NE(gradients, nullptr);
  // The gradient is deleted after the style was built by the first query, so the next query shows
  // whether the record still points at it.
  ASSERT_EQ(gradients->DeleteGradient(first.fillColor.c.gradient.gradient), kHostNoErr);
  const HostPathStyle after = styleOf("ramp");
  EXPECT_EQ(after.fillColor.kind, kHostGradientColor);
  EXPECT_EQ(after.fillColor.c.gradient.gradient, nullptr) << "the deleted gradient is no longer found";
  EXPECT_EQ(after.strokeColor.c.four.magenta, 1) << "the stroke comes from the built record";
  const HostPathStyle cyan = styleOf("cyan");
  // The file's "overprint": true reaches the host as fillOverprint, next to fillPaint.
  EXPECT_TRUE(cyan.fillPaint && cyan.fillOverprint);
  EXPECT_EQ(cyan.fillColor.c.four.cyan, 1);
  // A member of a compound path answers the compound path's style, built once for both.
  for (const char* name : {"member", "compound", "member"}) EXPECT_EQ(styleOf(name).fillColor.c.four.yellow, 1) << name;
}

// A compound path inside another is a member too: it and its own members show the outer paint.
TEST(DocumentPaints, MembersAtAnyDepthShowTheOutermostCompoundPathsPaint) {
  hostsim::Host host;
  std::string error;
  hostsim::HostDocument* document = hostsim::openDocumentText(host, R"({"layers": [{"art": [
      {"type": "compoundPath", "name": "outer", "fill": {"cmyk": [0, 0, 0, 0], "overprint": true},
       "stroke": {"cmyk": [0, 1, 0, 0]},
       "children": [{"name": "near"},
                    {"type": "compoundPath", "name": "inner",
                     "children": [{"name": "deep"},
                                  {"type": "compoundPath", "name": "innermost", "children": [{"name": "deepest"}]}]}]}]}]})",
                                                              "doc", &error);
  ASSERT_NE(document, nullptr) << error;
  const AIPathStyleSuite* styles = host.table<AIPathStyleSuite>();
  ASSERT_NE(styles, nullptr);
  // Covers the outer path, a plain member, nested compound paths and their members down to the
  // third level. Each must show the outer cmyk fill with overprint and the magenta stroke.
  for (const char* name : {"outer", "near", "inner", "deep", "innermost", "deepest"}) {
    SCOPED_TRACE(name);
    HostPathStyle style{};
    ASSERT_EQ(styles->GetPathStyle(hostsim::HostArtwork::handleOf(document->artwork.findArt(name)), &style, nullptr),
              kHostNoErr);
    EXPECT_TRUE(style.fillPaint && style.fillOverprint);
    EXPECT_EQ(style.fillColor.kind, kHostFourColor);
    EXPECT_TRUE(style.strokePaint);
    EXPECT_EQ(style.strokeColor.c.four.magenta, 1);
  }
  // A paint of its own is refused at any depth.
  EXPECT_EQ(hostsim::openDocumentText(host, R"({"layers": [{"art": [{"type": "compoundPath", "children": [
      {"type": "compoundPath", "children": [{"fill": {"gray": 1}}]}]}]}]})",
                                      "doc", &error),
            nullptr);
  // The path names the innermost member's fill, two levels of children down.
  EXPECT_EQ(error,
            "layers[0].art[0].children[0].children[0].fill: a member of a compound path is painted with the "
            "compound path's paint");
}

}  // namespace
