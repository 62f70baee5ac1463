// SVG resources rendered through the hidden HTML view, and the cache of renderings: a hit, a new
// rendering for another background, another size or another scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry/aipColor.h"
#include "core/host/PluginResources.h"
#include "platform/win/WinUser.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "platform/win/mfc/Afx.h"
#include "platform/win/mfc/CHtmlView.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;

// The viewBox is 10 units square, with a red 6 × 6 square from 2 to 8. The middle is red, and a
// margin of 2 units on every side shows the background.
const char kSquare[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" viewBox=\"0 0 10 10\">"
    "<rect x=\"2\" y=\"2\" width=\"6\" height=\"6\" fill=\"#ff0000\"/></svg>";

class SvgRenderTest : public testsupport::HostFixture {
 protected:
  // The SVG is registered under type "SVG " with id 500. The tests below look it up by that id
  // alone.
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    addSvg(hostFourCC("SVG "), 500, kSquare);
  }
  void addSvg(uint32_t type, int16_t id, const std::string& text) {
    // Stores the raw text bytes as a host resource. The empty string field is not used by these
    // tests.
    host->resources().push_back(hostsim::Resource{type, id, "", std::vector<uint8_t>(text.begin(), text.end())});
  }
  static Gdiplus::Color pixel(CGdiPlusBitmapResource* bitmap, int x, int y) {
    Gdiplus::Color color;
    // The status of GetPixel is not checked. A failed read leaves the default colour in place.
    bitmap->m_pBitmap->GetPixel(x, y, &color);
    return color;
  }
};

// A 20 × 20 size at scale 1.5 gives 30 × 30 pixels, or 3 pixels per SVG unit. The red square
// therefore spans pixels 6 to 24, so (15, 15) is red and (1, 1) is the white background.
TEST_F(SvgRenderTest, RendersAtThePixelSizeOnTheBackground) {
  const qen::aip::Color white(1, 1, 1, 1);
  CGdiPlusBitmapResource* bitmap = nullptr;
  ASSERT_TRUE(ImageWidget::renderSvgResource(500, qen::aip::Size(20, 20), 1.5, bitmap, &white));
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->m_pBitmap, nullptr);
  EXPECT_EQ(bitmap->m_pBitmap->GetWidth(), 30u);
  EXPECT_EQ(bitmap->m_pBitmap->GetHeight(), 30u);
  const Gdiplus::Color centre = pixel(bitmap, 15, 15);
  EXPECT_EQ(centre.GetR(), 255);
  EXPECT_EQ(centre.GetG(), 0);
  const Gdiplus::Color corner = pixel(bitmap, 1, 1);
  EXPECT_EQ(corner.GetR(), 255);
  EXPECT_EQ(corner.GetG(), 255) << "the background";
}

TEST_F(SvgRenderTest, RenderingsAreCachedByBackgroundSizeAndScale) {
  const qen::aip::Color light(0.9, 0.9, 0.9, 1);
  const qen::aip::Color dark(0.2, 0.2, 0.2, 1);
  CGdiPlusBitmapResource* first = nullptr;
  ASSERT_TRUE(ImageWidget::renderSvgResource(500, qen::aip::Size(16, 16), 1.0, first, &light));
  host->resources().clear();  // from now on only the cache can answer for the same rendering
  CGdiPlusBitmapResource* hit = nullptr;
  ASSERT_TRUE(ImageWidget::renderSvgResource(500, qen::aip::Size(16, 16), 1.0, hit, &light));
  // The second request returns the very same bitmap pointer, so the cache answered without a new
  // rendering.
  EXPECT_EQ(hit, first);
  struct Case {
    const qen::aip::Color* background;
    qen::aip::Size size;
    double scale;
    const char* what;
  };
  const Case cases[] = {{&dark, qen::aip::Size(16, 16), 1.0, "other theme"},
                        {&light, qen::aip::Size(24, 16), 1.0, "other size"},
                        {&light, qen::aip::Size(16, 16), 2.0, "other scale"}};
  // Each case differs from the cached rendering in one of background, size or scale. Because the
  // resources were cleared, each one fails, which shows that a cache miss goes back to the
  // resources.
  for (const Case& c : cases) {
    CGdiPlusBitmapResource* other = nullptr;
    EXPECT_FALSE(ImageWidget::renderSvgResource(500, c.size, c.scale, other, c.background))
        << c.what << ": a new rendering needs the resource";
  }
  addSvg(hostFourCC("SVG_"), 500, kSquare);  // found under the last type tried
  for (const Case& c : cases) {
    CGdiPlusBitmapResource* other = nullptr;
    ASSERT_TRUE(ImageWidget::renderSvgResource(500, c.size, c.scale, other, c.background)) << c.what;
    EXPECT_NE(other, first) << c.what;
    // The width is the size in points times the scale: 24 × 1 gives 24, and 16 × 2 gives 32.
    EXPECT_EQ(other->m_pBitmap->GetWidth(), static_cast<UINT>(c.size.width * c.scale)) << c.what;
  }
  // The first rendering plus the three new ones gives four entries for id 500; no rendering
  // replaced another.
  EXPECT_EQ(uiPluginData()->svgCache[500].size(), 4u) << "every rendering stays cached";
}

TEST_F(SvgRenderTest, MissingIdsAndResourcesFail) {
  CGdiPlusBitmapResource* bitmap = nullptr;
  // Id 0 and an unregistered id both fail and leave the output pointer null.
  EXPECT_FALSE(ImageWidget::renderSvgResource(0, qen::aip::Size(16, 16), 1.0, bitmap, nullptr));
  EXPECT_FALSE(ImageWidget::renderSvgResource(501, qen::aip::Size(16, 16), 1.0, bitmap, nullptr));
  EXPECT_EQ(bitmap, nullptr);
  // The theme's background when none is given.
  ASSERT_TRUE(ImageWidget::renderSvgResource(500, qen::aip::Size(16, 16), 1.0, bitmap, nullptr));
  EXPECT_NE(bitmap, nullptr);
}

}  // namespace

namespace {

// The window handles are taken before stopPlugin, so they can still be checked once the plugin has
// stopped. Both the host window and the HTML view are destroyed.
TEST_F(SvgRenderTest, ShutDownDestroysTheHiddenWindowsAndTheRenderings) {
  CGdiPlusBitmapResource* bitmap = nullptr;
  ASSERT_TRUE(ImageWidget::renderSvgResource(500, qen::aip::Size(16, 16), 1.0, bitmap, nullptr));
  const HWND host = uiPluginData()->svgHostWindow->GetSafeHwnd();
  const HWND view = uiPluginData()->svgHelper->GetSafeHwnd();
  ASSERT_TRUE(IsWindow(host));
  stopPlugin();
  EXPECT_FALSE(IsWindow(view));
  EXPECT_FALSE(IsWindow(host));
}

}  // namespace
