// The owner-drawn toggles: the check box (a rounded box, empty, ticked or with a dash) and the radio
// buttons (a circle with a dot or a dash, or images on a button face), each with its title to the
// right in the host theme's colours. Their mouse and focus handling is the owner-drawn controls'.
#pragma once

#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

class Checkbox;
class RadioButton;

// The native control of a check box or radio button (`Model`): a user's click toggles the box or
// selects the button before its callback runs; `paint` draws the face the control was made with.
template <class Model>
class WinMfcToggle : public WinMfcOwnerDrawnControl {
 public:
  using Paint = void (*)(Model& model, LPDRAWITEMSTRUCT item, bool enabled);
  WinMfcToggle(Model* model, OwnerDrawnRepaints repaints, Paint paint);
  ~WinMfcToggle() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  void beforeClick() override;

 private:
  Model* model_;
  Paint paint_;
};

// The check box's control.
class WinMfcCheckbox : public WinMfcToggle<Checkbox> {
 public:
  explicit WinMfcCheckbox(Checkbox* model);
};

// The radio button's control with its title beside a circle.
class WinMfcTextRadioButton : public WinMfcToggle<RadioButton> {
 public:
  explicit WinMfcTextRadioButton(RadioButton* model);
};

// The radio button's control showing its images on a button face.
class WinMfcImageRadioButton : public WinMfcToggle<RadioButton> {
 public:
  explicit WinMfcImageRadioButton(RadioButton* model);
};

}  // namespace pui
}  // namespace qen
