// Image buttons and image labels on screen: the picture centred on the face, the veiled picture and
// the frame of a disabled control, and the rollover picture and hover frame of an image label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/host/PluginResources.h"
#include "hostsim/Host.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/qen_pui/Sources/win/qenpuiTestPng.h"

namespace {

using namespace qen::pui;
using qen::aip::Color;
using qen::aip::Point;
using qen::aip::Rect;
using testsupport::Rgb;
using testsupport::rgbOf;

// Resource ids under which SetUp registers the two solid 16 × 16 pictures.
constexpr uint16_t kBluePicture = 300;
constexpr uint16_t kRedPicture = 301;

// Each channel within 2 of the expected one (veils blend in 8-bit steps).
void expectNear(const Rgb& seen, const Rgb& expected, const char* what) {
  EXPECT_LE(std::abs(seen.r - expected.r), 2) << what << ": " << seen << " vs " << expected;
  EXPECT_LE(std::abs(seen.g - expected.g), 2) << what << ": " << seen << " vs " << expected;
  EXPECT_LE(std::abs(seen.b - expected.b), 2) << what << ": " << seen << " vs " << expected;
}

// The picture's colour under the disabled veil: 60 % of it, 40 % white or black.
Rgb veiled(const Rgb& picture, bool dark) {
  const double veil = dark ? 0.0 : 255.0;
  auto blend = [veil](int channel) { return static_cast<int>(channel * 0.6 + veil * 0.4 + 0.5); };
  return Rgb{blend(picture.r), blend(picture.g), blend(picture.b)};
}

class ImageControlsTest : public testsupport::OwnerDrawnFixture {
 public:
  void SetUp() override {
    OwnerDrawnFixture::SetUp();
    host->resources().push_back(
        hostsim::Resource{qen::aip::kPNGImageResourceType, kBluePicture, "", testsupport::solidPng(16, 0.2, 0.4, 0.6)});
    host->resources().push_back(
        hostsim::Resource{qen::aip::kPNGImageResourceType, kRedPicture, "", testsupport::solidPng(16, 1.0, 0.0, 0.0)});
  }
  // Fills indices 0 and 5 with the normal picture and 10 and 15 with the rollover one; a rollover
  // of 0 puts 0 there.
  static PngImageIds pictures(uint16_t normal, uint16_t rollover) {
    PngImageIds ids;
    for (size_t set : {0u, 5u}) ids.ids[set] = normal;  // light and dark, 1x
    for (size_t set : {10u, 15u}) ids.ids[set] = rollover;
    return ids;
  }
  const Rgb blue{51, 102, 153};
  const Rgb red{255, 0, 0};
};

TEST_F(ImageControlsTest, ImageButtonsCentreTheirPictureAndVeilItWhenDisabled) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    setDark(dark);
    Button enabled(Point(10, 20), 80, "", nullptr);
    enabled.setImageIds(pictures(kBluePicture, 0));
    Button disabled(Point(10, 60), 80, "", nullptr);
    disabled.setImageIds(pictures(kBluePicture, 0));
    disabled.setEnabled(false);
    window->addWidget(&enabled);
    window->addWidget(&disabled);
    const ControlColors colors = controlColors(enabled);
    auto picture = capture(dark ? "image-buttons-dark" : "image-buttons-light");
    // 82 × 21 control, 16 × 16 picture at (33, 2).
    EXPECT_EQ(picture->at(10 + 33, 20 + 2), blue) << "picture's top-left pixel";
    // (82 − 16) / 2 = 33 and (21 − 16) / 2 = 2.5, truncated to 2; the last picture pixel is 15
    // further, at (48, 17).
    EXPECT_EQ(picture->at(10 + 48, 20 + 17), blue) << "picture's bottom-right pixel";
    EXPECT_NE(picture->at(10 + 32, 20 + 2), blue) << "face left of the picture";
    // (10, 70) is on the disabled button's left edge, ten rows into the control at y = 60.
    EXPECT_EQ(picture->at(10, 70), rgbOf(themeColorOf(colors.context, kDisabledBorderColorKind)))
        << "a disabled image button's frame";
    EXPECT_EQ(picture->at(11, 70), rgbOf(colors.background)) << "and no face inside it";
    // (50, 70) lies inside the disabled button's picture, which is blended with the veil rather
    // than drawn plain.
    expectNear(picture->at(10 + 40, 60 + 10), veiled(blue, dark), "veiled picture");
    // Removing both before the iteration ends detaches the stack-allocated buttons before they are
    // destroyed.
    window->removeWidget(&enabled);
    window->removeWidget(&disabled);
  }
}

