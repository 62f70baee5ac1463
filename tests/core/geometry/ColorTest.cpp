/*
 * Exercises aip::Color and the public core::Color. The aip cases cover conversion with host RGB
 * records at 16-bit or another depth, packed colours that truncate, and theme records carrying
 * alpha first. They also cover lighten and darken, which each clamp at one end only. The public
 * type keeps r, g, b and a as plain fields, and the tests check that operations and the
 * implementation see writes to them.
 */
#include <gtest/gtest.h>

#include "core/geometry/Color.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipColor.h"
#include "tests/core/geometry/GeometryExpect.h"

namespace qen {
namespace {

// Checks channels in red, green, blue, alpha order.
void expectChannels(const aip::Color& c, double r, double g, double b, double a) {
  expectFields<geo::fields::RGBA>(c, {r, g, b, a});
}

TEST(HostColor, RGBRecordsAtEitherDepth) {
  const HostRGBColor record{65535, 32768, 0};
  // At 16-bit depth 65535 reads as 1, and a record with no alpha yields alpha 1.
  expectChannels(aip::Color(record, kHostColorDepth16Bit), 1, 32768 / 65535.0, 0, 1);
  // Any other range code reads 8-bit channels, and nothing clamps them.
  expectChannels(aip::Color(record, 0), 257, 32768 / 255.0, 0, 1);

  HostRGBColor out{1, 2, 3};
  // 0.5 * 65535 = 32767.5 rounds to 32768, and the 0.25 alpha does not appear in the record.
  aip::Color(1, 0.5, 0, 0.25).toHostRGB(out, kHostColorDepth16Bit);
  EXPECT_EQ(out.red, 65535);
  EXPECT_EQ(out.green, 32768);
  EXPECT_EQ(out.blue, 0);
  // Depth 7 writes 8-bit channels: 0.5 * 255 = 127.5 rounds to 128.
  aip::Color(1, 0.5, 0, 1).toHostRGB(out, 7);
  EXPECT_EQ(out.red, 255);
  EXPECT_EQ(out.green, 128);
  EXPECT_EQ(out.blue, 0);
}

TEST(HostColor, PackedColoursTruncateWhileRGBRecordsRound) {
  // Red sits in the low byte and the top byte stays 0. Channels truncate: 0.5 * 255 = 127.5 gives
  // 127 and 0.25 * 255 = 63.75 gives 63.
  const HostPackedColor packed = aip::Color(1, 0.5, 0.25, 1).toPackedRGB();
  EXPECT_EQ(packed & 0xFF, 255u);
  EXPECT_EQ((packed >> 8) & 0xFF, 127u);
  EXPECT_EQ((packed >> 16) & 0xFF, 63u);
  EXPECT_EQ(packed >> 24, 0u);
  expectChannels(aip::Color(HostPackedColor(0x00FF8000)), 0, 128 / 255.0, 1, 1);
  aip::Color reset(0.1, 0.2, 0.3, 0.4);
  // Setting from a packed value also resets the old 0.4 alpha to 1.
  reset.setPackedRGB(0x000000FF);
  expectChannels(reset, 1, 0, 0, 1);
}

TEST(HostColor, ThemeRecordsCarryAlphaFirst) {
  // The record's first field is alpha, so 0.5 lands in a.
  const HostThemeColor theme{0.5, 0.1, 0.2, 0.3};
  expectChannels(aip::Color(theme), 0.1, 0.2, 0.3, 0.5);
  HostThemeColor out{};
  aip::Color(0.4, 0.3, 0.2, 0.1).toHostThemeColor(out);
  EXPECT_EQ(out.alpha, 0.1);
  EXPECT_EQ(out.red, 0.4);
  EXPECT_EQ(out.green, 0.3);
  EXPECT_EQ(out.blue, 0.2);
  expectChannels(aip::Color::darkGrey(), 0.25, 0.25, 0.25, 1);
  expectChannels(aip::Color::red(), 1, 0, 0, 1);
  // The default colour is opaque black.
  expectChannels(aip::Color(), 0, 0, 0, 1);
}

TEST(HostColor, LightenAndDarkenClampOnlyTheirOwnEnd) {
  // The expected values match scaling each colour channel by 1 + amount and capping at 1: 0.5
  // becomes 0.75 and 0.8 becomes 1.2, which is capped to 1. Alpha stays 0.3.
  aip::Color c(0.5, 0.8, 0, 0.3);
  c.lighten(0.5);
  expectChannels(c, 0.75, 1.0, 0, 0.3);
  aip::Color d(0.5, 0.8, 0, 0.3);
  // Darkening by 0.5 halves the colour channels. A factor of 2 drives them below 0, and they are
  // clamped to 0.
  d.darken(0.5);
  expectChannels(d, 0.25, 0.4, 0, 0.3);
  d.darken(2);
  expectChannels(d, 0, 0, 0, 0.3);
}

// A default public colour is opaque.
TEST(PublicColor, MirrorsItsChannels) {
  core::Color c;
  EXPECT_EQ(c.a, 1);
  c.r = 0.5;
  c.g = 0.8;
  c.lighten(0.5);
  EXPECT_DOUBLE_EQ(c.r, 0.75);
  EXPECT_DOUBLE_EQ(c.g, 1.0);
  // The field writes reach the implementation before lighten runs.
  EXPECT_DOUBLE_EQ(core::__IntValueAccess::impl(c)->r, 0.75);
  c.darken(1);
  EXPECT_EQ(c.r, 0);

  core::Color red = core::Color::red();
  core::Color other = red;
  EXPECT_TRUE(other == red);
  // Changing only alpha already breaks equality.
  other.a = 0.5;
  EXPECT_TRUE(other != red);
  other = red;
  EXPECT_TRUE(other == red);
  EXPECT_TRUE(core::Color::black() == core::Color());
  const core::Color made(aip::Color(0.1, 0.2, 0.3, 0.4));
  EXPECT_EQ(made.b, 0.3);
  EXPECT_EQ(made.a, 0.4);
}

}  // namespace
}  // namespace qen
