// A hit described from the host's model: a spot colour at tint 0 set to overprint is marked where
// it erases its plate's ink that earlier art put below it.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/preflight/HitDescription.h"
#include "hostsim/preflight/PluginScan.h"
#include "hostsim/suites/PaintSpace.h"
#include "tests/hostsim/pdf/PdfFixture.h"
#include "tests/support/IccProfile.h"

namespace {

class HitDescriptionTest : public pdftest::PdfFixture {
 protected:
  // The knock-out marks of the hits of the named art, each selected, by name.
  std::map<std::string, std::string> marksOf(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      hostsim::HostArt* found = art(name);
      EXPECT_NE(found, nullptr) << name;
      if (found) found->attributes |= kHostArtSelected;
    }
    std::map<std::string, std::string> marks;
    size_t notDescribed = 0;
    for (const hostsim::preflight::Hit& hit :
         hostsim::preflight::describeSelection(host, *document, hostsim::preflight::kHitsListed, notDescribed)) {
      std::string mark;
      for (const hostsim::preflight::HitPaint& paint : hit.paints) mark += paint.knocksOut;
      marks[hit.name] = mark;
    }
    return marks;
  }
};

TEST_F(HitDescriptionTest, ASpotAtZeroErasesTheInkOfItsPlateThatEarlierArtPutBelowIt) {
  pdftest::PdfWriter pdf;
  const std::string tint = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 1 0] /N 1 >>";
  const std::string resources =
      "/ColorSpace << /Gold [/Separation /Gold /DeviceCMYK " + tint + "] /Silver [/Separation /Silver /DeviceCMYK " +
      tint + "] /All [/Separation /All /DeviceCMYK " + tint + "] /Pair [/DeviceN [/Gold /Silver] /DeviceCMYK " +
      pdftest::ref(pdf.addStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]", "{ pop pop 0 0 0 1 }")) +
      "] >> /ExtGState << /Op << /op true /OP true /OPM 1 >> >>";
  const char* const page[] = {
      "/Gold cs 0.5 scn 0 0 50 50 re f",                // path 1: Gold below
      "q /Op gs /Gold cs 0 scn 10 10 20 20 re f Q",     // path 2: over it
      "q /Op gs /Gold cs 0 scn 100 100 20 20 re f Q",   // path 3: beside it
      "q /Op gs /Gold cs 0 scn 110 10 20 20 re f Q",    // path 4: below path 5
      "/Gold cs 0.5 scn 100 0 50 50 re f",              // path 5
      "q /Op gs /Pair cs 0 0 scn 20 20 20 20 re f Q",   // path 6: DeviceN over path 1
      "q /Op gs /Silver cs 0 scn 30 30 10 10 re f Q",   // path 7: another spot over path 1
      "/All cs 1 scn 0 150 40 40 re f",                 // path 8: every plate
      "q /Op gs /Silver cs 0 scn 10 160 10 10 re f Q",  // path 9: over it
      "q /Op gs /Gold CS 0 SCN 50 0 10 50 re S Q",      // path 10: a stroke whose box meets path 1's
  };
  std::string content;
  for (const char* line : page) content += std::string(line) + "\n";
  pdf.addPage(content, resources);
  // Another page's art lies below nothing on this one.
  pdf.addPage("q /Op gs /Gold cs 0 scn 10 10 20 20 re f Q", resources);
  ASSERT_NE(open(pdf, "spots-below"), nullptr) << error;
  const std::map<std::string, std::string> expected = {
      {"p1 path 2", "erases \"Gold\" below"},  {"p1 path 3", ""}, {"p1 path 4", ""},
      {"p1 path 6", "erases \"Gold\" below"},  {"p1 path 7", ""}, {"p1 path 9", "erases \"Silver\" below"},
      {"p1 path 10", "erases \"Gold\" below"}, {"p2 path 1", ""}};
  std::vector<std::string> names;
  for (const auto& each : expected) names.push_back(each.first);
  EXPECT_EQ(marksOf(names), expected);
}

