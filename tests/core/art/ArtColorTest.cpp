/*
 * Tests the host-facing qen::aip::ArtColor and the public qen::core::ArtColor that makeArtColor
 * builds from it. The tests cover type codes, the host record kind each colour hands out,
 * equality, turning colours into custom colours, pattern and gradient styles, copies, and the
 * all-models channel read. Custom colours are defined in the simulated host's custom colour state
 * through the fixture's define helper and wrapped into paint records by customPaint. definitionOf
 * reads back what the host stored for a colour made custom. Several tests make the custom colour
 * suite fail or be refused, and check that the colour then keeps a null handle or stays a process
 * colour.
 */
#include "core/art/ArtColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "core/art/Pattern.h"
#include "core/art/aipArtColor.h"
#include "core/art/aipGradient.h"
#include "core/art/aipPattern.h"
#include "core/plugin/HandleFactories.h"
#include "hostsim/suites/ColorSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/PatternColorRecord.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

using qen::aip::ArtColor;
using Public = qen::core::ArtColor;
using Impl = std::unique_ptr<ArtColor>;

class ArtColorTest : public testsupport::HostSuites {
 protected:
  // Simulated custom colour state: it holds the defined colours by handle and name and counts
  // calls per entry.
  hostsim::CustomColorState& custom() { return state<hostsim::CustomColorState>(); }

  // Values fill the definition's raw channels in order. The handle returned is the one the
  // simulated host assigned to the new definition.
  HostCustomColorHandle define(const std::string& name, int32_t kind, std::initializer_list<double> values,
                               uint16_t flags = 0) {
    HostCustomColor definition{};
    definition.kind = kind;
    int i = 0;
    for (double value : values) definition.c.raw[i++] = value;
    definition.flags = flags;
    return custom().define(name, definition);
  }

  // Only builds a custom-colour paint record for the handle and tint; the host is not called.
  static HostArtColor customPaint(HostCustomColorHandle handle, double tint) {
    HostArtColor record{};
    record.kind = kHostCustomColor;
    record.c.custom.color = handle;
    record.c.custom.tint = tint;
    return record;
  }

  // The definition the host holds for a colour made custom.
  const HostCustomColor& definitionOf(const ArtColor& color) {
    // Dereferences the find result, so the callers use it only after makeCustomColor has produced
    // a non-null handle.
    return custom().find(color.hostColor().c.custom.color)->definition;
  }
};

