// The native check box, radio buttons and group box: where they sit, what they paint (probed at
// UI scale 2), and what a user's clicks do to their state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qen_pui/Sources/qenpuiBox.h"
#include "qen_pui/Sources/qenpuiCheckbox.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Color;
using qen::aip::Point;
using qen::aip::Rect;
using testsupport::Rgb;
using testsupport::rgbOf;
using testsupport::RunCallback;

class NativeToggleTest : public testsupport::OwnerDrawnFixture {
 protected:
  // A colour as GDI+ paints it (channels rounded).
  static Rgb painted(const Color& color) {
    const uint32_t argb = argbOf(color);
    return Rgb{static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
               static_cast<int>(argb & 0xFF)};
  }
  // The box and circle colour of an unfocused mark in the light theme.
  static Rgb markColour() {
    Color color = themeColorOf(kPanelThemeContext, kBackgroundColorKind);
    color.darken(0.6);
    return painted(color);
  }
  // The background as GDI fills it, and as GDI+ paints the inner marks with it.
  static Rgb background() { return rgbOf(themeColorOf(kPanelThemeContext, kBackgroundColorKind)); }
  static Rgb innerMark() { return painted(themeColorOf(kPanelThemeContext, kBackgroundColorKind)); }
  static RECT rectOf(Widget& widget) {
    RECT rect{};
    GetWindowRect(widget.nativeControl()->GetSafeHwnd(), &rect);
    return rect;
  }
};

TEST_F(NativeToggleTest, FramesSitWhereTheirLocationsSay) {
  Checkbox checkbox(Point(10, 40), 120, "Check", kToggleOff);
  RadioButton radio(Point(10, 80), 100, "Radio", kToggleOff);
  Box box(Rect(150, 10, 200, 100), "Group");
  for (Widget* widget : std::vector<Widget*>{&checkbox, &radio, &box}) window->addWidget(widget);
  struct Case {
    Widget& widget;
    Rect frame;
    RECT native;
  };
  const Case cases[] = {
      {checkbox, Rect(10, 40, 120, 20), RECT{10, 37, 130, 57}},
      {radio, Rect(10, 80, 100, 22), RECT{9, 76, 109, 98}},
      {box, Rect(150, 10, 200, 100), RECT{150, 10, 351, 111}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.widget.text());
    const Rect frame = each.widget.frame();
    EXPECT_EQ(frame.origin.x, each.frame.origin.x);
    EXPECT_EQ(frame.origin.y, each.frame.origin.y);
    EXPECT_EQ(frame.size.width, each.frame.size.width);
    EXPECT_EQ(frame.size.height, each.frame.size.height);
    const RECT rect = rectOf(each.widget);
    EXPECT_EQ(rect.left - kLeft, each.native.left);
    EXPECT_EQ(rect.top - kTop, each.native.top);
    EXPECT_EQ(rect.right - kLeft, each.native.right);
    EXPECT_EQ(rect.bottom - kTop, each.native.bottom);
  }
}

TEST_F(NativeToggleTest, AtScaleTwoTheMarksAreTwiceAsLarge) {
  winstub::setScreenDpi(192);
  Checkbox off(Point(0, 10), 100, "Off", kToggleOff);
  Checkbox on(Point(0, 40), 100, "On", kToggleOn);
  RadioButton selected(Point(0, 80), 100, "Selected", kToggleOn);
  for (Widget* widget : std::vector<Widget*>{&off, &on, &selected}) window->addWidget(widget);
  const auto picture = capture("toggles-scale-2");
  const RECT offRect = rectOf(off), onRect = rectOf(on), radioRect = rectOf(selected);
  const auto at = [&](const RECT& control, int x, int y) {
    return picture->at(control.left - kLeft + x, control.top - kTop + y);
  };
  // The unticked box: a 2-pixel outline one pixel inside the 24-pixel box at (4, 8).
  EXPECT_EQ(at(offRect, 16, 9), markColour());
  EXPECT_EQ(at(offRect, 16, 16), background());
  EXPECT_EQ(at(offRect, 3, 16), background());
  // The ticked box is filled up to its edges, with the check in the background colour.
  EXPECT_EQ(at(onRect, 6, 12), markColour());
  EXPECT_EQ(at(onRect, 26, 28), markColour());
  EXPECT_EQ(at(onRect, 29, 16), background());
  // The selected radio button: a 24-pixel circle at (4, 10) with a dot of 8 pixels in its middle.
  EXPECT_EQ(at(radioRect, 16, 13), markColour());
  EXPECT_EQ(at(radioRect, 16, 22), innerMark());
  EXPECT_EQ(at(radioRect, 4, 10), background());
}

TEST_F(NativeToggleTest, TheGroupBoxTitleHidesTheFrameBehindIt) {
  Box box(Rect(20, 20, 200, 80), "Reporting method:");
  window->addWidget(&box);
  const auto picture = capture("group-box");
  Color colors[4];
  boxColors(1, 0, colors);
  const int frameY = kTop + 20 + 6 - kTop;
  // The frame's top line: the shadow line above the light one, hidden where the title is.
  EXPECT_EQ(picture->at(20 + 150, frameY - 1), rgbOf(colors[2]));
  EXPECT_EQ(picture->at(20 + 150, frameY), rgbOf(colors[3]));
  EXPECT_NE(picture->at(20 + 10, frameY), rgbOf(colors[3]));
  EXPECT_NE(picture->at(20 + 10, frameY - 1), rgbOf(colors[2]));
  // The bottom and right edges: the light line outside the shadow line, along the native window's
  // last row and column.
  EXPECT_EQ(picture->at(20 + 100, 20 + 80), rgbOf(colors[3]));
  EXPECT_EQ(picture->at(20 + 100, 20 + 79), rgbOf(colors[2]));
  EXPECT_EQ(picture->at(20 + 200, 20 + 40), rgbOf(colors[3]));
  EXPECT_EQ(picture->at(20 + 199, 20 + 40), rgbOf(colors[2]));
}

TEST_F(NativeToggleTest, ClicksToggleTheCheckboxAndSelectTheRadioButton) {
  int clicks = 0;
  Checkbox checkbox(Point(10, 20), 100, "Check", kToggleMixed);
  checkbox.setClickCallback(new RunCallback([&] { ++clicks; }));
  RadioButton first(Point(10, 60), 100, "First", kToggleOn), second(Point(10, 90), 100, "Second", kToggleOff);
  RadioButtonGroup group;
  group.add(&first);
  group.add(&second);
  for (Widget* widget : std::vector<Widget*>{&checkbox, &first, &second}) window->addWidget(widget);
  const POINT box = screenPoint(checkbox, 8, 10);
  click(box);
  EXPECT_EQ(checkbox.state(), kToggleOn);
  host->advanceClock(1000);  // not a double click
  click(box);
  EXPECT_EQ(checkbox.state(), kToggleOff);
  host->advanceClock(1000);
  EXPECT_EQ(clicks, 2);
  // A double click: two toggles, and the click callback for each release and the double click.
  click(box);
  click(box);
  EXPECT_EQ(checkbox.state(), kToggleOff);
  EXPECT_EQ(clicks, 5);

  host->advanceClock(1000);
  click(screenPoint(second, 8, 10));
  EXPECT_EQ(second.state(), kToggleOn);
  EXPECT_EQ(first.state(), kToggleOff);
}

}  // namespace
