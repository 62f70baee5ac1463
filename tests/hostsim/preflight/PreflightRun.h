// Runs `hostsim --preflight` in the test process, which forks the workers that check the files.
#pragma once

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/Command.h"
#include "hostsim/preflight/Preflight.h"

// The forked children's leak checker would print the suppressions it used on their error output, which
// the command passes on; the tests want only what the command itself writes there. The children take
// the options this process started with, so they are set here, before it starts. (Included by one
// source file of each test program.)
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace preflighttest {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome preflight(std::vector<std::string> args, bool terminal = false) {
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = QEN_PLUGIN_FILE;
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

// The report with each wrapped line joined to the one before it (and each hit's line to its file's),
// and the spaces that line up columns as one.
inline std::string unwrapped(const std::string& text) {
  return std::regex_replace(std::regex_replace(text, std::regex("\n +"), " "), std::regex(" +"), " ");
}

// Sets the hook of the child processes for one test.
class ScopedChildHook {
 public:
  explicit ScopedChildHook(hostsim::preflight::ChildHook hook) { hostsim::preflight::setChildHook(std::move(hook)); }
  ~ScopedChildHook() { hostsim::preflight::setChildHook(nullptr); }
  ScopedChildHook(const ScopedChildHook&) = delete;
  ScopedChildHook& operator=(const ScopedChildHook&) = delete;
};

// Runs in a folder, so that the files' names are as short as the report shows them.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

inline std::string sample(const std::string& name) { return std::string(QEN_SOURCE_DIR) + "/samples/" + name; }

}  // namespace preflighttest
