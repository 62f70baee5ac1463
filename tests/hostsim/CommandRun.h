// Runs the hostsim command in the test process with the built plug-in and the shipped samples.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "hostsim/Command.h"
#include "tests/core/prefs/KeptRecords.h"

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
  // The application handle the plug-in makes on first use is never freed by design; once the
  // command has unloaded the library nothing points at it any more.
  const testsupport::KeptRecords kept;
  const int status = hostsim::runCommand(args, defaults, out, err);
  return Outcome{status, out.str(), err.str()};
}

}  // namespace hostsimtest
