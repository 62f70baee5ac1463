/*
 * Slider and stepper construction, copying and callback wiring. The slider puts one callback
 * object into both the click and double-click slots. The double-click slot therefore lets go of it
 * before any replacement and at destruction. The stepper picks its up or down callback from where
 * the press landed. It runs that callback with the stepper recorded as the click source, inside a
 * pushed host app context.
 */
#include "qen_pui/Sources/qenpuiSlider.h"

#include <algorithm>

#include "core/host/IllustratorApp.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace pui {

namespace {

// Null stays null, so a copy of an unset callback stays unset.
core::Callback* cloneOf(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

// Records the stepper as the click source and runs `action` inside a host app context.
template <class Action>
void inAppContext(Widget* source, Action action) {
  // The source is recorded before the action runs, so the callback can read it. Without plugin
  // data, nothing is recorded.
  if (UIPluginData* data = uiPluginData()) data->clickSource = source;
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  // Without an app instance the action still runs, just without a pushed context.
  if (app) app->pushAppContext();
  action();
  if (app) app->popAppContext();
}

}  // namespace

Slider::Slider(const aip::Rect& frame, double value)
    : Widget(kSliderKind, frame, std::string()), CustomEventsWidget(kSliderKind) {
  setUpClicks(0, 0);
  // Goes through setValue, so the initial value is clamped to [0, 1] as well.
  setValue(value);
}

Slider::Slider(const Slider& other)
    : Widget(kSliderKind, other.frameInWindow(nullptr), other.text_),
      ClickWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangingWidget(),
      CustomEventsWidget(kSliderKind) {
  setFrameAdjustment(other.frameAdjustment_);
  setUpClicks(0, 0);
  setValue(other.value());
  // The copy owns clones of the callbacks. setClickCallback places the clone in both click slots.
  setClickCallback(cloneOf(other.clickCallback()));
  setValueChangingCallback(cloneOf(other.valueChangingCallback()));
}

// The click callback is the double-click's too; only the click slot deletes it.
Slider::~Slider() { doubleClickSlot_.release(); }

void Slider::setClickCallback(core::Callback* callback) {
  // The double-click slot lets go of the old shared object first, so the click slot is the only
  // place that replaces it.
  doubleClickSlot_.release();
  ClickWidget::setClickCallback(callback);
  doubleClickSlot_.setCallback(callback);
}

// Sending the double-click setter through the same path keeps both slots holding the same object.
void Slider::setDoubleClickCallback(core::Callback* callback) { setClickCallback(callback); }

Widget* Slider::clone() const { return new Slider(*this); }

Stepper::Stepper(const aip::Rect& frame)
    : Widget(kStepperKind, frame, std::string()), CustomEventsWidget(kStepperKind) {
  setMouseEventsEnabled(true);
}

Stepper::Stepper(const Stepper& other)
    : Widget(kStepperKind, other.frameInWindow(nullptr), other.text_),
      FocusableWidget(),
      BlurrableWidget(),
      CustomEventsWidget(kStepperKind) {
  setFrameAdjustment(other.frameAdjustment_);
  setMouseEventsEnabled(true);
  setUpCallback(cloneOf(other.upCallback()));
  setDownCallback(cloneOf(other.downCallback()));
}

Widget* Stepper::clone() const { return new Stepper(*this); }

void Stepper::appearanceChanged() { update(); }

core::Callback* Stepper::upCallback() const { return up_.callback(); }
void Stepper::setUpCallback(core::Callback* callback) { up_.setCallback(callback); }
core::Callback* Stepper::downCallback() const { return down_.callback(); }
void Stepper::setDownCallback(core::Callback* callback) { down_.setCallback(callback); }

bool Stepper::onMouseDown() {
  inAppContext(this, [this] {
    aip::Point down, current;
    aip::Rect frame;
    mouseEventInfo(down, current, frame);
    const double height = frameInWindow(nullptr).size.height;
    // Example: for a frame 20 high, a press at y 10 runs up and a press at y 10.5 runs down. If
    // the chosen callback is unset, nothing runs.
    core::Callback* callback = down.y <= height * 0.5 ? up_.callback() : down_.callback();
    if (callback) callback->execute();
  });
  // Reports the event handled whether or not a callback ran.
  return true;
}

bool Stepper::onMouseUp() {
  // A release only records the source and pushes and pops the context around an empty action.
  inAppContext(this, [] {});
  return true;
}

}  // namespace pui
}  // namespace qen