// Whether a spot at 0 erases ink below it follows the file's paint order, optional content or not,
// and ink that art painted later has already knocked out is not erased again.
TEST_F(HitDescriptionTest, ASpotAtZeroErasesOnlyInkStillBelowItInTheFilesPaintOrder) {
  const std::string gold = "/Gold cs 0.5 scn 0 0 50 50 re f\n";
  const std::string spot = "q /Op gs /Gold cs 0 scn 10 10 20 20 re f Q\n";
  const std::string knockout = "0 0 0 0.2 k 5 5 40 40 re f\n";
  struct Case {
    const char* what;
    std::string content;
    const char* hit;
    const char* mark;
  };
  const Case cases[] = {
      {"ink in optional content below", "/OC /Shown BDC " + gold + "EMC " + spot, "p1 path 2", "erases \"Gold\" below"},
      {"the spot in optional content, the ink painted after it", "/OC /Shown BDC " + spot + "EMC " + gold, "p1 path 1",
       ""},
      {"a knockout over the spot between them", gold + knockout + spot, "p1 path 3", ""},
      {"a knockout in optional content between them", gold + "/OC /Shown BDC " + knockout + "EMC " + spot, "p1 path 3",
       ""},
      {"a knockout before the ink", knockout + gold + spot, "p1 path 3", "erases \"Gold\" below"},
      {"ink again after the knockout", gold + knockout + "/Gold cs 0.3 scn 20 20 5 5 re f\n" + spot, "p1 path 4",
       "erases \"Gold\" below"},
      {"a knockout over part of the spot", gold + "0 0 0 0.2 k 5 5 15 40 re f\n" + spot, "p1 path 3",
       "erases \"Gold\" below"},
      {"CMYK set to overprint between them", gold + "q /Op gs " + knockout + "Q " + spot, "p1 path 3",
       "erases \"Gold\" below"},
      {"a knockout at half opacity", gold + "q /Half gs " + knockout + "Q " + spot, "p1 path 3",
       "erases \"Gold\" below"},
      {"a knockout hidden by optional content", gold + "/OC /Off BDC " + knockout + "EMC " + spot, "p1 path 3",
       "erases \"Gold\" below"},
      {"a knockout whose box, not its shape, covers the spot", gold + "0 0 0 0.2 k 0 0 m 60 0 l 60 60 l f\n" + spot,
       "p1 path 3", "erases \"Gold\" below"},
      {"a knockout clipped", gold + "q 0 0 12 12 re W n " + knockout + "Q " + spot, "p1 path 3",
       "erases \"Gold\" below"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pdftest::PdfWriter pdf;
    const int shown = pdf.add("<< /Type /OCG /Name (Shown) >>");
    const int off = pdf.add("<< /Type /OCG /Name (Off) >>");
    pdf.addCatalogEntries("/OCProperties << /OCGs [" + pdftest::ref(shown) + " " + pdftest::ref(off) +
                          "] /D << /OFF [" + pdftest::ref(off) + "] >> >>");
    pdf.addPage(c.content,
                "/ColorSpace << /Gold [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
                "/C1 [0 0.2 1 0] /N 1 >>] >> /ExtGState << /Op << /op true /OP true /OPM 1 >> /Half << /ca 0.5 >> "
                ">> /Properties << /Shown " +
                    pdftest::ref(shown) + " /Off " + pdftest::ref(off) + " >>");
    ASSERT_NE(open(pdf, "paint-order"), nullptr) << error;
    EXPECT_EQ(marksOf({c.hit}), (std::map<std::string, std::string>{{c.hit, c.mark}}));
  }
}

// In a transparency group that blends in gray or RGB, a DeviceCMYK white set to overprint is
// converted into the group's space like any process colour, so it knocks out: the page group's /CS
// holds for the page (a page is isolated on its own), an isolated form group's /CS for its content,
// and a non-isolated group's /CS is ignored, as a group without one inherits its parent's. A spot
// keeps its own plate there, and a group in CMYK keeps the overprint mode's rule.
TEST_F(HitDescriptionTest, ACmykWhiteInAGroupThatBlendsInGrayOrRgbKnocksOut) {
  const std::string rgbPage = "/Group << /S /Transparency /CS /DeviceRGB >>";
  const std::string isolatedRgb = "/S /Transparency /I true /CS /DeviceRGB";
  struct Case {
    const char* what;
    std::string pageGroup;                // entries of the page's dictionary
    std::vector<std::string> formGroups;  // the groups of the forms around the white, outermost first
    const char* white;
    const char* mark;
    const char* before = "";  // what the page paints before the white
  };
  const Case cases[] = {
      {"an RGB page group, a square at half opacity",
       rgbPage,
       {},
       "0 0 0 0 k",
       "group blends in RGB",
       "q /Half gs 0 1 0 0 k 100 100 50 50 re f Q\n"},
      {"an RGB page group", rgbPage, {}, "0 0 0 0 k", "group blends in RGB"},
      {"an isolated RGB page group",
       "/Group << /S /Transparency /I true /CS /DeviceRGB >>",
       {},
       "0 0 0 0 k",
       "group blends in RGB"},
      {"a gray page group", "/Group << /S /Transparency /CS /DeviceGray >>", {}, "0 0 0 0 k", "group blends in gray"},
      {"a CalRGB page group",
       "/Group << /S /Transparency /CS [/CalRGB << /WhitePoint [0.9642 1 0.8249] >>] >>",
       {},
       "0 0 0 0 k",
       "group blends in RGB"},
      {"an ICCBased RGB page group", "/Group << /S /Transparency /CS ICC3 >>", {}, "0 0 0 0 k", "group blends in RGB"},
      {"an ICCBased CMYK page group", "/Group << /S /Transparency /CS ICC4 >>", {}, "0 0 0 0 k", ""},
      {"an isolated ICCBased RGB form group",
       "",
       {"/S /Transparency /I true /CS ICC3"},
       "0 0 0 0 k",
       "group blends in RGB"},
      {"a page group without /CS", "/Group << /S /Transparency >>", {}, "0 0 0 0 k", ""},
      {"a page group of a space no group blends in", "/Group << /S /Transparency /CS /Lab >>", {}, "0 0 0 0 k", ""},
      {"an isolated RGB form group", "", {isolatedRgb}, "0 0 0 0 k", "group blends in RGB"},
      {"an isolated gray form group",
       "",
       {"/S /Transparency /I true /CS /DeviceGray"},
       "0 0 0 0 k",
       "group blends in gray"},
      {"a non-isolated RGB form group, its /CS ignored", "", {"/S /Transparency /CS /DeviceRGB"}, "0 0 0 0 k", ""},
      {"a form group without /CS in an RGB page group",
       rgbPage,
       {"/S /Transparency"},
       "0 0 0 0 k",
       "group blends in RGB"},
      {"a non-isolated CMYK form group in an RGB page group",
       rgbPage,
       {"/S /Transparency /CS /DeviceCMYK"},
       "0 0 0 0 k",
       "group blends in RGB"},
      {"a non-isolated group in an isolated RGB form group",
       "",
       {isolatedRgb, "/S /Transparency"},
       "0 0 0 0 k",
       "group blends in RGB"},
      {"after an isolated RGB form group", "", {}, "0 0 0 0 k", "", "/Rgb Do\n"},
      {"an isolated form group of a space no group blends in",
       "",
       {"/S /Transparency /I true /CS /Lab"},
       "0 0 0 0 k",
       ""},
      {"a form group of another subtype", "", {"/S /Other /I true /CS /DeviceRGB"}, "0 0 0 0 k", ""},
      {"ICCBased CMYK of the output intent in an RGB page group",
       rgbPage,
       {},
       "/Icc4 cs 0 0 0 0 scn",
       "group blends in RGB"},
      {"CMYK at OPM 0 in an RGB page group", rgbPage, {}, "/Op0 gs 0 0 0 0 k", "OPM 0"},
      {"a spot at 0 % in an RGB page group", rgbPage, {}, "/Gold cs 0 scn", ""},
      {"Separation Cyan at 0 % in an RGB page group", rgbPage, {}, "/SepCyan cs 0 scn", "Separation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pdftest::PdfWriter pdf;
    const int intent = pdf.addStream("/N 4 /Filter /ASCIIHexDecode", testicc::hexText(testicc::cmykProfile()));
    pdf.addCatalogEntries(
        "/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (Test) /DestOutputProfile " +
        pdftest::ref(intent) + " >>]");
    const int rgbProfile =
        pdf.addStream("/N 3 /Alternate /DeviceRGB /Filter /ASCIIHexDecode", testicc::hexText(testicc::rgbProfile()));
    const std::string tint = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 1 0] /N 1 >>";
    const std::string resources =
        "/ColorSpace << /Gold [/Separation /Gold /DeviceCMYK " + tint + "] /SepCyan [/Separation /Cyan /DeviceCMYK " +
        tint + "] /CalR [/CalRGB << /WhitePoint [0.9642 1 0.8249] >>] /Icc3 [/ICCBased " + pdftest::ref(rgbProfile) +
        "] /Icc4 [/ICCBased " + pdftest::ref(intent) +
        "] >> /ExtGState << /Op << /op true /OP true /OPM 1 >> /Op0 << /op true /OP true /OPM 0 >> "
        "/Half << /ca 0.5 >> >>";
    // ICC3 and ICC4 in a group stand for those spaces.
    const auto spaced = [&](std::string group) {
      for (const auto& space : {std::make_pair(std::string("ICC3"), "[/ICCBased " + pdftest::ref(rgbProfile) + "]"),
                                std::make_pair(std::string("ICC4"), "[/ICCBased " + pdftest::ref(intent) + "]")})
        if (group.find(space.first) != std::string::npos) group.replace(group.find(space.first), 4, space.second);
      return group;
    };
    const int rgbForm =
        pdf.addForm("[0 0 200 200]", "0.5 g 100 100 20 20 re f", "", "/Group << " + isolatedRgb + " >>");
    // The forms, innermost first, each drawing the white or the next form in.
    std::string drawn = "q /Op gs " + std::string(c.white) + " 10 10 40 40 re f Q\n", inner;
    for (size_t i = c.formGroups.size(); i-- > 0;) {
      const std::string xobjects = inner.empty() ? std::string() : " /XObject << /Fm " + inner + " >>";
      inner = pdftest::ref(
          pdf.addForm("[0 0 200 200]", drawn, resources + xobjects, "/Group << " + spaced(c.formGroups[i]) + " >>"));
      drawn = "/Fm Do\n";
    }
    pdf.addPage(
        c.before + drawn,
        resources + " /XObject << /Rgb " + pdftest::ref(rgbForm) + (inner.empty() ? "" : " /Fm " + inner) + " >>",
        "/MediaBox [0 0 200 200] " + spaced(c.pageGroup));
    ASSERT_NE(open(pdf, "blending-space"), nullptr) << error;
    const std::string white = c.before[0] ? "p1 path 2" : "p1 path 1";
    EXPECT_EQ(marksOf({white}), (std::map<std::string, std::string>{{white, c.mark}}));
  }
}

// A source's paints are described once for all the art that shares it; art whose source has the same
// text but colours given in another space is described in its own.
TEST_F(HitDescriptionTest, ArtSharingASourceSharesItsPaintsAndEqualTextInAnotherSpaceDoesNot) {
  pdftest::PdfWriter pdf;
  std::string content;
  for (int i = 0; i < 5; ++i) content += "q /Op gs 0 0 0 0 k " + std::to_string(i * 30) + " 10 20 20 re f Q\n";
  pdf.addPage(content, "/ExtGState << /Op << /op true /OP true /OPM 1 >> >>");
  ASSERT_NE(open(pdf, "shared-sources"), nullptr) << error;
  hostsim::PaintSpace indexed;
  indexed.kind = hostsim::PaintSpace::Kind::Indexed;
  indexed.base = std::make_shared<const hostsim::PaintSpace>();
  hostsim::SourcePaints paints;
  paints.fill = {std::make_shared<const hostsim::PaintSpace>(indexed), {0, 0, 0, 0}};
  // Paths 2 and 3 share one source in Indexed CMYK, of the same text as the others'.
  hostsim::HostArt* second = art("p1 path 2");
  ASSERT_NE(second, nullptr);
  second->source = hostsim::SharedText(second->source.str(), paints);
  ASSERT_NE(art("p1 path 3"), nullptr);
  art("p1 path 3")->source = second->source;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"p1 path 1", "CMYK 0/0/0/0"}, {"p1 path 2", "Indexed CMYK 0/0/0/0"}, {"p1 path 3", "Indexed CMYK 0/0/0/0"},
      {"p1 path 4", "CMYK 0/0/0/0"}, {"p1 path 5", "CMYK 0/0/0/0"},
  };
  for (const auto& each : expected) art(each.first)->attributes |= kHostArtSelected;
  size_t notDescribed = 0;
  const std::vector<hostsim::preflight::Hit> hits =
      hostsim::preflight::describeSelection(host, *document, hostsim::preflight::kHitsListed, notDescribed);
  std::vector<std::pair<std::string, std::string>> colors;
  for (const hostsim::preflight::Hit& hit : hits)
    colors.emplace_back(hit.name, hit.paints.empty() ? "no paint" : hit.paints[0].color);
  EXPECT_EQ(colors, expected);
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[1].paints[0].knocksOut, "Indexed");
  EXPECT_EQ(hits[3].paints[0].knocksOut, "");
}

