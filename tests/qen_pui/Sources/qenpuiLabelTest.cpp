// The label without a window: frames of text and image labels, what an image label ignores, the
// rollover flag a text label takes, its copies, badge and text colours, and the exclusive links.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "qen_pui/Sources/qenpuiTextView.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Color;
using qen::aip::Point;
using qen::aip::Rect;
using testsupport::RunCallback;

class LabelTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

// Formats a Rect as "x y width height", truncating each value to int, so frames compare as one
// string.
std::string str(const Rect& r) {
  return std::to_string(static_cast<int>(r.origin.x)) + " " + std::to_string(static_cast<int>(r.origin.y)) + " " +
         std::to_string(static_cast<int>(r.size.width)) + " " + std::to_string(static_cast<int>(r.size.height));
}

// Puts `id` in slot 0 and `rollover` at the rollover flag index, leaving every other slot zero.
PngImageIds pngIds(uint16_t id, uint16_t rollover = 0) {
  PngImageIds ids;
  ids.ids[0] = id;
  ids.ids[kRolloverFlagIndex] = rollover;
  return ids;
}

TEST_F(LabelTest, TextAndImageLabelFrames) {
  // A text label is built from a point and a width, and gets a height of 14.
  Label text(Point(10, 20), 100, "Name");
  EXPECT_EQ(str(text.frame()), "10 20 100 14");
  EXPECT_EQ(text.frameInWindow(nullptr).origin.x, 11) << "the control starts one unit right";
  EXPECT_EQ(text.type(), static_cast<uint32_t>(kLabelKind));
  EXPECT_EQ(text.text(), "Name");

  // An image label reports x minus 1 until setFrame is called. After that it reports the frame as
  // given, while frameInWindow still adds 1.
  Label image(Rect(10, 20, 16, 16), pngIds(300));
  EXPECT_EQ(str(image.frame()), "9 20 16 16") << "x - 1 until the frame is set";
  image.setFrame(Rect(10, 20, 16, 16));
  EXPECT_EQ(str(image.frame()), "10 20 16 16");
  EXPECT_EQ(image.frameInWindow(nullptr).origin.x, 11);
}

// An image label drops text, bold, italic and alignment settings, leaving "", false and 0. New
// image ids are still taken.
TEST_F(LabelTest, AnImageLabelIgnoresTextAndStyle) {
  Label image(Rect(0, 0, 16, 16), pngIds(300));
  image.setText("Ignored");
  image.setBold(true);
  image.setItalic(true);
  image.setAlignment(kAlignRight);
  EXPECT_EQ(image.text(), "");
  EXPECT_FALSE(image.bold());
  EXPECT_FALSE(image.italic());
  EXPECT_EQ(image.alignment(), 0u);
  image.setImageIds(pngIds(301));
  EXPECT_EQ(image.imageIds().ids[0], 301) << "an image label takes new ids";

  Label text(Point(0, 0), 50, "Text");
  text.setAlignment(kAlignRight);
  EXPECT_EQ(text.alignment(), static_cast<uint32_t>(kAlignRight));
}

// A text label takes only the rollover flag from image ids and mirrors it into both records. The
// last record set, PNG or SVG, decides the flag.
TEST_F(LabelTest, ATextLabelTakesOnlyTheRolloverFlag) {
  Label label(Point(0, 0), 50, "Text");
  EXPECT_EQ(label.imageIds().ids[kRolloverFlagIndex], 0) << "no hover look unless given";
  label.setImageIds(pngIds(300, 1));
  EXPECT_FALSE(label.hasImage()) << "a text label never turns into an image label";
  EXPECT_EQ(label.text(), "Text");
  EXPECT_EQ(label.imageIds().ids[kRolloverFlagIndex], 1);
  EXPECT_EQ(label.svgIds().ids[kSvgRolloverFlagIndex], 1);
  SvgImageIds svg;
  svg.ids[0] = 400;
  label.setSvgIds(svg);
  EXPECT_FALSE(label.hasImage());
  // The SVG record's flag is zero, so it clears the flag that the earlier PNG call had set to 1.
  EXPECT_EQ(label.imageIds().ids[kRolloverFlagIndex], 0) << "the SVG record's flag, cleared, goes to both";
  EXPECT_EQ(label.svgIds().ids[kSvgRolloverFlagIndex], 0);
}

