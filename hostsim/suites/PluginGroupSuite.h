// Model state of the plug-in group suite.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostsim/suites/EntryLog.h"

namespace hostsim {

struct PluginGroup {
  std::string name;
  int32_t major = 0;
  int32_t minor = 0;
  std::string description;
  int32_t options = 0;
};

struct PluginGroupState : EntryLog {
  std::vector<std::unique_ptr<PluginGroup>> groups;
};

}  // namespace hostsim