TEST_F(ImageControlsTest, AtUiScaleThreeTheDoubleSizePictureIsDrawnOneAndAHalfTimesItsSize) {
  constexpr uint16_t kDoublePicture = 302;
  host->resources().push_back(
      hostsim::Resource{qen::aip::kPNGImageResourceType, kDoublePicture, "", testsupport::solidPng(32, 1.0, 0.0, 0.0)});
  // 288 DPI is three times 96, so each unit becomes 3 pixels.
  winstub::setScreenDpi(288);
  PngImageIds ids = pictures(kBluePicture, 0);
  ids.ids[2] = kDoublePicture;  // light, scale 2
  Button button(Point(10, 10), 80, "", nullptr);
  button.setImageIds(ids);
  window->addWidget(&button);
  RECT control{};
  GetClientRect(button.nativeControl()->GetSafeHwnd(), &control);
  // 82 × 3 = 246 and 21 × 3 = 63.
  ASSERT_EQ(control.right, 246) << "82 units at scale 3";
  ASSERT_EQ(control.bottom, 63);
  auto picture = capture("image-button-scale-3");
  // 48 × 48 pixels centred: from (99, 7) to (146, 54) in the control at (30, 30).
  EXPECT_EQ(picture->at(30 + 99, 30 + 7), red);
  EXPECT_EQ(picture->at(30 + 146, 30 + 54), red);
  EXPECT_NE(picture->at(30 + 98, 30 + 30), red);
  EXPECT_NE(picture->at(30 + 147, 30 + 30), red);
  window->removeWidget(&button);
}

TEST_F(ImageControlsTest, ImageLabelsShowTheRolloverPictureInsideAHoverFrame) {
  Label plain(Rect(10, 20, 20, 20), pictures(kBluePicture, 0));
  Label rollover(Rect(10, 60, 20, 20), pictures(kBluePicture, kRedPicture));
  rollover.ImageWidget::setImageIds([&] {
    PngImageIds ids = pictures(kBluePicture, kRedPicture);
    // Setting the flag enables the rollover picture for this label only; plain keeps its normal
    // picture even with the mouse inside.
    ids.ids[kRolloverFlagIndex] = 1;
    return ids;
  }());
  Label disabled(Rect(10, 100, 20, 20), pictures(kBluePicture, 0));
  disabled.setEnabled(false);
  for (Label* label : {&plain, &rollover, &disabled}) window->addWidget(label);
  // Marks the pointer inside without moving it, so the capture shows the hover drawing.
  plain.setMouseInside(true);
  rollover.setMouseInside(true);
  const ControlColors colors = controlColors(plain);
  auto picture = capture("image-labels");
  // 20 × 20 controls at x = 10 (the stored frame), pictures at (2, 2).
  EXPECT_EQ(picture->at(10 + 10, 20 + 10), blue) << "inside without a rollover flag: the normal picture";
  EXPECT_EQ(picture->at(10, 20), rgbOf(colors.background)) << "and no hover frame";
  EXPECT_EQ(picture->at(10 + 10, 60 + 10), red) << "the rollover picture";
  // With the flag set, hovering draws a frame in the disabled border colour and lightens the
  // inside by 0.2.
  EXPECT_EQ(picture->at(10, 60), rgbOf(themeColorOf(colors.context, kDisabledBorderColorKind))) << "hover frame";
  Color lighter = colors.background;
  lighter.lighten(0.2);
  EXPECT_EQ(picture->at(11, 61), rgbOf(lighter)) << "lightened inside the frame";
  // The light veil is expected for the disabled label.
  expectNear(picture->at(10 + 10, 100 + 10), veiled(blue, false), "a disabled label's veiled picture");
  EXPECT_EQ(picture->at(10, 100), rgbOf(colors.background)) << "around it exactly the background";
  for (Label* label : {&plain, &rollover, &disabled}) window->removeWidget(label);
}

}  // namespace
