// Path Counter's one preference, "count a compound path once", kept in the preferences file of the
// user's application-data folder, and the dialog that sets it (Preferences > Path Counter...).
#pragma once

#include <memory>
#include <string>

#include "core/plugin/MenuItem.h"
#include "core/prefs/Preferences.h"

namespace qen {
namespace core {
class Checkbox;
class ModalDialog;
}  // namespace core
}  // namespace qen

namespace pathcounter {

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // At start-up: reads the file (made with the default when missing) and adds the menu item.
  void load();
  // After start-up: builds the dialog.
  void buildDialog();
  // Before shut-down: the dialog gives its window back.
  void release();
  void removeMenuItem();

  bool countCompoundPaths() const { return compoundAsOne_; }
  // The preferences file; "" when the application-data folder is unusable.
  const std::string& filePath() const { return filePath_; }

  void onPreferencesMenu();
  void onDialogOK();

 private:
  std::string filePath_;
  qen::core::Preferences preferences_;
  qen::core::BoolPref compoundPref_;
  bool compoundAsOne_ = true;
  qen::core::MenuItem menuItem_;
  std::unique_ptr<qen::core::ModalDialog> dialog_;
  std::unique_ptr<qen::core::Checkbox> compoundBox_;
};

}  // namespace pathcounter
