// "AI Blend Style Suite" and "AI Group Suite" over the current document's art.
#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "platform/host/AIBlendStyleSuite.h"
#include "platform/host/AIGroupSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kBlendSuite = kHostSuiteName<AIBlendStyleSuite>;
constexpr const char* kGroupSuite = kHostSuiteName<AIGroupSuite>;

// Entries that answer a value: an injected failure or an unknown art answers `neutral` (-1 for
// modes and knockouts, a value without a code).
template <class T, class Read>
T readArt(int entry, HostArtHandle handle, T neutral, Read read) {
  return readArtEntry<BlendStyleLog>(kBlendSuite, entry, handle, neutral, read);
}

template <class Write>
HostErr writeArt(int entry, HostArtHandle handle, Write write) {
  Host& host = Host::current();
  return enterEntry(host, host.state<BlendStyleLog>(), kBlendSuite, entry, currentArt(handle), write);
}

int32_t getBlendingMode(HostArtHandle art) {
  return readArt(0, art, int32_t{-1}, [](HostArt& found) { return found.blendMode; });
}

HostErr setBlendingMode(HostArtHandle art, uint8_t mode) {
  return writeArt(1, art, [&](HostArt& found) {
    if (mode > 15) return invalidCall(Host::current().state<BlendStyleLog>());
    found.blendMode = mode;
    return kHostNoErr;
  });
}

double getOpacity(HostArtHandle art) {
  return readArt(2, art, 1.0, [](HostArt& found) { return found.opacity; });
}

HostErr setOpacity(HostArtHandle art, double opacity) {
  return writeArt(3, art, [&](HostArt& found) {
    if (!(opacity >= 0 && opacity <= 1)) return invalidCall(Host::current().state<BlendStyleLog>());
    found.opacity = opacity;
    return kHostNoErr;
  });
}

int32_t getKnockout(HostArtHandle art) {
  return readArt(6, art, int32_t{-1}, [](HostArt& found) { return found.knockout; });
}

// An inherited knockout takes the nearest ancestor's that is not inherited (off at the top).
int32_t getInheritedKnockout(HostArtHandle art) {
  return readArt(7, art, int32_t{-1}, [](HostArt& found) {
    for (const HostArt* at = &found; at; at = at->parent)
      if (at->knockout != 2) return at->knockout;
    return int32_t{0};
  });
}

HostErr setKnockout(HostArtHandle art, uint8_t knockout) {
  return writeArt(8, art, [&](HostArt& found) {
    if (knockout > 2) return invalidCall(Host::current().state<BlendStyleLog>());
    found.knockout = knockout;
    return kHostNoErr;
  });
}

// Runs `act` on the group behind `handle`; other art is an invalid call.
template <class Act>
HostErr onGroup(int entry, HostArtHandle handle, Act act) {
  Host& host = Host::current();
  return enterEntry(host, host.state<GroupLog>(), kGroupSuite, entry, currentArt(handle, kHostGroupArt), act);
}

HostErr getGroupClipped(HostArtHandle group, uint8_t* clipped) {
  return onGroup(0, group, [&](HostArt& found) {
    if (!clipped) return invalidCall(Host::current().state<GroupLog>());
    *clipped = found.clipped ? 1 : 0;
    return kHostNoErr;
  });
}

HostErr setGroupClipped(HostArtHandle group, uint8_t clipped) {
  return onGroup(1, group, [&](HostArt& found) {
    found.clipped = clipped != 0;
    return kHostNoErr;
  });
}

void install(Host& host) {
  AIBlendStyleSuite blend;
  blend.GetBlendingMode = &getBlendingMode;
  blend.SetBlendingMode = &setBlendingMode;
  blend.GetOpacity = &getOpacity;
  blend.SetOpacity = &setOpacity;
  blend.GetKnockout = &getKnockout;
  blend.GetInheritedKnockout = &getInheritedKnockout;
  blend.SetKnockout = &setKnockout;
  host.provide(blend);

  AIGroupSuite group;
  group.GetGroupClipped = &getGroupClipped;
  group.SetGroupClipped = &setGroupClipped;
  host.provide(group);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
