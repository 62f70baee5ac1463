#include "hostsim/Command.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "hostsim/DocumentFile.h"
#include "hostsim/FileCheck.h"
#include "hostsim/Host.h"
#include "hostsim/Stress.h"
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

const char kUsage[] =
    "usage: hostsim [--plugin FILE] [--document FILE] [--suites] [--log StartupLog] [--menu TEXT] [--notify NAME]\n"
    "               [--open FILE] [--dpi N] [--ui-scale S] [--theme light|dark] [--strict]\n"
    "               [--screenshots DIR] [user steps]\n"
    "       hostsim [--plugin FILE] [--document FILE] --stress N [--seed S]\n"
    "  --plugin FILE  the plug-in library to load (default: the built MELQ)\n"
    "  --document FILE  open the document a JSON file describes before the plug-in starts (the last one given)\n"
    "  --suites       print every suite the plug-in acquired and released\n"
    "  --log StartupLog  have the plug-in write its lifecycle log to the debugger output\n"
    "  --menu TEXT    choose the menu item at TEXT (\"Group>Item\", or an item's text when only one item\n"
    "                 shows it) once the plug-in has started; the menus are updated first\n"
    "  --open FILE    open the document a JSON file describes, make it current and notify the plug-in\n"
    "  --notify NAME  send the host notification NAME once the plug-in has started\n"
    "  user steps     --press KEY (Enter, Escape, Tab, Space, Backspace, Delete, arrows, Home, End,\n"
    "                 PageUp, PageDown, F10, a letter or digit, with Shift+, Ctrl+ or Alt+),\n"
    "                 --type TEXT (into the focused field), --click TEXT (a button, check box or\n"
    "                 radio button by its title; TEXT#2: the second control showing it),\n"
    "                 --double-click TEXT, --click-at X,Y (units in the window), --with Alt|Shift|Ctrl\n"
    "                 (held during the next step), --advance SECONDS, --expect TEXT (fail unless a\n"
    "                 shown window shows it, in its title, a control or a field's text),\n"
    "                 --screenshot FILE (the active window as PNG)\n"
    "  --menu, --notify, --open and the user steps may be repeated; they run in the order given, each\n"
    "                 taken by the next message loop that waits (a modal window's, else the host's);\n"
    "                 the selection is printed whenever it changes\n"
    "  --screenshots DIR  write each window shown as DIR/NNN-title.png\n"
    "  --strict       exit 3 when a window waited with no step left to answer it (it gets Enter)\n"
    "  --dpi N        the screen's DPI (default 96)\n"
    "  --ui-scale S   the host's UI scale preference UIPreferences/appScaleFactor (default: unset)\n"
    "  --theme light|dark  the host's UI theme (default light)\n"
    "  --today YYYY-MM-DD  the wall clock starts at 09:00 UTC of that day and moves with the host's clock\n"
    "  --web DIR      serve DIR on 127.0.0.1 as the maker's site http://www.pelmora.example\n"
    "  --appdata DIR  the user's application-data folder (default: a fresh temporary folder)\n"
    "  --host-version N  the host's major version (default 28)\n"
    "  --stress N     run N random host actions and check the plug-in after each\n"
    "  --seed S       the stress run's seed (default: taken from the clock and printed)\n";

struct Options {
  std::string pluginPath;
  std::string documentPath;
  bool hasDocument = false;
  bool showSuites = false;
  // The steps as given: option, value.
  std::vector<std::pair<std::string, std::string>> steps;
  bool strict = false;
  std::string screenshots;
  bool stress = false;
  uint64_t stressCount = 0;
  bool hasSeed = false;
  uint64_t seed = 0;
  int dpi = 0;
  double uiScale = 0;
  bool dark = false;
  int todayYear = 0, todayMonth = 0, todayDay = 0;
  std::string webFolder;
  std::string appData;
  int hostVersion = 0;
};

// "YYYY-MM-DD" of a day from 1970 to 9999.
bool parseDay(const std::string& text, int& year, int& month, int& day) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const size_t at : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[at] < '0' || text[at] > '9') return false;
  year = std::atoi(text.substr(0, 4).c_str());
  month = std::atoi(text.substr(5, 2).c_str());
  day = std::atoi(text.substr(8, 2).c_str());
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year >= 1970 && month >= 1 && month <= 12 && day >= 1 &&
         day <= kDays[month - 1] - (month == 2 && !leap ? 1 : 0);
}

bool parseCount(const std::string& text, uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) return false;
  value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

