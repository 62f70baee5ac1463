// Runs `hostsim --preflight` in the test process; it runs the built hostsim program once per file.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/Command.h"

namespace preflighttest {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The children's leak checker prints the suppressions it used on their error output, which the command
// passes on; the tests want only what the command itself writes there.
inline void quietLeakChecks() {
  const char* options = std::getenv("LSAN_OPTIONS");
  const std::string current = options ? options : "";
  if (current.find("print_suppressions") == std::string::npos)
    setenv("LSAN_OPTIONS", (current + (current.empty() ? "" : ":") + "print_suppressions=0").c_str(), 1);
}

inline Outcome preflight(std::vector<std::string> args, bool terminal = false) {
  quietLeakChecks();
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = QEN_PLUGIN_FILE;
  defaults.programPath = QEN_HOSTSIM_FILE;
  defaults.samplesDir = std::string(QEN_SOURCE_DIR) + "/samples";
  defaults.terminal = terminal;
  args.insert(args.begin(), "--preflight");
  std::ostringstream out, err;
  const int status = hostsim::runCommand(args, defaults, out, err);
  return Outcome{status, out.str(), err.str()};
}

// The report with its times written as "T s", so that it reads the same from any run.
inline std::string withoutTimes(const std::string& text) {
  return std::regex_replace(text, std::regex("[0-9]+\\.[0-9][0-9] s"), "T s");
}

inline std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

}  // namespace preflighttest
