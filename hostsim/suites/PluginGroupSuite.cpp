// "AI Plugin Group Suite": plug-in groups registered by name.
#include "hostsim/suites/PluginGroupSuite.h"
#include "hostsim/Host.h"
#include "platform/host/AIPluginGroupSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

HostErr addPluginGroup(HostPluginRef, const char* name, const HostPluginGroupData* data, int32_t options,
                       HostPluginGroupHandle* group) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kHostSuiteName<AIPluginGroupSuite>, 0)) return error;
  if (!name || !data || !group) return kSuiteNotFound;
  auto& groups = host.state<PluginGroupState>().groups;
  groups.push_back(std::make_unique<PluginGroup>(
      PluginGroup{name, data->major, data->minor, data->description ? data->description : "", options}));
  *group = reinterpret_cast<HostPluginGroupHandle>(groups.back().get());
  return kHostNoErr;
}

void install(Host& host) {
  AIPluginGroupSuite suite;
  suite.AddPluginGroup = &addPluginGroup;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
