// The push button without a window: its frame and style, its copies and image buttons' titles,
// and the width a title needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Point;
using qen::aip::Rect;
using testsupport::RunCallback;

class ButtonTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

// Renders a frame as four truncated integers, origin then size, so one string comparison checks
// all of it; Rect(5, 6, 90, 21) gives "5 6 90 21".
std::string str(const Rect& r) {
  return std::to_string(static_cast<int>(r.origin.x)) + " " + std::to_string(static_cast<int>(r.origin.y)) + " " +
         std::to_string(static_cast<int>(r.size.width)) + " " + std::to_string(static_cast<int>(r.size.height));
}

// A PNG id record with only its first slot set; the other slots keep their default values.
PngImageIds pngIds(uint16_t id) {
  PngImageIds ids;
  ids.ids[0] = id;
  return ids;
}

TEST_F(ButtonTest, FramesStylesAndCopies) {
  int clicks = 0;
  // The click callback counts into clicks, so the clicks of the copy and of the original can both
  // be counted later.
  Button original(Point(10, 20), 80, "OK", new RunCallback([&] { ++clicks; }));
  EXPECT_EQ(str(original.frame()), "10 20 80 21") << "the public frame leaves out the 2 extra units";
  EXPECT_EQ(original.type(), static_cast<uint32_t>(kButtonKind));
  EXPECT_EQ(original.style(), kNormalButtonStyle);
  EXPECT_EQ(original.text(), "OK");
  EXPECT_EQ(original.imageIds().ids[kRolloverFlagIndex], 1) << "rollover flag of the PNG record";
  EXPECT_EQ(original.svgIds().ids[kSvgRolloverFlagIndex], 1) << "rollover flag of the SVG record";
  EXPECT_FALSE(original.hasImage());

  // The style is set while the button has no native control, so the getter reads back the stored
  // value.
  original.setStyle(kDefaultButtonStyle);
  EXPECT_EQ(original.style(), kDefaultButtonStyle) << "stored without a native control";
  original.setFrame(Rect(5, 6, 90, 21));
  original.setDoubleClickCallback(new RunCallback([] {}));

  // clone() hands back a new Widget that the test owns; the cast confirms it is really a Button.
  std::unique_ptr<Widget> copied(original.clone());
  auto* copy = dynamic_cast<Button*>(copied.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->style(), kNormalButtonStyle) << "a copy of a default button is a normal button";
  EXPECT_EQ(str(copy->frame()), "5 6 90 21");
  EXPECT_EQ(copy->text(), "OK");
  EXPECT_EQ(copy->doubleClickCallback(), nullptr) << "the double-click callback is not copied";
  ASSERT_NE(copy->clickCallback(), nullptr);
  EXPECT_NE(copy->clickCallback(), original.clickCallback()) << "a clone, not the same callback";
  // Each click runs its own callback, but both callbacks share the captured counter, so the total
  // reaches 2.
  copy->click();
  original.click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AnImageButtonHasNoTitleAndCopiesItsImages) {
  // While the button has image ids its title reads empty; text set in that time is dropped, and
  // the first title comes back once the ids are cleared.
  Button button(Point(0, 0), 24, "Title", nullptr);
  button.setImageIds(pngIds(300));
  EXPECT_EQ(button.text(), "");
  button.setText("Other");
  button.setImageIds(PngImageIds());
  EXPECT_EQ(button.text(), "Title") << "the title set while it had an image was ignored";

  SvgImageIds svg;
  svg.ids[0] = 400;
  button.setSvgIds(svg);
  button.setImageIds(pngIds(300));
  button.setSvgSize(qen::aip::Size(16, 16));
  // With both SVG and PNG ids set, the copy constructor keeps the SVG ids and the SVG size and
  // leaves out the PNG ids.
  Button copy(button);
  EXPECT_EQ(copy.svgIds().ids[0], 400) << "SVG ids win over PNG ids";
  EXPECT_FALSE(copy.hasPngIds());
  EXPECT_EQ(copy.svgSize().width, 16);

  Button pngOnly(Point(0, 0), 24, "", nullptr);
  pngOnly.setImageIds(pngIds(301));
  // With only PNG ids set, a copy keeps them.
  EXPECT_EQ(Button(pngOnly).imageIds().ids[0], 301);
}

// The width is the text width for the same title and the same two numbers, plus 20, so an empty
// title gives exactly 20.
TEST_F(ButtonTest, TitleWidthAddsTwentyToTheMeasuredText) {
  const double single = textWidth("Cancel", 21, 9);
  // A zero measurement would make the sum check prove nothing.
  ASSERT_GT(single, 0.0);
  EXPECT_DOUBLE_EQ(buttonWidthForTitle("Cancel", 21, 9), single + 20);
  EXPECT_GT(buttonWidthForTitle("Don't Save the Document", 21, 9), buttonWidthForTitle("Cancel", 21, 9));
  EXPECT_DOUBLE_EQ(buttonWidthForTitle("", 21, 9), 20.0);
}

}  // namespace
