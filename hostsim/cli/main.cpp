// hostsim: runs a plug-in in the in-memory host and prints what happened.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/MenuSuite.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinSystem.h"

namespace {

void usage() {
  std::puts(
      "usage: hostsim [--plugin FILE] [--document FILE] [--suites] [--log StartupLog] [--menu TEXT] [--notify NAME]\n"
      "               [--dpi N] [--ui-scale S] [--theme light|dark]\n"
      "  --plugin FILE  the plug-in library to load (default: the built MELQ)\n"
      "  --document FILE  open the document a JSON file describes before the plug-in starts (the last one given)\n"
      "  --suites       print every suite the plug-in acquired and released\n"
      "  --log StartupLog  have the plug-in write its lifecycle log to the debugger output\n"
      "  --menu TEXT    choose the menu item showing TEXT once the plug-in has started\n"
      "  --notify NAME  send the host notification NAME once the plug-in has started\n"
      "  --menu and --notify may be repeated; they run in the order given\n"
      "  --dpi N        the screen's DPI (default 96)\n"
      "  --ui-scale S   the host's UI scale preference UIPreferences/appScaleFactor (default: unset)\n"
      "  --theme light|dark  the host's UI theme (default light)");
}

}  // namespace

int main(int argc, char** argv) {
  std::string pluginPath = QEN_DEFAULT_PLUGIN;
  std::string documentPath;
  bool showSuites = false;
  bool dark = false;
  double uiScale = 0;
  // (is a menu choice, menu text or notifier name), in the order given.
  std::vector<std::pair<bool, std::string>> actions;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plugin" && i + 1 < argc) {
      pluginPath = argv[++i];
    } else if (arg == "--document" && i + 1 < argc) {
      documentPath = argv[++i];
    } else if ((arg == "--menu" || arg == "--notify") && i + 1 < argc) {
      actions.emplace_back(arg == "--menu", argv[++i]);
    } else if (arg == "--log" && i + 1 < argc && std::string(argv[i + 1]) == "StartupLog") {
      ++i;
      setenv("QEN_STARTUP_LOG", "1", 1);
    } else if (arg == "--dpi" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      winstub::setScreenDpi(std::atoi(argv[++i]));
    } else if (arg == "--ui-scale" && i + 1 < argc && std::atof(argv[i + 1]) > 0) {
      uiScale = std::atof(argv[++i]);
    } else if (arg == "--theme" && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "light") == 0 || std::strcmp(argv[i + 1], "dark") == 0)) {
      dark = std::strcmp(argv[++i], "dark") == 0;
    } else if (arg == "--suites") {
      showSuites = true;
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "hostsim: unknown argument %s\n", arg.c_str());
      usage();
      return 2;
    }
  }

  hostsim::Host host;
  host.onLog = [](const std::string& line) { std::printf("host: %s\n", line.c_str()); };
  hostsim::applyTheme(host.state<hostsim::ThemeState>(), dark);
  if (uiScale > 0) host.state<hostsim::PreferenceState>().reals[{"", "UIPreferences/appScaleFactor"}] = uiScale;
  std::string error;
  if (!host.load(pluginPath, &error)) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return 1;
  }
  std::printf("host: plug-in name \"%s\"\n", host.plugin().name.c_str());
  if (!documentPath.empty()) {
    const hostsim::HostDocument* document = hostsim::openDocumentFile(host, documentPath, &error);
    if (!document) {
      std::fprintf(stderr, "hostsim: %s\n", error.c_str());
      return 1;
    }
    std::printf("host: opened document \"%s\"\n", document->name.c_str());
  }

  host.startup();
  host.postStartup();
  for (const auto& action : actions) {
    if (!action.first) {
      std::printf("host: notify \"%s\"\n", action.second.c_str());
      host.broadcastNotifier(action.second);
    } else if (!hostsim::chooseMenuItem(host, action.second)) {
      std::printf("host: no menu item \"%s\" to choose\n", action.second.c_str());
    }
  }
  host.preShutdown();
  host.shutdown();

  if (showSuites)
    for (const std::string& line : host.suiteLog()) std::printf("host: %s\n", line.c_str());
  std::printf("host: suites still acquired after shut-down: %d\n", host.outstandingAcquisitions());

  const std::string debug = winstub::debugOutput();
  if (!debug.empty()) std::printf("debugger output:\n%s", debug.c_str());
  return 0;
}
