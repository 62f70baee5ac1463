// Runs the hostsim command in the test process with the built plug-in and the shipped samples.
#pragma once

#include <ostream>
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

// The command printing into `out` and `err`; its status.
inline int runInto(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = QEN_PLUGIN_FILE;
  defaults.samplesDir = std::string(QEN_SOURCE_DIR) + "/samples";
  return hostsim::runCommand(args, defaults, out, err);
}

inline Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runInto(args, out, err);
  return Outcome{status, out.str(), err.str()};
}

}  // namespace hostsimtest
