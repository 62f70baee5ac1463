// What the plug-in called of one suite, for tests: its most recent entries in call order and calls the model
// refused as invalid (unknown handles, impossible arguments).
#pragma once

#include <algorithm>
#include <vector>

#include "hostsim/CappedLog.h"
#include "hostsim/Host.h"

namespace hostsim {

// Answer of an entry called with a handle it does not know or an argument it cannot take.
constexpr HostErr kBadParameter = hostFourCC("PARM");

struct EntryLog {
  std::vector<int> calls;
  int invalidCalls = 0;
  int count(int entry) const { return static_cast<int>(std::count(calls.begin(), calls.end(), entry)); }
};

// Records the call; answers the failure injected for it, or 0.
inline HostErr enterEntry(Host& host, EntryLog& log, const char* suite, int entry) {
  appendCapped(log.calls, entry);
  return host.injected(suite, entry);
}

inline HostErr invalidCall(EntryLog& log) {
  ++log.invalidCalls;
  return kBadParameter;
}

// Records the call; answers the failure injected for it, an invalid call when the handle named no
// `model`, else what `act` answers for the model.
template <class Model, class Act>
HostErr enterEntry(Host& host, EntryLog& log, const char* suite, int entry, Model* model, Act act) {
  if (HostErr error = enterEntry(host, log, suite, entry)) return error;
  return model ? act(*model) : invalidCall(log);
}

}  // namespace hostsim
