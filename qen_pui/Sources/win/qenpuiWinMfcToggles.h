// The owner-drawn toggles: the check box (a rounded box, empty, ticked or with a dash) and the radio
// buttons (a circle with a dot or a dash, or images on a button face), each with its title to the
// right in the host theme's colours. Their mouse and focus handling is the owner-drawn controls'.
#pragma once

#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

class Checkbox;
class RadioButton;

class WinMfcCheckbox : public WinMfcOwnerDrawnControl {
 public:
  explicit WinMfcCheckbox(Checkbox* checkbox);
  ~WinMfcCheckbox() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // A user's click toggles the box before its callback runs.
  void beforeClick() override;

 private:
  Checkbox* checkbox_;
};

class WinMfcTextRadioButton : public WinMfcOwnerDrawnControl {
 public:
  explicit WinMfcTextRadioButton(RadioButton* button);
  ~WinMfcTextRadioButton() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // A user's click selects the button before its callback runs.
  void beforeClick() override;

 private:
  RadioButton* button_;
};

class WinMfcImageRadioButton : public WinMfcOwnerDrawnControl {
 public:
  explicit WinMfcImageRadioButton(RadioButton* button);
  ~WinMfcImageRadioButton() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  void beforeClick() override;

 private:
  RadioButton* button_;
};

}  // namespace pui
}  // namespace qen
