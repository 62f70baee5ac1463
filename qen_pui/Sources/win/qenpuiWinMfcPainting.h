// Shared helpers of the owner-drawn controls: the UI scale arithmetic, the colour sets filled from
// the host theme, a grey blend and the outline of a rounded rectangle.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry/aipColor.h"
#include "core/geometry/aipRect.h"
#include "platform/win/WinGdi.h"
#include "qen_pui/Sources/qenpuiNativeUI.h"

namespace Gdiplus {
class GraphicsPath;
}

namespace qen {
namespace pui {

// The DPI numerator of the framework's font heights on this device context.
int32_t dpiForDC(HDC dc);

// The scale of a device whose LOGPIXELSY is `logPixelsY`, times the host UI scale, in quarter steps.
double quarterStepScale(int32_t logPixelsY, double hostScale);
// The DPI numerator of font heights at that scale: scale × 96 rounded.
int32_t dpiForScale(double scale);
// The UI scale of a window of that LOGPIXELSY without the host scale: 1.0, 1.25, 1.5 or 2.0.
double snappedScale(int32_t logPixelsY);

// Colour sets from the host theme; each answers whether the theme is dark. `set` holds four
// colours (five for the slider).
bool boxColors(int32_t component, int32_t unused, aip::Color* set);
bool buttonColors(int32_t component, int32_t state, aip::Color* set);
bool sliderColors(int32_t component, int32_t state, aip::Color* set);

// Sets red, green and blue of `color` to ((d - c) × a + c) / 255 + b.
aip::Color& blendGray(double a, double b, double c, double d, aip::Color& color);
// The background of text fields and list views: white in light themes; in dark ones a grey blended
// from the red of the theme's background colour of `context`. `dark` tells which theme.
aip::Color fieldBackgroundColor(int32_t context, bool& dark);

struct PathPoint {
  int32_t x;
  int32_t y;
};
using BezierSegment = std::array<PathPoint, 4>;

// The eight Bézier segments of a rounded rectangle, clockwise from the top-left corner arc: the
// rectangle normalised, the radius clamped to half the width and height, coordinates rounded.
std::array<BezierSegment, 8> roundedRectSegments(const aip::Rect& rect, double radius);
// Appends those segments to the path; a failing call's error stays in the path's status.
void addRoundedRect(Gdiplus::GraphicsPath& path, const aip::Rect& rect, double radius);

}  // namespace pui
}  // namespace qen
