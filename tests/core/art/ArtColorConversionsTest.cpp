/*
 * Checks how qen::aip::ArtColor reads its own channel values, derives the other colour models, and
 * when it must call the host's colour conversion suite. Each test builds colours through the
 * ArtColor factories, reads values, then counts the calls the simulated conversion state recorded,
 * so an answer computed locally shows as zero host calls. Own values come back at float precision
 * except HSB's, which come back exactly. HSB and RGB convert into each other by formula, while
 * grays and conversions among gray, CMYK and Lab go through the host. The failure test makes the
 * host fail or refuse the suite and checks that the colour then answers zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/art/ArtColor.h"
#include "core/art/aipArtColor.h"
#include "core/plugin/HandleFactories.h"
#include "hostsim/suites/ColorSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

using qen::aip::ArtColor;
using Impl = std::unique_ptr<ArtColor>;

// Suite name key the host simulator uses to fail an entry of, or refuse, the colour conversion
// suite.
constexpr const char* kConversion = kHostSuiteName<AIColorConversionSuite>;
const double kFloat = 1e-6;

class ArtColorConversionsTest : public testsupport::HostSuites {
 protected:
  // Simulated state the fixture keeps for the conversion suite; it records each call and the
  // options last passed.
  hostsim::ColorConversionState& conversions() { return state<hostsim::ColorConversionState>(); }
  // Counts calls recorded for entry 2 of that state; tests read zero as proof that a value was
  // answered without the host.
  int conversionCalls() { return conversions().count(2); }
};

TEST_F(ArtColorConversionsTest, OwnValuesComeBackAtSamplePrecision) {
  Impl cmyk(ArtColor::makeCMYK(0.1, 0.2, 0.3, 0.4));
  const ArtColor::CMYK c = cmyk->cmykValues();
  // 0.1 comes back as 0.1f widened to double, 0.10000000149011612, so stored channels are read at
  // float precision.
  EXPECT_EQ(c.cyan, 0.10000000149011612);
  EXPECT_EQ(c.black, double(0.4f));
  Impl rgb(ArtColor::makeRGB(0.1, 0.5, 0.7));
  EXPECT_EQ(rgb->rgbValues().red, double(0.1f));
  Impl lab(ArtColor::makeLab(33.3, 1.1, -2.2));
  EXPECT_EQ(lab->labValues().L, double(33.3f));
  EXPECT_EQ(conversionCalls(), 0);
}

TEST_F(ArtColorConversionsTest, NoPaintAnswersNeutralValuesWithoutTheHost) {
  Impl none(ArtColor::makeNone());
  EXPECT_EQ(none->grayValue(), 1.0);
  const ArtColor::RGB rgb = none->rgbValues();
  EXPECT_EQ(std::make_tuple(rgb.red, rgb.green, rgb.blue), std::make_tuple(0.0, 0.0, 0.0));
  const ArtColor::CMYK cmyk = none->cmykValues();
  EXPECT_EQ(std::make_tuple(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black), std::make_tuple(0.0, 0.0, 0.0, 1.0));
  const ArtColor::Lab lab = none->labValues();
  EXPECT_EQ(std::make_tuple(lab.L, lab.a, lab.b), std::make_tuple(0.0, 0.0, 0.0));
  const ArtColor::HSB hsb = none->hsbValues();
  EXPECT_EQ(std::make_tuple(hsb.hue, hsb.saturation, hsb.brightness), std::make_tuple(0.0, 0.0, 0.0));
  // Black ink 1 in CMYK and gray 1 sit beside all-zero RGB, Lab and HSB, and the packed RGB is 0.
  EXPECT_EQ(none->packedRGB(), 0u);
  EXPECT_EQ(conversionCalls(), 0);
}

TEST_F(ArtColorConversionsTest, HSBBecomesRGBByFormula) {
  struct Case {
    double hue, saturation, brightness;
    double red, green, blue;
  } cases[] = {
      {0, 0, 0.5, 0.5, 0.5, 0.5},        {0, 1, 1, 1, 0, 0}, {M_PI / 2, 1, 0.5, 0.25, 0.5, 0}, {M_PI, 1, 1, 0, 1, 1},
      {-M_PI / 2, 1, 1, 0.5, 0, 1},       // 270 degrees
      {2 * M_PI - 1e-12, 1, 1, 1, 0, 0},  // just below the full turn
      {5 * M_PI / 3, 0.5, 1, 1, 0.5, 1},  // 300 degrees
  };
  // Hue is in radians. For π/2 (90°) at saturation 1 the full-brightness colour is (0.5, 1, 0),
  // and brightness 0.5 halves it to (0.25, 0.5, 0). A hue just below 2π must wrap back to pure
  // red.
  for (const Case& c : cases) {
    Impl hsb(ArtColor::makeHSB(c.hue, c.saturation, c.brightness));
    const ArtColor::RGB rgb = hsb->rgbValues();
    EXPECT_NEAR(rgb.red, c.red, kFloat) << c.hue;
    EXPECT_NEAR(rgb.green, c.green, kFloat) << c.hue;
    EXPECT_NEAR(rgb.blue, c.blue, kFloat) << c.hue;
  }
  // Both the formula cases and the factories stayed local.
  EXPECT_EQ(conversionCalls(), 0);
}

TEST_F(ArtColorConversionsTest, RGBBecomesHSBByFormula) {
  struct Case {
    double red, green, blue;
    double degrees, saturation, brightness;
  } cases[] = {
      {1, 0, 0.5, 330, 1, 1},
      {0.5, 0.5, 0.5, 0, 0, 0.5},
      {0, 1, 0, 120, 1, 1},
      {0.2, 0.4, 0.8, 220, 0.75, 0.8},
  };
  // Hue comes back in radians. For (0.2, 0.4, 0.8): max 0.8, min 0.2, saturation 0.6 / 0.8 = 0.75,
  // and with blue largest the hue is 240 + 60 × (0.2 − 0.4) / 0.6 = 220°. An equal-channel gray
  // has saturation 0 and hue 0.
  for (const Case& c : cases) {
    Impl rgb(ArtColor::makeRGB(c.red, c.green, c.blue));
    const ArtColor::HSB hsb = rgb->hsbValues();
    EXPECT_NEAR(hsb.hue, c.degrees * M_PI / 180, kFloat) << c.degrees;
    EXPECT_NEAR(hsb.saturation, c.saturation, kFloat) << c.degrees;
    EXPECT_NEAR(hsb.brightness, c.brightness, kFloat) << c.degrees;
  }
  // An HSB colour's own values come back exactly: 0.3 would not survive a float round trip.
  Impl hsb(ArtColor::makeHSB(1.25, 0.3, 0.7));
  EXPECT_EQ(hsb->hsbValues().hue, 1.25);
  EXPECT_EQ(hsb->hsbValues().saturation, 0.3);
}

TEST_F(ArtColorConversionsTest, GraysGoThroughTheHostAsBlackInk) {
  Impl gray(ArtColor::makeGray(0.25));
  EXPECT_EQ(gray->grayValue(), 0.25);
  EXPECT_EQ(conversionCalls(), 0);
  // Gray 0.25 is read as black ink, so each RGB channel is 1 − 0.25 = 0.75; this is the first host
  // call.
  const ArtColor::RGB rgb = gray->rgbValues();
  EXPECT_FLOAT_EQ(rgb.red, 0.75);
  EXPECT_FLOAT_EQ(rgb.blue, 0.75);
  // The options sent with a conversion depend on the target: 1 for RGB and Lab, 0 for CMYK.
  EXPECT_EQ(conversions().lastOptions, 1);
  gray->labValues();
  EXPECT_EQ(conversions().lastOptions, 1);
  const ArtColor::CMYK cmyk = gray->cmykValues();
  EXPECT_EQ(conversions().lastOptions, 0);
  EXPECT_FLOAT_EQ(cmyk.black, 0.25);
  // Each of the three reads converted afresh, while grayValue on a gray made no call.
  EXPECT_EQ(conversionCalls(), 3);
}

TEST_F(ArtColorConversionsTest, ProcessColoursConvertThroughTheHost) {
  Impl rgb(ArtColor::makeRGB(1, 0, 0));
  EXPECT_NEAR(rgb->grayValue(), 0.7, kFloat);  // 1 - the red's gray level
  const ArtColor::CMYK cmyk = rgb->cmykValues();
  EXPECT_NEAR(cmyk.magenta, 1, kFloat);
  EXPECT_NEAR(cmyk.yellow, 1, kFloat);
  EXPECT_NEAR(cmyk.black, 0, kFloat);

  // CMYK white converts to Lab L 100, a 0; Lab (100, 0, 0) converts back to RGB white, whose gray
  // ink is 0.
  Impl white(ArtColor::makeCMYK(0, 0, 0, 0));
  const ArtColor::Lab lab = white->labValues();
  EXPECT_NEAR(lab.L, 100, 1e-3);
  EXPECT_NEAR(lab.a, 0, 1e-3);

  Impl fromLab(ArtColor::makeLab(100, 0, 0));
  const ArtColor::RGB back = fromLab->rgbValues();
  EXPECT_NEAR(back.red, 1, 1e-3);
  EXPECT_NEAR(back.green, 1, 1e-3);
  EXPECT_NEAR(fromLab->grayValue(), 0, 1e-3);

  // HSB reaches gray, CMYK and Lab through its RGB.
  Impl hsb(ArtColor::makeHSB(0, 1, 1));
  // HSB (0, 1, 1) is pure red, so it matches the RGB red's gray 0.7 and full magenta.
  EXPECT_NEAR(hsb->grayValue(), 0.7, kFloat);
  EXPECT_NEAR(hsb->cmykValues().magenta, 1, kFloat);
}

TEST_F(ArtColorConversionsTest, ConversionsMakeColoursOfTheTargetModel) {
  Impl source(ArtColor::makeCMYK(0, 1, 1, 0));
  struct Case {
    ArtColor* made;
    int32_t type;
  } cases[] = {{source->asGray(), ArtColor::GrayType},
               {source->asRGB(), ArtColor::RGBType},
               {source->asLab(), ArtColor::LabType},
               {source->asHSB(), ArtColor::HSBType},
               {source->asCMYK(), ArtColor::CMYKType}};
  // Each asX result is a new object that the Impl deletes; its type is the target model even when
  // the source already has it, as asCMYK of a CMYK does.
  for (const Case& c : cases) EXPECT_EQ(Impl(c.made)->typeCode(), c.type);
  Impl hsb(source->asHSB());
  EXPECT_NEAR(hsb->hsbValues().saturation, 1, kFloat);
  EXPECT_EQ(qen::core::makeArtColor(*source).asRGB().colorType(), qen::core::ArtColor::TypeRGB);
}

TEST_F(ArtColorConversionsTest, PackedRGBPutsRedInTheLowByte) {
  auto& custom = state<hostsim::CustomColorState>();
  HostCustomColor definition{};
  definition.kind = kHostCustomThreeColor;
  definition.c.three = HostThreeChannels{0, 0, 1};
  HostArtColor spot{};
  spot.kind = kHostCustomColor;
  // Registers the three-colour blue definition in the simulated custom colour state and keeps its
  // handle in the paint.
  spot.c.custom.color = custom.define("Blue", definition);
  spot.c.custom.tint = 0.1;
  struct Case {
    ArtColor* color;
    uint32_t packed;
  } cases[] = {{ArtColor::makeGray(0.2), 0xCCCCCC},
               {ArtColor::makeRGB(1, 0.5, 0), 0x7FFF},
               {ArtColor::makeCMYK(0, 0, 0, 0), 0xFFFFFF},
               {ArtColor::makeHSB(0, 1, 1), 0xFF},
               {new ArtColor(spot), 0xFF0000}};
  // Gray 0.2 becomes RGB 0.8, and 0.8 × 255 = 204 = 0xCC in every byte. RGB (1, 0.5, 0) puts red
  // 0xFF lowest and green 127.5 cut to 0x7F next, giving 0x7FFF. The blue spot at tint 0.1 still
  // packs full blue 0xFF0000, so the tint is not applied.
  for (const Case& c : cases) EXPECT_EQ(Impl(c.color)->packedRGB(), c.packed);
}

// A refused conversion leaves zeros, not whatever the destination held before.
TEST_F(ArtColorConversionsTest, ARefusedConversionGivesZeros) {
  // Entry 2 of the conversion suite now fails. The CMYK read then gives all zeros and grayValue
  // falls back to 1.
  host.failEntry(kConversion, 2, hostFourCC("FAIL"));
  Impl rgb(ArtColor::makeRGB(0.2, 0.3, 0.4));
  const ArtColor::CMYK cmyk = rgb->cmykValues();
  EXPECT_EQ(std::make_tuple(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black), std::make_tuple(0.0, 0.0, 0.0, 0.0));
  EXPECT_EQ(rgb->grayValue(), 1.0);
  // Refusing the suite and then releasing the held suites makes the next conversion acquire the
  // suite again and meet the refusal; the Lab colour still hands the host a four-colour record.
  host.refuseSuite(kConversion, 10);
  qen::aip::releaseAllSuites();
  Impl lab(ArtColor::makeLab(50, 0, 0));
  EXPECT_EQ(lab->rgbValues().red, 0.0);
  EXPECT_EQ(lab->hostColor().kind, kHostFourColor);
}

}  // namespace
