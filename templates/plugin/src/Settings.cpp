/*
 * Keeps the compound-path preference in step between the preferences file, compoundAsOne_ and the
 * dialog's checkbox. load must run first: it fixes the file path, reads the value or creates it
 * with default true, writes the file back and makes the menu item. buildDialog then makes the
 * dialog, which onPreferencesMenu fills from the flag and onDialogOK reads back and saves.
 */
#include "Settings.h"

#include "core/plugin/Callback.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/Checkbox.h"
#include "core/ui/ModalDialog.h"
#include "qen_plat/Sources/qenplatFile.h"

namespace pathcounter {

namespace {
using Bound = qen::core::__Callback<Settings>;
constexpr char kCompoundKey[] = "compoundAsOne";
}  // namespace

Settings::Settings() = default;

Settings::~Settings() = default;

// doc: preferences
void Settings::load() {
  const std::string folder = qen::core::appDataPath("Path Counter", true);
  // Without a usable folder filePath_ stays empty, every load and save is skipped, and the
  // preference lives only in memory.
  if (!folder.empty() && qen::core::folderExists(folder)) filePath_ = folder + "\\Preferences";
  if (!filePath_.empty()) qen::core::loadPreferencesFile(filePath_, preferences_);
  if (preferences_.getOrCreateBoolPref(kCompoundKey, true, compoundPref_)) compoundAsOne_ = compoundPref_.value();
  if (!filePath_.empty()) preferences_.save(filePath_);
  menuItem_ = qen::core::MenuItem(qen::core::PreferencesMenuGroup, "Path Counter...",
                                  Bound(this, &Settings::onPreferencesMenu));
}
// doc: end

// doc: dialog
void Settings::buildDialog() {
  const qen::core::ModalDialog::ButtonOptions ok(true, Bound(this, &Settings::onDialogOK), true, "");
  const qen::core::ModalDialog::ButtonOptions cancel(true, true, "");
  dialog_ = std::make_unique<qen::core::ModalDialog>("Path Counter Preferences", qen::core::Size(280, 60), ok, cancel);
  compoundBox_ = std::make_unique<qen::core::Checkbox>(qen::core::Point(16, 16), "Count a compound path once", 248, 0);
  dialog_->addWidget(*compoundBox_);
}

void Settings::onPreferencesMenu() {
  // Chosen before buildDialog, the menu item does nothing.
  if (!dialog_) return;
  compoundBox_->setState(compoundAsOne_ ? 1 : 0);
  dialog_->show();
}

void Settings::onDialogOK() {
  // Only state 1 keeps the flag on.
  compoundAsOne_ = compoundBox_->state() == 1;
  compoundPref_.setValue(compoundAsOne_);
  if (!filePath_.empty()) preferences_.save(filePath_);
}
// doc: end

void Settings::release() {
  if (dialog_) dialog_->destroy();
}

void Settings::removeMenuItem() {
  if (!menuItem_.isEmpty()) menuItem_.removeFromHost();
}

}  // namespace pathcounter
