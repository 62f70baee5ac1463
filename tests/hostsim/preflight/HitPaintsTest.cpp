// A hit's paint as the report shows it, whether it leaves no ink, and whether it still knocks out
// on press by PDF's rules on overprint.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/DocumentPaints.h"
#include "hostsim/Host.h"
#include "hostsim/preflight/HitPaints.h"
#include "hostsim/suites/ColorSuites.h"
#include "hostsim/suites/PaintSpace.h"

namespace {

using hostsim::preflight::describeColorRecord;
using hostsim::preflight::describeDocumentPaint;
using hostsim::preflight::HitPaint;

// One row per paint as the document gives it: the paint's JSON, the overprint mode in effect
// (empty where the document gives none), the expected colour text, whether the paint leaves no
// ink, and the expected knock-out reason. An empty reason means the paint is not expected to knock
// out.
struct PaintCase {
  const char* paint;
  // Left empty, the rows expect no knock-out reason, the same as under mode 1, while mode 0 gives
  // "OPM 0" for CMYK.
  std::optional<int> overprintMode;
  const char* color;
  bool noInk;
  const char* knocksOut;
};

// No source colour is passed here (the null second argument), so only the host's kind of paint
// decides the colour text, the no-ink flag and the reason.
TEST(HitPaints, DocumentPaintsReadAsTheDocumentGivesThemAndKnockOutByPdfRules) {
  // A gray, RGB, Lab or HSB paint gives its own kind as the reason under either mode. A spot other
  // than "[Registration]" gives none. A global colour takes the reason of the colour it is defined
  // as.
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
  };
  for (const PaintCase& c : cases) {
    // The trace names the paint and its mode, or "-" where none is given. Several rows share a
    // paint, so a failure can still be told apart.
    SCOPED_TRACE(std::string(c.paint) + " OPM " + (c.overprintMode ? std::to_string(*c.overprintMode) : "-"));
    HitPaint paint;
    // The flag starts as the opposite of the expected value. The check below then passes only if
    // describeDocumentPaint writes it, and not if it leaves it as it was.
    bool noInk = !c.noInk;
    ASSERT_TRUE(describeDocumentPaint(nlohmann::json::parse(c.paint), nullptr, c.overprintMode, paint, noInk));
    EXPECT_EQ(paint.color, c.color);
    EXPECT_EQ(noInk, c.noInk);
    EXPECT_EQ(paint.knocksOut, c.knocksOut);
  }
  // A null fill, a gradient or a pattern is not a flat colour, so describeDocumentPaint returns
  // false. Only that return is checked; the paint and the flag are shared across the three calls.
  HitPaint paint;
  bool noInk = false;
  for (const char* none : {"null", R"({"gradient": "G"})", R"({"pattern": "P"})"})
    EXPECT_FALSE(describeDocumentPaint(nlohmann::json::parse(none), nullptr, {1}, paint, noInk)) << none;
}

using Kind = hostsim::PaintSpace::Kind;
using Profile = hostsim::PaintSpace::Profile;
using Space = std::shared_ptr<const hostsim::PaintSpace>;

// Builds an immutable PaintSpace behind a shared pointer, so an Indexed space can hold another
// built space as its base. The defaults give no colorants, no base, 0 components and no output
// intent.
Space space(Kind kind, std::vector<std::string> colorants = {}, Space base = nullptr, uint8_t components = 0,
            Profile profile = Profile::NoOutputIntent) {
  hostsim::PaintSpace made;
  made.kind = kind;
  made.colorants = std::move(colorants);
  made.base = std::move(base);
  made.components = components;
  made.profile = profile;
  return std::make_shared<const hostsim::PaintSpace>(std::move(made));
}

// ICCBased with four components, which these tests treat as ICCBased CMYK. The profile decides
// whether the overprint mode applies: only the output intent's profile gets "OPM 0" or no reason,
// like DeviceCMYK.
Space iccCmyk(Profile profile) { return space(Kind::ICCBased, {}, nullptr, 4, profile); }

