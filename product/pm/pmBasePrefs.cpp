/*
 * Keeps the plug-in's preferences file in its own folder under the host's "Pelmora" data folder,
 * the update-check values read from it, and a queue of messages shown later. load schedules the
 * two start-up callbacks before anything can fail, resolves the folder, loads the file, reads the
 * values and writes them straight back. The ids of scheduled callbacks go into timers_ so the
 * destructor can cancel them. Messages wait in the queue until the first flush at 60 s. After
 * that, each queued message schedules a flush at once, and flushScheduled_ keeps at most one such
 * flush pending.
 */
#include "product/pm/pmBasePrefs.h"

#include <limits>

#include "core/host/Alerts.h"
#include "core/host/ScheduleCallback.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/Callback.h"
#include "core/ui/Checkbox.h"
#include "core/ui/Label.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/TextField.h"
#include "product/pm/pmMaker.h"
#include "product/pm/pmMenus.h"
#include "qen_plat/Sources/qenplatFile.h"
#include "qen_plat/Sources/qenplatInternetGET.h"
#include "qen_plat/Sources/qenplatString.h"
#include "qen_plat/Sources/qenplatTime.h"

namespace pm {

namespace {

using Bound = qen::core::__Callback<pmBasePrefs>;

constexpr double kQueuedMessagesDelay = 60;
constexpr double kAutoCheckDelay = 90;
constexpr uint32_t kFolderPermissions = 511;
constexpr char kDateFormat[] = "Y-m-d";

// The display name comes first, so messages read "Sorvella: There was an error ...".
std::string prefixed(const char* text) { return std::string(kDisplayName) + text; }

// Today's date as the file keeps it.
std::string todayText() { return qen::core::Date::today().format(kDateFormat); }

// Whether the text is a date as the file keeps it (the calendar accepts it and writes it back alike).
bool isDateText(const std::string& text) {
  // Surrounding white space is trimmed first, so it alone never fails the round trip; any text the
  // calendar would write back differently is refused.
  const std::string trimmed = qen::utils::trim(text);
  return qen::core::Date(trimmed).format(kDateFormat) == trimmed;
}

// Saturates instead of wrapping: a stored 5000000000 becomes 2147483647, and scheduleNextCheck
// later clamps it to 180.
int32_t toInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

pmBasePrefs::pmBasePrefs() = default;

pmBasePrefs::~pmBasePrefs() {
  // The object must not be reached by a callback still scheduled.
  for (const uint32_t id : timers_) qen::aip::TimerWindow::cancel(id);
}

void pmBasePrefs::load() {
  // Scheduled before any early return, so both callbacks run even when no folder is usable. This
  // first flush does not set flushScheduled_.
  timers_.push_back(qen::core::scheduleCallback(Bound(this, &pmBasePrefs::onAutoCheckTimer), kAutoCheckDelay));
  timers_.push_back(qen::core::scheduleCallback(Bound(this, &pmBasePrefs::onShowQueuedMessages), kQueuedMessagesDelay));
  // Reset first, so a failed load leaves no first run and an unusable location, and saveFile and
  // loadFile then do nothing.
  firstRun_ = false;
  locationUsable_ = false;
  std::string path = qen::core::appDataPath("Pelmora", true);
  // A file of either name where the folder belongs does not count as the folder.
  if (path.empty() || !qen::core::folderExists(path)) return;
  // With kDisplayName "Sorvella" and generation "23", the folder is "...\Sorvella 23".
  path += "\\" + std::string(kDisplayName) + " " + kProductGeneration;
  // When creation fails, this alert shows. The folder is then still missing, so the next alert
  // shows as well before returning.
  if (!qen::core::folderExists(path) && !qen::core::createFolder(path, kFolderPermissions))
    qen::core::alerts::showMessage(
        prefixed(": There was an error creating the preferences directory. Please report this as a bug."));
  if (!qen::core::folderExists(path)) {
    qen::core::alerts::showMessage(
        prefixed(": There was an error verifying the preferences location. Please report this as a bug."));
    return;
  }
  locationUsable_ = true;
  filePath_ = path + "\\Preferences";
  // A missing file means a first run; this is decided before the load.
  firstRun_ = !qen::core::pathExists(filePath_);
  // On failure no welcome is queued, and the values are neither read nor written back.
  if (!qen::core::loadPreferencesFile(filePath_, preferences_)) {
    qen::core::alerts::showMessage(
        prefixed(": There was an error loading the preferences file. Please report this as a bug."));
    return;
  }
  if (firstRun_) showWelcome();
  readValues();
  // Writing at once puts defaults and repaired members into the file.
  commit();
}

void pmBasePrefs::readValues() {
  const std::string today = todayText();
  dropMemberOfOtherKind("vCheckDue", qen::core::StringPrefType);
  dropMemberOfOtherKind("vCheckFreq", qen::core::NumberPrefType);
  dropMemberOfOtherKind("autoVCheck", qen::core::BoolPrefType);
  // A get that fails leaves the member as it was (30 days, automatic checks on, the due date
  // unchanged).
  if (preferences_.getOrCreateStringPref("vCheckDue", today, duePref_)) dueDate_ = duePref_.value();
  if (preferences_.getOrCreateNumberPref("vCheckFreq", int64_t{30}, frequencyPref_))
    checkFrequency_ = toInt32(frequencyPref_.intValue());
  if (preferences_.getOrCreateBoolPref("autoVCheck", true, autoPref_)) autoCheck_ = autoPref_.value();
  if (!isDateText(dueDate_)) {
    // A due date the calendar refuses: the check is due, and the file gets today's date.
    dueDate_ = today;
    checkDue_ = true;
    return;
  }
  // Due on or after the stored day; a first run stores today, so its check is due at once.
  checkDue_ = qen::core::Date::today() >= qen::core::Date(dueDate_);
}

// These are the pref objects that readValues bound to the file's members.
void pmBasePrefs::writeValues() {
  duePref_.setValue(dueDate_);
  frequencyPref_.setIntValue(checkFrequency_);
  autoPref_.setValue(autoCheck_);
  saveFile();
}

void pmBasePrefs::dropMemberOfOtherKind(const std::string& key, qen::core::PrefType kind) {
  std::unique_ptr<qen::core::PrefData> stored;
  // A member is removed only when it exists and its kind differs.
  if (preferences_.prefForKey(key, stored) && stored->dataType() != kind) preferences_.remove(*stored);
}

void pmBasePrefs::saveFile() {
  if (locationUsable_) preferences_.save(filePath_);
}

void pmBasePrefs::loadFile() {
  if (!locationUsable_) return;
  // An empty object is filled through loadPreferencesFile; otherwise it reloads itself from the
  // path.
  if (preferences_.isEmpty())
    qen::core::loadPreferencesFile(filePath_, preferences_);
  else
    preferences_.loadFile(filePath_);
}

void pmBasePrefs::commit() { writeValues(); }

void pmBasePrefs::postStartup() { buildUpdateDialog(); }

void pmBasePrefs::shutdown() {
  // The item is removed only when it was made.
  if (!menuItem_.isEmpty()) menuItem_.removeFromHost();
}

void pmBasePrefs::showWelcome() {
  queueMessage(std::string("Welcome to ") + kDisplayName + "! " + "\n\n" +
               "Please note that the plugin's About Box has buttons for " + "online documentation and support.");
}

void pmBasePrefs::queueMessage(std::string message) {
  messages_.push_back(std::move(message));
  // Before the first flush, messages just wait for the 60 s callback.
  if (messagesShown_) scheduleFlush(0);
}

void pmBasePrefs::scheduleFlush(double delay) {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  timers_.push_back(qen::core::scheduleCallback(Bound(this, &pmBasePrefs::onShowQueuedMessages), delay));
}

void pmBasePrefs::onShowQueuedMessages() {
  flushScheduled_ = false;
  // A message queued while another is shown joins this round.
  while (!messages_.empty()) {
    // The front is copied because erase would invalidate a reference to it.
    const std::string message = messages_.front();
    messages_.erase(messages_.begin());
    qen::core::alerts::showMessage(message);
  }
  messagesShown_ = true;
}

void pmBasePrefs::addPreferencesMenuItem(const std::string& name) {
  // The group is found by name when another of the maker's plug-ins made it, and made otherwise.
  sharedMenuGroup(kPreferencesGroupName, qen::core::PreferencesMenuGroup, menuGroup_);
  // No target: the caller sets the item's real callback.
  menuItem_ = qen::core::MenuItem(menuGroup_, name + "...", Bound(nullptr, &pmBasePrefs::commit));
}

}  // namespace pm
