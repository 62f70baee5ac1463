// The public colour well, slider, stepper and web view: their creating constructors, the lookup from
// their platform widgets, and what each forwards or refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/ArtColor.h"
#include "core/host/HostString.h"
#include "core/ui/ColorWell.h"
#include "core/ui/Slider.h"
#include "core/ui/WebView.h"
#include "platform/win/ole/Browser.h"
#include "qen_pui/Sources/qenpuiColorWell.h"
#include "qen_pui/Sources/qenpuiSlider.h"
#include "qen_pui/Sources/qenpuiWebView.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/FunctionCallback.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;

// Supplies the `window` and `pump()` that the web view test uses; neither is declared in this
// file.
class ValueWidgetHandlesTest : public testsupport::OwnerDrawnFixture {};

// Checks that a created handle reports `type`, that the lookup from its platform widget returns a
// new handle on the same container, and that `duplicate` returns a handle of the same type on a
// different platform widget.
template <class H>
void expectFound(const H& handle, uint32_t type) {
  EXPECT_EQ(handle.type(), type);
  // The lookup returns a heap handle that the caller owns, so the unique_ptr releases that
  // handle's share when the helper returns.
  std::unique_ptr<H> found(handleForPlatformWidget<H>(handle.platform()));
  ASSERT_TRUE(found) << type;
  EXPECT_EQ(found->container, handle.container);
  std::unique_ptr<Widget> copy(handle.duplicate());
  ASSERT_TRUE(copy) << type;
  EXPECT_EQ(copy->type(), type);
  // A duplicate gets its own platform widget, so a duplicate and its source never compare equal.
  EXPECT_NE(copy->platform(), handle.platform());
}

// Each handle is a temporary that lasts only for its call, so its platform widget is released
// before the next line runs.
TEST_F(ValueWidgetHandlesTest, CreatedHandlesAreFoundFromTheirPlatformWidgetsAndDuplicate) {
  expectFound(ColorWell(Rect(0, 0, 40, 24), ArtColor(0.5)), kColorWellWidgetType);
  expectFound(Slider(Rect(0, 0, 100, 24), 0.5), kSliderWidgetType);
  expectFound(Stepper(Rect(0, 0, 20, 20)), kStepperWidgetType);
  expectFound(WebView(Rect(0, 0, 100, 100)), kWebViewWidgetType);
}

// Default-constructed handles have no platform widget and return neutral values: gray at 1.0, a
// slider value of 0, no up callback, an empty URL, and false from `goBack`. `scriptError` also
// clears the message it is given, so "left" becomes "".
TEST_F(ValueWidgetHandlesTest, EmptyHandlesAnswerNeutrally) {
  EXPECT_EQ(ColorWell().color().colorType(), ArtColor::TypeGray);
  EXPECT_EQ(ColorWell().color().channels().gray, 1.0);
  EXPECT_EQ(Slider().value(), 0.0);
  EXPECT_EQ(Stepper().upCallback(), nullptr);
  std::string message = "left";
  EXPECT_FALSE(WebView().scriptError(message));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(WebView().goBack());
  EXPECT_EQ(WebView().url(), "");
}

// `setValue` clamps into 0..1. So -0.5 becomes 0, 1.5 becomes 1 and 0.75 is kept. The constructor
// clamps in the same way, so 7.0 becomes 1.0.
TEST_F(ValueWidgetHandlesTest, SliderValuesAreClamped) {
  Slider slider(Rect(0, 0, 100, 24), 0.25);
  EXPECT_EQ(slider.value(), 0.25);
  for (const std::pair<double, double>& c : {std::pair<double, double>{-0.5, 0.0}, {1.5, 1.0}, {0.75, 0.75}}) {
    slider.setValue(c.first);
    EXPECT_EQ(slider.value(), c.second) << c.first;
  }
  EXPECT_EQ(Slider(Rect(0, 0, 100, 24), 7.0).value(), 1.0);
}

TEST_F(ValueWidgetHandlesTest, TheColourWellTakesProcessColoursAndIgnoresPatterns) {
  ColorWell well(Rect(0, 0, 40, 24), ArtColor(0.5));
  EXPECT_EQ(well.color().colorType(), ArtColor::TypeGray);
  // A pattern colour is ignored, so the well keeps its gray. A three-channel colour is taken and
  // turns the well to RGB.
  HostArtColor pattern{};
  pattern.kind = kHostPatternColor;
  well.setColor(makeArtColor(aip::ArtColor(pattern)));
  EXPECT_EQ(well.color().colorType(), ArtColor::TypeGray);
  HostArtColor red{};
  red.kind = kHostThreeColor;
  red.c.three = HostThreeChannels{1, 0, 0};
  well.setColor(makeArtColor(aip::ArtColor(red)));
  EXPECT_EQ(well.color().colorType(), ArtColor::TypeRGB);
  int changes = 0;
  well.setValueChangedCallback(CoreFunctionCallback([&] { ++changes; }));
  // Calling `valueChanged` directly runs the stored callback exactly once.
  well.valueChanged();
  EXPECT_EQ(changes, 1);
}

// Navigation is asynchronous: the view reports busy until the fixture pumps messages. The script's
// callback has already run when `callScript` returns, because `results` is read with no pump in
// between. Here "ab" doubled gives "abab".
TEST_F(ValueWidgetHandlesTest, TheWebViewHasNoTextAndCallsScriptsOfItsPage) {
  winstub::ole::registerPage(u"test:handle", "<script>function twice(x) { return x + x; }</script>");
  WebView view(Rect(10, 10, 200, 100));
  window->addWidget(view.platform());
  view.setText("ignored");
  EXPECT_EQ(view.text(), "");
  view.navigate("test:handle");
  EXPECT_TRUE(view.isBusy());
  pump();
  EXPECT_EQ(view.url(), "test:handle");
  std::vector<std::string> results;
  view.callScript("twice()", {"ab"}, CoreFunctionCallback([&] { results.push_back(view.scriptResult()); }));
  EXPECT_EQ(results, (std::vector<std::string>{"abab"}));
  // Once the callback has returned, the script result reads as empty again.
  EXPECT_EQ(view.scriptResult(), "");
  std::string message;
  EXPECT_FALSE(view.scriptError(message));
  // Detaches the view and undoes the page registration made at the start of the test.
  window->removeWidget(view.platform());
  winstub::ole::unregisterPage(u"test:handle");
}

// `setUpCallback` stores its own copy. The stored pointer differs from `&up`, yet running it still
// updates `ups`, and the down callback stays unset.
TEST_F(ValueWidgetHandlesTest, TheStepperKeepsCopiesOfItsCallbacks) {
  Stepper stepper(Rect(0, 0, 20, 20));
  int ups = 0;
  const CoreFunctionCallback up([&] { ++ups; });
  stepper.setUpCallback(up);
  ASSERT_NE(stepper.upCallback(), nullptr);
  EXPECT_NE(stepper.upCallback(), &up);
  stepper.upCallback()->execute();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(stepper.downCallback(), nullptr);
}

}  // namespace
}  // namespace qen::core
