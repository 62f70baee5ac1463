// The pictures of pages with hits: the page as designed and as printed side by side, each hit's box
// outlined (a dark line under a bright one) on both where the page shows the art, on a plain and on
// a rotated page, a stroked path's at its box, inside its stroke's paint; a white that vanishes on
// press is gone from the printed half; a huge page drawn smaller; a picture that cannot be written
// named with its cause; a caption that says where spots have no plate.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/preflight/HitDescription.h"
#include "hostsim/preflight/PagePictures.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "tests/support/PdfWriter.h"
#include "tests/support/TestOutput.h"

namespace {

using hostsim::preflight::Hit;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& path)
      : surface_(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy) {}
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  Rgb at(int x, int y) const {
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_.get()) +
                                                        y * cairo_image_surface_get_stride(surface_.get()));
    const uint32_t pixel = row[x];
    return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF)};
  }

 private:
  Surface surface_;
};

bool isBright(const Rgb& c) { return c.r > 170 && c.g < 90 && c.b > 170; }
bool isDark(const Rgb& c) { return c.r < 70 && c.g < 70 && c.b < 70; }
// Cyan on screen, or the cyan ink a press prints it with.
bool isCyan(const Rgb& c) { return c.r < 40 && c.g > 120 && c.b > 200; }
bool isWhite(const Rgb& c) { return c.r > 245 && c.g > 245 && c.b > 245; }
bool isGray(const Rgb& c) { return c.r > 120 && c.r < 190 && std::abs(c.r - c.g) < 12 && std::abs(c.r - c.b) < 12; }

// Walking outward from (x, y) by (dx, dy) for up to `reach` pixels meets the bright line and the dark
// one.
::testing::AssertionResult outlinedFrom(const Picture& picture, int x, int y, int dx, int dy, int reach = 10) {
  bool bright = false, dark = false;
  for (int step = 0; step <= reach; ++step) {
    const int px = x + dx * step, py = y + dy * step;
    if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) break;
    bright = bright || isBright(picture.at(px, py));
    dark = dark || isDark(picture.at(px, py));
  }
  if (bright && dark) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no outline outward from " << x << "," << y
                                       << (bright ? " (bright only)" : "") << (dark ? " (dark only)" : "");
}

Hit hitAt(int number, int page, std::vector<double> box) {
  Hit hit;
  hit.number = number;
  hit.page = page;
  hit.box = std::move(box);
  return hit;
}

// At 72 dpi: the caption bar's height and the gap between the halves, in pixels.
constexpr int kTop = 19;
constexpr int kGap = 12;

// Outlined on all four sides of the page's rectangle [left, top, right, bottom] in the half whose
// left edge is at `half`, and the art inside left as poppler drew it. Where `stroke` is not 0, the
// art's white stroke on a gray ground reaches `stroke` pixels past the rectangle: past the outline
// it is white up to there, and gray beyond.
void expectOutlined(const Picture& picture, int half, int left, int top, int right, int bottom, int stroke = 0) {
  left += half;
  right += half;
  top += kTop;
  bottom += kTop;
  const int midX = (left + right) / 2, midY = (top + bottom) / 2;
  EXPECT_TRUE(isCyan(picture.at(midX, midY)));
  const struct {
    int x, y, dx, dy;
  } sides[] = {{midX, top, 0, -1}, {midX, bottom, 0, 1}, {left, midY, -1, 0}, {right, midY, 1, 0}};
  for (const auto& side : sides) {
    // The outline hugs the rectangle: its lines lie within 6 pixels of it.
    EXPECT_TRUE(outlinedFrom(picture, side.x, side.y, side.dx, side.dy, 6));
    if (stroke == 0) continue;
    EXPECT_TRUE(isWhite(picture.at(side.x + side.dx * (stroke - 2), side.y + side.dy * (stroke - 2))));
    EXPECT_TRUE(isGray(picture.at(side.x + side.dx * (stroke + 3), side.y + side.dy * (stroke + 3))));
  }
}

