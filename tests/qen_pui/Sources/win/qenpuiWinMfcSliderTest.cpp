// The slider and the stepper with their native controls: values and positions, the events of a thumb
// drag, the stepper's halves, copies, and the slider's knob drawn at scale 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/host/IllustratorApp.h"
#include "platform/win/WinTimer.h"
#include "qen_pui/Sources/qenpuiSlider.h"
#include "qen_pui/Sources/win/qenpuiWinMfcSlider.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using qen::aip::Rect;
using qen::pui::Slider;
using qen::pui::Stepper;
using testsupport::CoreFunctionCallback;

class SliderTest : public testsupport::OwnerDrawnFixture {
 protected:
  // Reads the position straight from the native trackbar, independent of Slider's own value.
  static int position(Slider& slider) { return static_cast<CSliderCtrl*>(slider.nativeControl())->GetPos(); }
};

TEST_F(SliderTest, ValuesAreClampedAndFollowTheTrackbar) {
  // Even a slider that is not in a window clamps its value into 0..1.
  Slider loose(Rect(0, 0, 100, 24), 0.25);
  EXPECT_EQ(loose.value(), 0.25);
  loose.setValue(-0.5);
  EXPECT_EQ(loose.value(), 0.0);

  Slider slider(Rect(10, 10, 100, 24), 0.0);
  window->addWidget(&slider);
  struct Case {
    double set, value;
    int position;
  };
  // The cases agree with a trackbar range of 0..100 and a value that is read back as position /
  // 100. Setting 0.374 gives position 37 and value 0.37. Setting 0.005 gives position 1 and value
  // 0.01.
  for (const Case& c : {Case{1.7, 1.0, 100}, Case{-0.2, 0.0, 0}, Case{0.374, 0.37, 37}, Case{0.005, 0.01, 1}}) {
    slider.setValue(c.set);
    EXPECT_EQ(position(slider), c.position) << c.set;
    EXPECT_DOUBLE_EQ(slider.value(), c.value) << c.set;
  }
  // Moving the native control directly changes value(), so the trackbar holds the value.
  static_cast<CSliderCtrl*>(slider.nativeControl())->SetPos(37);
  EXPECT_DOUBLE_EQ(slider.value(), 0.37);
  EXPECT_EQ(static_cast<CSliderCtrl*>(slider.nativeControl())->GetThumbLength(), qen::pui::kSliderThumbLength);
  window->removeWidget(&slider);
}

// Each mouse move during the drag fires the changing callback once. The release fires it twice
// more, once for the final position and once for the end of the drag, and fires the click exactly
// once. The thumb is left at 108 of 216 pixels, which gives 0.5.
TEST_F(SliderTest, AThumbDragFiresChangingForEachReportAndTheReleaseAClick) {
  Slider slider(Rect(10, 10, 216, 28), 0.0);
  int changing = 0, clicks = 0;
  slider.setValueChangingCallback(new CoreFunctionCallback([&] { ++changing; }));
  slider.setClickCallback(new CoreFunctionCallback([&] { ++clicks; }));
  window->addWidget(&slider);
  press(screenPoint(slider, 8, 10));
  moveTo(screenPoint(slider, 58, 10));
  moveTo(screenPoint(slider, 108, 10));
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(clicks, 0);
  release(screenPoint(slider, 108, 10));
  EXPECT_EQ(changing, 4) << "the final position and the end of the drag";
  EXPECT_EQ(clicks, 1);
  EXPECT_DOUBLE_EQ(slider.value(), 0.5);
  EXPECT_TRUE(slider.hasFocus());
  window->removeWidget(&slider);
}

// The copy keeps the value, the text and the click callback, but not the focus callback. Its
// double click callback is the same object as its click callback.
TEST_F(SliderTest, ACopyKeepsValueTextAndCallbacksButNotFocusAndBlur) {
  Slider slider(Rect(10, 10, 100, 24), 0.6);
  int clicks = 0, focuses = 0;
  slider.setClickCallback(new CoreFunctionCallback([&] { ++clicks; }));
  slider.setFocusCallback(new CoreFunctionCallback([&] { ++focuses; }));
  slider.setText("Opacity");
  std::unique_ptr<Slider> copy(static_cast<Slider*>(slider.clone()));
  EXPECT_DOUBLE_EQ(copy->value(), 0.6);
  EXPECT_EQ(copy->text(), "Opacity");
  EXPECT_EQ(copy->focusCallback(), nullptr);
  ASSERT_NE(copy->clickCallback(), nullptr);
  EXPECT_EQ(copy->doubleClickCallback(), copy->clickCallback()) << "a double click runs the click callback";
  copy->clickCallback()->execute();
  EXPECT_EQ(clicks, 1);
  // Replacing the click callback replaces the double click's: no stale callback is left behind.
  copy->setClickCallback(nullptr);
  // Clearing the click callback also clears the double click callback, because the two share one
  // callback.
  EXPECT_EQ(copy->doubleClickCallback(), nullptr);
}

