// The host's idle loop: its clock drives the system's timers.
#include "hostsim/Host.h"
#include "platform/win/WinTimer.h"

namespace hostsim {

void Host::advanceClock(uint64_t milliseconds) { winstub::advanceClock(milliseconds); }

size_t Host::pumpMessages() { return winstub::pumpMessages(); }

}  // namespace hostsim
