// A rounded rectangle filled through GDI+: corners cut by the clamped radius, the inside filled.
#include <gtest/gtest.h>

#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace {

using namespace Gdiplus;

// GDI+ is started before each test and shut down after it with the same token. If startup fails,
// the ASSERT stops the test before any drawing.
class RoundedRectFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }

 private:
  ULONG_PTR token_ = 0;
};

// Fills the outline in opaque blue on a 40 × 60 ARGB bitmap, then reads back the alpha. A pixel
// counts as filled when its alpha is above 128. The two corner probes lie inside the cut corners
// of the radius-6 rectangle.
TEST_F(RoundedRectFillTest, TheRadiusIsClampedToHalfTheNarrowSide) {
  Bitmap bitmap(40, 60, PixelFormat32bppARGB);
  {
    // The inner scope ends the Graphics before any pixel is read.
    Graphics graphics(&bitmap);
    GraphicsPath path(FillModeWinding);
    // Radius 10 on a 12 × 40 rectangle: radius 6, fully round ends.
    qen::pui::addRoundedRect(path, qen::aip::Rect(10, 10, 12, 40), 10.0);
    EXPECT_EQ(path.GetLastStatus(), Ok);
    path.CloseFigure();
    SolidBrush brush(Color(255, 0, 0, 255));
    EXPECT_EQ(graphics.FillPath(&brush, &path), Ok);
  }
  struct Probe {
    int x, y;
    bool filled;
    const char* what;
  };
  const Probe probes[] = {
      {16, 30, true, "centre"},           {16, 11, true, "top middle"},           {11, 16, true, "left at the radius"},
      {10, 10, false, "top-left corner"}, {21, 49, false, "bottom-right corner"}, {5, 30, false, "outside"},
  };
  for (const Probe& probe : probes) {
    Color color;
    ASSERT_EQ(bitmap.GetPixel(probe.x, probe.y, &color), Ok);
    EXPECT_EQ(color.GetA() > 128, probe.filled) << probe.what;
  }
}

}  // namespace
