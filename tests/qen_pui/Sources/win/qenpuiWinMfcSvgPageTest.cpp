// The page an SVG rendering shows and the key its rendering is cached under.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qen_pui/Sources/win/qenpuiWinMfcSvgPage.h"

namespace {

using namespace qen::pui;

TEST(SvgPageTest, ThePageSizesTheSvgOnTheBackground) {
  // The arguments fit the output as red, green and blue, then width and height for the clipping
  // div, then the depth of the force_bg border. The SVG text is inserted unchanged.
  const std::string page = svgPageText(12, 34, 56, 48, 24, 26, "<svg/>");
  const std::string expected =
      "<html>\t<head>\t\t<style media=\"all\">\t\t\tbody\t\t\t{\t\t\t\tmargin: 0;\t\t\t\tpadding: 0;"
      "\t\t\t\twidth: 100%;\t\t\t\theight: 100%;\t\t\t\tbackground-color: rgb(12,34,56);\t\t\t}"
      "\t\t\t.force_bg:before\t\t\t{\t\t\t\tcontent: '';\t\t\t\tdisplay: block;\t\t\t\tposition: absolute;"
      "\t\t\t\ttop: 0;\t\t\t\tright: 0;\t\t\t\tleft: 0;\t\t\t\tz-index: -1;"
      "\t\t\t\tborder-bottom: 26px solid rgb(12,34,56);\t\t\t}\t\t</style>\t</head>\t<body>"
      "\t\t<div class=\"force_bg\" style=\"\t\t\twidth: 48px;\t\t\theight: 24px;\t\t\toverflow: hidden;\""
      "\t\t>\t\t\t<svg/>\t\t</div>\t</body></html>";
  // The background colour appears twice: once on the body and once on the bottom border of the
  // force_bg pseudo-element. The div clips the SVG to exactly 48 × 24 px.
  EXPECT_EQ(page, expected);
  // The page is a single line; tabs stand where line breaks would otherwise be.
  EXPECT_EQ(page.find('\n'), std::string::npos);
}

// Each case differs from the first in one input, except the last, which changes the colour and
// brightness together. Ten distinct keys show that no two of these inputs collide.
TEST(SvgPageTest, EveryPartOfTheRenderingChangesTheKey) {
  struct Case {
    int32_t r, g, b, brightness, width, height;
    double scale;
  };
  const Case cases[] = {
      {40, 40, 40, 16, 32, 32, 1.0},    {41, 40, 40, 16, 32, 32, 1.0}, {40, 41, 40, 16, 32, 32, 1.0},
      {40, 40, 41, 16, 32, 32, 1.0},    {40, 40, 40, 17, 32, 32, 1.0}, {40, 40, 40, 16, 48, 32, 1.0},
      {40, 40, 40, 16, 32, 48, 1.0},    {40, 40, 40, 16, 32, 32, 1.5}, {40, 40, 40, 16, 32, 32, 1.25},
      {240, 240, 240, 94, 32, 32, 1.0},
  };
  std::set<uint32_t> keys;
  for (const Case& c : cases) keys.insert(svgRenderingKey(c.r, c.g, c.b, c.brightness, c.width, c.height, c.scale));
  EXPECT_EQ(keys.size(), sizeof cases / sizeof cases[0]);
  // The key is a pure function of its inputs: equal inputs always give the same key.
  EXPECT_EQ(svgRenderingKey(1, 2, 3, 4, 5, 6, 1.5), svgRenderingKey(1, 2, 3, 4, 5, 6, 1.5));
}

}  // namespace
