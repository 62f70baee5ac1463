// hostsim: runs a plug-in in the in-memory host and prints what happened.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "hostsim/Command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = QEN_DEFAULT_PLUGIN;
  defaults.samplesDir = QEN_SAMPLES_DIR;
  defaults.terminal = isatty(STDERR_FILENO) != 0;
  const int status = hostsim::runCommand(args, defaults, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
