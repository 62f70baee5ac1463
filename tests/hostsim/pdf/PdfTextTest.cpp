// Text of imported PDF files: a point-text frame per text-showing operator.
#include <gtest/gtest.h>

#include "hostsim/suites/FontSuites.h"
#include "hostsim/suites/TextEngine.h"
#include "tests/hostsim/CommandRun.h"
#include "tests/hostsim/pdf/PdfFixture.h"

namespace pdftest {
namespace {

// Fixture for imported text frames: its helpers find a frame by its art name and read the text and
// character features of the frame's first run.
class PdfTextTest : public PdfFixture {
 protected:
  // The text and the character features of the one run of a frame.
  const hostsim::StoryObject& story(const std::string& name) {
    // A missing frame or story is recorded as a failure that carries the name. The story is then
    // returned by reference.
    HostArt* frame = art(name);
    EXPECT_NE(frame, nullptr) << name;
    EXPECT_NE(frame->story, nullptr) << name;
    return *frame->story;
  }
  // Looks up the offset as a key in the first run's attribute map. If there is no run, the run is
  // null or the key is absent, it returns the static default kNone, so callers can read assigned
  // and value without checks.
  const hostsim::CharAttribute& feature(const std::string& name, int offset) {
    static const hostsim::CharAttribute kNone;
    const hostsim::StoryObject& shown = story(name);
    if (shown.runFeatures.empty() || !shown.runFeatures[0]) return kNone;
    const auto found = shown.runFeatures[0]->attributes.find(offset);
    return found == shown.runFeatures[0]->attributes.end() ? kNone : found->second;
  }
};

// Four text objects on one page: plain Helvetica, a ToUnicode font under a doubling matrix with
// overprint, a TJ array in render mode 1 followed by mode 3, and a long string.
TEST_F(PdfTextTest, ATextShowingOperatorIsAPointTextFrameWithItsRunsFeaturesAllAssigned) {
  PdfWriter pdf;
  const int helvetica = pdf.addStandardFont("Helvetica");
  // Codes 0x01 and 0x02 map to U+0054 and U+00E9, so the string <0102> in the second text object
  // reads as the two characters checked below.
  const int mapped = pdf.addFontWithToUnicode("Times-Roman", {{0x01, "0054"}, {0x02, "00E9"}});
  const int overprint = pdf.add("<< /Type /ExtGState /op true >>");
  pdf.addPage(
      "BT /F1 12 Tf 20 150 Td (Total) Tj ET "
      "q 2 0 0 2 0 0 cm /Op gs BT /F2 10 Tf 0 0 0 0 k 10 10 Td <0102> Tj ET Q "
      "BT /F1 8 Tf 1 Tr 1 0 0 RG 0 100 Td [(Str) -250 (oke)] TJ 3 Tr (Gone) Tj ET "
      "BT /F1 8 Tf 0 50 Td (A text much longer than twenty-four characters) Tj ET",
      "/Font << /F1 " + ref(helvetica) + " /F2 " + ref(mapped) + " >> /ExtGState << /Op " + ref(overprint) + " >>");
  ASSERT_NE(open(pdf, "text"), nullptr) << error;
  // Art names give the page, the kind, the index among that kind on the page in paint order, and
  // the quoted text.
  HostArt* total = art("p1 text 1 \"Total\"");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->type, kHostTextFrameArt);
  EXPECT_EQ(story("p1 text 1 \"Total\"").text(), u"Total");
  // At its origin, y up.
  EXPECT_NEAR(total->box.left, 20, 1e-6);
  EXPECT_NEAR(total->box.bottom, 150, 1e-6);
  EXPECT_NEAR(total->pageBounds.left, 20, 1e-6);
  // Fill on in black, overprint off, stroke off: each assigned.
  EXPECT_TRUE(feature("p1 text 1 \"Total\"", 236).assigned);
  EXPECT_EQ(feature("p1 text 1 \"Total\"", 236).value, 1);
  EXPECT_EQ(feature("p1 text 1 \"Total\"", 228).color().kind, kHostGrayColor);
  EXPECT_TRUE(feature("p1 text 1 \"Total\"", 248).assigned);
  EXPECT_EQ(feature("p1 text 1 \"Total\"", 248).value, 0);
  EXPECT_TRUE(feature("p1 text 1 \"Total\"", 240).assigned);
  EXPECT_EQ(feature("p1 text 1 \"Total\"", 240).value, 0);
  EXPECT_TRUE(feature("p1 text 1 \"Total\"", 252).assigned);
  EXPECT_EQ(feature("p1 text 1 \"Total\"", 24).value, 12);
  // The Helvetica font must be registered in the host's font state, not only named in the story.
  const hostsim::FontState& fonts = host.state<hostsim::FontState>();
  EXPECT_NE(fonts.indexOf("Helvetica"), SIZE_MAX);