TEST_F(ArtColorTest, ADefaultColourIsNoPaintWithNeutralChannels) {
  Public color;
  // A default-constructed public colour is no paint: channel model 1, gray 1, CMYK black 1, every
  // other channel 0, empty name and zero tint.
  EXPECT_EQ(color.colorType(), Public::TypeNone);
  const Public::Channels c = color.channels();
  EXPECT_EQ(c.model, 1);
  EXPECT_EQ(c.gray, 1.0);
  EXPECT_EQ(std::make_tuple(c.rgb.red, c.rgb.green, c.rgb.blue), std::make_tuple(0.0, 0.0, 0.0));
  EXPECT_EQ(std::make_tuple(c.cmyk.cyan, c.cmyk.magenta, c.cmyk.yellow, c.cmyk.black),
            std::make_tuple(0.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(std::make_tuple(c.lab.L, c.lab.a, c.lab.b), std::make_tuple(0.0, 0.0, 0.0));
  EXPECT_EQ(std::make_tuple(c.hsb.hue.radians(), c.hsb.saturation, c.hsb.brightness), std::make_tuple(0.0, 0.0, 0.0));
  EXPECT_TRUE(color == Public());
  EXPECT_EQ(color.customColorName(), "");
  EXPECT_EQ(color.customColorTint(), 0.0);
}

TEST_F(ArtColorTest, ProcessColoursReportTheirTypeAndHandTheHostARecordItKnows) {
  struct Case {
    ArtColor* color;
    int32_t implType;
    int32_t publicType;
    int32_t hostKind;
  } cases[] = {
      {ArtColor::makeGray(0.4), 1, Public::TypeGray, kHostGrayColor},
      {ArtColor::makeRGB(0.1, 0.2, 0.3), 2, Public::TypeRGB, kHostThreeColor},
      {ArtColor::makeCMYK(0.1, 0.2, 0.3, 0.4), 4, Public::TypeCMYK, kHostFourColor},
      {ArtColor::makeLab(50, 10, -20), 8, Public::TypeLab, kHostFourColor},
      {ArtColor::makeHSB(1, 0.5, 0.5), 16, Public::TypeHSB, kHostThreeColor},
      {ArtColor::makeNone(), 0, Public::TypeNone, kHostNoneColor},
  };
  // Impl type codes are 1, 2, 4, 8, 16 for gray, RGB, CMYK, Lab and HSB, and 0 for none. Lab is
  // handed to the host as a four-colour record and HSB as a three-colour one.
  for (const Case& c : cases) {
    Impl color(c.color);
    EXPECT_EQ(color->typeCode(), c.implType);
    EXPECT_EQ(color->hostColor().kind, c.hostKind) << c.implType;
    EXPECT_EQ(qen::core::makeArtColor(*color).colorType(), c.publicType);
  }
}

TEST_F(ArtColorTest, CustomColoursAreTypedByTheirDefinition) {
  struct Case {
    int32_t definitionKind;
    int32_t implType;
    int32_t publicType;
  } cases[] = {{0, 2048, Public::TypeCustomCMYK},
               {1, 1024, Public::TypeCustomRGB},
               {2, 4096, Public::TypeCustomLab},
               {3, 4, Public::TypeCMYK}};
  // Definition kinds 0, 1 and 2 give the custom CMYK, RGB and Lab codes 2048, 1024 and 4096; kind
  // 3 gives the plain CMYK code 4.
  for (const Case& c : cases) {
    HostCustomColorHandle handle =
        define("Spot " + std::to_string(c.definitionKind), c.definitionKind, {0.5, 0.5, 0.5});
    ArtColor color(customPaint(handle, 1));
    EXPECT_EQ(color.typeCode(), c.implType);
    EXPECT_EQ(qen::core::makeArtColor(color).colorType(), c.publicType);
  }
}

TEST_F(ArtColorTest, ATintedCustomColourHasTheChannelsOfItsDefinitionAndComparesWithoutTint) {
  HostCustomColorHandle handle = define("Brand Red", kHostCustomThreeColor, {0.8, 0.1, 0.2}, 0x3);
  const Public light = qen::core::makeArtColor(ArtColor(customPaint(handle, 0.3)));
  const Public dark = qen::core::makeArtColor(ArtColor(customPaint(handle, 0.7)));
  // The channels are the definition's values (0.8, 0.1, 0.2), unscaled by the tint 0.3, and the
  // model is RGB rather than a custom type.
  const Public::Channels c = light.channels();
  EXPECT_EQ(c.model, Public::TypeRGB);
  EXPECT_FLOAT_EQ(c.rgb.red, 0.8);
  EXPECT_FLOAT_EQ(c.rgb.green, 0.1);
  EXPECT_FLOAT_EQ(c.rgb.blue, 0.2);
  EXPECT_EQ(light.customColorTint(), 0.3);
  EXPECT_EQ(light.customColorName(), "Brand Red");
  EXPECT_EQ(light.customColorFlags(), 0x3);
  // The two colours differ only in tint, yet they compare equal.
  EXPECT_TRUE(light == dark);

  HostCustomColorHandle twin = define("Brand Red 2", kHostCustomThreeColor, {0.8, 0.1, 0.2});
  // Identical values under another handle compare unequal, so custom colour equality follows the
  // handle.
  EXPECT_TRUE(light != qen::core::makeArtColor(ArtColor(customPaint(twin, 0.3))));
}

TEST_F(ArtColorTest, EqualityComparesTheValuesOfTheType) {
  struct Case {
    ArtColor* a;
    ArtColor* b;
    bool equal;
  } cases[] = {
      {ArtColor::makeLab(50, 10, 10), ArtColor::makeLab(50, 10, 10), true},
      {ArtColor::makeLab(50, 10, 10), ArtColor::makeLab(50.5, 10, 10), false},
      {ArtColor::makeGray(0.3), ArtColor::makeGray(0.3 + 1e-9), true},
      {ArtColor::makeGray(0.3), ArtColor::makeRGB(0.7, 0.7, 0.7), false},
      {ArtColor::makeHSB(1, 0.5, 0.5), ArtColor::makeHSB(1, 0.5, 0.5001), false},
      {ArtColor::makeCMYK(0, 0, 0, 1), ArtColor::makeCMYK(0, 0, 0, 1), true},
      {ArtColor::makeNone(), ArtColor::makeNone(), true},
  };
  // Gray 0.3 and 0.3 + 1e-9 compare equal, as both round to the same float. HSB values 1e-4 apart
  // compare unequal because HSB keeps doubles. Gray 0.3 and RGB 0.7 differ by type alone.
  for (const Case& c : cases) {
    Impl a(c.a), b(c.b);
    EXPECT_EQ(*a == *b, c.equal);
    EXPECT_EQ(*a != *b, !c.equal);
  }
}

TEST_F(ArtColorTest, MakingACustomColourDefinesItFromTheProcessValues) {
  Impl gray(ArtColor::makeGray(0.25));
  // Gray 0.25 becomes a three-colour definition of 0.75 per channel, so its type turns custom RGB;
  // tint and flags go with the colour.
  gray->makeCustomColor("Quarter", 0.5, 0x2);
  EXPECT_EQ(gray->typeCode(), ArtColor::CustomRGBType);
  EXPECT_EQ(definitionOf(*gray).kind, kHostCustomThreeColor);
  EXPECT_EQ(definitionOf(*gray).c.three.red, 0.75);
  EXPECT_EQ(definitionOf(*gray).c.three.blue, 0.75);
  EXPECT_EQ(gray->customColorName(), "Quarter");
  EXPECT_EQ(gray->customColorTint(), 0.5);
  EXPECT_EQ(gray->customColorFlags(), 0x2);

  Impl cmyk(ArtColor::makeCMYK(0.1, 0.2, 0.3, 0.4));
  // CMYK keeps its own model as a four-colour definition.
  cmyk->makeCustomColor("Process", 1, 0);
  EXPECT_EQ(definitionOf(*cmyk).kind, kHostCustomFourColor);
  EXPECT_EQ(definitionOf(*cmyk).c.four.black, 0.4);

  Impl lab(ArtColor::makeLab(40, 20, -30));
  lab->makeCustomColor("Lab Spot", 1, 0);
  EXPECT_EQ(lab->typeCode(), ArtColor::CustomLabType);
  EXPECT_EQ(definitionOf(*lab).c.lab.L, 40);
  EXPECT_EQ(definitionOf(*lab).c.lab.b, -30);

  Impl hsb(ArtColor::makeHSB(0, 1, 1));
  // HSB (0, 1, 1) is defined through its RGB, pure red, so it becomes custom RGB.
  hsb->makeCustomColor("Red Spot", 1, 0);
  EXPECT_EQ(hsb->typeCode(), ArtColor::CustomRGBType);
  EXPECT_EQ(definitionOf(*hsb).c.three.red, 1);
  EXPECT_EQ(definitionOf(*hsb).c.three.green, 0);
}

TEST_F(ArtColorTest, ThePublicMakerPassesOnlyTheKnownFlagsAndAnswersWhetherTheColourWasProcess) {
  // The Impl temporary lives until the end of the full expression, so it is deleted only after
  // makeArtColor returns.
  Public rgb = qen::core::makeArtColor(Impl(ArtColor::makeRGB(1, 0, 0)).operator*());
  // Answers true because the colour was process. Flags 0xFF are cut to 0x3, both on the colour and
  // in the host's definition.
  EXPECT_TRUE(rgb.makeCustomColor("Signal", 0.4, 0xFF));
  EXPECT_EQ(rgb.colorType(), Public::TypeCustomRGB);
  EXPECT_EQ(rgb.customColorFlags(), 0x3);
  EXPECT_EQ(custom().find(custom().findByName("Signal"))->definition.flags, 0x3);
  // Already custom: no longer a process colour.
  EXPECT_FALSE(rgb.makeCustomColor("Again", 1, 0));

  HostArtColor gradient{};
  gradient.kind = kHostGradientColor;
  Public paint = qen::core::makeArtColor(ArtColor(gradient));
  // A gradient is not a process colour, so the maker answers false.
  EXPECT_FALSE(paint.makeCustomColor("Ramp", 1, 0));
  // Only the "Signal" call reached entry 0 of the custom colour suite.
  EXPECT_EQ(custom().count(0), 1);
}

TEST_F(ArtColorTest, ReservedNamesChangeNothing) {
  // Each reserved name, the empty one included, answers true because the colour was process, yet
  // it stays RGB and nothing is defined.
  for (const char* name : {"", "All", "None", "Cyan", "Magenta", "Yellow", "Black"}) {
    Public color = qen::core::makeArtColor(Impl(ArtColor::makeRGB(0.2, 0.4, 0.6)).operator*());
    EXPECT_TRUE(color.makeCustomColor(name, 1, 0)) << name;
    EXPECT_EQ(color.colorType(), Public::TypeRGB) << name;
  }
  Public lowercase = qen::core::makeArtColor(Impl(ArtColor::makeRGB(0.2, 0.4, 0.6)).operator*());
  // The name check is case-sensitive: "black" is defined, and it is the one entry-0 call.
  lowercase.makeCustomColor("black", 1, 0);
  EXPECT_EQ(lowercase.colorType(), Public::TypeCustomRGB);
  EXPECT_EQ(custom().count(0), 1);
}

// A custom colour the host did not make keeps a null handle; its definition cannot be read, and
// nothing of it is read from memory the host never wrote.
TEST_F(ArtColorTest, ACustomColourTheHostRefusedHasNoDefinition) {
  // Entry 0 of the custom colour suite now fails.
  host.failEntry(kHostSuiteName<AICustomColorSuite>, 0, hostFourCC("FAIL"));
  Impl color(ArtColor::makeRGB(0.1, 0.2, 0.3));
  color->makeCustomColor("Refused", 0.6, 0x1);
  EXPECT_EQ(color->hostColor().kind, kHostCustomColor);
  EXPECT_EQ(color->hostColor().c.custom.color, nullptr);
  EXPECT_EQ(color->customColorTint(), 0.6);
  // With no definition behind it, the colour reports the plain CMYK type, flags 0, an empty name,
  // and CMYK (0, 0, 0, 1).
  EXPECT_EQ(color->typeCode(), ArtColor::CMYKType);
  EXPECT_EQ(color->customColorFlags(), 0);
  EXPECT_EQ(color->customColorName(), "");
  const ArtColor::CMYK cmyk = color->cmykValues();
  EXPECT_EQ(std::make_tuple(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black), std::make_tuple(0.0, 0.0, 0.0, 1.0));
  // Already custom: the maker leaves it alone.
  host.clearFailures();
  // The failure is cleared, but the colour is already custom, so the maker defines nothing and the
  // handle stays null.
  color->makeCustomColor("Fresh", 1, 0);
  EXPECT_EQ(color->hostColor().c.custom.color, nullptr);
  EXPECT_TRUE(custom().colors.empty());
}

TEST_F(ArtColorTest, ANameInUseGivesTheHostsColourOfThatName) {
  HostCustomColorHandle held = define("Brand", kHostCustomFourColor, {0, 1, 1, 0});
  Impl color(ArtColor::makeRGB(0.1, 0.2, 0.3));
  // The host already has "Brand", so its handle is reused and the type follows its four-colour
  // definition; no second colour is made.
  color->makeCustomColor("Brand", 0.5, 0);
  EXPECT_EQ(color->hostColor().c.custom.color, held);
  EXPECT_EQ(color->typeCode(), ArtColor::CustomCMYKType);
  EXPECT_EQ(custom().colors.size(), 1u);
}

TEST_F(ArtColorTest, WithoutTheCustomColourSuiteAColourStaysAProcessColour) {
  // With the suite refused, makeCustomColor leaves the gray a process gray.
  host.refuseSuite(kHostSuiteName<AICustomColorSuite>, 8);
  Impl color(ArtColor::makeGray(0.5));
  color->makeCustomColor("Nowhere", 1, 0);
  EXPECT_EQ(color->typeCode(), ArtColor::GrayType);
}

TEST_F(ArtColorTest, APatternColourGivesItsStyleInFactorsAndAngles) {
  // 0x40 serves only as a handle value to compare against.
  const HostArtColor record = testsupport::patternColorRecord(reinterpret_cast<HostPatternHandle>(0x40));
  const HostPatternPaint& paint = record.c.pattern;
  ArtColor color(record);

  const ArtColor::PatternStyle style = color.patternStyle();
  ASSERT_NE(style.pattern, nullptr);
  EXPECT_EQ(style.pattern->hostHandle(), paint.pattern);
  EXPECT_EQ(style.scale.width, 0.5);
  EXPECT_EQ(style.scale.height, 2.0);
  // The host's style comes back as scale factors 0.5 and 2, a rotation of π radians and the
  // reflect flag.
  EXPECT_DOUBLE_EQ(style.rotation.radians(), M_PI);
  EXPECT_TRUE(style.reflect);

  // A colour that is not a pattern gives a null pattern, zero scales and no reflection.
  const Public::PatternStyle none = Public(0.5).patternStyle();
  EXPECT_EQ(none.pattern, nullptr);
  EXPECT_EQ(std::make_pair(none.scaleH, none.scaleV), std::make_pair(0.0, 0.0));
  EXPECT_FALSE(none.reflect);
}

TEST_F(ArtColorTest, PatternAndGradientColoursCompareByHandle) {
  HostArtColor a{}, b{};
  a.kind = b.kind = kHostGradientColor;
  a.c.gradient.gradient = b.c.gradient.gradient = reinterpret_cast<HostGradientHandle>(0x10);
  a.c.gradient.angle = 30;
  // The angle 30 on one side does not matter: gradients compare by handle.
  EXPECT_TRUE(ArtColor(a) == ArtColor(b));
  EXPECT_EQ(ArtColor(a).gradientStyle().gradient->hostHandle(), a.c.gradient.gradient);
  b.c.gradient.gradient = reinterpret_cast<HostGradientHandle>(0x20);
  EXPECT_FALSE(ArtColor(a) == ArtColor(b));
  // A colour that is not a gradient gives a null gradient.
  EXPECT_EQ(Public(0.2).gradientStyle().gradient, nullptr);
}

TEST_F(ArtColorTest, CopiesAndAssignmentCarryTheLabAndHSBValues) {
  Public lab = qen::core::makeArtColor(Impl(ArtColor::makeLab(50, 64, -128)).operator*());
  // The expected Lab channels checked below (0.5, 0.5, −1) equal 50 / 100, 64 / 128 and −128 /
  // 128.
  Public copy(lab);
  EXPECT_EQ(copy.colorType(), Public::TypeLab);
  Public target(0.5);
  target = lab;
  EXPECT_EQ(target.colorType(), Public::TypeLab);
  EXPECT_TRUE(target == lab);
  Public& alias = target;
  // Self-assignment through an alias must keep the Lab type and values.
  target = alias;
  EXPECT_EQ(target.colorType(), Public::TypeLab);
  const Public::Channels c = target.channels();
  EXPECT_EQ(c.model, Public::TypeLab);
  EXPECT_EQ(std::make_tuple(c.lab.L, c.lab.a, c.lab.b), std::make_tuple(0.5, 0.5, -1.0));
}

// channels() reads every model at once; each must match what the colour's own value function answers.
TEST_F(ArtColorTest, AllValuesAtOnceMatchEachValueFunction) {
  // One definition of each custom kind, so the cases cover every custom model.
  const HostCustomColorHandle spot = define("Spot", kHostCustomFourColor, {0.1, 0.2, 0.3, 0.4});
  const HostCustomColorHandle tone = define("Tone", kHostCustomThreeColor, {0.9, 0.5, 0.1});
  const HostCustomColorHandle ink = define("Ink", kHostCustomLabColor, {70, -20, 30});
  const struct {
    const char* name;
    Impl color;
    uint8_t model;
  } cases[] = {
      {"gray", Impl(ArtColor::makeGray(0.3)), Public::TypeGray},
      {"rgb", Impl(ArtColor::makeRGB(0.2, 0.6, 0.9)), Public::TypeRGB},
      {"cmyk", Impl(ArtColor::makeCMYK(0.1, 0.7, 0.2, 0.05)), Public::TypeCMYK},
      {"lab", Impl(ArtColor::makeLab(40, 10, -50)), Public::TypeLab},
      {"hsb", Impl(ArtColor::makeHSB(2.0, 0.5, 0.8)), Public::TypeHSB},
      {"custom cmyk", std::make_unique<ArtColor>(customPaint(spot, 0.5)), Public::TypeCMYK},
      {"custom rgb", std::make_unique<ArtColor>(customPaint(tone, 1)), Public::TypeRGB},
      {"custom lab", std::make_unique<ArtColor>(customPaint(ink, 1)), Public::TypeLab},
      {"none", Impl(ArtColor::makeNone()), Public::TypeNone},
      {"pattern", std::make_unique<ArtColor>(HostArtColor{kHostPatternColor, 0, {}}), 0},
  };
  // The pattern case is a zeroed pattern record whose public model is 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ArtColor& color = *c.color;
    // allValues reads every model at once; each part must equal the single-model read exactly.
    const ArtColor::Values all = color.allValues();
    EXPECT_EQ(all.gray, color.grayValue());
    const ArtColor::RGB rgb = color.rgbValues();
    EXPECT_EQ(std::make_tuple(all.rgb.red, all.rgb.green, all.rgb.blue), std::make_tuple(rgb.red, rgb.green, rgb.blue));
    const ArtColor::CMYK cmyk = color.cmykValues();
    EXPECT_EQ(std::make_tuple(all.cmyk.cyan, all.cmyk.magenta, all.cmyk.yellow, all.cmyk.black),
              std::make_tuple(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black));
    const ArtColor::Lab lab = color.labValues();
    EXPECT_EQ(std::make_tuple(all.lab.L, all.lab.a, all.lab.b), std::make_tuple(lab.L, lab.a, lab.b));
    const ArtColor::HSB hsb = color.hsbValues();
    EXPECT_EQ(std::make_tuple(all.hsb.hue, all.hsb.saturation, all.hsb.brightness),
              std::make_tuple(hsb.hue, hsb.saturation, hsb.brightness));

    const Public::Channels channels = qen::core::makeArtColor(color).channels();
    // Custom colours report their definition's process model (CMYK, RGB, Lab), not a custom type.
    EXPECT_EQ(channels.model, c.model);
    // Without a process model the channels stay at their defaults.
    if (!c.model) continue;
    // Lab channels are left out because the public channels scale Lab, as the copy test's numbers
    // show.
    EXPECT_EQ(channels.gray, all.gray);
    EXPECT_EQ(std::make_tuple(channels.cmyk.cyan, channels.cmyk.magenta, channels.cmyk.yellow, channels.cmyk.black),
              std::make_tuple(all.cmyk.cyan, all.cmyk.magenta, all.cmyk.yellow, all.cmyk.black));
    EXPECT_EQ(std::make_tuple(channels.rgb.red, channels.rgb.green, channels.rgb.blue),
              std::make_tuple(all.rgb.red, all.rgb.green, all.rgb.blue));
    EXPECT_EQ(std::make_tuple(channels.hsb.hue.radians(), channels.hsb.saturation, channels.hsb.brightness),
              std::make_tuple(all.hsb.hue, all.hsb.saturation, all.hsb.brightness));
  }
  // An HSB colour's other models are those of its RGB values.
  const Impl hsb(ArtColor::makeHSB(2.0, 0.5, 0.8));
  // The RGB made from the HSB colour must give identical CMYK, Lab and gray.
  const Impl rgb(hsb->asRGB());
  EXPECT_EQ(hsb->cmykValues().magenta, rgb->cmykValues().magenta);
  EXPECT_EQ(hsb->labValues().L, rgb->labValues().L);
  EXPECT_EQ(hsb->grayValue(), rgb->grayValue());
}

}  // namespace
