/*
 * Tests how PersistentArtColor stores an ArtColor as a JSON dictionary of four channels,
 * custom-colour members and a kind, and how a reader over the same node builds the colour again.
 * Process colours, a custom colour, gradients, patterns and a custom kind the reader does not know
 * are each stored and read back. The host simulator's custom colour state shows whether a custom
 * colour was made. The last test reaches stored colours through a PersistentDictionary.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/art/aipArtColor.h"
#include "core/prefs/aipPersistentData.h"
#include "core/prefs/aipPersistentValues.h"
#include "core/prefs/jsonText.h"
#include "hostsim/suites/ColorSuites.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

using qen::aip::ArtColor;
using qen::aip::PersistentArtColor;
using qen::json::NodeHolder;
using Colour = std::unique_ptr<ArtColor>;

class PersistentArtColorTest : public testsupport::HostSuites {
 protected:
  static std::string textOf(const qen::plat::PersistentData& value) {
    // Gives the compact text of the stored node, with NodeHolder taking over the reference that
    // node() adds. The expected texts list members in sorted key order.
    return qen::json::toText(NodeHolder(value.node()).get(), false, 0);
  }
  // A second object over the same node, as a later reader of the stored form.
  static std::unique_ptr<PersistentArtColor> reread(const PersistentArtColor& value) {
    return std::make_unique<PersistentArtColor>(value.node());
  }
};

TEST_F(PersistentArtColorTest, ProcessColoursRoundTripThroughTheirStoredKind) {
  struct Case {
    ArtColor* color;
    const char* channels;
  } cases[] = {
      {ArtColor::makeGray(0.25), "{\"__c1\":0.25,\"__c2\":0.0,\"__c3\":0.0,\"__c4\":0.0,"},
      {ArtColor::makeRGB(0.5, 0.25, 1), "{\"__c1\":0.5,\"__c2\":0.25,\"__c3\":1.0,\"__c4\":0.0,"},
      {ArtColor::makeCMYK(0, 0.5, 1, 0.25), "{\"__c1\":0.0,\"__c2\":0.5,\"__c3\":1.0,\"__c4\":0.25,"},
      {ArtColor::makeLab(50, -8, 16), "{\"__c1\":50.0,\"__c2\":-8.0,\"__c3\":16.0,\"__c4\":0.0,"},
      {ArtColor::makeHSB(0.5, 0.25, 0.75), "{\"__c1\":0.5,\"__c2\":0.25,\"__c3\":0.75,\"__c4\":0.0,"},
      {ArtColor::makeNone(), "{\"__c1\":0.0,\"__c2\":0.0,\"__c3\":0.0,\"__c4\":0.0,"},
  };
  for (const Case& c : cases) {
    Colour color(c.color);
    PersistentArtColor stored(*color, "paint");
    // Lab and HSB colours are stored under kinds of PersistentArtColor's own; every other case
    // uses the host colour's kind, so the expected "__type" follows the colour.
    const std::string kind = std::to_string(color->typeCode() == ArtColor::LabType   ? PersistentArtColor::kLabKind
                                            : color->typeCode() == ArtColor::HSBType ? PersistentArtColor::kHSBKind
                                                                                     : color->hostColor().kind);
    // Unused channels are written as 0.0, and a process colour gets the custom defaults: flags 1,
    // an empty name, tint 1.0 and type 0. Gray 0.25, for example, gives "__c1":0.25 followed by
    // three zeros.
    EXPECT_EQ(textOf(stored), std::string(c.channels) +
                                  "\"__customFlags\":1,\"__customName\":\"\",\"__customTint\":1.0,\"__customType\":0,"
                                  "\"__type\":" +
                                  kind + "}");
    EXPECT_TRUE(stored.value() == *color) << c.channels;
    // Reading through a fresh object over the same node checks the stored form alone, not any
    // state kept in stored.
    EXPECT_TRUE(reread(stored)->value() == *color) << c.channels;
    EXPECT_EQ(reread(stored)->value().typeCode(), color->typeCode());
  }
}

TEST_F(PersistentArtColorTest, ACustomColourIsStoredWithItsDefinitionAndMadeAgainByName) {
  Colour spot(ArtColor::makeRGB(0.8, 0.1, 0.2));
  // Tint 0.4 and flags 0x2 show up in the text as "__customTint":0.4 and "__customFlags":2,
  // alongside "__customType":1 and "__type":3 for this RGB-based custom colour.
  spot->makeCustomColor("Brand Red", 0.4, 0x2);
  PersistentArtColor stored(*spot, "");
  const std::string text = textOf(stored);
  EXPECT_NE(text.find("\"__customFlags\":2,\"__customName\":\"Brand Red\",\"__customTint\":0.4,\"__customType\":1,"
                      "\"__type\":3"),
            std::string::npos)
      << text;

  const ArtColor back = reread(stored)->value();
  EXPECT_EQ(back.typeCode(), ArtColor::CustomRGBType);
  EXPECT_EQ(back.customColorName(), "Brand Red");
  EXPECT_EQ(back.customColorTint(), 0.4);
  EXPECT_TRUE(back == *spot);
  // Reading the colour back registered exactly one custom colour with the host, under the stored
  // name.
  EXPECT_EQ(state<hostsim::CustomColorState>().colors.size(), 1u);
}

TEST_F(PersistentArtColorTest, PatternsGradientsAndUnknownCustomKindsKeepThePreviousColour) {
  HostArtColor gradient{};
  gradient.kind = kHostGradientColor;
  PersistentArtColor stored(ArtColor(gradient), "g");
  // A gradient keeps no channels: the text has four zero channels and "__type":4, and it reads
  // back as a colour of NoneType.
  EXPECT_NE(textOf(stored).find("\"__c1\":0.0,\"__c2\":0.0,\"__c3\":0.0,\"__c4\":0.0,"), std::string::npos);
  EXPECT_NE(textOf(stored).find("\"__type\":4}"), std::string::npos);
  EXPECT_EQ(stored.value().typeCode(), ArtColor::NoneType);

  Colour gray(ArtColor::makeGray(0.5));
  EXPECT_TRUE(stored.setValue(*gray));
  HostArtColor pattern{};
  pattern.kind = kHostPatternColor;
  // setValue with a pattern returns true yet leaves the stored gray in place, as the next check
  // shows.
  EXPECT_TRUE(stored.setValue(ArtColor(pattern)));
  EXPECT_TRUE(stored.value() == *gray);

  // A custom type of 7 is not one the reader knows, so it gives NoneType and makes no host custom
  // colour.
  PersistentArtColor odd(qen::json::parse("{\"__type\":3,\"__customType\":7,\"__c1\":1,\"__customName\":\"X\"}"));
  EXPECT_EQ(odd.value().typeCode(), ArtColor::NoneType);
  EXPECT_TRUE(state<hostsim::CustomColorState>().colors.empty());
}

TEST_F(PersistentArtColorTest, MissingMembersAreAddedWithTheirDefaults) {
  // Only the kind and one channel are given; by the time the colour is read and printed, the other
  // seven members are present with their defaults.
  PersistentArtColor bound(qen::json::parse("{\"__type\":0,\"__c1\":0.5}"));
  EXPECT_EQ(bound.value().grayValue(), 0.5);
  EXPECT_EQ(textOf(bound),
            "{\"__c1\":0.5,\"__c2\":0.0,\"__c3\":0.0,\"__c4\":0.0,\"__customFlags\":1,\"__customName\":\"\","
            "\"__customTint\":1.0,\"__customType\":0,\"__type\":0}");
}

TEST_F(PersistentArtColorTest, HostContainersHandOutStoredArtColours) {
  qen::aip::PersistentDictionary dictionary("", nullptr);
  Colour cmyk(ArtColor::makeCMYK(0.1, 0.2, 0.3, 0.4));
  // artColorForKeyOrCreate stores the CMYK colour under "fill". That member is then found both as
  // plain persistent data with the art colour type code and as a typed PersistentArtColor with an
  // equal value.
  std::unique_ptr<PersistentArtColor> made(dictionary.artColorForKeyOrCreate("fill", *cmyk));
  ASSERT_NE(made, nullptr);
  std::unique_ptr<qen::plat::PersistentData> found(dictionary.valueForKey("fill"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->typeCode(), qen::plat::PersistentArtColorType);
  std::unique_ptr<PersistentArtColor> typed(dictionary.artColorForKey("fill"));
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->value() == *cmyk);
}

}  // namespace
