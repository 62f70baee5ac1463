// "AI User Suite" over the host's progress model.
#include "hostsim/suites/UserSuite.h"

#include "hostsim/suites/UnicodeStringSuite.h"

namespace hostsim {

namespace {

ProgressState& progress(int entry) {
  Host& host = Host::current();
  ProgressState& state = host.state<ProgressState>();
  // The entry number is recorded before the entry does anything, so the order of calls is kept
  // even for calls that change nothing.
  appendCapped(state.calls, entry);
  return state;
}

void updateProgress(int32_t current, int32_t max) {
  ProgressState& state = progress(1);
  state.current = current;
  state.max = max;
  ++state.updates;
}

void setProgressText(HostUnicodeString text) {
  ProgressState& state = progress(3);
  state.text = hostStringText(Host::current(), text);
  state.open = true;
  // Setting the text reopens the display and zeroes current and max, so a close before any update
  // logs "stopped at 0 of 0".
  state.current = state.max = 0;
}

void closeProgress() {
  ProgressState& state = progress(4);
  ++state.closes;
  // closes counts every call, but only closing an open display logs, so a second close in a row
  // logs nothing.
  if (!state.open) return;
  state.open = false;
  Host::current().log("progress \"" + state.text + "\" stopped at " + std::to_string(state.current) + " of " +
                      std::to_string(state.max) + ", closed");
}

void install(Host& host) {
  AIUserSuite suite;
  suite.UpdateProgress = &updateProgress;
  suite.SetProgressText = &setProgressText;
  suite.CloseProgress = &closeProgress;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
