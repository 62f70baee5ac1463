// The update dialog of the maker's base preferences: the message, how often
// automatic checks run, "Not Now" and "Get Update".
#include <string>
#include <utility>

#include "core/host/Illustrator.h"
#include "core/plugin/Callback.h"
#include "core/ui/Button.h"
#include "core/ui/Checkbox.h"
#include "core/ui/Label.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/TextField.h"
#include "product/pm/pmBasePrefs.h"
#include "product/pm/pmMaker.h"
#include "qen_plat/Sources/qenplatInternetGET.h"
#include "qen_plat/Sources/qenplatSystem.h"

namespace pm {

namespace {

using Bound = qen::core::__Callback<pmBasePrefs>;

constexpr int32_t kCancelStyle = 10;
constexpr int32_t kDefaultStyle = 20;
constexpr int32_t kCentredText = 20;

// The field filter's rule: a text passes when it is empty or this is its first byte; nothing after
// the first byte is judged.
bool acceptedFirstByte(char byte) {
  // Converted to unsigned so that bytes of 0x80 and above compare as their values and not as
  // negatives; without it the 0xEF test could never match.
  const auto first = static_cast<unsigned char>(byte);
  return (first >= '0' && first <= '9') || first == 0x7F || first == 0xEF;
}

}  // namespace

// Builds the widgets once, and showUpdateDialog later refreshes them. The checkbox and days field
// start from autoCheck_ and checkFrequency_, and frequencyText_ is seeded here because
// onFrequencyEdited treats it as the text the field shows.
void pmBasePrefs::buildUpdateDialog() {
  updateDialog_ =
      std::make_unique<qen::core::ModalDialog>(std::string("Update ") + kDisplayName, qen::core::Size(320, 200));
  messageLabel_ = std::make_unique<qen::core::Label>(
      qen::core::Point(20, 20), std::string("An update to ") + kDisplayName + " plugin is available.", 270);
  messageLabel_->setHeight(96);
  updateDialog_->addWidget(*messageLabel_);
  autoCheckBox_ =
      std::make_unique<qen::core::Checkbox>(qen::core::Point(20, 132), "Check for updates every", 165, autoCheck_);
  autoCheckBox_->setClickCallback(Bound(this, &pmBasePrefs::onAutoCheckToggled));
  updateDialog_->addWidget(*autoCheckBox_);
  frequencyText_ = std::to_string(checkFrequency_);
  daysField_ = std::make_unique<qen::core::TextField>(qen::core::Point(184, 130), frequencyText_, 40);
  daysField_->setJustification(kCentredText);
  daysField_->setEnabled(autoCheck_);
  daysField_->setValueChangingCallback(Bound(this, &pmBasePrefs::onFrequencyEdited));
  daysField_->setValueChangedCallback(Bound(this, &pmBasePrefs::blurFrequencyField));
  updateDialog_->addWidget(*daysField_);
  // The "days" label sits 4 points to the right of the field's frame, so it follows the field if
  // the field moves or widens; a frame at x 184 and 40 wide puts it at 228.
  const qen::core::Rect field = daysField_->frame();
  updateDialog_->addWidget(qen::core::Label(qen::core::Point(field.origin.x + field.size.width + 4, 132), "days", 36));
  qen::core::Button notNow(qen::core::Point(20, 164), "Not Now", 135);
  notNow.setClickCallback(Bound(this, &pmBasePrefs::onNotNow));
  notNow.setStyle(kCancelStyle);
  updateDialog_->addWidget(notNow);
  qen::core::Button getUpdate(qen::core::Point(165, 164), "Get Update", 135);
  getUpdate.setClickCallback(Bound(this, &pmBasePrefs::onGetUpdate));
  getUpdate.setStyle(kDefaultStyle);
  updateDialog_->addWidget(getUpdate);
}

// Preferences are committed before the dialog goes, and the dialog is destroyed only if it was
// built.
void pmBasePrefs::preShutdown() {
  commit();
  if (updateDialog_) updateDialog_->destroy();
}

// The message, days text and checkbox are reset from stored state before each showing. The next
// check is scheduled and checkDue_ is cleared even when no dialog exists.
void pmBasePrefs::showUpdateDialog(const std::string &message) {
  if (updateDialog_) {
    messageLabel_->setText(message);
    daysField_->setText(frequencyText_);
    autoCheckBox_->setState(autoCheck_ ? 1 : 0);
    // Focus goes to the days field only while it is enabled.
    if (autoCheck_)
      daysField_->focus();
    else
      daysField_->blur();
    updateDialog_->show();
  }
  scheduleNextCheck();
  checkDue_ = false;
}

// A checkbox state of 1 means checked. The days field is enabled to match, and turning checks off
// also queues a warning.
void pmBasePrefs::onAutoCheckToggled() {
  autoCheck_ = autoCheckBox_->state() == 1;
  daysField_->setEnabled(autoCheck_);
  if (autoCheck_) {
    daysField_->focus();
    return;
  }
  daysField_->blur();
  queueMessage(std::string("Are you sure you want to disable this? Update "
                           "checks to this version of ") +
               kDisplayName + " are recommended at least every 30 days.");
}

void pmBasePrefs::onFrequencyEdited() {
  // Before this change the field held the frequency text, or nothing (the frequency text is never
  // empty). A key typed or erased in the frequency text is judged and applied there, so that a key
  // does not copy the whole text; any other change is read whole.
  qen::core::TextField::TypedChange typed;
  // Only a typed change whose length equals the stored text's length is applied in place. With "7"
  // stored, typing "1" at start 1 judges '7' and stores "71".
  if (daysField_->typedChange(typed) && typed.length == frequencyText_.size()) {
    // What a field left empty keeps, as below.
    if (typed.typed.empty() && typed.removed == typed.length) return;
    // The first byte after the edit: the old one when the edit starts past it, else the first
    // typed byte, else the first old byte left after the deletion. Erasing 1 byte at 0 from "30"
    // judges '0'.
    const char first = typed.start > 0        ? frequencyText_[0]
                       : !typed.typed.empty() ? typed.typed[0]
                                              : frequencyText_[typed.removed];
    // A rejected edit is undone by writing the stored text back to the field.
    if (acceptedFirstByte(first))
      frequencyText_.replace(typed.start, typed.removed, typed.typed);
    else
      daysField_->setText(frequencyText_);
    return;
  }
  std::string text = daysField_->text();
  // An emptied field leaves frequencyText_ unchanged, which keeps it from ever being empty.
  if (text.empty()) return;
  if (acceptedFirstByte(text[0]))
    frequencyText_ = std::move(text);
  else
    daysField_->setText(frequencyText_);
}

void pmBasePrefs::blurFrequencyField() { daysField_->blur(); }

// Both buttons use this. The field text becomes checkFrequency_, and checkFrequencyFromText sets
// advised to ask for the 30-day notice. The next check is rescheduled after the frequency is set,
// and the checkbox state is taken last.
void pmBasePrefs::applyDialogChoices() {
  bool advised = false;
  checkFrequency_ = checkFrequencyFromText(daysField_->text(), advised);
  if (advised)
    queueMessage(std::string("Update checks to this version of ") + kDisplayName +
                 " are recommended at least every 30 days.");
  scheduleNextCheck();
  autoCheck_ = autoCheckBox_->state() == 1;
}

// Choices are applied and written before they are committed and the dialog is dismissed.
void pmBasePrefs::onNotNow() {
  applyDialogChoices();
  writeValues();
  commit();
  updateDialog_->dismiss();
}

void pmBasePrefs::onGetUpdate() {
  // Holding Alt at the click asks downloadAddress for the beta address.
  const bool beta = (qen::core::currentModifierKeys() & qen::core::AltModifierKey) != 0;
  applyDialogChoices();
  updateDialog_->dismiss();
  commit();
  downloadAddress_ = downloadAddress(qen::core::Illustrator::instance()->majorVersion(), beta);
  // The file name is whatever follows the last '/'. With no '/', rfind gives npos, and npos + 1
  // wraps to 0, so the whole address is used.
  downloadFileName_ = downloadAddress_.substr(downloadAddress_.rfind('/') + 1);
  // The address opens in the browser instead when pending_ is set or the download request cannot
  // start.
  if (pending_ || !startRequest(RequestKind::Download, downloadAddress_))
    qen::core::Illustrator::instance()->openURL(downloadAddress_);
}

}  // namespace pm
