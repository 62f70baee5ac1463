/*
 * Computes UI scale factors from a device's LOGPIXELSY and the host's UI scale, fills small colour
 * arrays for the owner-drawn boxes, buttons and sliders, and builds a rounded-rectangle outline
 * from integer Bézier segments. Each colour function first asks whether the host theme is dark. It
 * then fills the caller's array from the theme's component colours and fixed greys, and returns
 * that answer. The slider's array is left untouched for states above 4. The outline is returned as
 * eight four-point segments, so the GDI+ path code can append them without knowing the geometry.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/NumericUtils.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIUserInterfaceThemeSuite.h"

namespace qen {
namespace pui {

namespace {

// The fraction of the radius at which a cubic Bézier's control points sit from the ends when the
// curve approximates a quarter circle.
constexpr double kQuarterCircle = 0.5522847498307935;

aip::Color grey(double level) { return aip::Color(level, level, level, 1.0); }

// Prefers the app object's answer and falls back to the theme suite only when no app instance
// exists; with neither, the theme counts as light.
bool darkTheme() {
  if (aip::IllustratorApp* app = aip::IllustratorApp::instance()) return app->isDarkTheme();
  const AIUserInterfaceThemeSuite* theme = aip::hostSuite<AIUserInterfaceThemeSuite>();
  return theme && theme->IsDarkTheme() != 0;
}

// The host's colour of a component and variant; the result of the query is not tested.
aip::Color themeComponent(int32_t component, int32_t variant) {
  // The record keeps these starting values when the suite is missing, because the call is then
  // skipped.
  HostThemeColor record{1.0, 0.0, 0.0, 0.0};
  if (const AIUserInterfaceThemeSuite* theme = aip::hostSuite<AIUserInterfaceThemeSuite>())
    QEN_HOST_CALL(theme, GetUIComponentColor, static_cast<uint8_t>(component), variant, &record);
  return aip::Color(record);
}

// Each coordinate is rounded to the nearest integer, so arcs and edges that share an end get
// identical points.
PathPoint rounded(double x, double y) {
  return PathPoint{static_cast<int32_t>(utils::roundToInteger(x)), static_cast<int32_t>(utils::roundToInteger(y))};
}

// A straight segment written as a cubic whose control points sit on its ends, so it fits the same
// four-point array as the arcs.
BezierSegment line(double x0, double y0, double x1, double y1) {
  return BezierSegment{rounded(x0, y0), rounded(x0, y0), rounded(x1, y1), rounded(x1, y1)};
}

}  // namespace

// Rounds to the nearest quarter: at 120 DPI with host scale 1.0 the product is 5 quarters, giving
// 1.25; at 96 DPI with host scale 1.2 it is 4.8, which rounds to 5 and again gives 1.25.
double quarterStepScale(int32_t logPixelsY, double hostScale) {
  const double d = logPixelsY / 96.0;
  return static_cast<double>(utils::roundToInteger(d * hostScale * 4.0)) * 0.25;
}

// For example, 1.25 gives 120 and 1.5 gives 144.
int32_t dpiForScale(double scale) { return static_cast<int32_t>(utils::roundToInteger(scale * 96.0)); }

// Each threshold sits just under its step: 144 DPI (ratio 1.5) gives 1.5, while 143 DPI (about
// 1.4896) gives 1.25.
double snappedScale(int32_t logPixelsY) {
  const double d = logPixelsY / 96.0;
  if (d > 1.99) return 2.0;
  if (d > 1.49) return 1.5;
  if (d > 1.24) return 1.25;
  return 1.0;
}

// Slot 0 is variant 0, lightened by 0.09 in light themes. Slot 1 is variant 1. Slots 2 and 3 are
// fixed greys chosen by the theme. The second parameter is ignored.
bool boxColors(int32_t component, int32_t, aip::Color* set) {
  const bool dark = darkTheme();
  aip::Color p = themeComponent(component, 0);
  set[1] = themeComponent(component, 1);
  if (dark) {
    set[0] = p;
    set[2] = grey(0.4);
    set[3] = grey(0.4980392156862745);
  } else {
    p.lighten(0.09);
    set[0] = p;
    set[2] = grey(0.5372549019607843);
    set[3] = grey(0.8823529411764706);
  }
  return dark;
}

// Slot 0 keeps the base colour, and slots 2 and 3 get the state-shifted one. Only state 1 (0.15)
// and state 4 (0.35) shift it, lightening in dark themes and darkening in light ones. Slot 1 is a
// fixed grey.
bool buttonColors(int32_t component, int32_t state, aip::Color* set) {
  const bool dark = darkTheme();
  set[3] = themeComponent(component, 0);
  if (!dark) set[3].lighten(0.09);
  set[0] = set[3];
  const double change = state == 1 ? 0.15 : state == 4 ? 0.35 : 0.0;
  if (change != 0.0) {
    if (dark)
      set[3].lighten(change);
    else
      set[3].darken(change);
  }
  set[2] = set[3];
  set[1] = grey(dark ? 0.45098039215686275 : 0.5568627450980392);
  return dark;
}

bool sliderColors(int32_t, int32_t state, aip::Color* set) {
  const bool dark = darkTheme();
  // Above state 4 the array is not written, and the caller only learns the theme.
  if (state > 4) return dark;
  // States 3 and 4 give the thumb a fixed accent colour per theme, and other states a grey. Slots
  // 0 and 1 get the frame grey, and slots 2 to 4 the thumb colour.
  const bool active = state == 3 || state == 4;
  const aip::Color frame = grey(dark ? 0.45 : 0.56);
  const aip::Color thumb = active ? (dark ? aip::Color(0.19607843137254902, 0.6431372549019608, 0.9450980392156862, 1.0)
                                          : aip::Color(0.0, 0.4196078431372549, 0.807843137254902, 1.0))
                                  : grey(dark ? 0.56 : 0.37);
  set[0] = frame;
  set[1] = frame;
  set[2] = thumb;
  set[4] = thumb;
  set[3] = thumb;
  return dark;
}

// Only red, green and blue are written; alpha keeps its value.
aip::Color& blendGray(double a, double b, double c, double d, aip::Color& color) {
  const double g = ((d - c) * a + c) / 255.0 + b;
  color.r = color.g = color.b = g;
  return color;
}

aip::Color fieldBackgroundColor(int32_t context, bool& dark) {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  // Dark only when an app instance exists and reports it, so the dereference below always has a
  // non-null app.
  dark = app && app->isDarkTheme();
  if (!dark) return aip::Color(1.0, 1.0, 1.0, 1.0);
  aip::Color background = app->themeColor(context, 10);
  const double r = background.r;
  // a = 0 when red is 0.2, giving 128/255 + 0.2 ≈ 0.702. a = 1 when red is 0.2 + 32/255 ≈ 0.325,
  // giving 71/255 + 0.325 ≈ 0.604.
  return blendGray((r - 0.2) / (32.0 / 255.0), r, 128.0, 71.0, background);
}

// The min and abs calls make negative widths or heights describe the same box, so l and t are
// always the top-left corner.
std::array<BezierSegment, 8> roundedRectSegments(const aip::Rect& rect, double radius) {
  const double l = std::min(rect.origin.x, rect.origin.x + rect.size.width);
  const double t = std::min(rect.origin.y, rect.origin.y + rect.size.height);
  const double width = std::abs(rect.size.width);
  const double height = std::abs(rect.size.height);
  const double r0 = 2.0 * radius > width ? width / 2.0 : radius;
  // The radius is clamped against each side in turn. Width 20, height 10 and radius 8 keep 8
  // against the width, then drop to 5 against the height, giving k ≈ 2.76.
  const double r = 2.0 * r0 > height ? height / 2.0 : r0;
  const double k = r * kQuarterCircle;
  const double right = l + width;
  const double b = t + height;
  // Each segment starts where the previous one ends: top-left arc, top edge, top-right arc, right
  // edge, and so on round to the left edge.
  return {{
      {rounded(l, t + r), rounded(l, t + r - k), rounded(l + r - k, t), rounded(l + r, t)},
      line(l + r, t, right - r, t),
      {rounded(right - r, t), rounded(right - r + k, t), rounded(right, t + r - k), rounded(right, t + r)},
      line(right, t + r, right, b - r),
      {rounded(right, b - r), rounded(right, b - r + k), rounded(right - r + k, b), rounded(right - r, b)},
      line(right - r, b, l + r, b),
      {rounded(l + r, b), rounded(l + r - k, b), rounded(l, b - r + k), rounded(l, b - r)},
      line(l, b - r, l, t + r),
  }};
}

}  // namespace pui
}  // namespace qen
