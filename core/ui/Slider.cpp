/*
 * Wraps the platform slider and stepper in public handles. Each creating constructor makes a
 * platform widget only while the framework runs and hands it to the handle with `adopt`; every
 * accessor goes through `typed()`, so an empty handle reads as 0.0 or null and ignores setters.
 * Callbacks reach the platform widget as the result of `cloneCallback`, not as the caller's
 * object.
 */
#include "core/ui/Slider.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiSlider.h"

namespace qen {
namespace core {

// Both handle templates are instantiated here, since their member definitions come from the
// included handle definitions.
template class WidgetHandle<Slider, pui::Slider>;
template class WidgetHandle<Stepper, pui::Stepper>;

Slider::Slider() = default;

Slider::Slider(const Rect& frame, double value) {
  // When the framework is not running the handle stays empty, like the default constructor's.
  if (WidgetHandles::running()) adopt(new pui::Slider(__IntValueAccess::push(frame), value));
}

double Slider::value() const {
  pui::Slider* slider = typed();
  return slider ? slider->value() : 0.0;
}

void Slider::setValue(double value) {
  if (pui::Slider* slider = typed()) slider->setValue(value);
}

void Slider::valueChanging() {
  if (pui::Slider* slider = typed()) slider->valueChanging();
}

Callback* Slider::valueChangingCallback() const {
  pui::Slider* slider = typed();
  return slider ? slider->valueChangingCallback() : nullptr;
}

void Slider::setValueChangingCallback(const Callback& callback) {
  // The platform slider receives what `cloneCallback` makes from `callback`, so the caller's
  // object is not kept.
  if (pui::Slider* slider = typed()) slider->setValueChangingCallback(cloneCallback(callback));
}

Stepper::Stepper() = default;

Stepper::Stepper(const Rect& frame) {
  // Without the framework running no platform stepper is made and every accessor below falls back
  // to null or does nothing.
  if (WidgetHandles::running()) adopt(new pui::Stepper(__IntValueAccess::push(frame)));
}

Callback* Stepper::upCallback() const {
  pui::Stepper* stepper = typed();
  return stepper ? stepper->upCallback() : nullptr;
}

void Stepper::setUpCallback(const Callback& callback) {
  if (pui::Stepper* stepper = typed()) stepper->setUpCallback(cloneCallback(callback));
}

Callback* Stepper::downCallback() const {
  pui::Stepper* stepper = typed();
  return stepper ? stepper->downCallback() : nullptr;
}

void Stepper::setDownCallback(const Callback& callback) {
  if (pui::Stepper* stepper = typed()) stepper->setDownCallback(cloneCallback(callback));
}

}  // namespace core
}  // namespace qen
