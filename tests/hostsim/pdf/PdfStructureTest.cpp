// Pages, paths, clips, forms, optional content, shadings, patterns and images of imported PDF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "hostsim/suites/TextEngine.h"
#include "tests/hostsim/pdf/PdfFixture.h"

namespace pdftest {
namespace {

class PdfStructureTest : public PdfFixture {};

// The read system calls this process has made.
long readCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "syscr:") return value;
  return -1;
}

// Poppler reads a file 256 bytes a system call at a time, and each object again where it looks it
// up: the import reads the file whole first, in a few calls.
TEST_F(PdfStructureTest, AFileIsReadInAFewSystemCallsNotOneFor256Bytes) {
  PdfWriter pdf;
  std::string content;
  for (int i = 0; i < 4000; ++i) content += "0 g " + std::to_string(i % 190) + " 10 5 5 re f\n";
  pdf.addPage(content);
  const std::string file = pdf.writeFile("read-whole.pdf");
  ASSERT_GE(std::filesystem::file_size(file), 60000u);
  const long before = readCalls();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  ASSERT_NE(hostsim::openDocumentFile(host, file, &error), nullptr) << error;
  EXPECT_LT(readCalls() - before, 60);
}

TEST_F(PdfStructureTest, PagesBecomeArtboardsSideBySideWithALayerEachAndTheirArtKeepsItsPage) {
  PdfWriter pdf;
  pdf.addPage("0 g 10 20 30 40 re f", "", "/MediaBox [0 0 300 400]");
  // A trim box inside the media box is the artboard; the art keeps its bounds in the page's space.
  pdf.addPage("0 g 10 20 30 40 re f", "", "/MediaBox [0 0 200 200] /TrimBox [10 10 190 190]");
  ASSERT_NE(open(pdf, "pages"), nullptr) << error;
  ASSERT_EQ(document->artboards.size(), 2u);
  EXPECT_EQ(document->artboards[0].name, "Page 1");
  const HostRealRect first = document->artboards[0].bounds;
  EXPECT_DOUBLE_EQ(first.left, 0);
  EXPECT_DOUBLE_EQ(first.top, 400);
  EXPECT_DOUBLE_EQ(first.right, 300);
  EXPECT_DOUBLE_EQ(first.bottom, 0);
  const double secondLeft = 300 + hostsim::kPdfPageGap;
  const HostRealRect second = document->artboards[1].bounds;
  EXPECT_DOUBLE_EQ(second.left, secondLeft + 10);
  EXPECT_DOUBLE_EQ(second.right, secondLeft + 190);
  EXPECT_DOUBLE_EQ(second.top, 190);
  ASSERT_EQ(document->artwork.layers.size(), 2u);
  EXPECT_EQ(document->artwork.layers[0]->title, "Page 1");
  EXPECT_EQ(document->artwork.layers[1]->title, "Page 2");
  HostArt* onSecond = art("p2 path 1");
  ASSERT_NE(onSecond, nullptr);
  EXPECT_EQ(onSecond->layer, document->artwork.layers[1]);
  EXPECT_EQ(onSecond->page, 2);
  EXPECT_DOUBLE_EQ(onSecond->segments[0].p.h, secondLeft + 10);
  EXPECT_DOUBLE_EQ(onSecond->segments[0].p.v, 20);
  EXPECT_DOUBLE_EQ(onSecond->pageBounds.left, 10);
  EXPECT_DOUBLE_EQ(onSecond->pageBounds.bottom, 20);
  EXPECT_DOUBLE_EQ(onSecond->pageBounds.right, 40);
  EXPECT_DOUBLE_EQ(onSecond->pageBounds.top, 60);
  EXPECT_EQ(art("p1 path 1")->page, 1);
  // Nothing is locked or hidden but by optional content.
  for (const HostArt* each : document->artwork.allArt()) EXPECT_EQ(each->attributes, 0) << each->name;
}