// A PDF's colour space decides where the host's kind of paint cannot, and the colour reads as the
// file gives it.
TEST(HitPaints, APdfsColourSpaceDecidesAndShowsAsTheFileGivesIt) {
  // Pairs the paint as the import writes it with the colour space and component values the file
  // gave. Every row is a colour that leaves no ink, as the loop expects.
  struct SpaceCase {
    const char* paint;  // as the import writes it
    Space space;
    std::vector<double> components;
    int overprintMode;
    const char* color;
    const char* knocksOut;
  };
  // In these rows Indexed gives "Indexed" whatever the mode and whatever its CMYK base, but an RGB
  // base gives "RGB" and a Separation of a spot gives none. A Separation or DeviceN knocks out
  // only when it names a process plate or "All". DeviceN of spots gives no reason even under mode
  // 0, and a "None" colorant is left out of the text.
  const SpaceCase cases[] = {
      // The overprint mode applies to DeviceCMYK, and to ICCBased CMYK of the output intent's profile.
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::CMYK), {0, 0, 0, 0}, 1, "CMYK 0/0/0/0", ""},
      {R"({"cmyk": [0, 0, 0, 0]})", iccCmyk(Profile::OutputIntent), {0, 0, 0, 0}, 1, "ICCBased CMYK 0/0/0/0", ""},
      {R"({"cmyk": [0, 0, 0, 0]})", iccCmyk(Profile::OutputIntent), {0, 0, 0, 0}, 0, "ICCBased CMYK 0/0/0/0", "OPM 0"},
      {R"({"cmyk": [0, 0, 0, 0]})",
       iccCmyk(Profile::OtherThanOutputIntent),
       {0, 0, 0, 0},
       1,
       "ICCBased CMYK 0/0/0/0",
       "ICCBased, not the output intent's profile"},
      {R"({"cmyk": [0, 0, 0, 0]})",
       iccCmyk(Profile::NoOutputIntent),
       {0, 0, 0, 0},
       1,
       "ICCBased CMYK 0/0/0/0",
       "ICCBased, no output intent"},
      {R"({"gray": 0})", space(Kind::ICCBased, {}, nullptr, 1), {1}, 1, "ICCBased gray 0", "gray"},
      // Indexed is not DeviceCMYK, whatever its base.
      {R"({"cmyk": [0, 0, 0, 0]})",
       space(Kind::Indexed, {}, space(Kind::CMYK)),
       {0, 0, 0, 0},
       1,
       "Indexed CMYK 0/0/0/0",
       "Indexed"},
      {R"({"cmyk": [0, 0, 0, 0]})",
       space(Kind::Indexed, {}, space(Kind::CMYK)),
       {0, 0, 0, 0},
       0,
       "Indexed CMYK 0/0/0/0",
       "Indexed"},
      {R"({"cmyk": [0, 0, 0, 0]})",
       space(Kind::Indexed, {}, iccCmyk(Profile::OutputIntent)),
       {0, 0, 0, 0},
       1,
       "Indexed ICCBased CMYK 0/0/0/0",
       "Indexed"},
      {R"({"rgb": [1, 1, 1]})",
       space(Kind::Indexed, {}, space(Kind::RGB)),
       {1, 1, 1},
       1,
       "Indexed RGB 255/255/255",
       "RGB"},
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0})",
       space(Kind::Indexed, {}, space(Kind::Separation, {"Gold"})),
       {0},
       1,
       "Indexed spot \"Gold\" 0 %",
       ""},
      // A Separation or DeviceN paints the plates it names, process plates included.
      {R"({"spot": "Cyan", "cmyk": [1, 0, 0, 0], "tint": 0})",
       space(Kind::Separation, {"Cyan"}),
       {0},
       1,
       "spot \"Cyan\" 0 %",
       "Separation"},
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0})",
       space(Kind::Separation, {"Gold"}),
       {0},
       1,
       "spot \"Gold\" 0 %",
       ""},
      {R"({"cmyk": [0, 0, 0, 0]})",
       space(Kind::DeviceN, {"Cyan", "Magenta"}),
       {0, 0},
       1,
       "DeviceN Cyan 0 %, Magenta 0 %",
       "DeviceN"},
      {R"({"cmyk": [0, 0, 0, 0]})",
       space(Kind::DeviceN, {"Gold", "Silver"}),
       {0, 0},
       0,
       "DeviceN Gold 0 %, Silver 0 %",
       ""},
      {R"({"cmyk": [0, 0, 0, 0]})",
       space(Kind::DeviceN, {"Gold", "Black"}),
       {0, 0},
       0,
       "DeviceN Gold 0 %, Black 0 %",
       "DeviceN"},
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0})",
       space(Kind::DeviceN, {"None", "Gold"}),
       {1, 0},
       0,
       "DeviceN Gold 0 %",
       ""},
      {R"({"spot": "[Registration]", "cmyk": [1, 1, 1, 1], "tint": 0})",
       space(Kind::DeviceN, {"All"}),
       {0},
       1,
       "DeviceN All 0 %",
       "registration"},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.color) + " OPM " + std::to_string(c.overprintMode));
    // The source colour is passed by address, unlike the null in the first test. The file's space
    // then decides the text's prefix, such as "Indexed ICCBased CMYK".
    const hostsim::SourceColor given{c.space, c.components};
    HitPaint paint;
    // Starts false, so the check that follows needs describeDocumentPaint to set it for each row.
    bool noInk = false;
    ASSERT_TRUE(describeDocumentPaint(nlohmann::json::parse(c.paint), &given, {c.overprintMode}, paint, noInk));
    EXPECT_EQ(paint.color, c.color);
    EXPECT_TRUE(noInk);
    EXPECT_EQ(paint.knocksOut, c.knocksOut);
  }
  // The JSON report's fields follow the text.
  const hostsim::SourceColor deviceN{space(Kind::DeviceN, {"Gold", "None", "Silver"}), {0, 1, 0.5}};
  HitPaint paint;
  bool noInk = false;
  ASSERT_TRUE(
      describeDocumentPaint(nlohmann::json::parse(R"({"spot": "Gold + Silver", "cmyk": [0, 0, 0, 1], "tint": 0.5})"),
                            &deviceN, {1}, paint, noInk));
  EXPECT_EQ(paint.space, "DeviceN");
  // The "None" colorant and its value 1 are dropped from what is reported, leaving only the named
  // spots.
  EXPECT_EQ(paint.colorants, (std::vector<std::string>{"Gold", "Silver"}));
  // Of the components {0, 1, 0.5}, the "None" entry is dropped and the rest read as percent: 0 and
  // 0.5 × 100 = 50.
  EXPECT_EQ(paint.values, (std::vector<double>{0, 50}));
  // The import's spot name "Gold + Silver" is not reported when the file's space is DeviceN.
  EXPECT_EQ(paint.spot, "");
  // The same paint object is reused. The base field names the space under the Indexed one,
  // matching the text "Indexed ICCBased CMYK ...".
  const hostsim::SourceColor indexed{space(Kind::Indexed, {}, iccCmyk(Profile::OutputIntent)), {0, 0, 0, 0}};
  ASSERT_TRUE(describeDocumentPaint(nlohmann::json::parse(R"({"cmyk": [0, 0, 0, 0]})"), &indexed, {1}, paint, noInk));
  EXPECT_EQ(paint.space, "Indexed");
  EXPECT_EQ(paint.base, "ICCBased CMYK");
  EXPECT_EQ(paint.values, (std::vector<double>{0, 0, 0, 0}));
}

