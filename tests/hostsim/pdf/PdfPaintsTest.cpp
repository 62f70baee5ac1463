// Colour spaces, overprint and the document's colour mode of imported PDF art.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "hostsim/suites/PaintSpace.h"
#include "tests/hostsim/pdf/PdfFixture.h"

namespace pdftest {
namespace {

// Each test writes a PDF with PdfWriter, opens it through the fixture, then checks the art's paint
// source text, the colour as the file gave it, or the host's path style.
class PdfPaintsTest : public PdfFixture {};

// A colour space resource /CS0 of the given object text, and a Type 2 function from tint 0 to `c1`.
std::string tintTransform(const std::string& c1, const std::string& c0 = "[0 0 0 0]") {
  // With /N 1 this Type 2 function runs in a straight line from C0 at tint 0 to C1 at tint 1, so
  // C1 [0 0.2 1 0] at tint 0.5 gives [0 0.1 0.5 0].
  return "<< /FunctionType 2 /Domain [0 1] /C0 " + c0 + " /C1 " + c1 + " /N 1 >>";
}

// A space as "Kind(what else it holds)".
std::string spaceName(const hostsim::PaintSpace& space) {
  using Kind = hostsim::PaintSpace::Kind;
  // Both tables are indexed by the enum's integer value, so their order has to follow the order of
  // the enumerators of Kind and of the profile enum.
  static const char* const kKinds[] = {"Gray", "RGB", "CMYK", "ICCBased", "Lab", "Indexed", "Separation", "DeviceN"};
  static const char* const kProfiles[] = {"no output intent", "another profile", "the output intent's"};
  std::string text = kKinds[static_cast<int>(space.kind)];
  if (space.kind == Kind::ICCBased)
    text += "(" + std::to_string(space.components) + ", " + kProfiles[static_cast<int>(space.profile)] + ")";
  // An Indexed space names its base by recursion, giving "Indexed(CMYK)" or "Indexed(ICCBased(4,
  // ...))"; without a base it stays plain "Indexed".
  if (space.kind == Kind::Indexed && space.base) text += "(" + spaceName(*space.base) + ")";
  for (const std::string& colorant : space.colorants)
    text += (&colorant == &space.colorants.front() ? "(" : " ") + colorant;
  // The parenthesis is closed only when one was opened.
  if (!space.colorants.empty()) text += ")";
  return text;
}

// A colour as the file gave it: "Kind(...): components"; "" without a space.
std::string spaceText(const hostsim::SourceColor& given) {
  // The Separation None case expects this empty text, since its fill has no space.
  if (!given.space) return std::string();
  std::string text = spaceName(*given.space) + ":";
  for (size_t i = 0; i < given.components.size(); ++i) {
    char number[32];
    // Rounding to four decimals first keeps float noise out of the text, and %g drops trailing
    // zeros, so 0.25 prints "0.25" and 1.0 prints "1".
    std::snprintf(number, sizeof number, "%g", std::round(given.components[i] * 10000) / 10000);
    // The first number follows a space and the rest follow commas: "RGB: 1,0.5,0".
    text += (i == 0 ? " " : ",") + std::string(number);
  }
  return text;
}

// Each case is its own one-page file holding one filled square painted in the case's colour space.
TEST_F(PdfPaintsTest, EachColourSpaceBecomesItsPaint) {
  struct Case {
    const char* what;
    std::string colorSpace;  // /CS0, when not empty; a stream for "ICC:n"
    const char* setColor;
    const char* fill;  // the start of the fill paint in the art's source
    // Whether the opened document's colour model should be CMYK (2) rather than RGB (1).
    bool cmykDocument;
    const char* given;  // the fill's colour as the file gave it (spaceText)
  };
  // At tint 1 this alternate gives [0 0.2 1 0], which the Separation case expects beside the
  // spot's own tint.
  const std::string gold = "[/Separation /Gold /DeviceCMYK " + tintTransform("[0 0.2 1 0]") + "]";
  const Case cases[] = {
      {"DeviceGray: the amount of black", "", "0.25 g", R"("fill":{"gray":0.75,"overprint":false})", false,
       "Gray: 0.25"},
      {"CalGray", "[/CalGray << /WhitePoint [0.9505 1 1.089] >>]", "/CS0 cs 0.25 sc", R"("fill":{"gray":0.75,)", false,
       "Gray: 0.25"},
      {"ICCBased of 1 component", "ICC:1", "/CS0 cs 1 sc", R"("fill":{"gray":0,)", false,
       "ICCBased(1, no output intent): 1"},
      {"DeviceRGB", "", "1 0.5 0 rg", R"("fill":{"rgb":[1,0.5,0],)", false, "RGB: 1,0.5,0"},
      {"CalRGB", "[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]", "/CS0 cs 0 0 1 sc", R"("fill":{"rgb":[0,0,1],)", false,
       "RGB: 0,0,1"},
      {"ICCBased of 3", "ICC:3", "/CS0 cs 0 1 0 sc", R"("fill":{"rgb":[0,1,0],)", false,
       "ICCBased(3, no output intent): 0,1,0"},
      {"DeviceCMYK", "", "0 0 0 0 k", R"("fill":{"cmyk":[0,0,0,0],)", true, "CMYK: 0,0,0,0"},
      {"ICCBased of 4", "ICC:4", "/CS0 cs 0.1 0.2 0.3 0.4 sc", R"("fill":{"cmyk":[0.1,0.2,0.3,0.4],)", true,
       "ICCBased(4, no output intent): 0.1,0.2,0.3,0.4"},
      {"Lab", "[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]", "/CS0 cs 100 0 -20 sc",
       R"("fill":{"lab":[100,0,-20],)", false, "Lab: 100,0,-20"},
      {"Separation: a spot at its tint, defined by the alternate at tint 1", gold, "/CS0 cs 0.5 sc",
       R"("fill":{"spot":"Gold","tint":0.5,"cmyk":[0,0.2,1,0],)", true, "Separation(Gold): 0.5"},
      {"Separation All: the registration colour", "[/Separation /All /DeviceCMYK " + tintTransform("[1 1 1 1]") + "]",
       "/CS0 cs 1 sc", R"("fill":{"spot":"[Registration]","tint":1,"cmyk":[1,1,1,1],)", true, "Separation(All): 1"},
      {"Separation None: no paint", "[/Separation /None /DeviceCMYK " + tintTransform("[1 0 0 0]") + "]",
       "/CS0 cs 1 sc", R"("fill":null)", true, ""},
      {"Indexed: the base colour of the entry", "[/Indexed /DeviceCMYK 1 <00000000FF000000>]", "/CS0 cs 1 sc",
       R"("fill":{"cmyk":[1,0,0,0],)", true, "Indexed(CMYK): 1,0,0,0"},
      {"DeviceN of process colorants: CMYK", "[/DeviceN [/Cyan /Black] /DeviceCMYK FN{0 0 3 2 roll}]",
       "/CS0 cs 0.5 0.25 sc", R"("fill":{"cmyk":[0.5,0,0,0.25],)", true, "DeviceN(Cyan Black): 0.5,0.25"},
      {"DeviceN of one spot: that spot", "[/DeviceN [/Gold] /DeviceCMYK " + tintTransform("[0 0.2 1 0]") + "]",
       "/CS0 cs 0.3 sc", R"("fill":{"spot":"Gold","tint":0.3,"cmyk":[0,0.2,1,0],)", true, "DeviceN(Gold): 0.3"},
      {"DeviceN of several colorants, all tints 0: white",
       "[/DeviceN [/Cyan /Varnish] /DeviceCMYK FN{pop pop 0 0 0 0}]", "/CS0 cs 0 0 sc", R"("fill":{"cmyk":[0,0,0,0],)",
       true, "DeviceN(Cyan Varnish): 0,0"},
      {"DeviceN of several colorants, a non-zero tint: never white",
       "[/DeviceN [/Cyan /Varnish] /DeviceCMYK FN{pop pop 0 0 0 0}]", "/CS0 cs 0 0.4 sc",
       R"("fill":{"spot":"Cyan + Varnish","tint":0.4,"cmyk":[0,0,0,1],)", true, "DeviceN(Cyan Varnish): 0,0.4"},
  };
  // Gives each case's file its own name: "paint-0", "paint-1" and so on.
  int index = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    PdfWriter pdf;
    std::string resources;
    std::string space = each.colorSpace;
    // "ICC:n" becomes an ICCBased stream with /N n; its alternate follows the count, 1 for gray
    // and 3 for RGB, and any other count is CMYK.
    if (space.compare(0, 4, "ICC:") == 0) {
      const std::string n = space.substr(4);
      const char* alternate = n == "1" ? "/DeviceGray" : n == "3" ? "/DeviceRGB" : "/DeviceCMYK";
      space = "[/ICCBased " + ref(pdf.addStream("/N " + n + " /Alternate " + alternate, "not a profile")) + "]";
    }
    // FN{code}: a calculator function of two tints to CMYK.
    const size_t function = space.find("FN{");
    if (function != std::string::npos) {
      // The text kept runs from "{" to "}" inclusive, since a calculator function's body needs its
      // braces. With "{0 0 3 2 roll}", inputs c k become c k 0 0 and then c 0 0 k, so tints 0.5
      // 0.25 give cmyk [0.5,0,0,0.25].
      const size_t end = space.find('}', function) + 1;
      const int stream = pdf.addStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]",
                                       space.substr(function + 2, end - function - 2));
      space = space.substr(0, function) + ref(stream) + space.substr(end);
    }
    // The device-space cases have no /CS0, and their page gets no resources.
    if (!space.empty()) resources = "/ColorSpace << /CS0 " + space + " >>";
    pdf.addPage(std::string(each.setColor) + " 0 0 10 10 re f", resources);
    ASSERT_NE(open(pdf, "paint-" + std::to_string(index++)), nullptr) << error;
    // Only the start of the fill is matched, since the text after it differs from case to case.
    EXPECT_NE(source("p1 path 1").find(each.fill), std::string::npos) << source("p1 path 1");
    EXPECT_EQ(document->artwork.colorModel, each.cmykDocument ? 2 : 1);
    // The colour as the file gave it comes from the art's source record, not from the converted
    // paint.
    EXPECT_EQ(spaceText(art("p1 path 1")->source.paints().fill), each.given);
    // The host reads the paint it describes.
    style("p1 path 1");
  }
}

