// The product preferences' dialog: the reporting method and whether locked and
// hidden art is skipped.
#include "core/plugin/Callback.h"
#include "core/ui/Box.h"
#include "core/ui/Checkbox.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/RadioButton.h"
#include "product/pm/pmGlobals.h"
#include "product/pm/pmMaker.h"
#include "product/pm/pmPrefs.h"

namespace pm {

pmPrefs::pmPrefs() = default;

pmPrefs::~pmPrefs() = default;

void pmPrefs::postStartup() {
  pmBasePrefs::postStartup();
  // OK runs onDialogOK; Cancel has no callback, so it leaves the options as they were.
  const qen::core::ModalDialog::ButtonOptions ok(true, qen::core::__Callback<pmPrefs>(this, &pmPrefs::onDialogOK), true,
                                                 "");
  const qen::core::ModalDialog::ButtonOptions cancel(true, true, "");
  dialog_ = std::make_unique<qen::core::ModalDialog>(std::string(kDisplayName) + " Preferences",
                                                     qen::core::Size(300, 108), ok, cancel);
  const qen::core::Rect boxFrame(16, 16, 268, 63);
  dialog_->addWidget(qen::core::Box(boxFrame, "Reporting method:"));
  oneAtATime_ = std::make_unique<qen::core::RadioButton>(qen::core::Point(24, 38), "One at a time", 120, 0);
  dialog_->addWidget(*oneAtATime_);
  allAtOnce_ = std::make_unique<qen::core::RadioButton>(qen::core::Point(24, 56), "All at once", 120, 0);
  dialog_->addWidget(*allAtOnce_);
  radioGroup_ = std::make_unique<qen::core::RadioButtonGroup>();
  radioGroup_->addRadioButton(*oneAtATime_);
  radioGroup_->addRadioButton(*allAtOnce_);
  // The checkbox sits 12 below the box: 16 + 63 + 12 = 91.
  skipBox_ = std::make_unique<qen::core::Checkbox>(qen::core::Point(16, boxFrame.origin.y + boxFrame.size.height + 12),
                                                   "Skip locked or hidden items", 268, 0);
  dialog_->addWidget(*skipBox_);
}

void pmPrefs::onPreferencesMenu() {
  // Until postStartup builds the dialog, the menu item does nothing.
  if (!dialog_) return;
  const pmGlobals &options = globals();
  skipBox_->setState(options.skipLockedHidden ? 1 : 0);
  (options.serialReport ? oneAtATime_ : allAtOnce_)->setChecked(true);
  dialog_->show();
}

void pmPrefs::onDialogOK() {
  // State 1 means checked.
  globals().skipLockedHidden = skipBox_->state() == 1;
  // Serial reporting is on exactly when "One at a time" is checked.
  globals().serialReport = oneAtATime_->state() == 1;
  skipPref_.setValue(globals().skipLockedHidden);
  serialPref_.setValue(globals().serialReport);
  // Saved at once rather than at shutdown.
  saveFile();
}

void pmPrefs::preShutdown() {
  pmBasePrefs::preShutdown();
  writeValues();
  // The window is destroyed after the values are written and before the final commit.
  if (dialog_) dialog_->destroy();
  pmBasePrefs::preShutdown();
  commit();
}

}  // namespace pm
