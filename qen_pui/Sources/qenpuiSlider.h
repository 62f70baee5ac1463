// The horizontal slider (a value from 0 to 1) and the stepper (an up and a down arrow, each with its
// callback) behind the public slider and stepper handles.
#pragma once

#include "core/geometry/aipRect.h"
#include "core/plugin/Callback.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

// The native slider's thumb length in pixels.
constexpr int kSliderThumbLength = 28;

class Slider : public Widget,
               public ClickWidget,
               public FocusableWidget,
               public BlurrableWidget,
               public ValueChangingWidget,
               public CustomEventsWidget {
 public:
  Slider(const aip::Rect& frame, double value);
  // Text, frame, value, the click callback (a double click runs it too) and the value-changing
  // callback; no focus or blur callbacks.
  Slider(const Slider& other);
  ~Slider() override;

  Widget* clone() const override;
  void appearanceChanged() override;
  void createNative(Window* window) override;
  // The click callback serves double clicks too: either setter sets both.
  void setClickCallback(core::Callback* callback) override;
  void setDoubleClickCallback(core::Callback* callback) override;

  // From the trackbar's position within its range when there is one, else the stored value.
  virtual double value() const;
  // Clamped to [0, 1]; the trackbar's position follows, rounded.
  virtual void setValue(double value);

 private:
  double value_ = 0.0;
};

class Stepper : public Widget, public FocusableWidget, public BlurrableWidget, public CustomEventsWidget {
 public:
  explicit Stepper(const aip::Rect& frame);
  // Text, frame and clones of the up and down callbacks; no focus or blur callbacks.
  Stepper(const Stepper& other);

  Widget* clone() const override;
  void appearanceChanged() override;
  void createNative(Window* window) override;

  virtual core::Callback* upCallback() const;
  // Takes the callback; the one held is deleted unless it is the same.
  virtual void setUpCallback(core::Callback* callback);
  virtual core::Callback* downCallback() const;
  virtual void setDownCallback(core::Callback* callback);

  // A press in the upper half (its middle included) runs the up callback, below it the down one.
  bool onMouseDown() override;
  // A release runs nothing.
  bool onMouseUp() override;

 private:
  EventSlot up_;
  EventSlot down_;
};

}  // namespace pui
}  // namespace qen
