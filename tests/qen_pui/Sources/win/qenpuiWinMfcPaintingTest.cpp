// The UI scale arithmetic, the theme colour sets, the grey blend and the rounded-rectangle outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/suites/ApplicationSuites.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

using qen::aip::Color;
using namespace qen::pui;

// Compares only the red, green and blue channels, each within 1e-12, and ignores alpha; `what`
// labels any failure so a loop's failing case can be told apart.
void expectColor(const Color& color, double r, double g, double b, const std::string& what) {
  EXPECT_NEAR(color.r, r, 1e-12) << what;
  EXPECT_NEAR(color.g, g, 1e-12) << what;
  EXPECT_NEAR(color.b, b, 1e-12) << what;
}

// A grey is a colour whose three channels all equal `level`.
void expectGrey(const Color& color, double level, const std::string& what) {
  expectColor(color, level, level, level, what);
}

// The cases agree with scale = round(dpi / 96 × host × 4) / 4 and font dpi = scale × 96, rounding
// halves away from zero. For example, 120 dpi with host 1.1 gives 1.25 × 1.1 × 4 = 5.5, which
// rounds to 6, so the scale is 1.5 and the font dpi is 144. For 110 dpi with host 1.0, 110 / 96 ×
// 4 ≈ 4.58, which rounds to 5, so the scale is 1.25.
TEST(UIScaleTest, QuarterStepsWithTheHostScale) {
  struct Case {
    int32_t dpi;
    double host;
    double scale;
    int32_t fontDpi;
  };
  const Case cases[] =
      {
          {96, 1.0, 1.0, 96},    {144, 1.0, 1.5, 144},  {120, 1.1, 1.5, 144},
          {96, 1.25, 1.25, 120}, {96, 1.3, 1.25, 120},  {96, 1.5, 1.5, 144},
          {192, 1.0, 2.0, 192},  {110, 1.0, 1.25, 120}, {96, 1.125, 1.25, 120},  // 4.5 rounds away from zero
      };
  for (const Case& c : cases) {
    // dpiForScale is fed the already rounded scale, so the font dpi is always a whole multiple of
    // 24 and never the raw screen dpi.
    EXPECT_DOUBLE_EQ(quarterStepScale(c.dpi, c.host), c.scale) << c.dpi << " dpi, host " << c.host;
    EXPECT_EQ(dpiForScale(quarterStepScale(c.dpi, c.host)), c.fontDpi) << c.dpi << " dpi, host " << c.host;
  }
}

