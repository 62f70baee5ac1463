/*
 * Builds the two inputs of an SVG rendering: a 32-bit key that tells renderings apart by
 * background colour, brightness, pixel size and scale, and the HTML page text that lays the SVG
 * over that background. The two functions are independent. The key covers neither the SVG text nor
 * viewHeight, so anything caching by this key has to keep those apart in some other way.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcSvgPage.h"

#include <sstream>

#include "core/geometry/NumericUtils.h"

namespace qen {
namespace pui {

uint32_t svgRenderingKey(int32_t red, int32_t green, int32_t blue, int32_t brightness, int32_t width, int32_t height,
                         double scale) {
  // FNV-1a over the parts.
  uint32_t key = 2166136261u;
  // Feeds the value in one byte at a time, lowest byte first, with one multiply per byte.
  const auto mix = [&key](uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      key ^= (value >> shift) & 0xFFu;
      key *= 16777619u;
    }
  };
  // The channels fill the upper three bytes and brightness only the low byte, so each channel must
  // stay within 0..255. A red of 256 shifts out entirely and collides with red 0. Example:
  // rgb(255,128,0) at brightness 100 packs to 0xFF800064.
  mix(static_cast<uint32_t>(red) << 24 | static_cast<uint32_t>(green) << 16 | static_cast<uint32_t>(blue) << 8 |
      (static_cast<uint32_t>(brightness) & 0xFFu));
  mix(static_cast<uint32_t>(width));
  mix(static_cast<uint32_t>(height));
  // Scale enters as thousandths, so 1.5 and 1.5004 both give 1500 and share a key, while 1.25
  // gives 1250.
  mix(static_cast<uint32_t>(utils::roundToInteger(scale * 1000.0)));
  return key;
}

std::string svgPageText(int32_t red, int32_t green, int32_t blue, int32_t width, int32_t height, int32_t viewHeight,
                        const std::string& svg) {
  std::ostringstream page;
  const auto rgb = [&](std::ostringstream& out) { out << red << "," << green << "," << blue; };
  // The body takes the background colour. The force_bg div clips the SVG to width × height. Its
  // ::before pseudo-element is absolutely positioned across the full width and carries a bottom
  // border viewHeight pixels thick in the same colour. The SVG text is inserted as it is.
  page << "<html>\t<head>\t\t<style media=\"all\">\t\t\tbody\t\t\t{\t\t\t\tmargin: 0;\t\t\t\tpadding: 0;"
       << "\t\t\t\twidth: 100%;\t\t\t\theight: 100%;\t\t\t\tbackground-color: rgb(";
  rgb(page);
  page << ");\t\t\t}\t\t\t.force_bg:before\t\t\t{\t\t\t\tcontent: '';\t\t\t\tdisplay: block;"
       << "\t\t\t\tposition: absolute;\t\t\t\ttop: 0;\t\t\t\tright: 0;\t\t\t\tleft: 0;\t\t\t\tz-index: -1;"
       << "\t\t\t\tborder-bottom: " << viewHeight << "px solid rgb(";
  rgb(page);
  page << ");\t\t\t}\t\t</style>\t</head>\t<body>\t\t<div class=\"force_bg\" style=\"\t\t\twidth: " << width
       << "px;\t\t\theight: " << height << "px;\t\t\toverflow: hidden;\"\t\t>\t\t\t" << svg
       << "\t\t</div>\t</body></html>";
  return page.str();
}

}  // namespace pui
}  // namespace qen