// However wide the document, every page's art is kept where its page lies: the pages lie in rows,
// side by side until a row is long, and their art keeps its bounds on its page whatever it is.
TEST_F(PdfStructureTest, PagesLieInRowsSoThatTheArtOfEveryPageIsKeptOnItsArtboard) {
  struct Case {
    const char* name;
    int pages;
    double width, height;
    const char* box;
    std::vector<int> rows;  // their first pages
  };
  const Case cases[] = {
      {"largest", 72, 14400, 1000, "[0 0 14400 1000]", {1, 33, 65}},
      {"a0-landscape", 300, 3370.39, 2383.94, "[0 0 3370.39 2383.94]", {1, 134, 267}},
  };
  const std::string gray =
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] "
      "/C0 [0] /C1 [1] /N 1 >> >>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfWriter pdf;
    const int font = pdf.addStandardFont("Helvetica");
    addPages(pdf, c.pages, c.box, {c.pages},
             "0 g 72 72 72 72 re f BT /F1 12 Tf 72 300 Td (W) Tj ET "
             "q 72 0 0 72 300 72 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q /Sh sh",
             "/Font << /F1 " + ref(font) + " >> /Shading << /Sh " + gray + " >>");
    ASSERT_NE(open(pdf, c.name), nullptr) << error;
    EXPECT_EQ(document->leftOut, std::vector<std::string>{});
    EXPECT_EQ(document->readInPart, std::vector<std::string>{});
    const std::vector<hostsim::HostArtboard>& boards = document->artboards;
    ASSERT_EQ(boards.size(), static_cast<size_t>(c.pages));
    // Each page beside the one before it, or the first of a row below those before it.
    double lowest = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
      SCOPED_TRACE(boards[i].name);
      const HostRealRect& b = boards[i].bounds;
      EXPECT_NEAR(b.right - b.left, c.width, 1e-3);
      EXPECT_NEAR(b.top - b.bottom, c.height, 1e-3);
      EXPECT_LE(std::max(std::fabs(b.left), std::fabs(b.bottom)), hostsim::kPdfRowLength);
      if (std::find(c.rows.begin(), c.rows.end(), static_cast<int>(i) + 1) != c.rows.end()) {
        EXPECT_DOUBLE_EQ(b.left, 0);
        EXPECT_DOUBLE_EQ(b.top, i == 0 ? c.height : lowest - hostsim::kPdfPageGap);
      } else {
        EXPECT_NEAR(b.left, boards[i - 1].bounds.right + hostsim::kPdfPageGap, 1e-6);
        EXPECT_DOUBLE_EQ(b.bottom, boards[i - 1].bounds.bottom);
      }
      lowest = std::min(lowest, b.bottom);
    }
    // The last page's art, in the host where its artboard is, on its page where the page has it.
    const HostRealRect& board = boards.back().bounds;
    const std::string page = "p" + std::to_string(c.pages) + " ";
    struct Placed {
      const HostArt* art;
      HostRealRect onPage;
    };
    const HostArt* text = nullptr;
    for (const HostArt* each : document->artwork.allArt())
      if (each->type == kHostTextFrameArt) text = each;
    const Placed placed[] = {
        {art(page + "path 1"), {72, 144, 144, 72}},
        {text, {72, 312, 72 + 0.944 * 12, 300}},  // Helvetica's W, 944 units wide
        {art(page + "image 1"), {300, 144, 372, 72}},
        {art(page + "path 2"), {0, c.height, c.width, 0}},  // the shading, over the page
    };
    for (const Placed& each : placed) {
      ASSERT_NE(each.art, nullptr);
      SCOPED_TRACE(each.art->name);
      EXPECT_EQ(each.art->page, c.pages);
      EXPECT_NEAR(each.art->pageBounds.left, each.onPage.left, 1e-3);
      EXPECT_NEAR(each.art->pageBounds.top, each.onPage.top, 1e-3);
      EXPECT_NEAR(each.art->pageBounds.right, each.onPage.right, 1e-3);
      EXPECT_NEAR(each.art->pageBounds.bottom, each.onPage.bottom, 1e-3);
      HostRealRect inHost = each.art->box;
      if (!each.art->segments.empty())
        inHost = HostRealRect{each.art->segments[0].p.h, 0, 0, each.art->segments[0].p.v};
      EXPECT_NEAR(inHost.left, board.left + each.onPage.left, 1e-3);
      EXPECT_NEAR(inHost.bottom, board.bottom + each.onPage.bottom, 1e-3);
    }
  }
}

