/*
 * Tests the PathStyle value type and how art reports its style through the simulated path-style
 * suite. The value tests cover the defaults, the Map whose flags all take one value, the
 * conversion of host caps, joins, dashes and paint, and copies owning their colours. The art tests
 * read a JSON style description set on the host model, scaled by the document scale, and show that
 * a failed or unreadable read leaves the defaults, including for disposed and default-constructed
 * art.
 */
#include "core/art/PathStyle.h"

#include <gtest/gtest.h>

#include "core/art/aipArtColor.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::ArtColor;
using qen::core::DashStyle;
using qen::core::PathStyle;
using qen::core::StrokeStyle;

// Every field of a default style: no paint, no colours, zero width and dash, butt cap, miter join,
// zero miter limit and resolution 800.
void expectDefault(const PathStyle& style) {
  EXPECT_FALSE(style.fillPaint);
  EXPECT_FALSE(style.strokePaint);
  EXPECT_EQ(style.fill.color.colorType(), ArtColor::TypeNone);
  EXPECT_FALSE(style.fill.overprint);
  EXPECT_EQ(style.stroke.color.colorType(), ArtColor::TypeNone);
  EXPECT_EQ(style.stroke.width, 0);
  EXPECT_EQ(style.stroke.dash.count, 0);
  EXPECT_EQ(style.stroke.dash.offset, 0);
  for (double length : style.stroke.dash.lengths) EXPECT_EQ(length, 0);
  EXPECT_EQ(style.stroke.cap, StrokeStyle::CapButt);
  EXPECT_EQ(style.stroke.join, StrokeStyle::JoinMiter);
  EXPECT_EQ(style.stroke.miterLimit, 0);
  EXPECT_FALSE(style.evenOdd);
  EXPECT_EQ(style.resolution, 800.0);
}

TEST(PathStyleValueTest, DefaultsAndMaps) {
  expectDefault(PathStyle());
  for (bool known : {true, false}) {
    // Map(known) sets every flag to the same value, down to each entry of the dash length array.
    const PathStyle::Map map(known);
    const bool flags[] = {map.fillPaint,
                          map.fill.color,
                          map.fill.overprint,
                          map.strokePaint,
                          map.stroke.color,
                          map.stroke.overprint,
                          map.stroke.width,
                          map.stroke.dash.lengths[0],
                          map.stroke.dash.lengths[5],
                          map.stroke.dash.count,
                          map.stroke.dash.offset,
                          map.stroke.cap,
                          map.stroke.join,
                          map.stroke.miterLimit,
                          map.evenOdd,
                          map.resolution};
    for (bool flag : flags) EXPECT_EQ(flag, known);
  }
}

TEST(PathStyleValueTest, HostCapsJoinsAndDashesConvert) {
  struct Case {
    int32_t hostCode;
    int32_t code;
  } cases[] = {{0, 100}, {1, 110}, {2, 120}, {7, 100}, {-1, 100}};
  for (const Case& c : cases) {
    HostPathStyle host{};
    host.cap = host.join = c.hostCode;
    const PathStyle style = qen::core::pathStyleFromHost(host);
    EXPECT_EQ(style.stroke.cap, c.code) << c.hostCode;
    EXPECT_EQ(style.stroke.join, c.code) << c.hostCode;
  }
  HostPathStyle host{};
  // Any nonzero host paint flag counts as painted.
  host.fillPaint = 2;
  host.fillOverprint = 1;
  host.evenOdd = 1;
  host.resolution = 300;
  host.fillColor.kind = kHostFourColor;
  // A four-channel host colour reads as CMYK even when all its channels are zero.
  host.fillColor.c.four = HostFourChannels{0, 0, 0, 0};
  host.strokeColor.kind = kHostNoneColor;
  host.dash = HostDashStyle{2, 0, 0.5f, {3, 1, 0, 0, 0, 9}};
  const PathStyle style = qen::core::pathStyleFromHost(host);
  EXPECT_TRUE(style.fillPaint && style.fill.overprint && style.evenOdd);
  EXPECT_FALSE(style.strokePaint);
  EXPECT_EQ(style.resolution, 300);
  EXPECT_EQ(style.fill.color.colorType(), ArtColor::TypeCMYK);
  EXPECT_EQ(style.stroke.color.colorType(), ArtColor::TypeNone);
  EXPECT_EQ(style.stroke.dash.count, 2);
  EXPECT_EQ(style.stroke.dash.offset, 0.5);
  EXPECT_EQ(style.stroke.dash.lengths[1], 1);
  // Lengths are copied in full, including entries past the dash count, such as index 5.
  EXPECT_EQ(style.stroke.dash.lengths[5], 9);
}

