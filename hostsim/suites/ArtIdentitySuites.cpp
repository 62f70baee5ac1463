// "AI Isolation Mode", "AI UUID Suite" and "AI Dimension Object Suite" over the current document's
// art.
#include "hostsim/suites/ArtIdentitySuites.h"

#include <algorithm>

#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "platform/host/AIDimensionObjectSuite.h"
#include "platform/host/AIIsolationModeSuite.h"
#include "platform/host/AIUUIDSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kIsolationSuite = kHostSuiteName<AIIsolationModeSuite>;

// The live art behind `handle` after logging the call; null for an injected failure (its code in
// `error`) or an unknown art.
template <class State>
HostArt* enterArt(const char* suite, int entry, HostArtHandle handle, HostErr& error) {
  Host& host = Host::current();
  State& state = host.state<State>();
  // The call is logged before the handle is resolved, so an unknown handle still counts as a call;
  // an injected failure returns before any look-up.
  error = enterEntry(host, state, suite, entry);
  if (error) return nullptr;
  HostArt* art = currentArt(handle);
  if (!art) error = invalidCall(state);
  return art;
}

bool isolatable(const HostArt& art) {
  // Only a group that has a parent and is not locked can be isolated; a group without a parent, as
  // a layer's group is, cannot.
  return art.type == kHostGroupArt && art.parent && !(art.attributes & kHostArtLocked);
}

// The isolated art while it is still in the document.
HostArt* liveIsolated() {
  HostArt* isolated = Host::current().state<IsolationState>().isolated;
  HostArtwork* artwork = currentArtwork();
  // The stored pointer can outlive its art; it counts only while the current artwork still
  // resolves its handle, so removed art or no document ends isolation without any reset.
  return isolated && artwork && artwork->art(HostArtwork::handleOf(isolated)) ? isolated : nullptr;
}

uint8_t canIsolateArt(HostArtHandle handle) {
  HostErr error = kHostNoErr;
  HostArt* art = enterArt<IsolationState>(kIsolationSuite, 6, handle, error);
  // The error is dropped: an injected failure or unknown art answers 0.
  return art && isolatable(*art) ? 1 : 0;
}

HostErr isolateArt(HostArtHandle handle, uint8_t flag) {
  HostErr error = kHostNoErr;
  HostArt* art = enterArt<IsolationState>(kIsolationSuite, 0, handle, error);
  if (!art) return error;
  if (!isolatable(*art)) return invalidCall(Host::current().state<IsolationState>());
  // flag 0 clears isolation, but only through isolatable art; any other flag isolates this art,
  // replacing earlier isolated art.
  Host::current().state<IsolationState>().isolated = flag ? art : nullptr;
  return kHostNoErr;
}

HostErr getIsolatedArt(HostArtHandle* out, void*) {
  Host& host = Host::current();
  IsolationState& state = host.state<IsolationState>();
  if (HostErr error = enterEntry(host, state, kIsolationSuite, 2)) return error;
  if (!out) return invalidCall(state);
  *out = HostArtwork::handleOf(liveIsolated());
  return kHostNoErr;
}

uint8_t isInIsolationMode() {
  Host& host = Host::current();
  // An injected failure answers 0, as if not isolating.
  if (enterEntry(host, host.state<IsolationState>(), kIsolationSuite, 3)) return 0;
  return liveIsolated() ? 1 : 0;
}

uint8_t isIsolatedArt(HostArtHandle handle) {
  HostErr error = kHostNoErr;
  HostArt* art = enterArt<IsolationState>(kIsolationSuite, 4, handle, error);
  // Compared with the live isolated art, so art that was isolated and then removed answers 0.
  return art && art == liveIsolated() ? 1 : 0;
}

HostErr getArtUUID(HostArtHandle handle, uint8_t* uuid) {
  HostErr error = kHostNoErr;
  HostArt* art = enterArt<UUIDState>(kHostSuiteName<AIUUIDSuite>, 1, handle, error);
  if (!art) return error;
  UUIDState& state = Host::current().state<UUIDState>();
  if (!uuid) return invalidCall(state);
  // UUIDs are made on first request and kept by art pointer, so the same art answers the same
  // bytes each time.
  auto found = state.given.find(art);
  if (found == state.given.end()) {
    std::array<uint8_t, 16> bytes{};
    bytes[0] = 0xA1;
    // Byte 0 is 0xA1 and bytes 12 to 15 hold the counter, highest byte first; with next at 258,
    // byte 14 is 1 and byte 15 is 2, the rest zero.
    for (int i = 0; i < 4; ++i) bytes[15 - i] = static_cast<uint8_t>(state.next >> (8 * i));
    ++state.next;
    found = state.given.emplace(art, bytes).first;
  }
  // Writes 16 bytes, so uuid needs room for 16.
  std::copy(found->second.begin(), found->second.end(), uuid);
  return kHostNoErr;
}

uint8_t isDimensionObject(HostArtHandle handle) {
  HostErr error = kHostNoErr;
  HostArt* art = enterArt<DimensionObjectState>(kHostSuiteName<AIDimensionObjectSuite>, 0, handle, error);
  // Only art listed in dimensionObjects answers 1; failures and unknown handles answer 0.
  return art && Host::current().state<DimensionObjectState>().dimensionObjects.count(art) ? 1 : 0;
}

// One install provides all three suites.
void install(Host& host) {
  AIIsolationModeSuite isolation;
  isolation.IsolateArt = &isolateArt;
  isolation.GetIsolatedArt = &getIsolatedArt;
  isolation.IsInIsolationMode = &isInIsolationMode;
  isolation.IsIsolatedArt = &isIsolatedArt;
  isolation.CanIsolateArt = &canIsolateArt;
  host.provide(isolation);

  AIUUIDSuite uuids;
  uuids.GetArtUUID = &getArtUUID;
  host.provide(uuids);

  AIDimensionObjectSuite dimensions;
  dimensions.IsDimensionObject = &isDimensionObject;
  host.provide(dimensions);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
