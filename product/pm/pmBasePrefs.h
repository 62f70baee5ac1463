// The maker's base class for a plug-in's preferences: the preferences file and its update-check
// values, the two one-shot start-up callbacks (queued messages at 60 s, the automatic update check
// at 90 s), the first-run welcome, the message queue, the plug-in's item in the maker's shared
// preferences menu group, and the update check with its dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/plugin/MenuGroup.h"
#include "core/plugin/MenuItem.h"
#include "core/prefs/Preferences.h"

namespace qen {
namespace core {
class Button;
class Checkbox;
class InternetGET;
class Label;
class ModalDialog;
class TextField;
}  // namespace core
}  // namespace qen

namespace pm {

// What an update check's answer means.
enum class UpdateAnswer {
  Newer,        // above the installed version
  Current,      // the installed version or below
  Unsupported,  // -1: this build is no longer supported
  NotListed,    // 0: the product is not listed
  Failed,       // empty, or not a number
};
UpdateAnswer classifyUpdateAnswer(const std::string& body);
// The answer as the update dialog shows it: its first line that is not blank (ended by any line
// break), without control characters (C0, DEL, C1) or marks and controls of direction (U+061C,
// U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), each ill-formed UTF-8 sequence as U+FFFD,
// without white space around it and cut after 32 bytes ("..." then marks the cut). The answer is
// judged by the same line as it came.
std::string shownUpdateAnswer(const std::string& body);

// The days between automatic checks from the days field's text: 1 to 180 (30 when it does not
// parse); `advised` tells whether the text asked for more than the advised 30 days.
int32_t checkFrequencyFromText(const std::string& text, bool& advised);

// The addresses on the maker's site.
std::string updateCheckAddress();
std::string downloadAddress(int32_t hostMajorVersion, bool beta);

class pmBasePrefs {
 public:
  pmBasePrefs();
  virtual ~pmBasePrefs();
  pmBasePrefs(const pmBasePrefs&) = delete;
  pmBasePrefs& operator=(const pmBasePrefs&) = delete;

  virtual void setDefaults() {}
  // Schedules the start-up callbacks, finds or makes the preferences folder, loads the file, queues
  // the welcome on a first run, reads the values and writes the file at once.
  virtual void load();
  // Builds the update dialog.
  virtual void postStartup();
  // Commits and releases the update dialog's window.
  virtual void preShutdown();
  // Removes the preferences menu item.
  virtual void shutdown();
  virtual void readValues();
  virtual void writeValues();
  virtual void loadFile();
  virtual void commit();
  virtual void showWelcome();

  void queueMessage(std::string message);
  // The 60-second callback: shows the queued messages in order; each leaves the queue. Messages
  // queued from then on are shown by a callback scheduled at once.
  void onShowQueuedMessages();
  // Adds name + "..." to the maker's "Pelmora Plugins" group with an empty callback.
  void addPreferencesMenuItem(const std::string& name);

  // --- Update check
  // The 90-second callback: once; checks when automatic checks are on and the check is due.
  void onAutoCheckTimer();
  // Starts a check unless one is pending.
  void checkForUpdate(bool manual);
  void onVersionResponse();
  void onVersionError();
  void buildUpdateDialog();
  void onAutoCheckToggled();
  void onFrequencyEdited();
  void blurFrequencyField();
  void onNotNow();
  void onGetUpdate();
  void onDownloadDone();
  void onDownloadError();
  // Clamps the frequency to 1..180 days and moves the due date that many days past today; commits.
  void scheduleNextCheck();

  // For tests and the product.
  const std::string& filePath() const { return filePath_; }
  bool locationUsable() const { return locationUsable_; }
  bool firstRun() const { return firstRun_; }
  bool checkDue() const { return checkDue_; }
  bool autoCheck() const { return autoCheck_; }
  int32_t checkFrequency() const { return checkFrequency_; }
  const std::string& dueDate() const { return dueDate_; }
  const std::vector<std::string>& messageQueue() const { return messages_; }
  bool requestPending() const { return pending_ != nullptr; }
  qen::core::MenuItem& preferencesMenuItem() { return menuItem_; }

 protected:
  // Saves the file unless the preferences location is unusable.
  void saveFile();
  // Takes out the member under the key when it is not of the kind: a get-or-create would otherwise
  // hand out a value outside the file, read as the default and never saved, while the file kept
  // the stale member.
  void dropMemberOfOtherKind(const std::string& key, qen::core::PrefType kind);

  qen::core::Preferences preferences_;

 private:
  enum class RequestKind { Check, Download };
  // Starts a GET of the address; false when none could be made.
  bool startRequest(RequestKind kind, const std::string& address);
  // Takes the pending request of that kind; null when the answering request is not of that kind.
  std::unique_ptr<qen::core::InternetGET> takeRequest(RequestKind kind);
  // The dialog's days and checkbox into the values, the due date moved (Not Now's first steps).
  void applyDialogChoices();
  void showUpdateDialog(const std::string& message);
  void scheduleFlush(double delay);

  bool firstRun_ = false;
  bool messagesShown_ = false;
  bool autoCheckDone_ = false;
  qen::core::StringPref duePref_;
  qen::core::NumberPref frequencyPref_;
  qen::core::BoolPref autoPref_;
  std::string filePath_;
  // False after the preferences location could not be found or made: nothing is loaded or saved.
  bool locationUsable_ = false;
  qen::core::MenuGroup menuGroup_;
  qen::core::MenuItem menuItem_;
  int32_t checkFrequency_ = 30;
  bool checkDue_ = false;
  bool autoCheck_ = true;
  std::string dueDate_;

  std::unique_ptr<qen::core::ModalDialog> updateDialog_;
  std::string frequencyText_;
  std::unique_ptr<qen::core::TextField> daysField_;
  std::unique_ptr<qen::core::Label> messageLabel_;
  std::unique_ptr<qen::core::Checkbox> autoCheckBox_;
  std::string downloadAddress_;
  std::string downloadFileName_;
  std::unique_ptr<qen::core::InternetGET> pending_;
  RequestKind pendingKind_ = RequestKind::Check;
  bool manual_ = false;

  std::vector<std::string> messages_;
  bool flushScheduled_ = false;
  // Scheduled callbacks not yet run, cancelled when the object goes.
  std::vector<uint32_t> timers_;
};

}  // namespace pm
