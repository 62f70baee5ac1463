// Model state of the plug-in suites.
#pragma once

namespace hostsim {

struct PluginLockState {
  int locks = 0;  // the plug-in's access locks held
};

}  // namespace hostsim