// Both pages use a Separation named Gold, one over CMYK and one over RGB; the name alone decides
// that the two are one custom colour.
TEST_F(PdfPaintsTest, ASpotIsACustomColourOfItsNameAndOneNameAcrossPagesIsOneSpot) {
  PdfWriter pdf;
  const std::string first =
      "/ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK " + tintTransform("[0 0.2 1 0]") + "] >>";
  const std::string second =
      "/ColorSpace << /CS0 [/Separation /Gold /DeviceRGB " + tintTransform("[1 0.8 0]", "[1 1 1]") + "] >>";
  pdf.addPage("/CS0 cs 0.25 sc 0 0 10 10 re f", first);
  pdf.addPage("/CS0 cs 1 sc 0 0 10 10 re f", second);
  ASSERT_NE(open(pdf, "gold"), nullptr) << error;
  const HostPathStyle one = style("p1 path 1");
  const HostPathStyle two = style("p2 path 1");
  ASSERT_EQ(one.fillColor.kind, kHostCustomColor);
  ASSERT_EQ(two.fillColor.kind, kHostCustomColor);
  // Both fills point at the same custom colour of the host.
  EXPECT_EQ(one.fillColor.c.custom.color, two.fillColor.c.custom.color);
  // The host's record keeps how much ink is taken away.
  EXPECT_DOUBLE_EQ(one.fillColor.c.custom.tint, 0.75);
  // Tint 1 takes nothing away, 1 − 1 = 0, just as tint 0.25 gave 1 − 0.25 = 0.75.
  EXPECT_DOUBLE_EQ(two.fillColor.c.custom.tint, 0);
}