// In a group that blends in gray or RGB, a CMYK white converts into the group's space: it knocks
// out whatever the overprint mode, with the group's reason where it had none of its own. A spot,
// a Separation or DeviceN, an Indexed or another profile's ICCBased colour keep theirs.
TEST(HitPaints, ACmykWhiteInAGroupBlendingInGrayOrRgbKnocksOut) {
  // The rules carry the overprint mode and the blending space of the group around the art. A rule
  // written as {1} leaves the space empty, which, as the last check of this test shows, is how "no
  // blending group" reads.
  struct GroupCase {
    const char* paint;
    Space space;
    std::vector<double> components;
    hostsim::preflight::PaintRules rules;
    const char* knocksOut;
  };
  // CMYK white, shared by the rows in DeviceCMYK and ICCBased CMYK.
  const std::vector<double> none = {0, 0, 0, 0};
  // A CMYK white that has its own reason keeps it: "OPM 0" stays under mode 0, and an ICCBased
  // space with no output intent keeps its own text. Only DeviceCMYK, or the output intent's
  // ICCBased CMYK under mode 1, take the group's reason. RGB in a gray group keeps "RGB".
  const GroupCase cases[] = {
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::CMYK), none, {1, "RGB"}, "group blends in RGB"},
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::CMYK), none, {1, "gray"}, "group blends in gray"},
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::CMYK), none, {1}, ""},
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::CMYK), none, {0, "RGB"}, "OPM 0"},
      {R"({"cmyk": [0, 0, 0, 0]})", iccCmyk(Profile::OutputIntent), none, {1, "RGB"}, "group blends in RGB"},
      {R"({"cmyk": [0, 0, 0, 0]})", iccCmyk(Profile::NoOutputIntent), none, {1, "RGB"}, "ICCBased, no output intent"},
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::Indexed, {}, space(Kind::CMYK)), none, {1, "RGB"}, "Indexed"},
      {R"({"rgb": [1, 1, 1]})", space(Kind::RGB), {1, 1, 1}, {1, "gray"}, "RGB"},
      {R"({"spot": "Gold", "cmyk": [0, 0.2, 1, 0], "tint": 0})",
       space(Kind::Separation, {"Gold"}),
       {0},
       {1, "RGB"},
       ""},
      {R"({"spot": "Cyan", "cmyk": [1, 0, 0, 0], "tint": 0})",
       space(Kind::Separation, {"Cyan"}),
       {0},
       {1, "RGB"},
       "Separation"},
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::DeviceN, {"Gold", "Silver"}), {0, 0}, {1, "RGB"}, ""},
      {R"({"cmyk": [0, 0, 0, 0]})", space(Kind::DeviceN, {"Cyan", "Magenta"}), {0, 0}, {1, "RGB"}, "DeviceN"},
      {R"({"spot": "[Registration]", "cmyk": [1, 1, 1, 1], "tint": 0})",
       space(Kind::Separation, {"All"}),
       {0},
       {1, "RGB"},
       "registration"},
  };
  for (const GroupCase& c : cases) {
    // For rows without a group the blending space is empty, so the trace reads "... in ".
    SCOPED_TRACE(std::string(c.paint) + " in " + c.rules.blendingSpace);
    const hostsim::SourceColor given{c.space, c.components};
    HitPaint paint;
    bool noInk = false;
    ASSERT_TRUE(describeDocumentPaint(nlohmann::json::parse(c.paint), &given, c.rules, paint, noInk));
    EXPECT_TRUE(noInk);
    EXPECT_EQ(paint.knocksOut, c.knocksOut);
  }
  // A text run's colour record follows the same rule.
  hostsim::Host host;
  // Value-initialised, so its four channels are zero: the record is CMYK white, read under mode 1
  // in an RGB group.
  HostArtColor four{};
  four.kind = kHostFourColor;
  HitPaint paint;
  bool noInk = false;
  ASSERT_TRUE(describeColorRecord(host, four, {1, "RGB"}, paint, noInk));
  EXPECT_EQ(paint.knocksOut, "group blends in RGB");
  // The art's source says which rules hold.
  const hostsim::preflight::PaintRules read = hostsim::preflight::paintRulesOf(
      nlohmann::json::parse(R"({"fill": null, "overprintMode": 1, "blendingSpace": "gray"})"));
  EXPECT_EQ(read.overprintMode, 1);
  EXPECT_EQ(read.blendingSpace, "gray");
  EXPECT_EQ(hostsim::preflight::paintRulesOf(nlohmann::json::parse(R"({"fill": null})")).blendingSpace, "");
}

