// The preflight: `hostsim --preflight [OPTIONS] FILE|FOLDER...` checks each file for white overprints
// with the plug-in in worker processes forked from the command's, several at once, each checking
// files one after another and handing each file's report back in a binary form of its own
// (ReportCodec) on a pipe of its own, apart from its standard output; and prints the report in the
// order the files were given.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace hostsim {

struct CommandDefaults;

namespace preflight {

// The exit statuses: nothing found, something found, a file not read or not checked or its mend not
// written (or a bad command line, or a report that could not be written). A file not read wins over
// hits.
constexpr int kNothingFound = 0;
constexpr int kFound = 1;
constexpr int kNotAllChecked = 2;

// The command's options for the files of `args` (without "--preflight").
int runPreflight(const std::vector<std::string>& args, const CommandDefaults& defaults, std::ostream& out,
                 std::ostream& err);

// The usage text.
std::string preflightUsage();

struct PluginScanSettings;

// For the tests: runs in each file's process before its check, which it may change, crash or hang.
// Empty (the command's own) by default.
using ChildHook = std::function<void(PluginScanSettings& check)>;
void setChildHook(ChildHook hook);

}  // namespace preflight
}  // namespace hostsim
