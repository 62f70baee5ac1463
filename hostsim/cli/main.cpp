// hostsim: runs a plug-in in the in-memory host and prints what happened.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hostsim/Host.h"
#include "platform/win/WinDebug.h"

namespace {

void usage() {
  std::puts(
      "usage: hostsim [--plugin FILE] [--suites]\n"
      "  --plugin FILE  the plug-in library to load (default: the built MELQ)\n"
      "  --suites       print every suite the plug-in acquired and released");
}

}  // namespace

int main(int argc, char** argv) {
  std::string pluginPath = QEN_DEFAULT_PLUGIN;
  bool showSuites = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plugin" && i + 1 < argc) {
      pluginPath = argv[++i];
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
  std::string error;
  if (!host.load(pluginPath, &error)) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return 1;
  }
  std::printf("host: plug-in name \"%s\"\n", host.plugin().name.c_str());

  host.startup();
  host.postStartup();
  host.preShutdown();
  host.shutdown();

  if (showSuites)
    for (const std::string& line : host.suiteLog()) std::printf("host: %s\n", line.c_str());
  std::printf("host: suites still acquired after shut-down: %d\n", host.outstandingAcquisitions());

  const std::string debug = winstub::debugOutput();
  if (!debug.empty()) std::printf("debugger output:\n%s", debug.c_str());
  return 0;
}