// The places of the host's 1,000 artboards of the largest pages stay within kPdfRowLength of the
// origin, which with the art's reach stays within the host's range.
TEST_F(PdfStructureTest, ThePlacesOfTheMostPagesOfTheLargestSizeLeaveRoomForTheirArt) {
  const hostsim::PdfLimits limits;
  EXPECT_LT(hostsim::kPdfRowLength + hostsim::kPdfArtReach, limits.coordinate);
  const std::vector<HostRealPoint> places =
      hostsim::pdfPagePlaces(std::vector<HostRealSize>(static_cast<size_t>(limits.pages), HostRealSize{14400, 14400}));
  ASSERT_EQ(places.size(), 1000u);
  double lowest = 0, rightmost = 0;
  for (const HostRealPoint& place : places) {
    lowest = std::min(lowest, place.v);
    rightmost = std::max(rightmost, place.h);
  }
  EXPECT_DOUBLE_EQ(rightmost, 31 * 14436.0);
  EXPECT_DOUBLE_EQ(lowest, -31 * 14436.0);
  // Rows are as deep as their tallest page; pages of no size, or of none a number gives, take none.
  const std::vector<HostRealPoint> mixed =
      hostsim::pdfPagePlaces({{450000, 10}, {100, 50}, {449900, 20}, {-5, std::nan("")}, {200, 30}});
  const std::vector<std::pair<double, double>> expected = {{0, 0}, {0, -86}, {136, -86}, {0, -152}, {36, -152}};
  ASSERT_EQ(mixed.size(), expected.size());
  for (size_t i = 0; i < mixed.size(); ++i) {
    EXPECT_DOUBLE_EQ(mixed[i].h, expected[i].first) << i;
    EXPECT_DOUBLE_EQ(mixed[i].v, expected[i].second) << i;
  }
}

