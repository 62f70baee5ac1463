// The check box behind the public check box handle: a title, three states (1 ticked, 0 not,
// -1 mixed) and one click callback, which a double click runs too; an owner-drawn native check box
// once it is added to a window.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipPoint.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

// Toggle states of check boxes and radio buttons.
enum ToggleState : int32_t { kToggleOff = 0, kToggleOn = 1, kToggleMixed = -1 };

constexpr double kCheckboxHeight = 20.0;

class Checkbox : public Widget,
                 public ClickWidget,
                 public FocusableWidget,
                 public BlurrableWidget,
                 public CustomEventsWidget {
 public:
  // The native check box sits 3 units above the location.
  Checkbox(const aip::Point& origin, double width, const std::string& title, int32_t state);
  // Text, frame, state and a clone of the click callback.
  Checkbox(const Checkbox& other);
  ~Checkbox() override;

  Widget* clone() const override;
  void createNative(Window* window) override;

  // One callback serves clicks and double clicks.
  void setClickCallback(core::Callback* callback) override;
  core::Callback* doubleClickCallback() const override { return nullptr; }
  void setDoubleClickCallback(core::Callback*) override {}

  virtual int32_t state() const { return state_; }
  // Stores the state as given and repaints the native check box.
  virtual void setState(int32_t state);
  virtual void setChecked(bool checked) { setState(checked ? kToggleOn : kToggleOff); }
  // What a user's click does before the click callback: ticked becomes 0, anything else 1.
  void toggle() { setState(state_ == kToggleOn ? kToggleOff : kToggleOn); }

 private:
  int32_t state_ = kToggleOff;
};

}  // namespace pui
}  // namespace qen
