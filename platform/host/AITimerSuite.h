// "AI Timer Suite" 5: periodic host timers that send ("AI Timer", "AI Go"). Periods are in ticks of
// 1/60 second. The suite's entries are numbered here, once, in this declaration order.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// Ticks per second of timer periods.
constexpr int32_t kHostTimerTicksPerSecond = 60;

struct AITimerSuite {
  // Registers an active timer `name` (platform encoding) for `plugin`.
  HostErr (*AddTimer)(HostPluginRef plugin, const char* name, int32_t period, HostTimerHandle* timer);
  // *name points at host-owned text, valid while the plug-in is loaded.
  HostErr (*GetTimerName)(HostTimerHandle timer, const char** name);
  int32_t (*IsTimerActive)(HostTimerHandle timer);
  HostErr (*SetTimerActive)(HostTimerHandle timer, int32_t active);
  HostErr (*GetTimerPeriod)(HostTimerHandle timer, int32_t* period);
  HostErr (*SetTimerPeriod)(HostTimerHandle timer, int32_t period);
};
QEN_SUITE_ENTRY(AITimerSuite, AddTimer, 0);
QEN_SUITE_ENTRY(AITimerSuite, GetTimerName, 1);
QEN_SUITE_ENTRY(AITimerSuite, IsTimerActive, 2);
QEN_SUITE_ENTRY(AITimerSuite, SetTimerActive, 3);
QEN_SUITE_ENTRY(AITimerSuite, GetTimerPeriod, 4);
QEN_SUITE_ENTRY(AITimerSuite, SetTimerPeriod, 5);
