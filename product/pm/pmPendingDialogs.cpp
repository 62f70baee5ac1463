// Until the public widgets exist: the maker's dialogs are not built.
#include "core/host/Illustrator.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/Callback.h"
#include "product/pm/pmAbout.h"
#include "product/pm/pmBasePrefs.h"
#include "product/pm/pmMaker.h"
#include "product/pm/pmMenus.h"
#include "product/pm/pmPrefs.h"
#include "product/pm/pmStrings.h"
#include "qen_plat/Sources/qenplatInternetGET.h"

namespace qen {
namespace core {
// Empty definitions complete the forward-declared widget types, so the unique_ptr members holding
// them can be destroyed.
class Button {};
class Checkbox {};
class Label {};
class ModalDialog {};
class TextField {};
class RadioButton {};
class RadioButtonGroup {};
}  // namespace core
}  // namespace qen

namespace pm {
pmBasePrefs::pmBasePrefs() = default;
pmBasePrefs::~pmBasePrefs() {
  for (const uint32_t id : timers_) qen::aip::TimerWindow::cancel(id);
}
void pmBasePrefs::buildUpdateDialog() {}
void pmBasePrefs::preShutdown() { commit(); }
// With no dialog to show, the message is dropped. The due date moves by the frequency, and the
// check is no longer due.
void pmBasePrefs::showUpdateDialog(const std::string&) {
  scheduleNextCheck();
  checkDue_ = false;
}
void pmBasePrefs::onAutoCheckToggled() {}
void pmBasePrefs::onFrequencyEdited() {}
void pmBasePrefs::blurFrequencyField() {}
void pmBasePrefs::applyDialogChoices() {}
void pmBasePrefs::onNotNow() {}
void pmBasePrefs::onGetUpdate() {}

pmPrefs::pmPrefs() = default;
pmPrefs::~pmPrefs() = default;
void pmPrefs::postStartup() { pmBasePrefs::postStartup(); }
void pmPrefs::onPreferencesMenu() {}
void pmPrefs::onDialogOK() {}
void pmPrefs::preShutdown() {
  pmBasePrefs::preShutdown();
  writeValues();
  pmBasePrefs::preShutdown();
  commit();
}

// The one line feed becomes "; ", so the acknowledgement reads as a single line.
std::string acknowledgementsText() {
  return replaceAll(std::string(kDisplayName) + " is built with the qen plug-in framework\nhttp://qen.pelmora.example",
                    "\n", "; ");
}
About::About() = default;
About::~About() = default;
void About::addMenuItem() {
  // The item goes into the About group, found or made like the preferences group.
  sharedMenuGroup(kAboutGroupName, qen::core::AboutMenuGroup, menuGroup_);
  menuItem_ = qen::core::MenuItem(menuGroup_, std::string(kDisplayName) + "...",
                                  qen::core::__Callback<About>(this, &About::show));
}
void About::buildDialog() {}
void About::show() {}
// The item is removed before its group, and each only when it was made.
void About::removeMenuItem() {
  if (!menuItem_.isEmpty()) menuItem_.removeFromHost();
  if (!menuGroup_.isEmpty()) menuGroup_.removeFromHost();
}
void About::releaseDialog() {}
}  // namespace pm
