// hostsim: runs a plug-in in the in-memory host and prints what happened.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "hostsim/Command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = QEN_DEFAULT_PLUGIN;
  defaults.samplesDir = QEN_SAMPLES_DIR;
  // The program's own path, read from the link: an instrumenting runner (valgrind) that follows the
  // child processes answers the link with the program it runs, where executing the link itself
  // would start the runner's own binary.
  std::error_code unread;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unread);
  defaults.programPath = unread ? std::string("/proc/self/exe") : self.string();
  defaults.terminal = isatty(STDERR_FILENO) != 0;
  const int status = hostsim::runCommand(args, defaults, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
