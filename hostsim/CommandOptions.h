// The hostsim command's options: one table of (name, value, help, action) from which both the usage
// text and the parser come. An option is one row; what its action sets is a field of the settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/DocumentOpenOptions.h"
#include "hostsim/user/UserScript.h"

namespace hostsim {

// What a command line asks for.
struct CommandSettings {
  std::string pluginPath;
  std::string documentPath;
  bool hasDocument = false;
  // --pages and --color-model, for every document opened.
  DocumentOpenOptions openOptions;
  bool help = false;
  bool showSuites = false;
  bool startupLog = false;
  // The host and user steps in the order given, parsed.
  std::vector<UserScript::Step> steps;
  bool strict = false;
  std::string screenshots;
  bool stress = false;
  uint64_t stressCount = 0;
  bool hasSeed = false;
  uint64_t seed = 0;
  int dpi = 0;
  double uiScale = 0;
  bool dark = false;
  int todayYear = 0, todayMonth = 0, todayDay = 0;
  std::string webFolder;
  std::string appData;
  int hostVersion = 0;
};

struct CommandOption {
  const char* name;
  // The value's name in the usage text; null for an option without a value.
  const char* value;
  const char* help;
  // Applies the option's value ("" without one) to the settings; "" or what is wrong with it.
  std::string (*apply)(const std::string& option, const std::string& value, CommandSettings& settings);
};

// The options in the order the usage lists them.
const std::vector<CommandOption>& commandOptions();

// The usage text: how to call the command, then one line per option.
std::string commandUsage();

// Parses `args` (without the program name) into `settings`, which hold the defaults; "" or what is
// wrong with the command line.
std::string parseCommandLine(const std::vector<std::string>& args, CommandSettings& settings);

}  // namespace hostsim
