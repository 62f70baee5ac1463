#include "hostsim/Command.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "hostsim/DocumentFile.h"
#include "hostsim/FileCheck.h"
#include "hostsim/Host.h"
#include "hostsim/Stress.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/MenuSuite.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinSystem.h"

namespace hostsim {

namespace {

const char kUsage[] =
    "usage: hostsim [--plugin FILE] [--document FILE] [--suites] [--log StartupLog] [--menu TEXT] [--notify NAME]\n"
    "               [--open FILE] [--dpi N] [--ui-scale S] [--theme light|dark]\n"
    "       hostsim [--plugin FILE] [--document FILE] --stress N [--seed S]\n"
    "  --plugin FILE  the plug-in library to load (default: the built MELQ)\n"
    "  --document FILE  open the document a JSON file describes before the plug-in starts (the last one given)\n"
    "  --suites       print every suite the plug-in acquired and released\n"
    "  --log StartupLog  have the plug-in write its lifecycle log to the debugger output\n"
    "  --menu TEXT    choose the menu item at TEXT (\"Group>Item\", or an item's text when only one item\n"
    "                 shows it) once the plug-in has started; the menus are updated first\n"
    "  --open FILE    open the document a JSON file describes, make it current and notify the plug-in\n"
    "  --notify NAME  send the host notification NAME once the plug-in has started\n"
    "  --menu, --notify and --open may be repeated; they run in the order given; the selection is\n"
    "                 printed whenever it changes\n"
    "  --dpi N        the screen's DPI (default 96)\n"
    "  --ui-scale S   the host's UI scale preference UIPreferences/appScaleFactor (default: unset)\n"
    "  --theme light|dark  the host's UI theme (default light)\n"
    "  --stress N     run N random host actions and check the plug-in after each\n"
    "  --seed S       the stress run's seed (default: taken from the clock and printed)\n";

struct Action {
  enum Kind { Menu, Notify, Open } kind;
  std::string text;
};

const char kDocumentOpened[] = "AI Document Opened Notifier";

// The names of the current document's selected art, in paint order.
std::vector<std::string> selection(Host& host) {
  std::vector<std::string> names;
  const HostDocument* document = host.state<DocumentListState>().current;
  if (!document) return names;
  for (const HostArt* art : document->artwork.allArt())
    if (art->attributes & kArtSelected) names.push_back(art->name);
  return names;
}

// Prints the selection when it differs from `shown`, which it then becomes.
void printSelectionChange(Host& host, std::vector<std::string>& shown, std::ostream& out) {
  std::vector<std::string> now = selection(host);
  if (now == shown) return;
  if (now.empty()) out << "host: selected nothing\n";
  for (const std::string& name : now) out << "host: selected \"" << name << "\"\n";
  shown = std::move(now);
}

struct Options {
  std::string pluginPath;
  std::string documentPath;
  bool hasDocument = false;
  bool showSuites = false;
  std::vector<Action> actions;
  bool stress = false;
  uint64_t stressCount = 0;
  bool hasSeed = false;
  uint64_t seed = 0;
  int dpi = 0;
  double uiScale = 0;
  bool dark = false;
};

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
    } else if (arg == "--menu" && hasValue) {
      options.actions.push_back(Action{Action::Menu, args[++i]});
    } else if (arg == "--open" && hasValue) {
      options.actions.push_back(Action{Action::Open, args[++i]});
    } else if (arg == "--notify" && hasValue) {
      const std::string& name = args[++i];
      if (!Host::knowsNotifierType(name)) return "unknown notifier \"" + name + "\"";
      options.actions.push_back(Action{Action::Notify, name});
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
    } else if (arg == "--suites") {
      options.showSuites = true;
    } else if (arg == "--stress" && hasValue) {
      if (!parseCount(args[++i], options.stressCount) || options.stressCount == 0)
        return "--stress needs a positive number of actions, not \"" + args[i] + "\"";
      options.stress = true;
    } else if (arg == "--seed" && hasValue) {
      if (!parseCount(args[++i], options.seed)) return "--seed needs a number, not \"" + args[i] + "\"";
      options.hasSeed = true;
    } else if (hasValue || (arg != "--plugin" && arg != "--document" && arg != "--menu" && arg != "--notify" &&
                            arg != "--open" && arg != "--stress" && arg != "--seed" && arg != "--log" &&
                            arg != "--dpi" && arg != "--ui-scale" && arg != "--theme")) {
      return "unknown argument " + arg;
    } else {
      return arg + " needs a value";
    }
  }
  if (options.hasSeed && !options.stress) return "--seed goes with --stress";
  if (options.stress && !options.actions.empty()) return "--stress chooses its own menus and notifications";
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
  for (const Action& action : options.actions) {
    if (action.kind != Action::Open) continue;
    const std::string problem = fileProblem(action.text, "document");
    if (!problem.empty()) {
      err << "hostsim: " << problem << "\n";
      return 1;
    }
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

  int status = 0;
  host.startup();
  host.postStartup();
  std::vector<std::string> shownSelection = selection(host);
  for (const Action& action : options.actions) {
    if (action.kind == Action::Notify) {
      out << "host: notify \"" << action.text << "\"\n";
      host.broadcastNotifier(action.text);
    } else if (action.kind == Action::Open) {
      const HostDocument* document = openDocumentFile(host, action.text, &error);
      if (!document) {
        err << "hostsim: " << error << "\n";
        status = 1;
        break;
      }
      out << "host: opened document \"" << document->name << "\"\n";
      host.broadcastNotifier(kDocumentOpened);
    } else {
      requestMenuUpdate(host);
      const MenuState& menus = host.state<MenuState>();
      std::string problem;
      const HostMenuItemHandle item = menus.itemAt(action.text, &problem);
      if (!item) {
        err << "hostsim: " << problem << " (the plug-in added " << menus.liveItems().size() << " items)\n";
        status = 1;
        break;
      }
      if (!chooseMenuItem(host, item)) {
        err << "hostsim: the menu item \"" << action.text << "\" cannot be chosen (disabled or a separator)\n";
        status = 1;
        break;
      }
    }
    printSelectionChange(host, shownSelection, out);
  }
  host.preShutdown();
  host.shutdown();

  if (options.showSuites)
    for (const std::string& line : host.suiteLog()) out << "host: " << line << "\n";
  out << "host: suites still acquired after shut-down: " << host.outstandingAcquisitions() << "\n";

  const std::string debug = winstub::debugOutput();
  if (!debug.empty()) out << "debugger output:\n" << debug;
  return status;
}

}  // namespace hostsim
