// The check every host call's result goes through. Success costs a compare; a failed call is
// written to the debugger output, once per call site, as
// "host call failed: <suite>.<function> returned <code>".
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "platform/host/HostSuite.h"
#include "platform/host/HostTypes.h"
#include "platform/host/SuiteList.h"

namespace qen {
namespace aip {

// One place in the code that calls the host. Constant-initialised, so a site costs no guard.
struct HostCallSite {
  const char* suite;
  const char* function;
  // The report round in which this site last wrote a failure; 0: never.
  std::atomic<uint32_t> reportedRound{0};
};

// Writes the site's failure unless the site already wrote one in this round.
[[gnu::cold]] void reportHostCallFailure(HostCallSite& site, HostErr code);

// Starts a new round, in which every site writes its next failure again.
void resetHostCallReports();

// True for success; a failure is reported at `site`.
inline bool hostCallSucceeded(HostErr code, HostCallSite& site) {
  if (__builtin_expect(code == kHostNoErr, 1)) return true;
  reportHostCallFailure(site, code);
  return false;
}

// A failure of a call through an entry chosen at run time, named by its number.
[[gnu::cold]] void reportHostEntryFailure(HostCallSite& site, int32_t entry, HostErr code);

// The number of a suite's entry: its position, counting from 0.
template <class Suite, class Entry>
int32_t hostEntryNumber(Entry Suite::*entry) {
  const Suite probe{};
  return static_cast<int32_t>((reinterpret_cast<const char*>(&(probe.*entry)) - reinterpret_cast<const char*>(&probe)) /
                              sizeof(void*));
}

// True for success; a failure is reported at `site` with the entry's number.
template <class Suite, class Entry>
bool hostEntrySucceeded(HostErr code, Entry Suite::*entry, HostCallSite& site) {
  if (__builtin_expect(code == kHostNoErr, 1)) return true;
  reportHostEntryFailure(site, hostEntryNumber(entry), code);
  return false;
}

// The suite type behind a suite pointer expression.
template <class Pointer>
using SuiteOf = std::remove_cv_t<std::remove_pointer_t<std::decay_t<Pointer>>>;

}  // namespace aip
}  // namespace qen

// The site of one host call: names `SuiteType::function` in its report.
#define QEN_HOST_SITE(SuiteType, function) \
  ([]() -> ::qen::aip::HostCallSite& { \
    static ::qen::aip::HostCallSite site{HostSuiteTraits<SuiteType>::name, #function}; \
    return site; \
  }())

// True when `result`, the answer of a call of `SuiteType::function` made apart, is success.
#define QEN_HOST_RESULT(SuiteType, function, result) \
  ::qen::aip::hostCallSucceeded((result), QEN_HOST_SITE(SuiteType, function))

// The same as QEN_HOST_CALL for `(suite->*entry)(arguments...)`, an entry chosen at run time.
#define QEN_HOST_ENTRY_CALL(suite, entry, ...) \
  ::qen::aip::hostEntrySucceeded(((suite)->*(entry))(__VA_ARGS__), entry, \
                                 QEN_HOST_SITE(::qen::aip::SuiteOf<decltype(suite)>, entry))

// True when `suite->function(arguments...)` succeeded; false, with the failure reported, otherwise.
// The caller then answers its neutral value. `suite` must not be null.
#define QEN_HOST_CALL(suite, function, ...) \
  ::qen::aip::hostCallSucceeded((suite)->function(__VA_ARGS__), \
                                QEN_HOST_SITE(::qen::aip::SuiteOf<decltype(suite)>, function))
// The same for an entry without arguments.
#define QEN_HOST_CALL0(suite, function) \
  ::qen::aip::hostCallSucceeded((suite)->function(), QEN_HOST_SITE(::qen::aip::SuiteOf<decltype(suite)>, function))
