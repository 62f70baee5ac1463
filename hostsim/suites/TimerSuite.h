// Model state of "AI Timer Suite": the plug-in's timers, which run on the host's clock
// (Host::advanceClock) while active and send ("AI Timer", "AI Go") at each period.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct TimerModel {
  HostPluginRef plugin = nullptr;
  std::string name;
  int32_t period = 0;  // ticks of 1/60 second
  bool active = true;
  // The clock timer that fires it while active; 0 while inactive.
  uintptr_t clockTimer = 0;
  int fired = 0;
};

struct TimerState : EntryLog {
  TimerState() = default;
  ~TimerState();
  TimerState(const TimerState&) = delete;
  TimerState& operator=(const TimerState&) = delete;

  // The host keeps every registration; there is no way to remove one.
  std::vector<std::unique_ptr<TimerModel>> timers;

  TimerModel* timer(HostTimerHandle handle) const;
  // The first timer of that name, or null.
  TimerModel* timerNamed(const std::string& name) const;
};

// Sends ("AI Timer", "AI Go") for the timer now, as the clock would; false for an unknown timer.
bool fireTimer(Host& host, HostTimerHandle timer);

}  // namespace hostsim
