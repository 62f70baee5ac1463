// Runs the hostsim command in the test process with the built plug-in and the shipped samples.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "hostsim/Command.h"

namespace hostsimtest {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome run(const std::vector<std::string>& args) {
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = QEN_PLUGIN_FILE;
  defaults.samplesDir = std::string(QEN_SOURCE_DIR) + "/samples";
  std::ostringstream out, err;
  const int status = hostsim::runCommand(args, defaults, out, err);
  return Outcome{status, out.str(), err.str()};
}

}  // namespace hostsimtest