TEST(PagePictures, EachHitIsOutlinedOnBothHalvesWherePopplerDrawsItsArt) {
  testpdf::PdfWriter pdf;
  // A cyan box at 50,50 to 150,90 on page 1; one at 20,10 to 60,30 on page 2, turned a quarter; and
  // one at 150,250 to 190,270 on page 4, turned a half, whose media box starts at 100,200 and crop
  // box 10 points inside it. Hits are boxed on the page as displayed, its media box's corner at 0,0.
  pdf.addPage("0 1 1 rg 1 0 0 RG 50 50 100 40 re f\n");
  pdf.addPage("0 1 1 rg 20 10 40 20 re f\n", "", "/MediaBox [0 0 200 100] /Rotate 90");
  pdf.addPage("0 0 0 rg 0 0 10 10 re f\n");
  pdf.addPage("0 1 1 rg 150 250 40 20 re f\n", "",
              "/MediaBox [100 200 300 400] /CropBox [110 210 290 390] /Rotate 180");
  // On page 5, on a gray band, the cyan box at 50,50 to 150,90 stroked in white 20 points wide: its
  // hit's box, as the import gives it, is the path's outline, which the stroke's paint passes by 10.
  pdf.addPage("0.6 g 0 30 200 80 re f 0 1 1 rg 1 1 1 RG 20 w 50 50 100 40 re B\n");
  const std::string file = pdf.writeFile("preflight-pictures.pdf");
  const std::string folder = testsupport::testOutputFolder("preflight/pictures");
  std::filesystem::remove_all(folder);

  hostsim::Host host;
  std::string error;
  const hostsim::HostDocument* document = hostsim::openDocumentFile(host, file, &error);
  ASSERT_NE(document, nullptr) << error;
  const hostsim::HostArt* stroked = document->artwork.findArt("p5 path 2");
  ASSERT_NE(stroked, nullptr);
  Hit strokedHit = hostsim::preflight::describeArt(host, *stroked);
  EXPECT_EQ(strokedHit.box, (std::vector<double>{50, 50, 150, 90}));
  strokedHit.number = 5;
  strokedHit.page = 5;

  std::vector<std::string> failures;
  const std::vector<std::string> written =
      hostsim::preflight::drawPagePictures(file,
                                           {hitAt(1, 1, {50, 50, 150, 90}), hitAt(2, 2, {10, 140, 30, 180}),
                                            hitAt(3, 0, {0, 0, 1, 1}), hitAt(4, 4, {110, 130, 150, 150}), strokedHit},
                                           folder, "sample", 72, failures);
  EXPECT_EQ(failures, std::vector<std::string>{});
  // Only the pages with a hit (page 0 is no page of the file).
  ASSERT_EQ(written, (std::vector<std::string>{folder + "/sample-p1.png", folder + "/sample-p2.png",
                                               folder + "/sample-p4.png", folder + "/sample-p5.png"}));

  // Each picture's page size in pixels, its hit's outline (left, top, right, bottom) on each half, and
  // how far the hit's stroke is painted past it.
  const struct {
    int width, height;
    int outline[4];
    int stroke;
  } pictures[] = {
      {200, 200, {50, 110, 150, 150}, 0},
      // Turned a quarter clockwise: the page's y runs to the right, its x downward.
      {100, 200, {10, 20, 30, 60}, 0},
      // Turned a half, of the crop box's 180 points a side: the page's corner at 10,10 of the
      // displayed media box.
      {180, 180, {100, 40, 140, 60}, 0},
      // The outline is the hit's box, inside the stroke's paint.
      {200, 200, {50, 110, 150, 150}, 10},
  };
  for (size_t i = 0; i < std::size(pictures); ++i) {
    SCOPED_TRACE(written[i]);
    const Picture picture(written[i]);
    ASSERT_TRUE(picture.ok());
    const int width = pictures[i].width, height = pictures[i].height;
    EXPECT_EQ(picture.width(), width + kGap + width);
    EXPECT_EQ(picture.height(), kTop + height);
    for (const int half : {0, width + kGap}) {
      SCOPED_TRACE(half);
      const int* box = pictures[i].outline;
      expectOutlined(picture, half, box[0], box[1], box[2], box[3], pictures[i].stroke);
      EXPECT_TRUE(isWhite(picture.at(half + width - 10, kTop + height - 10)));
    }
  }
}

