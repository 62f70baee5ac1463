/*
 * Fills ten Art Suite slots with small templates that each go through readArtEntry under the
 * ArtLog state. An entry either only logs, stores a byte in the art's entryValues, answers a
 * stored value, or echoes its argument. Which entry reads which stored index is fixed by the table
 * in addArtPassThroughs.
 */
#include "hostsim/suites/ArtPassThroughs.h"

#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kArtSuite = kHostSuiteName<AIArtSuite>;

template <class Result, class Act>
Result onArt(int entry, HostArtHandle handle, Result failure, Act act) {
  return readArtEntry<ArtLog>(kArtSuite, entry, handle, failure, act);
}

template <int Entry>
HostErr logOnly(HostArtHandle handle) {
  return onArt(Entry, handle, kBadParameter, [](HostArt&) { return kHostNoErr; });
}

template <int Entry>
HostErr store(HostArtHandle handle, uint8_t flag) {
  return onArt(Entry, handle, kBadParameter, [&](HostArt& art) {
    art.setEntryValue(Entry, flag);
    return kHostNoErr;
  });
}

// Answers through `out` what entry `Source` stored.
template <int Entry, int Source, class T>
HostErr answerStored(HostArtHandle handle, T* out) {
  return onArt(Entry, handle, kBadParameter, [&](HostArt& art) {
    if (!out) return invalidCall(Host::current().state<ArtLog>());
    *out = static_cast<T>(art.entryValue(Source));
    return kHostNoErr;
  });
}

template <int Entry>
uint8_t answerOwn(HostArtHandle handle) {
  // Any stored value that is not zero answers 1, so a stored 5 reads back as 1.
  return onArt(Entry, handle, uint8_t{0},
               [](HostArt& art) { return static_cast<uint8_t>(art.entryValue(Entry) != 0); });
}

HostErr echoFlag(HostArtHandle handle, uint8_t flag, uint8_t* answer) {
  return onArt(18, handle, kBadParameter, [&](HostArt&) {
    if (!answer) return invalidCall(Host::current().state<ArtLog>());
    *answer = flag;
    return kHostNoErr;
  });
}

}  // namespace

void addArtPassThroughs(AIArtSuite& suite) {
  // Each slot number is four times its entry index: 56 = 4 × 14, 300 = 4 × 75.
  suite.ArtEntry56 = &logOnly<14>;
  suite.ArtEntry60 = &answerStored<15, 16, uint8_t>;
  suite.ArtEntry64 = &store<16>;
  suite.ArtEntry72 = &echoFlag;
  suite.ArtEntry92 = &answerOwn<23>;
  suite.ArtEntry96 = &answerOwn<24>;
  suite.ArtEntry116 = &logOnly<29>;
  suite.ArtEntry160 = &answerOwn<40>;
  suite.ArtEntry296 = &store<74>;
  suite.ArtEntry300 = &answerStored<75, 74, int32_t>;
}

}  // namespace hostsim
