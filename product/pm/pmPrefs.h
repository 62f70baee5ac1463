// The product's preferences: the maker's base preferences plus the two scan options, kept in the
// same file, their item "Sorvella..." in the maker's preferences group and their dialog.
#pragma once

#include <memory>

#include "product/pm/pmBasePrefs.h"

namespace qen {
namespace core {
class RadioButton;
class RadioButtonGroup;
}  // namespace core
}  // namespace qen

namespace pm {

class pmPrefs : public pmBasePrefs {
 public:
  pmPrefs();
  ~pmPrefs() override;

  void setDefaults() override {}
  // The base load, the menu item, then the file and the values once more.
  void load() override;
  // The base's dialog, then the preferences dialog.
  void postStartup() override;
  // Everything written, no dialog keeps a window.
  void preShutdown() override;
  void shutdown() override {}
  void readValues() override;
  void writeValues() override;

  // The menu item: the dialog shows the options.
  void onPreferencesMenu();
  // The dialog's OK: the options from the controls, saved at once.
  void onDialogOK();

  qen::core::ModalDialog* dialog() const { return dialog_.get(); }

 private:
  std::unique_ptr<qen::core::ModalDialog> dialog_;
  qen::core::BoolPref serialPref_;
  qen::core::BoolPref skipPref_;
  std::unique_ptr<qen::core::Checkbox> skipBox_;
  std::unique_ptr<qen::core::RadioButton> oneAtATime_;
  std::unique_ptr<qen::core::RadioButton> allAtOnce_;
  std::unique_ptr<qen::core::RadioButtonGroup> radioGroup_;
};

}  // namespace pm
