// The public slider (a value from 0 to 1) and stepper (up and down presses).
#pragma once

#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class Slider;
class Stepper;
}  // namespace pui
namespace core {

class Slider : public WidgetHandle<Slider, pui::Slider> {
 public:
  // An empty handle.
  Slider();
  // A slider at `frame` (units) at `value`, clamped to [0, 1].
  Slider(const Rect& frame, double value);
  Slider(const Slider& other) = default;
  Slider& operator=(const Slider& other) = default;

  // 0.0 without a slider.
  virtual double value() const;
  // Clamped to [0, 1].
  virtual void setValue(double value);
  virtual void valueChanging();
  virtual Callback* valueChangingCallback() const;
  virtual void setValueChangingCallback(const Callback& callback);
};

class Stepper : public WidgetHandle<Stepper, pui::Stepper> {
 public:
  // An empty handle.
  Stepper();
  // A stepper at `frame` (units).
  explicit Stepper(const Rect& frame);
  Stepper(const Stepper& other) = default;
  Stepper& operator=(const Stepper& other) = default;

  // Run for a press on the upper half (its middle included).
  virtual Callback* upCallback() const;
  virtual void setUpCallback(const Callback& callback);
  virtual Callback* downCallback() const;
  virtual void setDownCallback(const Callback& callback);
};

}  // namespace core
}  // namespace qen