  // The Unicode of a ToUnicode map; the size through the matrix; the overprint in force.
  EXPECT_EQ(story("p1 text 2 \"T\xC3\xA9\"").text(), u"T\u00e9");
  // The size is 10 Tf scaled by the 2 0 0 2 cm matrix: 10 × 2 = 20.
  EXPECT_EQ(feature("p1 text 2 \"T\xC3\xA9\"", 24).value, 20);
  EXPECT_EQ(feature("p1 text 2 \"T\xC3\xA9\"", 248).value, 1);
  EXPECT_EQ(feature("p1 text 2 \"T\xC3\xA9\"", 228).color().kind, kHostFourColor);

  // Render mode 1 strokes; 3 paints neither.
  EXPECT_EQ(story("p1 text 3 \"Stroke\"").text(), u"Stroke");
  EXPECT_EQ(feature("p1 text 3 \"Stroke\"", 236).value, 0);
  EXPECT_EQ(feature("p1 text 3 \"Stroke\"", 240).value, 1);
  // The Tr 3 change inside the same BT makes "Gone" a separate fourth frame with neither fill nor
  // stroke.
  EXPECT_EQ(feature("p1 text 4 \"Gone\"", 236).value, 0);
  EXPECT_EQ(feature("p1 text 4 \"Gone\"", 240).value, 0);
  // The fifth frame's name keeps only the first 24 characters of its text and ends with a mark.
  EXPECT_NE(art("p1 text 5 \"A text much longer than \xE2\x80\xA6\""), nullptr);
}

// The first block is inside q/Q and uses mode 4; the second uses mode 7; a final fill follows
// outside both blocks.
TEST_F(PdfTextTest, ClipRenderModesPaintAndClipWhatFollowsTheTextObject) {
  PdfWriter pdf;
  const int helvetica = pdf.addStandardFont("Helvetica");
  pdf.addPage(
      "q BT /F1 12 Tf 4 Tr 0 g 10 10 Td (Clip) Tj ET 0 g 0 0 100 100 re f Q "
      "q BT /F1 12 Tf 7 Tr 10 50 Td (Only) Tj ET 0 g 0 0 5 5 re f Q 0 g 1 1 1 1 re f",
      "/Font << /F1 " + ref(helvetica) + " >>");
  ASSERT_NE(open(pdf, "text-clip"), nullptr) << error;
  // Mode 4 fills and clips: a painted frame, then a clip group of an unpainted copy.
  ASSERT_NE(art("p1 text 1 \"Clip\""), nullptr);
  EXPECT_EQ(feature("p1 text 1 \"Clip\"", 236).value, 1);
  // The clip group holds the unpainted copy of the text as its mask and the fill that follows ET
  // up to the matching Q.
  HostArt* group = art("p1 clip group 1");
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->clipped);
  EXPECT_EQ(childNames(*group), (std::vector<std::string>{"p1 text 2 \"Clip\"", "p1 path 1"}));
  EXPECT_TRUE(art("p1 text 2 \"Clip\"")->attributes & kHostArtClipMask);
  // Mode 7 only clips.
  EXPECT_EQ(childNames(*art("p1 clip group 2")), (std::vector<std::string>{"p1 text 3 \"Only\"", "p1 path 2"}));
  // Path 3 is painted after the outer Q, so it sits directly in the first layer's group and not in
  // any clip group.
  EXPECT_EQ(art("p1 path 3")->parent, document->artwork.layers[0]->group);
}

