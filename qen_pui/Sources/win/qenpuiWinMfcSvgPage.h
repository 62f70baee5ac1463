// The rendering key and the page of an SVG rendering.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace pui {

// The key of one rendering: background colour channels (0..255), brightness (percent), pixel size
// and scale, folded to 32 bits.
uint32_t svgRenderingKey(int32_t red, int32_t green, int32_t blue, int32_t brightness, int32_t width, int32_t height,
                         double scale);

// The page that shows the SVG text `svg` at `width` × `height` pixels on the background colour.
std::string svgPageText(int32_t red, int32_t green, int32_t blue, int32_t width, int32_t height, int32_t viewHeight,
                        const std::string& svg);

}  // namespace pui
}  // namespace qen