// A spot colorant at tint 0 erases its plate's ink below it; which colorants a colour leaves at 0,
// and which it inks.
TEST(HitPaints, SpotColorantsAtZeroAreThoseErasedAndInkedOnesAreNonZero) {
  // Each row gives a source colour, the colorants expected to be erased (spot colorants at tint 0,
  // in the space's order) and, of Gold, Silver and Cyan, those expected to be inked.
  struct InkCase {
    const char* what;
    hostsim::SourceColor given;
    std::vector<std::string> erased;
    std::vector<std::string> inked;  // of Gold, Silver, Cyan
  };
  // A process plate is never counted as erased. "All" at 0 erases nothing, but "All" at 100 % inks
  // every colorant, Cyan included. A DeviceN that names a process plate erases none of its spots.
  // Indexed looks through to its base. A null space gives nothing.
  const InkCase cases[] = {
      {"Separation at 0", {space(Kind::Separation, {"Gold"}), {0}}, {"Gold"}, {}},
      {"Separation at 40 %", {space(Kind::Separation, {"Gold"}), {0.4}}, {}, {"Gold"}},
      {"Separation of a process plate", {space(Kind::Separation, {"Cyan"}), {0}}, {}, {}},
      {"All at 0", {space(Kind::Separation, {"All"}), {0}}, {}, {}},
      {"All at 100 %", {space(Kind::Separation, {"All"}), {1}}, {}, {"Gold", "Silver", "Cyan"}},
      {"DeviceN of spots at 0", {space(Kind::DeviceN, {"Gold", "None", "Silver"}), {0, 0, 0}}, {"Gold", "Silver"}, {}},
      {"DeviceN of spots, one inked", {space(Kind::DeviceN, {"Gold", "Silver"}), {0, 0.5}}, {"Gold"}, {"Silver"}},
      {"DeviceN with a process plate", {space(Kind::DeviceN, {"Gold", "Cyan"}), {0, 0}}, {}, {}},
      {"Indexed over a Separation", {space(Kind::Indexed, {}, space(Kind::Separation, {"Gold"})), {0}}, {"Gold"}, {}},
      {"CMYK", {space(Kind::CMYK), {0, 0, 0, 0}}, {}, {}},
      {"no space", {nullptr, {0}}, {}, {}},
  };
  for (const InkCase& c : cases) {
    SCOPED_TRACE(c.what);
    // "None" is not listed, so Gold and Silver at 0 give {"Gold", "Silver"}.
    EXPECT_EQ(hostsim::preflight::erasedColorants(c.given), c.erased);
    std::vector<std::string> inked;
    // Each name is asked for separately, so the expected list follows this loop's order: Gold,
    // Silver, Cyan.
    for (const char* colorant : {"Gold", "Silver", "Cyan"})
      if (hostsim::preflight::inksColorant(c.given, colorant)) inked.push_back(colorant);
    EXPECT_EQ(inked, c.inked);
  }
}