TEST_F(PdfPaintsTest, OverprintInForceIsAssignedToFillAndStrokeWithTheOverprintMode) {
  PdfWriter pdf;
  // /op is fill overprint and /OPM 1 is the mode; this state leaves stroke overprint alone.
  const int on = pdf.add("<< /Type /ExtGState /op true /OPM 1 >>");
  // /op false is given outright, so only the stroke overprints.
  const int strokeOnly = pdf.add("<< /Type /ExtGState /OP true /op false >>");
  // Only /OP is given, and the test expects it to set the fill's overprint too.
  const int both = pdf.add("<< /Type /ExtGState /OP true >>");
  // The form inherits the overprint set outside it.
  const int form = pdf.addForm("[0 0 200 200]", "0 0 0 0 k 50 50 10 10 re f");
  // Five paths in order: a plain fill, a fill under /On, the form's fill still under /On, a stroke
  // under /Stroke, and a fill and stroke under /Both. Each q…Q keeps its state from reaching the
  // next one.
  pdf.addPage(
      "0 0 0 0 k 0 0 10 10 re f "
      "q /On gs 0 0 0 0 k 20 0 10 10 re f /Fm0 Do Q "
      "q /Stroke gs 0 0 0 0 K 40 0 10 10 re S Q "
      "q /Both gs 0 0 0 0 k 0 0 0 0 K 60 0 10 10 re B Q",
      "/ExtGState << /On " + ref(on) + " /Stroke " + ref(strokeOnly) + " /Both " + ref(both) + " >> /XObject << /Fm0 " +
          ref(form) + " >>");
  ASSERT_NE(open(pdf, "overprint"), nullptr) << error;
  // No graphics state was set, so the fill does not overprint and the mode is 0.
  EXPECT_EQ(source("p1 path 1"), R"({"fill":{"cmyk":[0,0,0,0],"overprint":false},"stroke":null,"overprintMode":0})");
  EXPECT_EQ(source("p1 path 2"), R"({"fill":{"cmyk":[0,0,0,0],"overprint":true},"stroke":null,"overprintMode":1})");
  EXPECT_EQ(source("p1 path 3"), source("p1 path 2")) << "inside the form";
  EXPECT_NE(source("p1 path 4").find(R"("stroke":{"cmyk":[0,0,0,0],"overprint":true,)"), std::string::npos)
      << source("p1 path 4");
  // OP alone sets both.
  EXPECT_TRUE(style("p1 path 5").fillOverprint);
  EXPECT_TRUE(style("p1 path 5").strokeOverprint);
  EXPECT_TRUE(style("p1 path 2").fillOverprint);
  EXPECT_FALSE(style("p1 path 1").fillOverprint);
}

