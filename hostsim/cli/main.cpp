// hostsim: runs a plug-in in the in-memory host and prints what happened.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "hostsim/Command.h"
#include "hostsim/HostLibrary.h"

int main(int argc, char** argv) {
  // Each line of the transcript goes out when it ends, so that a plug-in that crashes the host
  // leaves what was printed before (std::cout writes through to stdout).
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  const std::vector<std::string> args(argv + 1, argv + argc);
  hostsim::CommandDefaults defaults;
  // The plug-in loaded without --plugin lies beside the host's library, in the build tree as where
  // the package is installed.
  defaults.pluginPath = hostsim::besideHostLibrary(QEN_DEFAULT_PLUGIN);
  defaults.samplesDir = "samples";
  defaults.terminal = isatty(STDERR_FILENO) != 0;
  const int status = hostsim::runCommand(args, defaults, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