// On a dark CMYK page: a white set to overprint with OPM 1 vanishes on press, one with OPM 0 and a
// white that does not overprint knock out; a spot ink at tint 0 set to overprint vanishes too.
TEST(PagePictures, ThePrintedHalfShowsWhatOverprintLeavesOnPress) {
  testpdf::PdfWriter pdf;
  const int vanish = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 1 >>");
  const int opm0 = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 0 >>");
  const int knockout = pdf.add("<< /Type /ExtGState /OP false /op false >>");
  pdf.addPage(
      "0 0 0 1 k 0 0 200 200 re f\n"
      "/Vanish gs 0 0 0 0 k 20 20 40 40 re f\n"
      "/Opm0 gs 0 0 0 0 k 80 20 40 40 re f\n"
      "/Knockout gs 0 0 0 0 k 140 20 40 40 re f\n"
      "/Vanish gs /Gold cs 0 scn 20 120 40 40 re f\n",
      "/ExtGState << /Vanish " + testpdf::ref(vanish) + " /Opm0 " + testpdf::ref(opm0) + " /Knockout " +
          testpdf::ref(knockout) +
          " >> /ColorSpace << /Gold [/Separation /Gold /DeviceCMYK "
          "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.2 0.3 0.9 0] /N 1 >>] >>");
  const std::string file = pdf.writeFile("preflight-printed.pdf");
  const std::string folder = testsupport::testOutputFolder("preflight/printed");
  std::filesystem::remove_all(folder);
  std::vector<std::string> failures;
  const std::vector<std::string> written =
      hostsim::preflight::drawPagePictures(file, {hitAt(1, 1, {20, 20, 60, 60})}, folder, "dark", 72, failures);
  ASSERT_EQ(written.size(), 1u) << (failures.empty() ? "" : failures.front());
  const Picture picture(written[0]);
  ASSERT_TRUE(picture.ok());
  const int printed = 200 + kGap;
  // Centres of the boxes, in the page's pixels (y down).
  struct Box {
    const char* name;
    int x, y;
    bool whiteOnPress;
  };
  const Box boxes[] = {{"OPM 1", 40, 160, false},
                       {"OPM 0", 100, 160, true},
                       {"no overprint", 160, 160, true},
                       {"spot at 0", 40, 60, false}};
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.name);
    EXPECT_TRUE(isWhite(picture.at(box.x, kTop + box.y)));  // as designed, every one is white
    const Rgb onPress = picture.at(printed + box.x, kTop + box.y);
    EXPECT_EQ(isWhite(onPress), box.whiteOnPress);
    if (!box.whiteOnPress) {
      EXPECT_TRUE(isDark(onPress));
    }
  }
}

// The rightmost pixel of the caption's text over the half whose left edge is at `half`; -1 for none.
int captionEnd(const Picture& picture, int half, int width) {
  int end = -1;
  for (int y = 0; y < kTop; ++y)
    for (int x = half; x < half + width && x < picture.width(); ++x)
      if (isDark(picture.at(x, y))) end = std::max(end, x - half);
  return end;
}

// Splash has a plate for four spot inks of a page; a fifth is drawn in its alternate colour, and
// the printed half's caption says so. Four spots, or a DeviceN whose spots have plates, leave the
// caption as it is.
TEST(PagePictures, ThePrintedCaptionSaysWhereSpotsHaveNoPlate) {
  const auto spot = [](const std::string& name) {
    return " /" + name + " [/Separation /" + name +
           " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 0.5 0] /N 1 >>]";
  };
  const std::string spaces =
      "/ColorSpace <<" + spot("Gold") + spot("Silver") + spot("Copper") + spot("Bronze") + spot("Tin") + " >>";
  struct Page {
    const char* what;
    const char* content;
    bool noted;
  };
  const Page pages[] = {
      {"four spots",
       "/Gold cs 1 scn 0 0 20 20 re f /Silver cs 1 scn 20 0 20 20 re f /Copper cs 1 scn 40 0 20 20 re f "
       "/Bronze cs 1 scn 60 0 20 20 re f",
       false},
      {"five spots",
       "/Gold cs 1 scn 0 0 20 20 re f /Silver cs 1 scn 20 0 20 20 re f /Copper cs 1 scn 40 0 20 20 re f "
       "/Bronze cs 1 scn 60 0 20 20 re f /Tin cs 1 scn 80 0 20 20 re f",
       true},
  };
  const std::string folder = testsupport::testOutputFolder("preflight/captions");
  std::filesystem::remove_all(folder);
  int plain = -1;
  for (const Page& page : pages) {
    SCOPED_TRACE(page.what);
    testpdf::PdfWriter pdf;
    pdf.addPage(std::string(page.content) + "\n", spaces, "/MediaBox [0 0 300 100]");
    const std::string file =
        pdf.writeFile(std::string("preflight-caption-") + (page.noted ? "noted" : "plain") + ".pdf");
    std::vector<std::string> failures;
    const std::vector<std::string> written = hostsim::preflight::drawPagePictures(
        file, {hitAt(1, 1, {0, 0, 20, 20})}, folder, page.noted ? "noted" : "plain", 72, failures);
    ASSERT_EQ(written.size(), 1u) << (failures.empty() ? "" : failures.front());
    const Picture picture(written[0]);
    ASSERT_TRUE(picture.ok());
    const int designed = captionEnd(picture, 0, 300), printed = captionEnd(picture, 300 + kGap, 300);
    ASSERT_GT(designed, 0);
    if (!page.noted) {
      plain = printed;
      EXPECT_LT(printed, designed + 40);  // "as printed" beside "as designed"
    } else {
      EXPECT_GT(printed, plain + 100);  // "as printed, some spots in process colours"
    }
  }
}