// An ICCBased space knows whether its profile is the output intent's: the same stream, or the same
// decoded bytes. Paints alike in spaces of other profiles are kept apart; one space is one record.
// Art painted where a transparency group blends in gray or RGB says so: the page group's /CS, an
// isolated form group's own, its parent's inside a group without /CS or a non-isolated one.
TEST_F(PdfPaintsTest, ArtSaysTheBlendingSpaceOfTheGroupItIsPaintedInWhereItIsNotCmyk) {
  PdfWriter pdf;
  const std::string square = "0 0 0 0 k 0 0 10 10 re f\n";
  // An isolated group with its own /CS blends in gray. The CMYK form next to it is not isolated,
  // so its art reports its parent's space.
  const int gray = pdf.addForm("[0 0 200 200]", square, "", "/Group << /S /Transparency /I true /CS /DeviceGray >>");
  const int cmyk = pdf.addForm("[0 0 200 200]", square, "", "/Group << /S /Transparency /CS /DeviceCMYK >>");
  const std::string forms = "/XObject << /Gray " + ref(gray) + " /Cmyk " + ref(cmyk) + " >>";
  // Page 1's group blends in RGB, so its paths are RGB, gray inside the gray form, and RGB again
  // inside the CMYK form. Page 2 has no page group, so only its gray-form path names a space.
  pdf.addPage(square + "/Gray Do\n/Cmyk Do\n" + square, forms,
              "/MediaBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceRGB >>");
  pdf.addPage(square + "/Gray Do\n" + square, forms);
  ASSERT_NE(open(pdf, "blending-space"), nullptr) << error;
  // The closing brace is left off so each expected text can add "blendingSpace" only where the
  // group blends in gray or RGB.
  const std::string plain = R"({"fill":{"cmyk":[0,0,0,0],"overprint":false},"stroke":null,"overprintMode":0)";
  const std::pair<const char*, std::string> expected[] = {
      {"p1 path 1", plain + R"(,"blendingSpace":"RGB"})"},
      {"p1 path 2", plain + R"(,"blendingSpace":"gray"})"},
      {"p1 path 3", plain + R"(,"blendingSpace":"RGB"})"},
      {"p1 path 4", plain + R"(,"blendingSpace":"RGB"})"},
      {"p2 path 1", plain + "}"},
      {"p2 path 2", plain + R"(,"blendingSpace":"gray"})"},
      {"p2 path 3", plain + "}"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(source(name), text) << name;
}

TEST_F(PdfPaintsTest, AnIccBasedSpaceKnowsWhetherItHasTheOutputIntentsProfile) {
  PdfWriter pdf;
  const std::string cmyk = "/N 4 /Alternate /DeviceCMYK";
  // The output intent's profile; the streams below are measured against these bytes.
  const int intent = pdf.addStream(cmyk, "press profile");
  pdf.addCatalogEntries("/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX /DestOutputProfile " + ref(intent) +
                        " >>]");
  std::string hex;
  // The same bytes written as hex digits: a different stream that decodes to the intent's data.
  for (const unsigned char c : std::string("press profile")) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", c);
    hex += pair;
  }
  // ">" ends ASCIIHexDecode data.
  const int copy = pdf.addStream(cmyk + " /Filter /ASCIIHexDecode", hex + ">");
  const int other = pdf.addStream(cmyk, "screen profile");
  // Starts with the intent's bytes but is longer, and still counts as another profile.
  const int longer = pdf.addStream(cmyk, "press profile, revised");
  // Paths 1 and 2 share /Same, then /Copy, /Other, /Longer, and an Indexed space over /Copy as
  // paths 3 to 6.
  pdf.addPage(
      "/Same cs 0 0 0 0 sc 0 0 10 10 re f /Same cs 0 0 0 1 sc 20 0 10 10 re f "
      "/Copy cs 0 0 0 0 sc 40 0 10 10 re f /Other cs 0 0 0 0 sc 60 0 10 10 re f "
      "/Longer cs 0 0 0 0 sc 80 0 10 10 re f /Indexed cs 0 sc 100 0 10 10 re f",
      "/ColorSpace << /Same [/ICCBased " + ref(intent) + "] /Copy [/ICCBased " + ref(copy) + "] /Other [/ICCBased " +
          ref(other) + "] /Longer [/ICCBased " + ref(longer) + "] /Indexed [/Indexed [/ICCBased " + ref(copy) +
          "] 0 <00000000>] >>");
  ASSERT_NE(open(pdf, "icc-intent"), nullptr) << error;
  const auto given = [this](const char* name) { return spaceText(art(name)->source.paints().fill); };
  EXPECT_EQ(given("p1 path 1"), "ICCBased(4, the output intent's): 0,0,0,0");
  EXPECT_EQ(given("p1 path 3"), "ICCBased(4, the output intent's): 0,0,0,0");
  EXPECT_EQ(given("p1 path 4"), "ICCBased(4, another profile): 0,0,0,0");
  EXPECT_EQ(given("p1 path 5"), "ICCBased(4, another profile): 0,0,0,0");
  EXPECT_EQ(given("p1 path 6"), "Indexed(ICCBased(4, the output intent's)): 0,0,0,0");
  // Two paints in one space share a single space record.
  EXPECT_EQ(art("p1 path 1")->source.paints().fill.space, art("p1 path 2")->source.paints().fill.space)
      << "one record per space";
  // The copy's stream is another object, yet its decoded bytes equal the intent's, so it resolves
  // to the same record as /Same.
  EXPECT_EQ(art("p1 path 1")->source.paints().fill.space, art("p1 path 3")->source.paints().fill.space);
}

TEST_F(PdfPaintsTest, TheColourModeIsCmykForACmykOutputIntentAndTheOptionDecides) {
  {
    PdfWriter pdf;
    // A four-component output profile makes the document CMYK even though its only art is RGB.
    const int profile = pdf.addStream("/N 4", "not a profile");
    pdf.addCatalogEntries("/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX /DestOutputProfile " + ref(profile) +
                          " >>]");
    pdf.addPage("1 0 0 rg 0 0 10 10 re f");
    ASSERT_NE(open(pdf, "intent"), nullptr) << error;
    EXPECT_EQ(document->artwork.colorModel, 2);
  }
  PdfWriter pdf;
  pdf.addPage("0 0 0 1 k 0 0 10 10 re f");
  hostsim::DocumentOpenOptions options;
  // The option overrides the art: a file that paints only in CMYK opens as RGB.
  options.colorModel = 1;
  ASSERT_NE(open(pdf, "forced-rgb", options), nullptr) << error;
  EXPECT_EQ(document->artwork.colorModel, 1);
}

}  // namespace
}  // namespace pdftest