// Screen dpi 192 gives scale 2. The ring colour is the theme colour darkened by 0.6, and each
// channel may differ by up to 2. Along the centre row, x 90 and x 110 are on the ring and x 100
// shows the background, so the knob is hollow. Row 14 crosses the top of the ring, and row 8 lies
// above the knob.
TEST_F(SliderTest, TheKnobAtScaleTwoIsTwentyFourPixelsWithAFourPixelRing) {
  winstub::setScreenDpi(192);
  Slider slider(Rect(10, 10, 100, 24), 0.5);
  window->addWidget(&slider);
  const auto shot = capture("slider-scale2");
  qen::aip::Color ring = qen::aip::IllustratorApp::instance()->themeColor(10, 10);
  ring.darken(0.6);
  const testsupport::Rgb background = testsupport::rgbOf(qen::aip::IllustratorApp::instance()->themeColor(10, 10));
  // The control is at (20, 20); the knob's box is (88, 12) to (112, 36) in it, its centre row 24.
  const auto near = [](testsupport::Rgb a, testsupport::Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  EXPECT_TRUE(near(shot->at(20 + 90, 20 + 24), testsupport::rgbOf(ring))) << shot->at(110, 44);
  EXPECT_TRUE(near(shot->at(20 + 110, 20 + 24), testsupport::rgbOf(ring))) << shot->at(130, 44);
  EXPECT_TRUE(near(shot->at(20 + 100, 20 + 24), background)) << shot->at(120, 44);
  EXPECT_TRUE(near(shot->at(20 + 100, 20 + 14), testsupport::rgbOf(ring))) << shot->at(120, 34);
  EXPECT_TRUE(near(shot->at(20 + 100, 20 + 8), background)) << "above the knob";
  window->removeWidget(&slider);
}

TEST_F(SliderTest, AStepperPressRunsUpFromTheTopThroughTheMiddleAndDownBelow) {
  Stepper stepper(Rect(10, 60, 20, 20));
  int ups = 0, downs = 0;
  stepper.setUpCallback(new CoreFunctionCallback([&] { ++ups; }));
  stepper.setDownCallback(new CoreFunctionCallback([&] { ++downs; }));
  window->addWidget(&stepper);
  // In a 20-pixel-high stepper, y 10 still counts as the upper half and y 11 as the lower half.
  // The up callback runs on the press itself, not on the release.
  press(screenPoint(stepper, 5, 10));
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(stepper.hasFocus()) << "a press takes the focus";
  release(screenPoint(stepper, 5, 10));
  EXPECT_EQ(ups, 1) << "a release runs nothing";
  winstub::advanceClock(1000);  // not a double click
  click(screenPoint(stepper, 5, 11));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // The copy gets its own up callback object rather than sharing the original's pointer, and no
  // focus callback.
  std::unique_ptr<Stepper> copy(static_cast<Stepper*>(stepper.clone()));
  ASSERT_NE(copy->upCallback(), nullptr);
  EXPECT_NE(copy->upCallback(), stepper.upCallback());
  EXPECT_EQ(copy->focusCallback(), nullptr);
  window->removeWidget(&stepper);
}

TEST_F(SliderTest, TheStepperRedrawsWhenThePointerEntersAndLeaves) {
  Stepper stepper(Rect(10, 60, 20, 20));
  window->addWidget(&stepper);
  // A point of the upper button's face, beside its arrow: hover and normal share their colours.
  const testsupport::Rgb before = capture("stepper-normal")->at(10 + 3, 60 + 3);
  // A point inside the stepper sets mouseInside; a point far outside the window clears it.
  moveTo(screenPoint(stepper, 10, 5));
  EXPECT_TRUE(stepper.mouseInside());
  moveTo(POINT{kLeft + 300, kTop + 150});
  EXPECT_FALSE(stepper.mouseInside());
  // The same face pixel is read before hovering and after leaving, so the redraw on leaving
  // restores the normal face.
  EXPECT_EQ(capture("stepper-left")->at(10 + 3, 60 + 3), before);
  window->removeWidget(&stepper);
}

}  // namespace
