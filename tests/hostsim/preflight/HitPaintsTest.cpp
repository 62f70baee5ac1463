// A hit's paint as the report shows it, whether it leaves no ink, and whether it still knocks out
// on press by PDF's rules on overprint.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "hostsim/DocumentPaints.h"
#include "hostsim/Host.h"
#include "hostsim/preflight/HitPaints.h"
#include "hostsim/suites/ColorSuites.h"

namespace {

using hostsim::preflight::describeColorRecord;
using hostsim::preflight::describeDocumentPaint;
using hostsim::preflight::HitPaint;

struct PaintCase {
  const char* paint;
  std::optional<int> overprintMode;
  const char* color;
  bool noInk;
  const char* knocksOut;
};

TEST(HitPaints, DocumentPaintsReadAsTheDocumentGivesThemAndKnockOutByPdfRules) {
  const PaintCase cases[] = {
      // CMYK: the overprint mode decides; without one the report does not say.
      {R"({"cmyk": [0, 0, 0, 0]})", 1, "CMYK 0/0/0/0", true, ""},
      {R"({"cmyk": [0, 0, 0, 0]})", 0, "CMYK 0/0/0/0", true, "OPM 0"},
      {R"({"cmyk": [0, 0, 0, 0]})", std::nullopt, "CMYK 0/0/0/0", true, ""},
      {R"({"cmyk": [0.125, 0, 1, 0]})", 0, "CMYK 12.5/0/100/0", false, "OPM 0"},
      // A spot paints its own plate alone, whatever the mode; the registration colour has every plate.
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0})", 0, "spot \"Gold\" 0 %", true, ""},
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0.8})", 1, "spot \"Gold\" 80 %", false, ""},
      {R"({"spot": "Paper", "cmyk": [0, 0, 0, 0]})", 1, "spot \"Paper\" 100 %", true, ""},
      {R"({"spot": "[Registration]", "cmyk": [1, 1, 1, 1], "tint": 0})", 1, "spot \"[Registration]\" 0 %", true,
       "registration"},
      // Gray, RGB and Lab go to all four plates, whatever the mode.
      {R"({"gray": 0})", 1, "gray 0", true, "gray"},
      {R"({"gray": 0.4})", 1, "gray 40", false, "gray"},
      {R"({"rgb": [1, 1, 1]})", 1, "RGB 255/255/255", true, "RGB"},
      {R"({"rgb": [1, 0.5, 1]})", 1, "RGB 255/128/255", false, "RGB"},
      {R"({"lab": [100, 0.4, -0.5]})", 1, "Lab 100/0.4/-0.5", true, "Lab"},
      {R"({"lab": [100, 0.6, 0]})", 1, "Lab 100/0.6/0", false, "Lab"},
      {R"({"hsb": [120, 0, 1]})", 1, "HSB 120/0/100", true, "HSB"},
      // A global process colour follows its definition.
      {R"({"global": "Base", "cmyk": [0, 0, 0, 0], "tint": 1})", 0, "global \"Base\" 100 %", true, "OPM 0"},
      {R"({"global": "Screen", "rgb": [1, 1, 1]})", 1, "global \"Screen\" 100 %", true, "RGB"},
      // A PDF's colour space decides where the host's kind of paint cannot: overprint mode 1 is
      // DeviceCMYK's alone, and a Separation or DeviceN paints the plates it names.
      {R"({"cmyk": [0, 0, 0, 0], "colorSpace": "ICCBased"})", 1, "CMYK 0/0/0/0", true, "ICCBased"},
      {R"({"gray": 0, "colorSpace": "ICCBased"})", 1, "gray 0", true, "gray"},
      {R"({"spot": "Cyan", "cmyk": [1, 0, 0, 0], "tint": 0, "colorSpace": "Separation"})", 1, "spot \"Cyan\" 0 %", true,
       "Separation"},
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0, "colorSpace": "Separation"})", 1, "spot \"Gold\" 0 %",
       true, ""},
      {R"({"cmyk": [0, 0, 0, 0], "colorSpace": "DeviceN", "colorants": ["Cyan", "Magenta"]})", 1, "CMYK 0/0/0/0", true,
       "DeviceN"},
      {R"({"cmyk": [0, 0, 0, 0], "colorSpace": "DeviceN", "colorants": ["Gold", "Varnish"]})", 0, "CMYK 0/0/0/0", true,
       ""},
      {R"({"cmyk": [0, 0, 0, 0], "colorSpace": "DeviceN", "colorants": ["Gold", "Black"]})", 0, "CMYK 0/0/0/0", true,
       "DeviceN"},
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0, "colorSpace": "DeviceN", "colorants": ["Gold"]})", 0,
       "spot \"Gold\" 0 %", true, ""},
      {R"({"spot": "[Registration]", "cmyk": [1, 1, 1, 1], "tint": 0, "colorSpace": "DeviceN", "colorants": ["All"]})",
       1, "spot \"[Registration]\" 0 %", true, "registration"},
  };
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(std::string(c.paint) + " OPM " + (c.overprintMode ? std::to_string(*c.overprintMode) : "-"));
    HitPaint paint;
    bool noInk = !c.noInk;
    ASSERT_TRUE(describeDocumentPaint(nlohmann::json::parse(c.paint), c.overprintMode, paint, noInk));
    EXPECT_EQ(paint.color, c.color);
    EXPECT_EQ(noInk, c.noInk);
    EXPECT_EQ(paint.knocksOut, c.knocksOut);
  }
  HitPaint paint;
  bool noInk = false;
  for (const char* none : {"null", R"({"gradient": "G"})", R"({"pattern": "P"})"})
    EXPECT_FALSE(describeDocumentPaint(nlohmann::json::parse(none), 1, paint, noInk)) << none;
}

TEST(HitPaints, TextEngineRecordsReadLikeTheDocumentsPaints) {
  hostsim::Host host;
  HostCustomColor gold{};
  gold.kind = kHostCustomFourColor;
  gold.c.four = HostFourChannels{0, 0.2, 1, 0};
  gold.flags = hostsim::kCustomSpotFlag;
  HostArtColor spot{};
  spot.kind = kHostCustomColor;
  spot.c.custom.color = host.state<hostsim::CustomColorState>().define("Gold", gold);
  spot.c.custom.tint = 1.0;  // the record's tint: all of the ink taken away
  HostArtColor four{};
  four.kind = kHostFourColor;
  four.c.four = HostFourChannels{0, 0, 0, 0};
  HostArtColor gray{};
  gray.kind = kHostGrayColor;
  gray.c.gray.gray = 0;
  const std::pair<HostArtColor, const char*> cases[] = {
      {spot, "spot \"Gold\" 0 %"}, {four, "CMYK 0/0/0/0"}, {gray, "gray 0"}};
  for (const auto& c : cases) {
    HitPaint paint;
    bool noInk = false;
    ASSERT_TRUE(describeColorRecord(host, c.first, 0, paint, noInk));
    EXPECT_EQ(paint.color, c.second);
    EXPECT_TRUE(noInk) << c.second;
  }
}

}  // namespace