TEST(PathStyleValueTest, CopiesOwnTheirColours) {
  PathStyle source;
  source.fill.color = ArtColor(0.25);
  PathStyle copy(source);
  copy.fill.color = ArtColor(0.75);
  // The copy owns its colour, so changing it leaves the source's unchanged; assignment does
  // likewise for colours and dash lengths.
  EXPECT_TRUE(source.fill.color == ArtColor(0.25));
  PathStyle assigned;
  assigned = source;
  assigned.stroke.dash.lengths[0] = 4;
  assigned.fill.color = ArtColor(0.5);
  EXPECT_TRUE(source.fill.color == ArtColor(0.25));
  EXPECT_EQ(source.stroke.dash.lengths[0], 0);
}

class ArtPathStyleTest : public testsupport::ArtworkFixture {
 protected:
  PathStyle styleOf(const std::string& name) { return art(name).pathPart()->pathStyle(); }
  // reads() counts calls to path-style entry 0, the read that styleOf makes.
  int reads() { return host->state<hostsim::PathStyleLog>().count(0); }
};

TEST_F(ArtPathStyleTest, APathReportsItsPaintWithTheStrokeWidthScaled) {
  model("path").source = R"({"fill": {"spot": "Brand", "cmyk": [0, 1, 1, 0], "tint": 0.75, "overprint": true},
    "stroke": {"cmyk": [0, 0, 0, 1], "width": 2, "dash": [2, 1], "dashOffset": 1, "cap": "round", "join": 2,
    "miterLimit": 10}, "evenOdd": true})";
  // With document scale 1.5, the stroke width 2 reads as 3.
  document->scale = 1.5;
  const PathStyle style = styleOf("path");
  EXPECT_TRUE(style.fillPaint);
  EXPECT_TRUE(style.fill.overprint);
  EXPECT_EQ(style.fill.color.colorType(), ArtColor::TypeCustomCMYK);
  EXPECT_EQ(style.fill.color.customColorName(), "Brand");
  EXPECT_EQ(style.fill.color.customColorTint(), 0.25);  // the host keeps 1 - the file's ink strength
  EXPECT_TRUE(style.strokePaint);
  EXPECT_FALSE(style.stroke.overprint);
  EXPECT_EQ(style.stroke.width, 3);
  EXPECT_EQ(style.stroke.dash.count, 2);
  EXPECT_EQ(style.stroke.dash.lengths[0], 2);
  EXPECT_EQ(style.stroke.dash.offset, 1);
  EXPECT_EQ(style.stroke.cap, StrokeStyle::CapRound);
  // Host join code 2 reads as a bevel join.
  EXPECT_EQ(style.stroke.join, StrokeStyle::JoinBevel);
  EXPECT_EQ(style.stroke.miterLimit, 10);
  EXPECT_TRUE(style.evenOdd);
}

TEST_F(ArtPathStyleTest, WhatTheHostDoesNotFillKeepsThePreparedValues) {
  model("path").source = R"({"fill": {"gray": 1}, "stroke": {"rgb": [1, 0, 0], "width": 5}})";
  host->failEntry(kHostSuiteName<AIPathStyleSuite>, 0, hostFourCC("FAIL"));
  // A failing read leaves the prepared defaults; once the failure is cleared, the same art reads
  // its stroke as RGB.
  expectDefault(styleOf("path"));
  host->clearFailures();
  EXPECT_EQ(styleOf("path").stroke.color.colorType(), ArtColor::TypeRGB);

  // A description the host cannot read is refused.
  model("path").source = R"({"fill": {"overprint": "yes"}})";
  expectDefault(styleOf("path"));

  // Every art type is asked; a disposed art is asked with its old handle.
  EXPECT_FALSE(styleOf("group").fillPaint);
  qen::core::Art gone = art("path");
  ASSERT_TRUE(gone.dispose());
  const int before = reads();
  expectDefault(gone.pathPart()->pathStyle());
  // A disposed art still makes one host read and gets the defaults.
  EXPECT_EQ(reads(), before + 1);
  // A default-constructed Art also answers with the defaults.
  expectDefault(qen::core::Art().pathPart()->pathStyle());
}

}  // namespace
