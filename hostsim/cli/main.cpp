// hostsim: runs a plug-in in the in-memory host and prints what happened.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "hostsim/Command.h"

namespace {

// The plug-in loaded without --plugin: the built host's is the built plug-in; an installed host's
// is the installed plug-in, found from the host's own folder.
std::string defaultPlugin() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || std::filesystem::equivalent(self, QEN_BUILT_HOST, error)) return QEN_DEFAULT_PLUGIN;
  return (self.parent_path() / QEN_INSTALLED_PLUGIN).lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = defaultPlugin();
  defaults.samplesDir = QEN_SAMPLES_DIR;
  defaults.terminal = isatty(STDERR_FILENO) != 0;
  const int status = hostsim::runCommand(args, defaults, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
