// The pictures of pages with hits: the page as poppler draws it, each hit's box outlined (a dark line
// under a bright one) where the page shows the art, on a plain and on a rotated page.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/preflight/PagePictures.h"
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
bool isCyan(const Rgb& c) { return c.r < 40 && c.g > 200 && c.b > 200; }

// Walking outward from (x, y) by (dx, dy) for up to 10 pixels meets the bright line and the dark one.
::testing::AssertionResult outlinedFrom(const Picture& picture, int x, int y, int dx, int dy) {
  bool bright = false, dark = false;
  for (int step = 0; step <= 10; ++step) {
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

// Outlined on all four sides of the picture's rectangle [left, top, right, bottom], and the art inside
// left as poppler drew it.
void expectOutlined(const Picture& picture, int left, int top, int right, int bottom) {
  const int midX = (left + right) / 2, midY = (top + bottom) / 2;
  EXPECT_TRUE(isCyan(picture.at(midX, midY)));
  EXPECT_TRUE(outlinedFrom(picture, midX, top, 0, -1));
  EXPECT_TRUE(outlinedFrom(picture, midX, bottom, 0, 1));
  EXPECT_TRUE(outlinedFrom(picture, left, midY, -1, 0));
  EXPECT_TRUE(outlinedFrom(picture, right, midY, 1, 0));
}

TEST(PagePictures, EachHitIsOutlinedWherePopplerDrawsItsArt) {
  testpdf::PdfWriter pdf;
  // A cyan box at 50,50 to 150,90 on page 1, and one at 20,10 to 60,30 on page 2, turned a quarter.
  pdf.addPage("0 1 1 rg 1 0 0 RG 50 50 100 40 re f\n");
  pdf.addPage("0 1 1 rg 20 10 40 20 re f\n", "", "/MediaBox [0 0 200 100] /Rotate 90");
  pdf.addPage("0 0 0 rg 0 0 10 10 re f\n");
  const std::string file = pdf.writeFile("preflight-pictures.pdf");
  const std::string folder = testsupport::testOutputFolder("preflight/pictures");
  std::filesystem::remove_all(folder);

  std::string why;
  const std::vector<std::string> written = hostsim::preflight::drawPagePictures(
      file, {hitAt(1, 1, {50, 50, 150, 90}), hitAt(2, 2, {20, 10, 60, 30}), hitAt(3, 0, {0, 0, 1, 1})}, folder,
      "sample", 72, why);
  EXPECT_EQ(why, "");
  // Only the pages with a hit (page 0 is no page of the file).
  ASSERT_EQ(written, (std::vector<std::string>{folder + "/sample-p1.png", folder + "/sample-p2.png"}));

  const Picture plain(written[0]);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain.width(), 200);
  EXPECT_EQ(plain.height(), 200);
  expectOutlined(plain, 50, 110, 150, 150);
  EXPECT_EQ(plain.at(190, 190).r, 255);

  // Turned a quarter clockwise: the page's y runs to the right, its x downward.
  const Picture turned(written[1]);
  ASSERT_TRUE(turned.ok());
  EXPECT_EQ(turned.width(), 100);
  EXPECT_EQ(turned.height(), 200);
  expectOutlined(turned, 10, 20, 30, 60);
}

TEST(PagePictures, AFileThatIsNoPdfGetsNoPictureAndSaysWhy) {
  const std::string folder = testsupport::testOutputFolder("preflight/no-pictures");
  std::string why;
  EXPECT_TRUE(hostsim::preflight::drawPagePictures(std::string(QEN_SOURCE_DIR) + "/samples/prepress.json",
                                                   {hitAt(1, 1, {0, 0, 10, 10})}, folder, "prepress", 72, why)
                  .empty());
  EXPECT_NE(why.find("poppler cannot open"), std::string::npos) << why;
}

}  // namespace
