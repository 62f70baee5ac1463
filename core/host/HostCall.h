// The check every host call's result goes through. Success costs a compare; a failed call is
// written to the debugger output, once per call site (per suite and version for the acquisition of a
// suite; an answer the caller expects writes nothing), as "host call failed: <suite>.<function>
// returned <code>".
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/host/HostSuite.h"
#include "platform/host/HostTypes.h"
#include "platform/host/SPBasicSuite.h"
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

// True for success; a failure is reported at `site` unless its code is `ordinary`, an answer the
// caller expects (a preference nobody set, a suite the host lacks).
inline bool hostCallSucceeded(HostErr code, HostErr ordinary, HostCallSite& site) {
  if (__builtin_expect(code == kHostNoErr, 1)) return true;
  if (code != ordinary) reportHostCallFailure(site, code);
  return false;
}

// The sites of one call through an entry chosen at run time: one per entry of the suite, each named
// after its entry ("entry N" for a slot without a name). Constant-initialised.
template <class Suite, class Indices>
struct HostEntrySiteTable;
template <class Suite, size_t... Index>
struct HostEntrySiteTable<Suite, std::index_sequence<Index...>> {
  HostCallSite sites[sizeof...(Index)] = {{HostSuiteTraits<Suite>::name, HostSuiteEntryName<Suite, Index>::value}...};
};
template <class Suite>
struct HostEntrySites : HostEntrySiteTable<Suite, std::make_index_sequence<sizeof(Suite) / sizeof(void*)>> {};

// A failure of a call through entry number `entry`, reported at that entry's own site.
[[gnu::cold]] void reportHostEntryFailure(HostCallSite& site, size_t entry, HostErr code);

// The number of a suite's entry: its position, counting from 0.
template <class Suite, class Entry>
size_t hostEntryNumber(Entry Suite::*entry) {
  const Suite probe{};
  return static_cast<size_t>(reinterpret_cast<const char*>(&(probe.*entry)) - reinterpret_cast<const char*>(&probe)) /
         sizeof(void*);
}

// True for success; a failure is reported at the site of `entry` unless its code is `ordinary`.
template <class Suite, class Entry, class Sites>
bool hostEntrySucceeded(HostErr code, HostErr ordinary, Entry Suite::*entry, Sites& sites) {
  if (__builtin_expect(code == kHostNoErr, 1)) return true;
  if (code != ordinary) {
    const size_t number = hostEntryNumber(entry);
    reportHostEntryFailure(sites.sites[number], number, code);
  }
  return false;
}

// Acquires suite (name, version) into *table through the basic suite; the host lacking it is an
// ordinary answer, any other failure is reported at `site` with the suite asked for, once per suite
// and version in a round.
bool acquireHostSuite(const SPBasicSuite* basic, const char* name, int32_t version, const void** table,
                      HostCallSite& site);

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

// The sites of one call through an entry of SuiteType chosen at run time.
#define QEN_HOST_ENTRY_SITES(SuiteType) \
  ([]() -> ::qen::aip::HostEntrySites<SuiteType>& { \
    static ::qen::aip::HostEntrySites<SuiteType> sites; \
    return sites; \
  }())

// True when `result`, the answer of a call of `SuiteType::function` made apart, is success.
#define QEN_HOST_RESULT(SuiteType, function, result) \
  ::qen::aip::hostCallSucceeded((result), QEN_HOST_SITE(SuiteType, function))

// The same as QEN_HOST_CALL for `(suite->*entry)(arguments...)`, an entry chosen at run time; each
// entry reports at its own site, under its own name.
#define QEN_HOST_ENTRY_CALL(suite, entry, ...) QEN_HOST_ENTRY_CALL_EXPECTING(::kHostNoErr, suite, entry, __VA_ARGS__)
// The same, where the answer `ordinary` is an outcome the caller expects and reports nothing.
#define QEN_HOST_ENTRY_CALL_EXPECTING(ordinary, suite, entry, ...) \
  ::qen::aip::hostEntrySucceeded(((suite)->*(entry))(__VA_ARGS__), (ordinary), entry, \
                                 QEN_HOST_ENTRY_SITES(::qen::aip::SuiteOf<decltype(suite)>))

// True when `suite->function(arguments...)` succeeded; false, with the failure reported, otherwise.
// The caller then answers its neutral value. `suite` must not be null.
#define QEN_HOST_CALL(suite, function, ...) \
  ::qen::aip::hostCallSucceeded((suite)->function(__VA_ARGS__), \
                                QEN_HOST_SITE(::qen::aip::SuiteOf<decltype(suite)>, function))
// The same for an entry without arguments.
#define QEN_HOST_CALL0(suite, function) \
  ::qen::aip::hostCallSucceeded((suite)->function(), QEN_HOST_SITE(::qen::aip::SuiteOf<decltype(suite)>, function))
// The same, where the answer `ordinary` is an outcome the caller expects (a preference nobody set)
// and reports nothing.
#define QEN_HOST_CALL_EXPECTING(ordinary, suite, function, ...) \
  ::qen::aip::hostCallSucceeded((suite)->function(__VA_ARGS__), (ordinary), \
                                QEN_HOST_SITE(::qen::aip::SuiteOf<decltype(suite)>, function))

// Acquires suite (name, version) into *table through `basic`; see acquireHostSuite.
#define QEN_HOST_ACQUIRE_SUITE(basic, name, version, table) \
  ::qen::aip::acquireHostSuite((basic), (name), (version), (table), QEN_HOST_SITE(SPBasicSuite, AcquireSuite))
