// "AI Timer Suite": each active timer is a timer on the host's clock (platform/win/WinTimer.h), so
// advancing the clock fires it at its period, between the host's other idle work.
#include "hostsim/suites/TimerSuite.h"

#include <cmath>
#include <map>

#include "hostsim/Host.h"
#include "platform/host/AITimerSuite.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/HostMessages.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinTimer.h"

namespace hostsim {

namespace {

constexpr const char* kSuite = kHostSuiteName<AITimerSuite>;

// Clock timer id -> the host timer it fires.
std::map<UINT_PTR, HostTimerHandle>& clockTimers() {
  // Function-local static shared by every host; the clock callback receives only the timer id, so
  // this map is how it finds the host timer.
  static std::map<UINT_PTR, HostTimerHandle> timers;
  return timers;
}

HostTimerHandle handleOf(const TimerModel& timer) {
  // A timer's handle is its model's address, which stays stable because the vector holds
  // unique_ptrs.
  return reinterpret_cast<HostTimerHandle>(const_cast<TimerModel*>(&timer));
}

void CALLBACK clockTimerFired(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = clockTimers().find(id);
  // Ids no longer in the map, and callbacks arriving when no host exists, are ignored.
  if (found != clockTimers().end() && Host::exists()) fireTimer(Host::current(), found->second);
}

void stopClock(TimerModel& timer) {
  // Zero means no clock timer is running.
  if (!timer.clockTimer) return;
  KillTimer(nullptr, timer.clockTimer);
  // Erasing the id keeps the callback from firing the host timer under it again.
  clockTimers().erase(timer.clockTimer);
  timer.clockTimer = 0;
}

// (Re)starts the clock timer of an active timer at its present period.
void startClock(TimerModel& timer) {
  // Stopping first makes a period change replace the clock timer rather than add a second one; an
  // inactive timer ends up with none.
  stopClock(timer);
  if (!timer.active) return;
  // Period ticks become milliseconds; if kHostTimerTicksPerSecond is 60, a period of 30 gives
  // lround(30 * 1000 / 60) = 500 ms.
  const long milliseconds = std::lround(timer.period * 1000.0 / kHostTimerTicksPerSecond);
  // With no window and id 0, Windows picks the id and returns it; on failure it returns 0, leaving
  // the timer unmapped and clockTimer 0.
  timer.clockTimer = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), &clockTimerFired);
  if (timer.clockTimer) clockTimers()[timer.clockTimer] = handleOf(timer);
}

// Logs entry `entry`; answers its injected failure, an invalid call for an unknown timer, else what
// `act` answers for the timer.
template <class Act>
HostErr withTimer(int entry, HostTimerHandle handle, Act act) {
  Host& host = Host::current();
  TimerState& timers = host.state<TimerState>();
  return enterEntry(host, timers, kSuite, entry, timers.timer(handle),
                    [&](TimerModel& timer) { return act(timers, timer); });
}

HostErr addTimer(HostPluginRef plugin, const char* name, int32_t period, HostTimerHandle* handle) {
  Host& host = Host::current();
  TimerState& timers = host.state<TimerState>();
  // Entry 0 has no object to check, so only its injected failure can stop it here.
  if (HostErr error = enterEntry(host, timers, kSuite, 0)) return error;
  // Arguments are checked after the entry is recorded, so rejected calls are still logged; a
  // period of 0 is allowed.
  if (!name || !handle || period < 0) return invalidCall(timers);
  // A new timer starts active (TimerModel's default), so startClock starts its clock at once.
  timers.timers.push_back(std::make_unique<TimerModel>());
  TimerModel& timer = *timers.timers.back();
  timer.plugin = plugin;
  timer.name = name;
  timer.period = period;
  startClock(timer);
  *handle = handleOf(timer);
  return kHostNoErr;
}

void install(Host& host) {
  AITimerSuite suite;
  suite.AddTimer = &addTimer;
  // The unary plus turns each capture-less lambda into the plain function pointer the suite slot
  // needs.
  suite.GetTimerName = +[](HostTimerHandle handle, const char** name) {
    return withTimer(1, handle, [&](TimerState& timers, TimerModel& timer) {
      if (!name) return invalidCall(timers);
      *name = timer.name.c_str();
      return kHostNoErr;
    });
  };
  suite.IsTimerActive = +[](HostTimerHandle handle) -> int32_t {
    bool active = false;
    // The error is dropped: an unknown timer or an injected failure reads as inactive.
    withTimer(2, handle, [&](TimerState&, TimerModel& timer) {
      active = timer.active;
      return kHostNoErr;
    });
    return active;
  };
  suite.SetTimerActive = +[](HostTimerHandle handle, int32_t active) {
    return withTimer(3, handle, [&](TimerState&, TimerModel& timer) {
      // The clock restarts only on a real change, so setting an active timer active again keeps
      // its running countdown.
      if (timer.active != (active != 0)) {
        timer.active = active != 0;
        startClock(timer);
      }
      return kHostNoErr;
    });
  };
  suite.GetTimerPeriod = +[](HostTimerHandle handle, int32_t* period) {
    return withTimer(4, handle, [&](TimerState& timers, TimerModel& timer) {
      if (!period) return invalidCall(timers);
      *period = timer.period;
      return kHostNoErr;
    });
  };
  suite.SetTimerPeriod = +[](HostTimerHandle handle, int32_t period) {
    return withTimer(5, handle, [&](TimerState& timers, TimerModel& timer) {
      if (period < 0) return invalidCall(timers);
      timer.period = period;
      // Unlike activity, any period set restarts the clock, even the same value.
      startClock(timer);
      return kHostNoErr;
    });
  };
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

TimerState::~TimerState() {
  // Kills every clock timer and drops its id from the shared map, so no callback outlives this
  // state.
  for (auto& timer : timers) stopClock(*timer);
}

TimerModel* TimerState::timer(HostTimerHandle handle) const {
  for (const auto& each : timers)
    if (handleOf(*each) == handle) return each.get();
  return nullptr;
}

TimerModel* TimerState::timerNamed(const std::string& name) const {
  for (const auto& each : timers)
    if (each->name == name) return each.get();
  return nullptr;
}

bool fireTimer(Host& host, HostTimerHandle handle) {
  TimerModel* timer = host.state<TimerState>().timer(handle);
  if (!timer) return false;
  // Counted before the message is sent.
  ++timer->fired;
  HostTimerMessage record{};
  record.timer = handle;
  host.send(kHostCallerTimer, kHostSelectorGo, &record);
  return true;
}

}  // namespace hostsim
