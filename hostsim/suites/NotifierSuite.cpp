// "AI Notifier Suite": subscriptions kept by the host, broadcast by type (Host::broadcastNotifier).
#include "hostsim/Host.h"
#include "platform/host/AINotifierSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// The name under which the entries here check for injected failures.
constexpr const char* kSuite = kHostSuiteName<AINotifierSuite>;

// A linear search of the host's subscriptions, comparing each one's address with the handle; null
// when none matches.
Host::NotifierSubscription* subscription(HostNotifierHandle handle) {
  for (auto& each : Host::current().notifierSubscriptions())
    if (reinterpret_cast<HostNotifierHandle>(each.get()) == handle) return each.get();
  return nullptr;
}

HostErr addNotifier(HostPluginRef plugin, const char* name, const char* type, HostNotifierHandle* notifier) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kSuite, 0)) return error;
  // Missing arguments answer kHostSuiteNotFoundErr, the same code the other entries give for an
  // unknown handle.
  if (!name || !type || !notifier) return kHostSuiteNotFoundErr;
  auto added = std::make_unique<Host::NotifierSubscription>();
  added->plugin = plugin;
  added->name = name;
  added->type = type;
  *notifier = reinterpret_cast<HostNotifierHandle>(added.get());
  host.notifierSubscriptions().push_back(std::move(added));
  return kHostNoErr;
}

HostErr setNotifierActive(HostNotifierHandle notifier, int32_t active) {
  if (HostErr error = Host::current().injected(kSuite, 1)) return error;
  Host::NotifierSubscription* found = subscription(notifier);
  if (!found) return kHostSuiteNotFoundErr;
  // Any non-zero value activates the subscription.
  found->active = active != 0;
  return kHostNoErr;
}

int32_t isNotifierActive(HostNotifierHandle notifier) {
  // This entry has no error result and checks no injected failure; an unknown handle reads as
  // inactive.
  Host::NotifierSubscription* found = subscription(notifier);
  return found && found->active;
}

HostErr getNotifierName(HostNotifierHandle notifier, const char** name) {
  if (HostErr error = Host::current().injected(kSuite, 3)) return error;
  Host::NotifierSubscription* found = subscription(notifier);
  if (!found || !name) return kHostSuiteNotFoundErr;
  *name = found->name.c_str();
  return kHostNoErr;
}

HostErr getNotifierType(HostNotifierHandle notifier, const char** type) {
  if (HostErr error = Host::current().injected(kSuite, 4)) return error;
  Host::NotifierSubscription* found = subscription(notifier);
  if (!found || !type) return kHostSuiteNotFoundErr;
  *type = found->type.c_str();
  return kHostNoErr;
}

void install(Host& host) {
  AINotifierSuite suite;
  suite.AddNotifier = &addNotifier;
  suite.SetNotifierActive = &setNotifierActive;
  suite.IsNotifierActive = &isNotifierActive;
  suite.GetNotifierName = &getNotifierName;
  suite.GetNotifierType = &getNotifierType;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