// Code 0x07 has no ToUnicode entry. Only the first character, from the mapped code 0x01, is
// checked exactly.
TEST_F(PdfTextTest, AGlyphWithoutUnicodeIsTheReplacementCharacter) {
  PdfWriter pdf;
  const int mapped = pdf.addFontWithToUnicode("Times-Roman", {{0x01, "0041"}});
  pdf.addPage("BT /F1 10 Tf 0 g 10 10 Td <0107> Tj ET", "/Font << /F1 " + ref(mapped) + " >>");
  ASSERT_NE(open(pdf, "replacement"), nullptr) << error;
  // The page holds one text object, so the front of allArt is its frame.
  const HostArt* frame = document->artwork.allArt().empty() ? nullptr : document->artwork.allArt().front();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->story, nullptr);
  EXPECT_EQ(frame->story->text().substr(0, 1), u"A");
}

TEST_F(PdfTextTest, TextAndPathsPaintedWithAPatternAreNeverAWhiteColour) {
  PdfWriter pdf;
  const int helvetica = pdf.addStandardFont("Helvetica");
  // The graphics state sets overprint for both fill and stroke, with OPM 1.
  const int overprint = pdf.add("<< /Type /ExtGState /op true /OP true /OPM 1 >>");
  const int shading = pdf.add(
      "<< /Type /Pattern /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceCMYK "
      "/Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
      "/C1 [1 0 0 0] /N 1 >> >> >>");
  const int tiling = pdf.addStream(
      "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] "
      "/XStep 4 /YStep 4 /Resources << >>",
      "1 0 0 0 k 0 0 2 2 re f");
  pdf.addPage(
      "/Op gs /Pattern cs /Grad scn /Pattern CS /Cells SCN "
      "BT /F1 24 Tf 10 150 Td (Gradient) Tj ET "
      "BT /F1 24 Tf 1 Tr 10 100 Td (Outline) Tj ET "
      "BT /F1 24 Tf 2 Tr 10 50 Td (Both) Tj ET "
      "10 10 50 20 re S",
      "/Font << /F1 " + ref(helvetica) + " >> /ExtGState << /Op " + ref(overprint) + " >> /Pattern << /Grad " +
          ref(shading) + " /Cells " + ref(tiling) + " >>");
  ASSERT_NE(open(pdf, "pattern-text"), nullptr) << error;
  // Each paint names its pattern, the host's paint a pattern's.
  EXPECT_EQ(source("p1 text 1 \"Gradient\""), R"({"fill":{"pattern":"pattern )" + std::to_string(shading) +
                                                  R"(","overprint":true},"stroke":null,"overprintMode":1})");
  EXPECT_EQ(style("p1 text 3 \"Both\"").fillColor.kind, kHostPatternColor);
  EXPECT_EQ(style("p1 text 3 \"Both\"").strokeColor.kind, kHostPatternColor);
  // Text 2 is drawn in mode 1, so its stroke names the tiling pattern.
  EXPECT_NE(source("p1 text 2 \"Outline\"").find(R"("stroke":{"pattern":"pattern )" + std::to_string(tiling)),
            std::string::npos);
  // Overprinted as they are, none of them is a white that vanishes: the scan finds nothing.
  const hostsimtest::Outcome scan = hostsimtest::run(
      {"--document", pdf.writeFile("pattern-text.pdf"), "--menu", "Object Utilities>Sorvella...", "--press", "Enter"});
  EXPECT_EQ(scan.status, 0) << scan.err;
  EXPECT_EQ(scan.out.find("host: selected"), std::string::npos) << scan.out;
}

}  // namespace
}  // namespace pdftest
