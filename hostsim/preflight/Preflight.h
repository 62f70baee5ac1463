// The preflight: `hostsim --preflight [OPTIONS] FILE|FOLDER...` checks each file for white overprints
// with the plug-in, one child process per file (forked from the command's, which hands its report
// back as JSON on its standard output), several at once, and prints the report in the order the files
// were given.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hostsim {

struct CommandDefaults;

namespace preflight {

// The exit statuses: nothing found, something found, a file not read or not checked (or a bad
// command line). A file not read wins over hits.
constexpr int kNothingFound = 0;
constexpr int kFound = 1;
constexpr int kNotAllChecked = 2;

// The command's options for the files of `args` (without "--preflight").
int runPreflight(const std::vector<std::string>& args, const CommandDefaults& defaults, std::ostream& out,
                 std::ostream& err);

// The usage text.
std::string preflightUsage();

// For the tests only: the child crashes (aborts) or hangs when its file's path contains a text the
// variable names, as "crash:TEXT" or "hang:TEXT" (several separated by ';').
constexpr char kTestFaultVariable[] = "QEN_PREFLIGHT_TEST_FAULT";

}  // namespace preflight
}  // namespace hostsim
