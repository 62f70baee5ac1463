#include "hostsim/suites/ExpandSuite.h"

#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/DictionarySuites.h"
#include "platform/host/AIExpandSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// The art's unique id and dictionary go to the art that replaces it.
void handOverIdentity(const HostArt& from, HostArt& to) {
  DictionaryModel& model = Host::current().state<DictionaryModel>();
  const auto uid = model.artUIDs.find(&from);
  if (uid != model.artUIDs.end()) {
    uid->second->art = &to;
    model.artUIDs[&to] = uid->second;
    model.artUIDs.erase(&from);
  }
  const auto dictionary = model.artDictionaries.find(&from);
  if (dictionary != model.artDictionaries.end()) {
    model.artDictionaries[&to] = dictionary->second;
    model.artDictionaries.erase(&from);
  }
}

HostErr expand(HostArtHandle handle, int32_t flags, int32_t steps) {
  Host& host = Host::current();
  ExpandState& state = host.state<ExpandState>();
  HostArtwork* artwork = currentArtwork();
  return enterEntry(host, state, kHostSuiteName<AIExpandSuite>, 0, artwork ? artwork->art(handle) : nullptr,
                    [&](HostArt& art) {
                      if (!art.parent || steps < 1) return invalidCall(state);  // a layer's group stays
                      state.lastFlags = flags;
                      state.lastSteps = steps;
                      HostArt& group = artwork->addDetachedGroup(art.name);
                      artwork->insertArt(group, *art.parent, &art);
                      artwork->insertArt(artwork->copyArt(art), group);
                      handOverIdentity(art, group);
                      artwork->disposeArt(art);
                      return kHostNoErr;
                    });
}

void install(Host& host) {
  AIExpandSuite suite;
  suite.Expand = &expand;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