TEST_F(PdfStructureTest, PagesOpensOnlyThoseAndTheHostsArtboardLimitNamesTheOption) {
  PdfWriter three;
  for (int page = 0; page < 3; ++page) three.addPage("0 g 0 0 10 10 re f");
  hostsim::DocumentOpenOptions options;
  ASSERT_EQ(hostsim::parsePageList("2-3", options.pages), "");
  ASSERT_NE(open(three, "three", options), nullptr) << error;
  ASSERT_EQ(document->artboards.size(), 2u);
  EXPECT_EQ(document->artwork.layers[0]->title, "Page 2");
  EXPECT_NE(art("p2 path 1"), nullptr);
  EXPECT_EQ(art("p1 path 1"), nullptr);

  // The pages of the list the file has are opened; a file with none of them says so.
  struct Case {
    const char* list;
    std::vector<std::string> pages;  // none: refused
  };
  const Case cases[] = {
      {"1,4", {"Page 1"}},
      {"2-7", {"Page 2", "Page 3"}},
      {"3-2147483647", {"Page 3"}},
      {"4-5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ASSERT_EQ(hostsim::parsePageList(c.list, options.pages), "");
    const hostsim::HostDocument* opened = open(three, "three", options);
    if (c.pages.empty()) {
      EXPECT_EQ(opened, nullptr);
      EXPECT_NE(error.find("--pages names no page of the document's 3 pages"), std::string::npos) << error;
      continue;
    }
    ASSERT_NE(opened, nullptr) << error;
    std::vector<std::string> titles;
    for (const hostsim::HostArtboard& artboard : document->artboards) titles.push_back(artboard.name);
    EXPECT_EQ(titles, c.pages);
  }

  PdfWriter many;
  for (int page = 0; page < 1001; ++page) many.addPage("");
  EXPECT_EQ(open(many, "many"), nullptr);
  EXPECT_NE(error.find("1001 pages, more than the host's 1000 artboards: open some of them with --pages"),
            std::string::npos)
      << error;
  ASSERT_EQ(hostsim::parsePageList("1-1000", options.pages), "");
  EXPECT_NE(open(many, "many", options), nullptr) << error;
}

TEST_F(PdfStructureTest, PathsKeepTheirGeometryThroughTheMatrixAndOneOperatorMakesOnePath) {
  ASSERT_NE(openPage("paths",
                     "q 2 0 0 2 10 10 cm 0 0 1 rg 1 0 0 RG 3 w 1 J 2 j 7 M [2 1] 0 d 0 0 10 20 re B Q "
                     "0 g 0 0 m 50 0 l 50 50 l h 10 10 m 20 10 l 20 20 l h f* "
                     "0 G 100 100 m 110 120 130 120 140 100 c S "
                     "0 g 5 5 5 5 re f 1 g 5 5 5 5 re S"),
            nullptr)
      << error;
  // B: one path with the fill and the stroke, the stroke's measures scaled by the matrix.
  HostArt* both = art("p1 path 1");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->source,
            R"({"fill":{"rgb":[0,0,1],"overprint":false},"stroke":{"rgb":[1,0,0],"overprint":false,"width":6,)"
            R"("cap":"round","join":"bevel","miterLimit":7,"dash":[4,2],"dashOffset":0},"overprintMode":0})");
  ASSERT_EQ(both->segments.size(), 4u);
  EXPECT_TRUE(both->closed);
  EXPECT_DOUBLE_EQ(both->segments[2].p.h, 30);
  EXPECT_DOUBLE_EQ(both->segments[2].p.v, 50);
  // Several subpaths: a compound path whose members carry its name; even-odd.
  HostArt* compound = art("p1 compound path 1");
  ASSERT_NE(compound, nullptr);
  EXPECT_EQ(compound->type, kHostCompoundPathArt);
  EXPECT_NE(compound->source.find(R"("evenOdd":true)"), std::string::npos);
  EXPECT_EQ(childNames(*compound), (std::vector<std::string>{"p1 compound path 1", "p1 compound path 1"}));
  EXPECT_TRUE(style("p1 compound path 1").evenOdd);
  // A curve: the handles of its ends.
  HostArt* curve = art("p1 path 2");
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->segments.size(), 2u);
  EXPECT_FALSE(curve->closed);
  EXPECT_DOUBLE_EQ(curve->segments[0].out.h, 110);
  EXPECT_DOUBLE_EQ(curve->segments[1].in.h, 130);
  EXPECT_DOUBLE_EQ(curve->segments[1].p.v, 100);
  // A fill and then a stroke of its own operator stay two paths.
  EXPECT_NE(art("p1 path 3"), nullptr);
  EXPECT_NE(art("p1 path 4"), nullptr);
}

