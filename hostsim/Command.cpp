#include "hostsim/Command.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "hostsim/CommandOptions.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/FileProblem.h"
#include "hostsim/Host.h"
#include "hostsim/Stress.h"
#include "hostsim/pdf/PdfImport.h"
#include "hostsim/preflight/Preflight.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/MenuSuite.h"
#include "hostsim/user/UserScript.h"
#include "hostsim/web/MakerSite.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinTime.h"

namespace hostsim {

namespace {

// Sets an environment variable for one run of the command and puts back what it was, so a later
// run in the same process starts from the caller's environment.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, bool set) : name_(name) {
    if (!set) return;
    if (const char* previous = std::getenv(name)) {
      previous_ = previous;
      hadValue_ = true;
    }
    setenv(name, "1", 1);
    changed_ = true;
  }
  ~ScopedEnvironment() {
    if (!changed_) return;
    if (hadValue_)
      setenv(name_, previous_.c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::string previous_;
  bool hadValue_ = false;
  bool changed_ = false;
};

// What a PDF's import made: "imported 2 pages, 310 objects" (an artboard per page; every art below
// the layers).
std::string importSummary(const HostDocument& document) {
  const size_t pages = document.artboards.size();
  const size_t objects = document.artwork.allArt().size();
  return "imported " + std::to_string(pages) + (pages == 1 ? " page, " : " pages, ") + std::to_string(objects) +
         (objects == 1 ? " object" : " objects");
}

void printDebugOutput(std::ostream& out) {
  const std::string debug = winstub::debugOutput();
  if (!debug.empty()) out << "debugger output:\n" << debug;
}

// The window a stalled loop waits for: the last one shown, and the active window ("\"Title\"" or
// "(no active window)") when that is another (the host's main window may have taken the focus).
std::string waitingWindows(const ScreenReader& reader, const std::string& active) {
  if (reader.shown().empty()) return "the active window " + active;
  const std::string last = "\"" + ScreenReader::title(reader.shown().back()) + "\"";
  return "the window " + last + (last == active ? std::string() : " (the active window " + active + ")");
}

// While it lives, a message loop that reaches the stall limit ends the process with `status`: the
// reason and what was printed are written out first, and the temporary application-data folder goes.
class StallLimit {
 public:
  StallLimit(std::ostream& out, std::ostream& err, AppDataFolder& appData, const ScreenReader& reader, int status)
      : previous_(winstub::setStallLimitHandler([&out, &err, &appData, &reader, status](const std::string& active) {
          err << "hostsim: the run cannot go on: " << waitingWindows(reader, active)
              << " still waits after Enter was pressed for it 100 times\n";
          printDebugOutput(out);
          out.flush();
          err.flush();
          std::fflush(nullptr);
          appData.removeTemporary();
          std::_Exit(status);
        })) {}
  ~StallLimit() { winstub::setStallLimitHandler(std::move(previous_)); }
  StallLimit(const StallLimit&) = delete;
  StallLimit& operator=(const StallLimit&) = delete;

 private:
  winstub::StallLimitHandler previous_;
};

}  // namespace

int runCommand(const std::vector<std::string>& args, const CommandDefaults& defaults, std::ostream& out,
               std::ostream& err) {
  if (!args.empty() && args.front() == "--preflight")
    return preflight::runPreflight({args.begin() + 1, args.end()}, defaults, out, err);
  CommandSettings options;
  options.pluginPath = defaults.pluginPath;
  const std::string wrong = parseCommandLine(args, options);
  // Help asked for before anything wrong on the line wins.
  if (options.help) {
    out << commandUsage();
    return 0;
  }
  if (!wrong.empty()) {
    err << "hostsim: " << wrong << "\n" << commandUsage();
    return 2;
  }
  const ScopedEnvironment startupLog("QEN_STARTUP_LOG", options.startupLog);
  if (options.hasDocument) {
    const std::string problem = fileProblem(options.documentPath, "document");
    if (!problem.empty()) {
      err << "hostsim: " << problem << "\n";
      return 1;
    }
  }
  for (const UserScript::Step& step : options.steps) {
    if (step.kind != UserScript::StepKind::Open) continue;
    const std::string problem = fileProblem(step.value, "document");
    if (!problem.empty()) {
      err << "hostsim: " << problem << "\n";
      return 1;
    }
  }
  if (!options.webFolder.empty() && !std::filesystem::is_directory(options.webFolder)) {
    err << "hostsim: --web: no folder \"" << options.webFolder << "\"\n";
    return 1;
  }
  if (options.stress) {
    StressSettings settings;
    settings.pluginPath = options.pluginPath;
    settings.samplesDir = defaults.samplesDir;
    if (options.hasDocument) settings.documentPath = options.documentPath;
    settings.openOptions = options.openOptions;
    settings.actions = options.stressCount;
    settings.seed = options.hasSeed ? options.seed : stressSeedFromClock();
    const bool clean = runStress(settings, out, err);
    out << "stress: peak memory " << peakMemoryMegabytes() << " MB\n";
    return clean ? 0 : 1;
  }

  // The debugger output printed at the end is this run's own.
  winstub::clearDebugOutput();
  Host host;
  host.onLog = [&out](const std::string& line) { out << "host: " << line << "\n"; };
  applyTheme(host.state<ThemeState>(), options.dark);
  if (options.dpi) winstub::setScreenDpi(options.dpi);
  if (options.uiScale > 0) host.state<PreferenceState>().reals[{"", "UIPreferences/appScaleFactor"}] = options.uiScale;
  std::string error;
  if (!host.load(options.pluginPath, &error)) {
    err << "hostsim: " << error << "\n";
    return 1;
  }
  out << "host: plug-in name \"" << host.plugin().name << "\"\n";
  if (options.hasDocument) {
    const HostDocument* document = openDocumentFile(host, options.documentPath, &error, options.openOptions);
    if (!document) {
      err << "hostsim: " << error << "\n";
      return 1;
    }
    out << "host: opened document \"" << document->name << "\"\n";
    if (isPdfFile(options.documentPath)) out << "host: " << importSummary(*document) << "\n";
    for (const std::string& part : document->readInPart)
      err << "hostsim: warning: " << options.documentPath << ": read in part: " << part << "\n";
    for (const std::string& left : document->leftOut)
      err << "hostsim: note: " << options.documentPath << ": " << left << "\n";
  }

  if (options.todayYear) winstub::pinWallClock(options.todayYear, options.todayMonth, options.todayDay, 9, 0);
  if (!options.appData.empty()) host.appData().use(options.appData);
  if (options.hostVersion) host.state<RuntimeState>().major = options.hostVersion;
  const MakerSite site(options.webFolder);
  if (site.served()) out << "host: " << kMakerSiteAddress << " served from " << options.webFolder << "\n";
  // The user is there from the start: a window the plug-in shows while it starts is answered too.
  UserScript script([&out](const std::string& line) { out << "host: " << line << "\n"; },
                    [&err](const std::string& line) { err << "hostsim: " << line << "\n"; });
  for (UserScript::Step& step : options.steps) script.add(std::move(step));
  script.setHost(&host);
  script.setStrict(options.strict);
  script.setOpenOptions(options.openOptions);
  script.setScreenshotFolder(options.screenshots);
  script.install();
  const size_t stallsBefore = winstub::stallCount();
  int status = 0;
  {
    // A window that Enter does not answer ends the run: under --strict it was left to nobody.
    const StallLimit limit(out, err, host.appData(), script.reader(), options.strict ? 3 : 1);
    host.startup();
    // A plug-in whose set-up failed still starts and shuts down, but takes none of the user's steps.
    const std::string failed = host.startupError();
    if (!failed.empty()) err << "hostsim: " << failed << "\n";
    host.postStartup();
    const bool ran = failed.empty() && script.run();
    script.uninstall();
    // Under --strict a window answered by default, or a loop that stalled, was left to nobody.
    const bool unanswered = script.defaultAnswers() > 0 || winstub::stallCount() > stallsBefore;
    status = !ran ? 1 : options.strict && unanswered ? 3 : 0;
    host.preShutdown();
    host.shutdown();
  }

  if (options.showSuites)
    for (const std::string& line : host.suiteLog()) out << "host: " << line << "\n";
  out << "host: suites still acquired after shut-down: " << host.outstandingAcquisitions() << "\n";

  printDebugOutput(out);
  if (options.todayYear) winstub::unpinWallClock();
  return status;
}

}  // namespace hostsim
