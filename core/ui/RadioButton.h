// The public radio button (a title or images, three states) and the radio-button group that keeps
// at most one of its members on and remembers a selected button, which comes back on when the last
// member that is on is turned off.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class RadioButton;
class RadioButtonGroup;
}  // namespace pui
namespace core {

class RadioButtonGroup;

class RadioButton : public WidgetHandle<RadioButton, pui::RadioButton>, public ClickOperations, public ImageOperations {
 public:
  RadioButton();
  // Width × 22 units; the native button sits at (-1, -4) from the location. States other than
  // 1 and -1 are 0.
  RadioButton(const Point& location, const std::string& title, double width, int32_t state);
  RadioButton(const RadioButton& other) = default;
  RadioButton& operator=(const RadioButton& other) = default;

  std::string text() const override;
  void setText(const std::string& text) override;

  virtual int32_t state() const;
  // The group follows: on turns the other members off.
  virtual void setState(int32_t state);
  virtual void setChecked(bool checked);
  virtual bool platformFlag() const;
  // The group the button belongs to (the button's own handle of it, not a copy), or null.
  virtual RadioButtonGroup* radioButtonGroup() const;
  // `click` brings the group in line for the current state, then runs the click callback; the
  // state stays.

  // The last handle goes: the button leaves its group's member ids and drops its group handle.
  static void releaseKind(__IntWidgetData& data);
};

struct __IntRadioGroupData {
  __IntRadioGroupData();
  // The selected handle and the platform group go (the members leave it).
  virtual ~__IntRadioGroupData();
  __IntRadioGroupData(const __IntRadioGroupData&) = delete;
  __IntRadioGroupData& operator=(const __IntRadioGroupData&) = delete;

  std::unique_ptr<pui::RadioButtonGroup> platformGroup;
  // Null when none.
  std::unique_ptr<RadioButton> selectedButton;
  std::set<int16_t> memberIds;
};

struct __IntRadioGroupContainer : __IntHandleContainer<__IntRadioGroupData> {};

using RadioGroupHandles = SharedHandle<__IntRadioGroupContainer, &__IntCoreGlobals::radioGroupRegistry>;

class RadioButtonGroup {
 public:
  // A new, empty group (an empty handle when the framework is not running).
  RadioButtonGroup();
  RadioButtonGroup(const RadioButtonGroup& other);
  virtual ~RadioButtonGroup();
  virtual RadioButtonGroup& operator=(const RadioButtonGroup& other);
  virtual bool operator==(const RadioButtonGroup& other) const;
  virtual bool operator!=(const RadioButtonGroup& other) const;
  // A button of another group leaves that group first.
  virtual void addRadioButton(const RadioButton& button);
  // The selection stays, also when it is this button.
  virtual void removeRadioButton(const RadioButton& button);
  virtual bool hasRadioButton(const RadioButton& button) const;
  // The members that still exist, in ascending control-id order.
  virtual std::vector<std::shared_ptr<RadioButton>> radioButtons() const;
  virtual const RadioButton* selectedRadioButton() const;
  virtual void setSelectedRadioButton(const RadioButton& button);
  virtual void clearSelection();

  __IntRadioGroupContainer* container = nullptr;

 private:
  friend void clearRadioGroupSelections();
  // Another handle of the group of `shared`.
  explicit RadioButtonGroup(__IntRadioGroupContainer* shared);
  // Step list of `removeRadioButton`; deletes the button's group handle last.
  void removeRadioButtonOf(const RadioButton& button) const;
  __IntRadioGroupData* data() const { return container ? container->data : nullptr; }
};

// Framework-internal: every group forgets its selected button, which lets groups and members that
// keep each other alive go (run at pre-shut-down).
void clearRadioGroupSelections();

}  // namespace core
}  // namespace qen