TEST_F(PdfStructureTest, AFillThenAStrokeOfAnotherPathAreTwoPathsEachWithItsOwnPaint) {
  // Nothing but path construction between the two: poppler hands over the fill and the stroke as it
  // does for one operator that does both, and may free and reuse the path's memory in between.
  ASSERT_NE(openPage("fill-then-stroke",
                     "0 0 1 rg 1 0 0 RG 10 10 50 50 re f 100 100 m 150 150 l S "
                     "20 20 m 30 20 l 30 30 l h f* 0 0 m 5 5 l S 60 60 10 10 re b*"),
            nullptr)
      << error;
  struct Case {
    const char* name;
    const char* fill;
    const char* stroke;
  };
  const Case cases[] = {
      {"p1 path 1", R"("fill":{"rgb":[0,0,1])", R"("stroke":null)"},
      {"p1 path 2", R"("fill":null)", R"("stroke":{"rgb":[1,0,0])"},
      {"p1 path 3", R"("fill":{"rgb":[0,0,1])", R"("stroke":null)"},
      {"p1 path 4", R"("fill":null)", R"("stroke":{"rgb":[1,0,0])"},
      {"p1 path 5", R"("fill":{"rgb":[0,0,1])", R"("stroke":{"rgb":[1,0,0])"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string painted = source(each.name);
    EXPECT_NE(painted.find(each.fill), std::string::npos) << painted;
    EXPECT_NE(painted.find(each.stroke), std::string::npos) << painted;
  }
  EXPECT_EQ(art("p1 path 6"), nullptr);
  ASSERT_NE(art("p1 path 2"), nullptr);
  ASSERT_EQ(art("p1 path 2")->segments.size(), 2u);
  EXPECT_DOUBLE_EQ(art("p1 path 2")->segments[1].p.h, 150);
  EXPECT_NE(source("p1 path 5").find(R"("evenOdd":true)"), std::string::npos);
}

TEST_F(PdfStructureTest, PathsOfOnePaintShareOneSourceTextAndANewSourceIsTheArtsOwn) {
  ASSERT_NE(openPage("shared", "0 g 0 0 10 10 re f 0 0 20 20 re f 1 g 0 0 5 5 re f"), nullptr) << error;
  HostArt* first = art("p1 path 1");
  HostArt* second = art("p1 path 2");
  HostArt* other = art("p1 path 3");
  ASSERT_TRUE(first && second && other);
  EXPECT_EQ(&first->source.str(), &second->source.str());
  EXPECT_NE(&first->source.str(), &other->source.str());
  EXPECT_NE(first->source, other->source);
  const std::string painted = first->source;
  second->source = "{}";
  EXPECT_EQ(second->source, "{}");
  EXPECT_EQ(first->source, painted);
}

TEST_F(PdfStructureTest, AClipOpensAClipGroupThatTheRestoreOfItsStateCloses) {
  ASSERT_NE(openPage("clip",
                     "q 0 0 50 50 re W n q 0 g 10 10 100 100 re f Q 0 g 1 1 5 5 re f Q 0 g 2 2 5 5 re f "
                     "q 0 0 1 1 re W n Q"),
            nullptr)
      << error;
  HostArt* group = art("p1 clip group 1");
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->clipped);
  EXPECT_EQ(childNames(*group), (std::vector<std::string>{"p1 clip path 1", "p1 path 1", "p1 path 2"}));
  EXPECT_TRUE(art("p1 clip path 1")->attributes & kHostArtClipMask);
  EXPECT_EQ(art("p1 clip path 1")->source, R"({"fill":null,"stroke":null})");
  EXPECT_EQ(art("p1 path 3")->parent, document->artwork.layers[0]->group);
  // A clip nothing is drawn under makes nothing.
  EXPECT_EQ(art("p1 clip group 2"), nullptr);
}