TEST(PagePictures, AHugePageIsDrawnSmallerAndAPictureNotWrittenSaysWhy) {
  EXPECT_DOUBLE_EQ(hostsim::preflight::pictureScale(200, 100, 72, 4096), 1.0);
  EXPECT_DOUBLE_EQ(hostsim::preflight::pictureScale(1e9, 5e8, 100, 4096), 4096 / 1e9);
  EXPECT_DOUBLE_EQ(hostsim::preflight::pictureScale(3000, 8192, 72, 4096), 0.5);
  EXPECT_EQ(hostsim::preflight::kMaxPictureSide, 4096);

  testpdf::PdfWriter pdf;
  pdf.addPage("0 1 1 rg 0 0 500000000 1000000000 re f\n", "", "/MediaBox [0 0 1000000000 1000000000]");
  const std::string file = pdf.writeFile("preflight-huge.pdf");
  const std::string folder = testsupport::testOutputFolder("preflight/huge");
  std::filesystem::remove_all(folder);
  std::vector<std::string> failures;
  const std::vector<std::string> written =
      hostsim::preflight::drawPagePictures(file, {hitAt(1, 1, {0, 0, 5e8, 1e9})}, folder, "huge", 100, failures, 300);
  EXPECT_EQ(failures, std::vector<std::string>{});
  ASSERT_EQ(written.size(), 1u);
  const Picture huge(written[0]);
  ASSERT_TRUE(huge.ok());
  const int top = 26, gap = 16;
  EXPECT_EQ(huge.width(), 300 + gap + 300);
  EXPECT_EQ(huge.height(), top + 300);
  for (const int half : {0, 300 + gap}) {
    EXPECT_TRUE(isCyan(huge.at(half + 75, top + 150)));
    EXPECT_TRUE(isWhite(huge.at(half + 225, top + 150)));
  }

  // A picture whose file is a folder, and a folder that is a file.
  testpdf::PdfWriter small;
  small.addPage("0 1 1 rg 0 0 10 10 re f\n");
  const std::string smallFile = small.writeFile("preflight-small.pdf");
  std::filesystem::create_directories(folder + "/blocked/small-p1.png");
  failures.clear();
  EXPECT_TRUE(hostsim::preflight::drawPagePictures(smallFile, {hitAt(1, 1, {0, 0, 1, 1})}, folder + "/blocked", "small",
                                                   10, failures)
                  .empty());
  EXPECT_EQ(failures, std::vector<std::string>{folder + "/blocked/small-p1.png: cannot write it: Is a directory"});
  failures.clear();
  EXPECT_TRUE(
      hostsim::preflight::drawPagePictures(smallFile, {hitAt(1, 1, {0, 0, 1, 1})}, written[0], "small", 10, failures)
          .empty());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind(written[0] + ": cannot make the folder: ", 0), 0u) << failures[0];
}

TEST(PagePictures, AFileThatIsNoPdfGetsNoPictureAndSaysWhy) {
  const std::string folder = testsupport::testOutputFolder("preflight/no-pictures");
  std::vector<std::string> failures;
  EXPECT_TRUE(hostsim::preflight::drawPagePictures(std::string(QEN_SOURCE_DIR) + "/samples/prepress.json",
                                                   {hitAt(1, 1, {0, 0, 10, 10})}, folder, "prepress", 72, failures)
                  .empty());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("poppler cannot open"), std::string::npos) << failures[0];
}

}  // namespace