// A hit's box is given on its page as the user sees it: with the page's rotation, the bottom left
// corner of its media box at the origin, y up, whatever the page's own coordinates.
TEST_F(HitDescriptionTest, AHitsBoxIsOnThePageAsDisplayedItsMediaBoxCornerAtTheOrigin) {
  const struct {
    const char* boxes;
    const char* content;
    std::vector<double> box;
  } cases[] = {
      {"/MediaBox [0 0 200 100]", "20 10 40 20 re f", {20, 10, 60, 30}},
      {"/MediaBox [100 200 300 400]", "120 210 40 20 re f", {20, 10, 60, 30}},
      // Turned a quarter clockwise: the page's y runs to the right, its x downward.
      {"/MediaBox [0 0 200 100] /Rotate 90", "20 10 40 20 re f", {10, 140, 30, 180}},
      {"/MediaBox [100 200 300 400] /Rotate 180", "120 210 40 20 re f", {140, 170, 180, 190}},
      {"/MediaBox [100 200 300 400] /Rotate 270", "120 210 40 20 re f", {170, 20, 190, 60}},
      {"/MediaBox [100 200 300 400] /TrimBox [110 210 290 390] /Rotate -90", "120 210 40 20 re f", {170, 20, 190, 60}},
  };
  pdftest::PdfWriter pdf;
  for (const auto& c : cases)
    pdf.addPage(std::string("q /Op gs 0 0 0 0 k ") + c.content + " Q",
                "/ExtGState << /Op << /op true /OP true /OPM 1 >> >>", c.boxes);
  ASSERT_NE(open(pdf, "page-boxes"), nullptr) << error;
  for (size_t i = 0; i < std::size(cases); ++i) {
    hostsim::HostArt* found = art("p" + std::to_string(i + 1) + " path 1");
    ASSERT_NE(found, nullptr) << i;
    found->attributes |= kHostArtSelected;
  }
  size_t notDescribed = 0;
  const std::vector<hostsim::preflight::Hit> hits =
      hostsim::preflight::describeSelection(host, *document, hostsim::preflight::kHitsListed, notDescribed);
  ASSERT_EQ(hits.size(), std::size(cases));
  for (size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(cases[i].boxes);
    EXPECT_EQ(hits[i].page, static_cast<int>(i + 1));
    ASSERT_TRUE(hits[i].box.has_value());
    EXPECT_EQ(*hits[i].box, cases[i].box);
  }
}

}  // namespace