// Answers "" or what is wrong with the command line.
std::string parse(const std::vector<std::string>& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--plugin" && hasValue) {
      options.pluginPath = args[++i];
    } else if (arg == "--document" && hasValue) {
      options.documentPath = args[++i];
      options.hasDocument = true;
    } else if (UserScript::isStep(arg) && hasValue) {
      // Checked here so a bad step is a bad command line, before anything runs.
      UserScript check(nullptr, nullptr);
      const std::string wrong = check.add(arg, args[i + 1]);
      if (!wrong.empty()) return wrong;
      options.steps.emplace_back(arg, args[++i]);
    } else if (arg == "--screenshots" && hasValue) {
      options.screenshots = args[++i];
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--log" && hasValue && args[i + 1] == "StartupLog") {
      ++i;
      setenv("QEN_STARTUP_LOG", "1", 1);
    } else if (arg == "--dpi" && hasValue) {
      uint64_t dpi = 0;
      if (!parseCount(args[++i], dpi) || dpi == 0 || dpi > 960)
        return "--dpi needs a DPI from 1 to 960, not \"" + args[i] + "\"";
      options.dpi = static_cast<int>(dpi);
    } else if (arg == "--ui-scale" && hasValue) {
      char* end = nullptr;
      options.uiScale = std::strtod(args[++i].c_str(), &end);
      if (args[i].empty() || *end || !(options.uiScale > 0 && options.uiScale <= 8))
        return "--ui-scale needs a scale above 0 and at most 8, not \"" + args[i] + "\"";
    } else if (arg == "--theme" && hasValue) {
      if (args[++i] != "light" && args[i] != "dark") return "--theme is light or dark, not \"" + args[i] + "\"";
      options.dark = args[i] == "dark";
    } else if (arg == "--today" && hasValue) {
      if (!parseDay(args[++i], options.todayYear, options.todayMonth, options.todayDay))
        return "--today needs a day as YYYY-MM-DD, not \"" + args[i] + "\"";
    } else if (arg == "--web" && hasValue) {
      options.webFolder = args[++i];
    } else if (arg == "--appdata" && hasValue) {
      options.appData = args[++i];
    } else if (arg == "--host-version" && hasValue) {
      uint64_t version = 0;
      if (!parseCount(args[++i], version) || version == 0 || version > 999)
        return "--host-version needs a version from 1 to 999, not \"" + args[i] + "\"";
      options.hostVersion = static_cast<int>(version);
    } else if (arg == "--suites") {
      options.showSuites = true;
    } else if (arg == "--stress" && hasValue) {
      if (!parseCount(args[++i], options.stressCount) || options.stressCount == 0)
        return "--stress needs a positive number of actions, not \"" + args[i] + "\"";
      options.stress = true;
    } else if (arg == "--seed" && hasValue) {
      if (!parseCount(args[++i], options.seed)) return "--seed needs a number, not \"" + args[i] + "\"";
      options.hasSeed = true;
    } else if (hasValue || (!UserScript::isStep(arg) && arg != "--plugin" && arg != "--document" && arg != "--stress" &&
                            arg != "--seed" && arg != "--log" && arg != "--dpi" && arg != "--ui-scale" &&
                            arg != "--theme" && arg != "--screenshots" && arg != "--today" && arg != "--web" &&
                            arg != "--appdata" && arg != "--host-version")) {
      return "unknown argument " + arg;
    } else {
      return arg + " needs a value";
    }
  }
  if (options.hasSeed && !options.stress) return "--seed goes with --stress";
  if (options.stress && !options.steps.empty()) return "--stress chooses its own menus and notifications";
  return "";
}

}  // namespace

int runCommand(const std::vector<std::string>& args, const CommandDefaults& defaults, std::ostream& out,
               std::ostream& err) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return 0;
    }
  Options options;
  options.pluginPath = defaults.pluginPath;
  const std::string wrong = parse(args, options);
  if (!wrong.empty()) {
    err << "hostsim: " << wrong << "\n" << kUsage;
    return 2;
  }
  if (options.hasDocument) {
    const std::string problem = fileProblem(options.documentPath, "document");
    if (!problem.empty()) {
      err << "hostsim: " << problem << "\n";
      return 1;
    }
  }
  for (const auto& step : options.steps) {
    if (step.first != "--open") continue;
    const std::string problem = fileProblem(step.second, "document");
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
    settings.actions = options.stressCount;
    settings.seed = options.hasSeed ? options.seed : stressSeedFromClock();
    return runStress(settings, out, err) ? 0 : 1;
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
    const HostDocument* document = openDocumentFile(host, options.documentPath, &error);
    if (!document) {
      err << "hostsim: " << error << "\n";
      return 1;
    }
    out << "host: opened document \"" << document->name << "\"\n";
  }

  if (options.todayYear) winstub::pinWallClock(options.todayYear, options.todayMonth, options.todayDay, 9, 0);
  if (!options.appData.empty()) host.appData().use(options.appData);
  if (options.hostVersion) host.state<RuntimeState>().major = options.hostVersion;
  const MakerSite site(options.webFolder);
  if (site.served()) out << "host: " << kMakerSiteAddress << " served from " << options.webFolder << "\n";
  // The user is there from the start: a window the plug-in shows while it starts is answered too.
  UserScript script([&out](const std::string& line) { out << "host: " << line << "\n"; },
                    [&err](const std::string& line) { err << "hostsim: " << line << "\n"; });
  for (const auto& step : options.steps) script.add(step.first, step.second);
  script.setHost(&host);
  script.setStrict(options.strict);
  script.setScreenshotFolder(options.screenshots);
  script.install();
  const size_t stallsBefore = winstub::stallCount();
  host.startup();
  host.postStartup();
  const bool ran = script.run();
  script.uninstall();
  // Under --strict a window answered by default, or a loop that stalled, was left to nobody.
  const bool unanswered = script.defaultAnswers() > 0 || winstub::stallCount() > stallsBefore;
  const int status = !ran ? 1 : options.strict && unanswered ? 3 : 0;
  host.preShutdown();
  host.shutdown();

  if (options.showSuites)
    for (const std::string& line : host.suiteLog()) out << "host: " << line << "\n";
  out << "host: suites still acquired after shut-down: " << host.outstandingAcquisitions() << "\n";

  const std::string debug = winstub::debugOutput();
  if (!debug.empty()) out << "debugger output:\n" << debug;
  if (options.todayYear) winstub::unpinWallClock();
  return status;
}

}  // namespace hostsim
