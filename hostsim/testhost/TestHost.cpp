/*
 * Wraps one in-memory host and the simulated user's script in a private State, so tests drive a
 * plug-in through load, open, start, run and stop and then read back what the host recorded. Each
 * call that can fail clears error() and refills it with the reason, and a failure reported at
 * start-up is kept in startupError and returned by every later run. The script's log lines pass
 * through State::onLog, which appends them to log() and, for each window-shown line, records the
 * title and texts of the last window the screen reader holds.
 */
#include "hostsim/testhost/TestHost.h"

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/user/UserScript.h"
#include "platform/host/HostArt.h"
#include "platform/win/WinDebug.h"

namespace qen {
namespace testhost {

struct TestHost::State {
  // Both callbacks capture this, so the script reports into this State's log and error; error
  // lines are joined with newlines.
  State()
      : script([this](const std::string& line) { onLog(line); },
               [this](const std::string& line) { error += (error.empty() ? "" : "\n") + line; }) {}

  // A window the screen reader reports is the last one it holds.
  void onLog(const std::string& line) {
    log += line + "\n";
    const std::string shownMark = "window \"";
    // Only lines starting with `window "` and containing `" shown, ` record a window; other lines
    // only go to the log.
    if (line.compare(0, shownMark.size(), shownMark) != 0 || line.find("\" shown, ") == std::string::npos) return;
    const std::vector<HWND__*>& shown = script.reader().shown();
    if (shown.empty()) return;
    // The title and texts are copied now, so later changes to the window do not alter what
    // windowsShown() reports.
    windows.push_back({hostsim::ScreenReader::title(shown.back()), hostsim::ScreenReader::texts(shown.back())});
  }

  hostsim::Host host;
  hostsim::UserScript script;
  std::string log;
  std::string error;
  std::vector<ShownWindow> windows;
  bool loaded = false;
  bool started = false;
  // Why the plug-in failed as it started; empty when it did not.
  std::string startupError;
  bool stopped = false;
};

TestHost::TestHost() {
  winstub::clearDebugOutput();
  // Debug output is cleared before the host exists, so debugOutput() holds only what this host's
  // plug-in writes.
  state_ = std::make_unique<State>();
  // The host's light theme, as the host command starts.
  hostsim::applyTheme(state_->host.state<hostsim::ThemeState>(), false);
  // The script needs the host set before install, since install makes the user answer windows from
  // then on.
  state_->script.setHost(&state_->host);
  // The user is there from the start: a window the plug-in shows while it starts is answered too.
  state_->script.install();
}

TestHost::~TestHost() {
  // stop() runs first so the user still answers windows shown during shut-down.
  stop();
  state_->script.uninstall();
}

void TestHost::useAppData(const std::string& folder) { state_->host.appData().use(folder); }

std::string TestHost::appDataFolder() const { return state_->host.appData().path(); }

bool TestHost::load(const std::string& pluginPath) {
  state_->error.clear();
  state_->loaded = state_->host.load(pluginPath, &state_->error);
  return state_->loaded;
}

bool TestHost::open(const std::string& documentPath) {
  // After start the document goes through the script's --open step, so the plug-in is notified;
  // before start it is only opened into the host's model.
  if (state_->started) return run({"--open", documentPath});
  state_->error.clear();
  return hostsim::openDocumentFile(state_->host, documentPath, &state_->error) != nullptr;
}

bool TestHost::start() {
  state_->error.clear();
  if (!state_->loaded) {
    state_->error = "no plug-in was loaded";
    return false;
  }
  // Start-up runs once; a second start only repeats the stored result.
  if (!state_->started) {
    state_->started = true;
    state_->host.startup();
    state_->startupError = state_->host.startupError();
    // Post-start-up runs even when start-up reported an error, as the framework goes on.
    state_->host.postStartup();
  }
  state_->error = state_->startupError;
  return state_->error.empty();
}

bool TestHost::run(const std::vector<std::string>& steps) {
  // A start-up error fails every run before any step is added.
  state_->error = state_->startupError;
  if (!state_->error.empty()) return false;
  const std::string wrong = state_->script.addAll(steps);
  if (!wrong.empty()) {
    state_->error = wrong;
    return false;
  }
  // True only if the script ran to its end and no step failed.
  return state_->script.run() && !state_->script.failed();
}

bool TestHost::chooseMenu(const std::string& item) { return run({"--menu", item}); }

bool TestHost::notify(const std::string& notifierType) { return run({"--notify", notifierType}); }

void TestHost::stop() {
  // Does nothing before start or after an earlier stop.
  if (!state_->started || state_->stopped) return;
  state_->stopped = true;
  state_->host.preShutdown();
  state_->host.shutdown();
}

std::vector<Art> TestHost::selection() const {
  std::vector<Art> selected;
  const hostsim::HostDocument* document = state_->host.state<hostsim::DocumentListState>().current;
  if (!document) return selected;
  for (const hostsim::HostArt* art : document->artwork.allArt())
    if (art->attributes & kHostArtSelected) selected.push_back({art->name, art->type});
  return selected;
}

const std::vector<ShownWindow>& TestHost::windowsShown() const { return state_->windows; }

std::string TestHost::debugOutput() const { return winstub::debugOutput(); }

std::string TestHost::log() const { return state_->log; }

const std::string& TestHost::error() const { return state_->error; }

size_t TestHost::defaultAnswers() const { return state_->script.defaultAnswers(); }

}  // namespace testhost
}  // namespace qen
