// Text style flags before a native control exists, and the per-line width rule of the measurer.
#include <gtest/gtest.h>

#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"

namespace {

using namespace qen::pui;

TEST(TextWidthTest, SpreadOverLinesOnlyFromTwoAndAHalfLines) {
  struct Case {
    double width;
    double lineHeight;
    double height;
    double expected;
  };
  const Case cases[] = {
      {200, 14, 14, 200}, {200, 14, 28, 200},  // two lines: below 2.5
      {200, 14, 34, 200}, {200, 14, 35, 100},  // 2.5 lines: k = 2
      {200, 14, 70, 50},                       // five lines: k = 4
      {201, 14, 70, 50},                       // integer division
      {200, 0, 70, 200},                       // no line height: the width
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(spreadTextWidth(c.width, c.lineHeight, c.height), c.expected)
        << c.width << " over " << c.height << " / " << c.lineHeight;
}

TEST(TextWidgetTest, StyleIsStoredWithoutAControl) {
  testsupport::SelectableTestField field("text");
  EXPECT_FALSE(field.bold());
  EXPECT_FALSE(field.italic());
  EXPECT_EQ(field.alignment(), kAlignLeft);
  field.setBold(true);
  field.setItalic(true);
  field.setAlignment(kAlignRight);
  EXPECT_TRUE(field.bold());
  EXPECT_TRUE(field.italic());
  EXPECT_EQ(field.alignment(), kAlignRight);
  EXPECT_EQ(field.window(), nullptr);
}

}  // namespace
