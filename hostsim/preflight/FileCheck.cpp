/*
 * Checks one file by loading the plug-in into a simulated host, opening the file and driving the
 * plug-in through a script of menu choices, clicks and Enter presses. A script callback keeps the
 * first text of the last window shown, so once the script ends that alert decides the outcome. A
 * failed script or an alert that is not one of a completed scan gives NotChecked; otherwise the
 * art the plug-in left selected becomes the hits. A StallEndsCheck guard makes a window that never
 * closes still end with a report, and pictures are drawn only after the host has shut down.
 */
#include "hostsim/preflight/FileCheck.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/preflight/HitDescription.h"
#include "hostsim/preflight/PagePictures.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/user/UserScript.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinMessages.h"

namespace hostsim {
namespace preflight {

namespace {

// The plug-in's menu items and the controls of its preferences dialog.
constexpr char kPreferencesMenu[] = "Pelmora Plugins>Sorvella...";
constexpr char kScanMenu[] = "Object Utilities>Sorvella...";
constexpr char kAllAtOnce[] = "All at once";
constexpr char kSkipLockedHidden[] = "Skip locked or hidden items";

// The alerts of a scan that ran to its end: something found, nothing found (with or without the hint
// about the preferences), nothing to check.
const char* const kCompletedScanAlerts[] = {
    "This document may contain white paths or text that are set to overprint!",
    "No white paths or text were found that are set to overprint.",
    "No art objects were found to check for white overprint.",
};

// While it lives, a message loop that waits on a window nobody answers ends the check: `abandon`
// hands over the report of a file not checked, then the process ends.
class StallEndsCheck {
 public:
  // The handler runs from inside the stalled message loop and never returns. It reports through
  // `abandon`, removes temporary data, flushes every C stream and leaves with _Exit, so no
  // destructor runs. It holds `settings` and `appData` by reference, so the guard must not outlive
  // them.
  StallEndsCheck(const FileCheckSettings& settings, AppDataFolder& appData)
      : previous_(winstub::setStallLimitHandler([&settings, &appData](const std::string& active) {
          FileReport report;
          report.file = settings.file;
          report.outcome = FileOutcome::NotChecked;
          report.message = "the plug-in's window " + active + " still waits after Enter was pressed for it 100 times";
          if (settings.abandon) settings.abandon(report);
          appData.removeTemporary();
          std::fflush(nullptr);
          std::_Exit(0);
        })) {}
  // Putting the previous handler back lets guards nest and unwind in order.
  ~StallEndsCheck() { winstub::setStallLimitHandler(std::move(previous_)); }
  StallEndsCheck(const StallEndsCheck&) = delete;
  StallEndsCheck& operator=(const StallEndsCheck&) = delete;

 private:
  winstub::StallLimitHandler previous_;
};

}  // namespace

// Matches by prefix, so an alert that adds a hint after one of the known sentences still counts as
// a completed scan.
bool alertEndsCompletedScan(const std::string& text) {
  for (const char* alert : kCompletedScanAlerts)
    if (text.rfind(alert, 0) == 0) return true;
  return false;
}

FileReport checkFile(const FileCheckSettings& settings) {
  FileReport report;
  report.file = settings.file;
  // Cleared here so the debugger output printed at the end belongs to this check alone.
  winstub::clearDebugOutput();
  Host host;
  applyTheme(host.state<ThemeState>(), false);
  std::string error;
  // A failure to load or open returns with only the message set, before any script or guard
  // exists.
  if (!host.load(settings.pluginPath, &error)) {
    report.message = error;
    return report;
  }
  HostDocument* document = openDocumentFile(host, settings.file, &error);
  if (!document) {
    report.message = error;
    return report;
  }

  // The first text of the last window shown: after the scan, its alert.
  std::string alert;
  std::string failure;
  // Set only after the script is built, because the callback reads the script's own screen reader;
  // lines logged before that are ignored by the null test.
  UserScript* running = nullptr;
  UserScript script(
      [&alert, &running](const std::string& line) {
        if (!running || line.rfind("window \"", 0) != 0 || line.find("\" shown") == std::string::npos) return;
        const std::vector<std::string> texts = ScreenReader::texts(running->reader().shown().back());
        alert = texts.empty() ? std::string() : texts.front();
      },
      [&failure](const std::string& line) { failure = line; });
  running = &script;
  // Each `add` returns its complaint about a bad step, so `wrong` stays empty only when every step
  // was accepted; preferences are set before the scan runs.
  std::string wrong = script.add("--menu", kPreferencesMenu);
  wrong += script.add("--click", kAllAtOnce);
  if (settings.skipLockedHidden) wrong += script.add("--click", kSkipLockedHidden);
  wrong += script.add("--press", "Enter");
  wrong += script.add("--menu", kScanMenu);
  wrong += script.add("--press", "Enter");
  script.setHost(&host);
  script.install();
  {
    const StallEndsCheck stall(settings, host.appData());
    host.startup();
    host.postStartup();
    // The && skips running the script entirely when any step was rejected.
    const bool ran = wrong.empty() && script.run();
    script.uninstall();
    report.pages = static_cast<int>(document->artboards.size());
    report.objects = static_cast<int>(document->artwork.allArt().size());
    report.readInPart = document->readInPart;
    if (!ran) {
      report.outcome = FileOutcome::NotChecked;
      // A rejected step is reported before a failure seen while running.
      report.message = "the plug-in could not be driven: " + (wrong.empty() ? failure : wrong);
    } else if (!alertEndsCompletedScan(alert)) {
      report.outcome = FileOutcome::NotChecked;
      report.message = alert.empty() ? std::string("the plug-in showed no alert") : alert;
    } else {
      report.message = alert;
      report.hits = describeSelection(host, *document);
      // A completed scan that left nothing selected counts as Clean.
      report.outcome = report.hits.empty() ? FileOutcome::Clean : FileOutcome::Hits;
    }
    host.preShutdown();
    host.shutdown();
  }
  const std::string debug = winstub::debugOutput();
  if (!debug.empty()) std::cerr << "debugger output:\n" << debug;
  // Pictures need both a folder and hits; a drawing problem is only logged and the report is still
  // returned.
  if (!settings.picturesFolder.empty() && !report.hits.empty()) {
    std::string why;
    report.pictures = drawPagePictures(settings.file, report.hits, settings.picturesFolder, settings.pictureName,
                                       settings.pictureResolution, why);
    if (!why.empty()) std::cerr << "pictures: " << why << "\n";
  }
  return report;
}

}  // namespace preflight
}  // namespace hostsim
