// "SP Plug-ins Suite", "SP Access Suite" and "AI Plugin Suite": the plug-in's record, its load
// lock and its options word.
#include <cstring>

#include "hostsim/Host.h"
#include "hostsim/suites/PluginSuites.h"
#include "platform/host/AIPluginSuite.h"
#include "platform/host/SPAccessSuite.h"
#include "platform/host/SPPluginsSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// These names key the fault injection checked at the top of each entry below.
constexpr const char* kPluginsSuite = kHostSuiteName<SPPluginsSuite>;
constexpr const char* kAccessSuite = kHostSuiteName<SPAccessSuite>;

HostErr getFileSpecification(HostPluginRef, HostFileSpec* spec) {
  Host& host = Host::current();
  // An injected failure is answered before the output pointer is checked, so the spec is left
  // untouched.
  if (HostErr error = host.injected(kPluginsSuite, 8)) return error;
  if (!spec) return kHostSuiteNotFoundErr;
  // The whole spec is zeroed, and at most one byte less than the field is copied, so the path
  // always ends in a NUL. For example, with an 8-byte field the path "abcdefghij" keeps "abcdefg".
  std::memset(spec, 0, sizeof *spec);
  std::strncpy(spec->bytes, host.plugin().filePath.c_str(), sizeof spec->bytes - 1);
  return kHostNoErr;
}

HostErr getPluginName(HostPluginRef, const char** name) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kPluginsSuite, 22)) return error;
  // The pointer refers to the plug-in record's string buffer; a later setPluginName reassigns that
  // string and may move the buffer.
  if (name) *name = host.plugin().name.c_str();
  return kHostNoErr;
}

HostErr setPluginName(HostPluginRef, const char* name) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kPluginsSuite, 23)) return error;
  // A null name clears the stored name rather than leaving it as it was.
  host.plugin().name = name ? name : "";
  return kHostNoErr;
}

// Each acquire adds one lock. The access ref handed out is the address of the single lock state,
// so every acquire hands out the same ref.
HostErr acquirePlugin(HostPluginRef, HostAccessRef* access) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kAccessSuite, 0)) return error;
  PluginLockState& lock = host.state<PluginLockState>();
  ++lock.locks;
  if (access) *access = reinterpret_cast<HostAccessRef>(&lock);
  return kHostNoErr;
}

// The access ref passed in is ignored; only the shared count changes.
HostErr releasePlugin(HostAccessRef) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kAccessSuite, 1)) return error;
  PluginLockState& lock = host.state<PluginLockState>();
  // A release with no lock held answers an error and leaves the count at 0, so the count never
  // goes negative.
  if (lock.locks <= 0) return kHostSuiteNotFoundErr;
  --lock.locks;
  return kHostNoErr;
}

HostErr getPluginOptions(HostPluginRef, int32_t* options) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kHostSuiteName<AIPluginSuite>, 0)) return error;
  if (options) *options = host.plugin().options;
  return kHostNoErr;
}

// The whole options word is replaced, not merged bit by bit with the old one.
HostErr setPluginOptions(HostPluginRef, int32_t options) {
  Host& host = Host::current();
  if (HostErr error = host.injected(kHostSuiteName<AIPluginSuite>, 1)) return error;
  host.plugin().options = options;
  return kHostNoErr;
}

// Each suite is built as its own table and provided separately; the injection numbers in the
// entries above are counted per suite.
void install(Host& host) {
  SPPluginsSuite plugins;
  plugins.GetPluginFileSpecification = &getFileSpecification;
  plugins.GetPluginName = &getPluginName;
  plugins.SetPluginName = &setPluginName;
  host.provide(plugins);

  SPAccessSuite access;
  access.AcquirePlugin = &acquirePlugin;
  access.ReleasePlugin = &releasePlugin;
  host.provide(access);

  AIPluginSuite options;
  options.GetPluginOptions = &getPluginOptions;
  options.SetPluginOptions = &setPluginOptions;
  host.provide(options);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