// duplicate keeps the text, frame, background style and colours, text colours and callbacks. Bold
// and alignment go back to their defaults, and no links are kept.
TEST_F(LabelTest, CopiesKeepLookAndCallbacksButNoLinksOrStyle) {
  int clicks = 0;
  int drops = 0;
  Label original(Point(10, 20), 100, "Name");
  original.setBackgroundStyle(kCapsuleLabelBackground);
  original.setBackgroundColors(Color(0.1, 0.2, 0.3, 1), Color(0.4, 0.5, 0.6, 1));
  original.setTextColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
  original.setBold(true);
  original.setAlignment(kAlignCenter);
  original.setClickCallback(new RunCallback([&] { ++clicks; }));
  original.setDropCallback(new RunCallback([&] { ++drops; }));
  // The pointer is only an address cast from an int. The test only compares it with null.
  original.setPopupContent(reinterpret_cast<Panel*>(&clicks));

  std::unique_ptr<Label> copy(original.duplicate());
  EXPECT_EQ(copy->text(), "Name");
  EXPECT_EQ(str(copy->frame()), "10 20 100 14");
  EXPECT_EQ(copy->backgroundStyle(), kCapsuleLabelBackground);
  Color light, dark;
  copy->backgroundColors(light, dark);
  EXPECT_EQ(light.b, 0.3);
  EXPECT_EQ(dark.r, 0.4);
  ASSERT_TRUE(copy->textColors(light, dark));
  EXPECT_EQ(light.r, 1.0);
  EXPECT_EQ(dark.g, 1.0);
  EXPECT_FALSE(copy->bold()) << "the text style is the default";
  EXPECT_EQ(copy->alignment(), static_cast<uint32_t>(kAlignLeft));
  EXPECT_EQ(copy->popupContent(), nullptr) << "no links";
  ASSERT_NE(copy->clickCallback(), nullptr);
  // The copy holds its own callback object, yet that object runs the same lambdas, so clicks and
  // drops each reach 1.
  EXPECT_NE(copy->clickCallback(), original.clickCallback());
  copy->click();
  copy->drop("x", Point());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drops, 1);

  Label plain(Point(0, 0), 10, "");
  EXPECT_FALSE(plain.textColors(light, dark)) << "no text colours until set";
  plain.backgroundColors(light, dark);
  // Without set colours, the badge colours are black, so their channels sum to zero.
  EXPECT_EQ(light.r + light.g + light.b + dark.r + dark.g + dark.b, 0.0) << "black badges";
}

// A label links to at most one of a text field, a text view or pop-up content. Setting one clears
// the others along with the dropped widget's back link, and a field follows the last label that
// takes it.
TEST_F(LabelTest, LinksAreExclusive) {
  TextField field(Point(0, 40), 80, "");
  TextView view(Rect(0, 60, 80, 40), "", true);
  int panel = 0;
  Label label(Point(0, 0), 50, "Link");
  label.setTextField(&field);
  EXPECT_EQ(field.label(), &label);
  label.setPopupContent(reinterpret_cast<Panel*>(&panel));
  EXPECT_EQ(label.textField(), nullptr) << "pop-up content drops the field";
  EXPECT_EQ(field.label(), nullptr);
  EXPECT_NE(label.popupContent(), nullptr);
  label.setTextView(&view);
  EXPECT_EQ(label.popupContent(), nullptr) << "a text view drops the content";
  EXPECT_EQ(label.textView(), &view);
  EXPECT_EQ(view.label(), &label);
  label.setTextField(&field);
  EXPECT_EQ(label.textView(), nullptr);
  EXPECT_EQ(view.label(), nullptr);
  EXPECT_EQ(label.textField(), &field);
  // Another label takes the field over.
  Label other(Point(0, 20), 50, "Other");
  other.setTextField(&field);
  EXPECT_EQ(label.textField(), nullptr);
  EXPECT_EQ(field.label(), &other);
}

}  // namespace