// The cases agree with flooring to one of 1, 1.25, 1.5 and 2: 119 and 143 drop to the step below,
// and 288 stays at 2.0, so nothing above 2 is produced.
TEST(UIScaleTest, TheWindowScaleSnapsTheScreenDpi) {
  const std::vector<std::pair<int32_t, double>> cases = {{96, 1.0},  {110, 1.0}, {119, 1.0}, {120, 1.25}, {143, 1.25},
                                                         {144, 1.5}, {191, 1.5}, {192, 2.0}, {288, 2.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(snappedScale(c.first), c.second) << c.first << " dpi";
}

class ColorSetTest : public testsupport::HostSuites {
 protected:
  // All three theme colours are rewritten on each call, so a case does not depend on the one
  // before it. The leading 1.0 of each HostThemeColor becomes the alpha of the Color built from
  // it: components[0] is expected as (0.4, 0.5, 0.6).
  void setTheme(bool dark) {
    auto& theme = state<hostsim::ThemeState>();
    theme.dark = dark;
    // The background and the second colour; panels have a second colour of their own.
    theme.components[0] = HostThemeColor{1.0, 0.4, 0.5, 0.6};
    theme.components[1] = HostThemeColor{1.0, 0.7, 0.6, 0.5};
    theme.panelComponents[1] = HostThemeColor{1.0, 0.2, 0.3, 0.1};
  }
};

// buttonColors fills four colours for component 0 and the given state, and returns whether the
// theme is dark.
TEST_F(ColorSetTest, ButtonFacesFollowTheState) {
  struct Case {
    bool dark;
    int32_t state;
    double background;  // factor applied to the theme colour for the first colour
    double face;        // factor applied to the first colour for the face
    double border;
  };
  // Light: the background lightened by 0.09, the face darkened; dark: the face lightened.
  const Case cases[] = {
      {false, 1, 0.09, -0.15, 142 / 255.0}, {false, 2, 0.09, 0.0, 142 / 255.0}, {false, 3, 0.09, 0.0, 142 / 255.0},
      {false, 4, 0.09, -0.35, 142 / 255.0}, {true, 1, 0.0, 0.15, 115 / 255.0},  {true, 2, 0.0, 0.0, 115 / 255.0},
      {true, 4, 0.0, 0.35, 115 / 255.0},
  };
  // States 2 and 3 leave the face equal to the background, state 1 shifts it by 0.15 and state 4
  // by 0.35: darker in the light theme, lighter in the dark theme.
  for (const Case& c : cases) {
    setTheme(c.dark);
    Color set[4];
    EXPECT_EQ(buttonColors(0, c.state, set), c.dark);
    const std::string what = (c.dark ? "dark state " : "light state ") + std::to_string(c.state);
    // The expected colours are rebuilt with the same lighten and darken calls, applied in the same
    // order. For light state 4, the theme colour is first lightened by 0.09, and that result is
    // then darkened by 0.35 to give the face.
    Color background(0.4, 0.5, 0.6, 1.0);
    background.lighten(c.background);
    Color face = background;
    if (c.face > 0) face.lighten(c.face);
    if (c.face < 0) face.darken(-c.face);
    expectColor(set[0], background.r, background.g, background.b, what + " background");
    // The border is a fixed grey that depends only on the theme, never on the state.
    expectGrey(set[1], c.border, what + " border");
    // The third colour and the face are the same colour.
    expectColor(set[2], face.r, face.g, face.b, what + " third");
    expectColor(set[3], face.r, face.g, face.b, what + " face");
  }
}

// The component says dialog (0) or panel (1); the variant is the host's colour code.
TEST_F(ColorSetTest, BoxColorsTakeBothVariantsAndFixedGreys) {
  // Runs every theme and component combination. The variant 99 does not appear in any expectation.
  for (const bool dark : {false, true})
    for (const int32_t component : {0, 1}) {
      setTheme(dark);
      Color set[4];
      EXPECT_EQ(boxColors(component, 99, set), dark);
      Color first(0.4, 0.5, 0.6, 1.0);
      // Only the light theme lightens the background by 0.09; the dark theme uses the theme colour
      // as it is.
      if (!dark) first.lighten(0.09);
      expectColor(set[0], first.r, first.g, first.b, "first");
      // A panel takes its second colour from panelComponents, and a dialog takes it from
      // components.
      if (component == 1)
        expectColor(set[1], 0.2, 0.3, 0.1, "the panel's second");
      else
        expectColor(set[1], 0.7, 0.6, 0.5, "the dialog's second");
      // The third and fourth colours are fixed greys chosen by the theme alone.
      expectGrey(set[2], dark ? 0.4 : 137 / 255.0, "third");
      expectGrey(set[3], dark ? 127 / 255.0 : 225 / 255.0, "fourth");
      // The last two host queries are (isPanel, 0) and then (isPanel, 1). This shows boxColors
      // reads both colours from the same component group, the background first. The ASSERT keeps
      // the indexing below in range.
      const auto& queries = state<hostsim::ThemeState>().queries;
      ASSERT_GE(queries.size(), 2u);
      EXPECT_EQ(queries[queries.size() - 2], std::make_pair(component == 1, 0));
      EXPECT_EQ(queries.back(), std::make_pair(component == 1, 1));
    }
}

// sliderColors fills five colours: two frame greys, then three thumb colours.
TEST_F(ColorSetTest, SliderColorsByThemeAndState) {
  struct Case {
    bool dark;
    int32_t state;
    double frame;
    Color thumb;
  };
  const Color darkBlue(50 / 255.0, 164 / 255.0, 241 / 255.0, 1.0);
  const Color lightBlue(0.0, 107 / 255.0, 206 / 255.0, 1.0);
  // In the dark theme, states 3 and 4 give the blue thumb and states 0 and 2 give grey. In the
  // light theme, state 4 gives blue and state 1 gives a darker grey. The frame grey depends only
  // on the theme.
  const Case cases[] = {
      {true, 3, 0.45, darkBlue},
      {true, 4, 0.45, darkBlue},
      {true, 0, 0.45, Color(0.56, 0.56, 0.56, 1.0)},
      {true, 2, 0.45, Color(0.56, 0.56, 0.56, 1.0)},
      {false, 4, 0.56, lightBlue},
      {false, 1, 0.56, Color(0.37, 0.37, 0.37, 1.0)},
  };
  for (const Case& c : cases) {
    setTheme(c.dark);
    Color set[5];
    EXPECT_EQ(sliderColors(3, c.state, set), c.dark);
    const std::string what = (c.dark ? "dark state " : "light state ") + std::to_string(c.state);
    expectGrey(set[0], c.frame, what);
    expectGrey(set[1], c.frame, what);
    for (int i = 2; i < 5; ++i) {
      EXPECT_NEAR(set[i].r, c.thumb.r, 1e-9) << what << " colour " << i;
      EXPECT_NEAR(set[i].g, c.thumb.g, 1e-9) << what << " colour " << i;
      EXPECT_NEAR(set[i].b, c.thumb.b, 1e-9) << what << " colour " << i;
    }
  }
  // With state 5 the call returns false and leaves set[0] as it was, so the caller's colours are
  // not overwritten.
  setTheme(false);
  Color untouched[5] = {Color(0.1, 0.2, 0.3, 1.0), Color(), Color(), Color(), Color()};
  EXPECT_FALSE(sliderColors(3, 5, untouched));
  expectColor(untouched[0], 0.1, 0.2, 0.3, "a state above 4 changes nothing");
}

// The cases agree with level = (from + t × (to − from)) / 255 + offset, written to all three
// channels while alpha is kept. For example, 100 + 0.25 × 100 = 125, which gives 125/255. In the
// second call, 51/255 = 0.2, and adding 0.1 gives 0.3.
TEST(BlendGrayTest, BlendsTwoLevelsAndKeepsAlpha) {
  Color color(0.9, 0.1, 0.2, 0.5);
  blendGray(0.25, 0.0, 100.0, 200.0, color);
  expectGrey(color, 125.0 / 255.0, "a quarter of the way");
  EXPECT_DOUBLE_EQ(color.a, 0.5);
  blendGray(0.0, 0.1, 51.0, 255.0, color);
  expectGrey(color, 0.3, "offset added after the blend");
}

// Each segment holds four points: start, two control points and end, as for a cubic Bézier. The
// radius is cut to half the shorter side: 12 wide gives 6, and 9 wide gives 4.5, which rounds to
// 5. A rectangle with negative extents is normalised first, so (50, 60, −40, −40) behaves like
// (10, 20, 40, 40).
TEST(RoundedRectTest, RadiusIsClampedToHalfTheShorterSide) {
  struct Case {
    qen::aip::Rect rect;
    double radius;
    // The first arc's start and end: (left, top + r) and (left + r, top).
    PathPoint start;
    PathPoint end;
  };
  const Case cases[] = {
      {qen::aip::Rect(0, 0, 12, 40), 10.0, {0, 6}, {6, 0}},  // width clamps
      {qen::aip::Rect(0, 0, 40, 12), 10.0, {0, 6}, {6, 0}},  // height clamps
      {qen::aip::Rect(10, 20, 40, 40), 5.0, {10, 25}, {15, 20}},
      {qen::aip::Rect(50, 60, -40, -40), 5.0, {10, 25}, {15, 20}},  // normalised
      {qen::aip::Rect(0, 0, 9, 30), 10.0, {0, 5}, {5, 0}},          // 4.5 rounds away from zero
  };
  for (const Case& c : cases) {
    const auto segments = roundedRectSegments(c.rect, c.radius);
    EXPECT_EQ(segments[0][0].x, c.start.x);
    EXPECT_EQ(segments[0][0].y, c.start.y);
    EXPECT_EQ(segments[0][3].x, c.end.x);
    EXPECT_EQ(segments[0][3].y, c.end.y);
    // The outline is closed and each segment starts where the last ended.
    for (size_t i = 0; i < segments.size(); ++i) {
      const PathPoint& from = segments[i][3];
      const PathPoint& to = segments[(i + 1) % segments.size()][0];
      EXPECT_EQ(from.x, to.x) << "segment " << i;
      EXPECT_EQ(from.y, to.y) << "segment " << i;
    }
  }
}

TEST(RoundedRectTest, ArcControlPointsApproximateAQuarterCircle) {
  const auto segments = roundedRectSegments(qen::aip::Rect(0, 0, 100, 100), 20.0);
  // k = 20 × 0.5523 = 11.05: the controls sit 11 px along the tangents.
  EXPECT_EQ(segments[0][1].x, 0);
  EXPECT_EQ(segments[0][1].y, 9);
  EXPECT_EQ(segments[0][2].x, 9);
  EXPECT_EQ(segments[0][2].y, 0);
  // The bottom-right arc ends at (right - r, bottom).
  EXPECT_EQ(segments[4][3].x, 80);
  EXPECT_EQ(segments[4][3].y, 100);
}

}  // namespace
