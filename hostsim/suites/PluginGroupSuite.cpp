// "AI Plugin Group Suite": plug-in groups registered by name.
#include "hostsim/suites/PluginGroupSuite.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "platform/host/AIPluginGroupSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// Each call appends a new group, even for a name already registered. Groups are held by
// unique_ptr, so a group's address stays fixed as the vector grows, and that address serves as its
// handle. A null name, data or output pointer answers kHostSuiteNotFoundErr and appends nothing.
HostErr addPluginGroup(HostPluginRef, const char* name, const HostPluginGroupData* data, int32_t options,
                       HostPluginGroupHandle* group) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kHostSuiteName<AIPluginGroupSuite>, 0)) return error;
  if (!name || !data || !group) return kHostSuiteNotFoundErr;
  auto& groups = host.state<PluginGroupState>().groups;
  // A null description is stored as the empty string, so the std::string is never built from a
  // null pointer.
  groups.push_back(std::make_unique<PluginGroup>(
      PluginGroup{name, data->major, data->minor, data->description ? data->description : "", options}));
  *group = reinterpret_cast<HostPluginGroupHandle>(groups.back().get());
  return kHostNoErr;
}

// A plug-in group's result art; other art is an invalid call, a group without one answers null.
HostErr getPluginArtResultArt(HostArtHandle handle, HostArtHandle* result) {
  Host& host = Host::current();
  PluginGroupState& state = host.state<PluginGroupState>();
  // The lambda only runs on art that currentArt accepts as plug-in group art. Entry 15 is the
  // number this call reports to enterEntry.
  return enterEntry(host, state, kHostSuiteName<AIPluginGroupSuite>, 15, currentArt(handle, kHostPluginGroupArt),
                    [&](HostArt& group) {
                      // A null output pointer is recorded through invalidCall on the group state,
                      // and nothing is written.
                      if (!result) return invalidCall(state);
                      *result = HostArtwork::handleOf(group.result);
                      return kHostNoErr;
                    });
}

// Only the two entries shown are filled in before the table is handed to the host.
void install(Host& host) {
  AIPluginGroupSuite suite;
  suite.AddPluginGroup = &addPluginGroup;
  suite.GetPluginArtResultArt = &getPluginArtResultArt;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
