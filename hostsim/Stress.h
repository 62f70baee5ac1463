// A stress run: random host actions drawn from a recorded seed, with the plug-in checked after each.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "hostsim/DocumentOpenOptions.h"
#include "platform/host/HostMessages.h"

namespace hostsim {

// Kinds of action, with the name the counts are printed under.
#define HOSTSIM_STRESS_ACTIONS(X) \
  X(Menu, "menu choices") \
  X(Notify, "notifications") \
  X(Clock, "clock advances") \
  X(Open, "documents opened") \
  X(Switch, "documents switched") \
  X(Close, "documents closed") \
  X(Select, "selection changes") \
  X(Lock, "lock changes") \
  X(Nested, "nested messages") \
  X(Cycle, "start-up/shut-down cycles")

enum class StressAction {
#define HOSTSIM_STRESS_ENUM(kind, label) kind,
  HOSTSIM_STRESS_ACTIONS(HOSTSIM_STRESS_ENUM)
#undef HOSTSIM_STRESS_ENUM
};

struct StressSettings {
  std::string pluginPath;
  std::string samplesDir;           // every *.json file in it is a document the run may open
  std::string documentPath;         // when not empty, opened before the plug-in starts
  DocumentOpenOptions openOptions;  // how every document is opened
  uint64_t actions = 0;
  uint64_t seed = 0;
  // A plug-in linked into this program instead of the library; its cycles cannot unload it and call
  // `unloaded` instead, which is to leave it as a fresh load would.
  HostPluginMainProc entry = nullptr;
  void (*unloaded)() = nullptr;
};

// Runs the actions, then shuts the plug-in down and unloads it. Prints the seed, the number of
// actions and the counts by kind; on a failure, the seed and the last actions. True when clean.
bool runStress(const StressSettings& settings, std::ostream& out, std::ostream& err);

uint64_t stressSeedFromClock();

// The most memory the process has held at once so far (its peak resident set), in megabytes.
uint64_t peakMemoryMegabytes();

}  // namespace hostsim
