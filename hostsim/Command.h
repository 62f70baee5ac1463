// The hostsim command: runs a plug-in in the in-memory host and prints what happened, or drives it
// through a stress run of random host actions.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hostsim {

struct CommandDefaults {
  std::string pluginPath;  // used without --plugin
  std::string samplesDir;  // the documents a stress run opens
  bool terminal = false;   // the error output is a terminal (the preflight shows its progress there)
};

// Runs the command with `args` (without the program name); "--preflight" first runs the preflight
// instead (hostsim/preflight/Preflight.h, with its own exit statuses). Answers the exit status: 0 when all went
// well, 1 when a file, a menu item or a run failed, 2 for a bad command line, 3 under --strict when a
// window was left to nobody. A window that Enter does not answer ends the process instead, with 3
// under --strict, else 1, once `out` and `err` are flushed.
int runCommand(const std::vector<std::string>& args, const CommandDefaults& defaults, std::ostream& out,
               std::ostream& err);

}  // namespace hostsim