// The text engine's colour records for a spot, CMYK and gray, each at no ink, read as the same
// text as the document paints do.
TEST(HitPaints, TextEngineRecordsReadLikeTheDocumentsPaints) {
  hostsim::Host host;
  HostCustomColor gold{};
  gold.kind = kHostCustomFourColor;
  gold.c.four = HostFourChannels{0, 0.2, 1, 0};
  // The spot flag together with its CMYK definition gives a spot colour. define registers it under
  // "Gold" in the host's custom colour state and returns what the record refers to.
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
  // The spot's record tint of 1.0 takes all the ink away, so it reads as "0 %": the inverse of the
  // document's tint.
  const std::pair<HostArtColor, const char*> cases[] = {
      {spot, "spot \"Gold\" 0 %"}, {four, "CMYK 0/0/0/0"}, {gray, "gray 0"}};
  for (const auto& c : cases) {
    HitPaint paint;
    bool noInk = false;
    // These calls use mode 0 as the rules. Only the colour text and the no-ink flag are checked;
    // the knock-out reason is not.
    ASSERT_TRUE(describeColorRecord(host, c.first, {0}, paint, noInk));
    EXPECT_EQ(paint.color, c.second);
    EXPECT_TRUE(noInk) << c.second;
  }
}

}  // namespace
