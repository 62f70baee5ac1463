// The image variant chosen for a UI scale, and ids that make the image widget repaint.
#include <gtest/gtest.h>

#include <string>

#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"

namespace {

using namespace qen::pui;

// Five slots stand for 1x, 1.5x, 2x, 3x and 4x. A request picks the smallest scale it does not
// exceed by more than a small tolerance. If that slot has no id, the next lower slot with an id is
// used, ending at slot 0.
TEST(ImageVariantTest, TheLargestScaleTheRequestExceedsThatHasAnImage) {
  struct Case {
    std::array<uint16_t, 5> ids;
    double scale;
    size_t slot;
    double bitmapScale;
  };
  const std::array<uint16_t, 5> all = {1, 2, 3, 4, 5};
  // 1.01 stays at 1x but 1.02 moves to 1.5x, so the tolerance lies between those two. With ids
  // only at 1x and 2x, a 4.0 request falls back to 2x.
  const Case cases[] = {
      {all, 1.0, 0, 1.0},
      {all, 1.01, 0, 1.0},
      {all, 1.02, 1, 1.5},
      {all, 1.25, 1, 1.5},
      {all, 1.5, 1, 1.5},
      {all, 1.51, 1, 1.5},
      {all, 1.75, 2, 2.0},
      {all, 2.0, 2, 2.0},
      {all, 2.01, 2, 2.0},
      {all, 2.5, 3, 3.0},
      {all, 3.0, 3, 3.0},
      {all, 3.02, 4, 4.0},
      {all, 8.0, 4, 4.0},
      {{1, 0, 3, 0, 0}, 4.0, 2, 2.0},
      {{1, 0, 0, 0, 0}, 4.0, 0, 1.0},
      {{0, 2, 0, 0, 0}, 1.0, 0, 1.0},  // the 1x slot even without an id
      {{0, 0, 0, 0, 0}, 3.0, 0, 1.0},
  };
  for (const Case& c : cases) {
    double bitmapScale = 0;
    // bitmapScale reports the scale of the chosen slot, not the requested one.
    EXPECT_EQ(imageVariantForScale(c.ids.data(), c.scale, bitmapScale), c.slot) << "scale " << c.scale;
    EXPECT_DOUBLE_EQ(bitmapScale, c.bitmapScale) << "scale " << c.scale;
  }
}

using testsupport::ImageTestWidget;

TEST(ImageWidgetTest, IdsDecideWhatTheWidgetHas) {
  ImageTestWidget widget;
  EXPECT_FALSE(widget.hasImage());
  PngImageIds png;
  // A single PNG id is enough for hasPngIds. It does not make hasRolloverImage true.
  png.ids[7] = 300;  // dark 2x
  widget.setImageIds(png);
  EXPECT_EQ(widget.updates, 1);
  EXPECT_TRUE(widget.hasPngIds());
  EXPECT_FALSE(widget.hasRolloverImage());
  png.ids[19] = 301;  // dark rollover 4x
  widget.setImageIds(png);
  EXPECT_TRUE(widget.hasRolloverPngIds());
  SvgImageIds svg;
  svg.ids[4] = 1;  // the flag alone is no image
  widget.setSvgIds(svg);
  EXPECT_FALSE(widget.hasSvgIds());
  svg.ids[2] = 400;
  widget.setSvgIds(svg);
  EXPECT_TRUE(widget.hasSvgIds());
  // After index 2 is set with the flag at index 4, the SVG record also reports rollover ids.
  EXPECT_TRUE(widget.hasRolloverSvgIds());
  // All four set calls count as updates, including the SVG call whose record held only the flag.
  EXPECT_EQ(widget.updates, 4);
  EXPECT_EQ(widget.imageIds().ids[19], 301);
}

// When SVG ids exist, the light image is asked of the SVG set alone. It fails without an SVG id
// there, even though PNG id 300 exists, and it reports the requested 1.75 as the scale.
TEST(ImageWidgetTest, SvgIdsWinAndReportTheRequestedScale) {
  ImageTestWidget widget;
  PngImageIds png;
  png.ids[0] = 300;
  widget.setImageIds(png);
  SvgImageIds svg;
  svg.ids[1] = 401;  // dark only
  widget.setSvgIds(svg);
  CGdiPlusBitmapResource* bitmap = nullptr;
  double bitmapScale = 0;
  // The light set has no SVG id: the renderer refuses, and no PNG is tried.
  EXPECT_FALSE(widget.lightImage(1.75, bitmap, bitmapScale, nullptr));
  EXPECT_DOUBLE_EQ(bitmapScale, 1.75);
  EXPECT_EQ(bitmap, nullptr);
}

TEST(ImageWidgetTest, AMissingPngFailsEveryTime) {
  ImageTestWidget widget;
  PngImageIds png;
  png.ids[0] = 300;
  widget.setImageIds(png);
  // Two attempts show that the failure repeats, and the second call again reports scale 1.0.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CGdiPlusBitmapResource* bitmap = nullptr;
    double bitmapScale = 0;
    EXPECT_FALSE(widget.lightImage(1.0, bitmap, bitmapScale, nullptr)) << "attempt " << attempt;
    EXPECT_DOUBLE_EQ(bitmapScale, 1.0);
  }
}

}  // namespace