TEST_F(PdfStructureTest, FormsAndTransparencyGroupsBecomeGroupsWithTheirOpacityBlendAndKnockout) {
  PdfWriter pdf;
  const int plain = pdf.addForm("[0 0 100 100]", "0 g 0 0 10 10 re f");
  const int group =
      pdf.addForm("[0 0 100 100]", "0 g 0 0 20 20 re f", "", "/Group << /S /Transparency /I true /K true >>");
  const int half = pdf.add("<< /Type /ExtGState /ca 0.5 /BM /Multiply >>");
  pdf.addPage(
      "q /Half gs /Plain Do Q q /Half gs /Group Do Q",
      "/XObject << /Plain " + ref(plain) + " /Group " + ref(group) + " >> /ExtGState << /Half " + ref(half) + " >>");
  ASSERT_NE(open(pdf, "forms"), nullptr) << error;
  HostArt* first = art("p1 group 1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(childNames(*first), std::vector<std::string>{"p1 path 1"});
  // A form's content carries the opacity in force; a transparency group carries it whole.
  EXPECT_DOUBLE_EQ(first->opacity, 1);
  EXPECT_DOUBLE_EQ(art("p1 path 1")->opacity, 0.5);
  EXPECT_EQ(art("p1 path 1")->blendMode, 1);
  HostArt* second = art("p1 group 2");
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(second->opacity, 0.5);
  EXPECT_EQ(second->blendMode, 1);
  EXPECT_EQ(second->knockout, 1);
  EXPECT_DOUBLE_EQ(art("p1 path 2")->opacity, 1);
}

TEST_F(PdfStructureTest, OptionalContentBecomesSubLayersHiddenAndLockedAsTheDefaultConfigurationSays) {
  PdfWriter pdf;
  const int back = pdf.add("<< /Type /OCG /Name (Back) >>");
  const int notes = pdf.add("<< /Type /OCG /Name (Notes) >>");
  const int shown = pdf.add("<< /Type /OCG /Name (Shown) >>");
  pdf.addCatalogEntries("/OCProperties << /OCGs [" + ref(back) + " " + ref(notes) + " " + ref(shown) +
                        "] /D << /OFF [" + ref(back) + "] /Locked [" + ref(notes) + "] >> >>");
  const int form = pdf.addForm("[0 0 100 100]", "0 g 0 0 5 5 re f", "", "/OC " + ref(shown));
  pdf.addPage(
      "0 g 0 0 1 1 re f /OC /Back BDC q 0 g 1 1 1 1 re f Q EMC "
      "/OC /Notes BDC 0 g 2 2 1 1 re f EMC /Fm0 Do "
      "q 0 0 50 50 re W n /OC /Back BDC 0 g 3 3 1 1 re f EMC Q",
      "/Properties << /Back " + ref(back) + " /Notes " + ref(notes) + " >> /XObject << /Fm0 " + ref(form) + " >>");
  ASSERT_NE(open(pdf, "layers"), nullptr) << error;
  hostsim::HostLayer* page = document->artwork.layers[0];
  ASSERT_EQ(page->sublayers.size(), 3u);
  EXPECT_EQ(page->sublayers[0]->title, "Back");
  EXPECT_FALSE(page->sublayers[0]->visible);
  EXPECT_TRUE(page->sublayers[0]->editable);
  EXPECT_EQ(page->sublayers[1]->title, "Notes");
  EXPECT_TRUE(page->sublayers[1]->visible);
  EXPECT_FALSE(page->sublayers[1]->editable);
  EXPECT_EQ(page->sublayers[2]->title, "Shown");
  EXPECT_EQ(art("p1 path 1")->layer, page);
  EXPECT_EQ(art("p1 path 2")->layer, page->sublayers[0]);
  EXPECT_EQ(art("p1 path 3")->layer, page->sublayers[1]);
  EXPECT_EQ(art("p1 group 1")->layer, page->sublayers[2]);
  EXPECT_EQ(art("p1 path 4")->parent, art("p1 group 1"));
  // Inside a clip group the art stays there, hidden as its layer group is.
  EXPECT_EQ(art("p1 path 5")->parent, art("p1 clip group 1"));
  EXPECT_EQ(art("p1 path 5")->attributes, kHostArtHidden);
  EXPECT_EQ(art("p1 path 1")->attributes, 0);
}

TEST_F(PdfStructureTest, ShadingsBecomeGradientsWhereTheyFitElseForeignArtOverTheirShape) {
  PdfWriter pdf;
  const std::string cmyk =
      "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] "
      "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> >>";
  const std::string spot =
      "<< /ShadingType 2 /ColorSpace [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
      "/C1 [0 0.2 1 0] /N 1 >>] /Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] "
      "/N 1 >> >>";
  const int pattern = pdf.add("<< /PatternType 2 /Shading " + cmyk + " >>");
  const int tile = pdf.addStream(
      "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
      "/Resources << >>",
      "0 g 0 0 5 5 re f");
  pdf.addPage(
      "q 10 10 20 20 re W n /Spot sh Q "
      "/Pattern cs /P0 scn 40 40 10 30 re f "
      "/Pattern cs /T0 scn 60 60 10 10 re f",
      "/Shading << /Spot " + spot + " >> /Pattern << /P0 " + ref(pattern) + " /T0 " + ref(tile) + " >>");
  ASSERT_NE(open(pdf, "shadings"), nullptr) << error;
  // A spot shading is foreign art over the clip it is painted in.
  HostArt* sh = art("p1 shading 1");
  ASSERT_NE(sh, nullptr);
  EXPECT_EQ(sh->type, kHostForeignArt);
  EXPECT_EQ(sh->parent, art("p1 clip group 1"));
  EXPECT_DOUBLE_EQ(sh->box.left, 10);
  EXPECT_DOUBLE_EQ(sh->box.top, 30);
  // A CMYK shading pattern fills its path with a gradient of the shading's colours.
  HostArt* filled = art("p1 path 1");
  ASSERT_NE(filled, nullptr);
  EXPECT_DOUBLE_EQ(filled->segments[0].p.h, 40);
  EXPECT_DOUBLE_EQ(filled->pageBounds.top, 70);
  const HostPathStyle gradient = style("p1 path 1");
  ASSERT_EQ(gradient.fillColor.kind, kHostGradientColor);
  EXPECT_NE(gradient.fillColor.c.gradient.gradient, nullptr);
  EXPECT_NE(filled->source.find(R"("gradient":"shadings p1 gradient 1","origin":[0.0000,0.0000],"angle":0.0000,)"
                                R"("length":100.0000)"),
            std::string::npos)
      << filled->source;
  // A tiling pattern: foreign art; nothing of its cell's content is imported.
  HostArt* tiled = art("p1 pattern 1");
  ASSERT_NE(tiled, nullptr);
  EXPECT_EQ(tiled->type, kHostForeignArt);
  EXPECT_DOUBLE_EQ(tiled->box.left, 60);
  EXPECT_EQ(art("p1 path 2"), nullptr);
}

TEST_F(PdfStructureTest, ImagesAndInlineImagesAreRasterArtWithTheirBounds) {
  PdfWriter pdf;
  const int image = pdf.addImage(2, 1, "/DeviceGray", 8, std::string("\x00\xff", 2));
  pdf.addPage(
      "q 30 0 0 20 100 100 cm /Im0 Do Q "
      "q 10 0 0 10 150 150 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q 0 g 0 0 1 1 re f",
      "/XObject << /Im0 " + ref(image) + " >>");
  ASSERT_NE(open(pdf, "images"), nullptr) << error;
  HostArt* picture = art("p1 image 1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->type, kHostRasterArt);
  EXPECT_DOUBLE_EQ(picture->box.left, 100);
  EXPECT_DOUBLE_EQ(picture->box.right, 130);
  EXPECT_DOUBLE_EQ(picture->box.top, 120);
  HostArt* inlined = art("p1 image 2");
  ASSERT_NE(inlined, nullptr);
  EXPECT_DOUBLE_EQ(inlined->box.right, 160);
  // The content goes on after the inline image's data.
  EXPECT_NE(art("p1 path 1"), nullptr);
}

TEST_F(PdfStructureTest, AnnotationsAreNotImported) {
  PdfWriter pdf;
  const int appearance = pdf.addForm("[0 0 10 10]", "0 g 0 0 10 10 re f");
  const int annotation =
      pdf.add("<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /AP << /N " + ref(appearance) + " >> >>");
  const int page = pdf.addPage("");
  pdf.set(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents " + ref(page - 1) +
                    " /Annots [" + ref(annotation) + "] >>");
  ASSERT_NE(open(pdf, "annotation"), nullptr) << error;
  EXPECT_TRUE(document->artwork.allArt().empty());
}

}  // namespace
}  // namespace pdftest
