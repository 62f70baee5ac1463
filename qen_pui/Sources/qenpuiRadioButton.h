// The radio button behind the public radio button handle (a title or images, three states, the
// client's click callback) and the group that keeps at most one of its buttons on and may name a
// default button that comes back on when the selection would otherwise become empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipPoint.h"
#include "core/plugin/Containers.h"
#include "qen_pui/Sources/qenpuiCheckbox.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

class RadioButtonGroup;

constexpr double kRadioButtonHeight = 22.0;

class RadioButton : public Widget,
                    public ClickWidget,
                    public FocusableWidget,
                    public BlurrableWidget,
                    public ImageWidget,
                    public CustomEventsWidget {
 public:
  // The native button sits at (-1, -4) from the location, 22 units high.
  RadioButton(const aip::Point& origin, double width, const std::string& title, int32_t state);
  // Text, frame, images, state and a clone of the client's callback; in no group.
  RadioButton(const RadioButton& other);
  // Leaves its group.
  ~RadioButton() override;

  Widget* clone() const override;
  void createNative(Window* window) override;

  // The client's callback, run after the group is brought in line by a click.
  core::Callback* clickCallback() const override { return clickCallback_.get(); }
  void setClickCallback(core::Callback* callback) override;
  core::Callback* doubleClickCallback() const override { return nullptr; }
  void setDoubleClickCallback(core::Callback*) override {}

  virtual int32_t state() const { return state_; }
  // Stores the state, repaints and brings the group in line.
  virtual void setState(int32_t state);
  virtual void setSelected(bool selected) { setState(selected ? kToggleOn : kToggleOff); }
  virtual RadioButtonGroup* group() const { return group_; }
  // No operation sets it.
  virtual bool platformFlag() const { return false; }

  // The click mix-in's action: the group in line for the current state, then the client's callback.
  void clickAction();

 private:
  friend class RadioButtonGroup;
  // The state without bringing the group in line.
  void storeState(int32_t state);
  void installClickAction();

  RadioButtonGroup* group_ = nullptr;
  int32_t state_ = kToggleOff;
  std::unique_ptr<core::Callback> clickCallback_;
};

class RadioButtonGroup {
 public:
  RadioButtonGroup();
  // The members leave the group.
  virtual ~RadioButtonGroup();
  RadioButtonGroup(const RadioButtonGroup&) = delete;
  RadioButtonGroup& operator=(const RadioButtonGroup&) = delete;

  // Refuses none, a button in any group and one listed already.
  virtual void add(RadioButton* button);
  // Also forgets the default when it is that button.
  virtual void remove(RadioButton* button);
  virtual bool contains(RadioButton* button) const;
  virtual const utils::List<RadioButton*>& buttons() const { return *buttons_; }
  virtual RadioButton* defaultButton() const { return defaultButton_; }
  // Accepts none or a member.
  virtual void setDefaultButton(RadioButton* button);

  // After `button` took `state`: on turns every member off, mixed turns the ones on mixed; with a
  // default button, off brings the default back when nothing is on or mixed, or turns the one
  // mixed member on. Then `button` takes `state` again.
  void bringInLine(RadioButton* button, int32_t state);

 private:
  std::unique_ptr<utils::List<RadioButton*>> buttons_;
  RadioButton* defaultButton_ = nullptr;
};

}  // namespace pui
}  // namespace qen
