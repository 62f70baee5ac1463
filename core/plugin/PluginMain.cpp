// The library's one exported function: the host's only way in.
#include <exception>
#include <string>

#include "core/host/ErrorReport.h"
#include "core/host/SuitePointers.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/MessageTypeTable.h"
#include "core/plugin/Plugin.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/HostMessages.h"
#include "platform/host/SPPluginsSuite.h"

namespace qen {
namespace core {

namespace {

Plugin* gPlugin = nullptr;

// "SUFE" read as a big-endian 32-bit value.
constexpr int32_t kSetupFailedError = 1398097477;

const char kStartupNotifier[] = "AI Application Started Notifier";
const char kShutdownNotifier[] = "AI Application Shutdown Notifier";

// The plug-in's name through "SP Plug-ins Suite", borrowed for the query when not yet acquired.
// An unavailable suite or a failed query gives an empty name.
std::string queryPluginName(const HostMessageHeader& header) {
  const SPBasicSuite* basic = aip::basicSuite();
  aip::SuitePointer<SPPluginsSuite>& pointer = aip::sSPPluginsSuite;
  bool borrowed = false;
  if (!pointer.table && basic) {
    borrowed = basic->AcquireSuite(HostSuiteTraits<SPPluginsSuite>::name, HostSuiteTraits<SPPluginsSuite>::version,
                                   &pointer.table) == kHostNoErr;
    if (!borrowed) pointer.table = nullptr;
  }
  const char* name = nullptr;
  const SPPluginsSuite* plugins = static_cast<const SPPluginsSuite*>(pointer.table);
  if (plugins && plugins->GetPluginName(header.plugin, &name) != kHostNoErr) name = nullptr;
  std::string result = name ? name : "";
  if (borrowed) {
    basic->ReleaseSuite(HostSuiteTraits<SPPluginsSuite>::name, HostSuiteTraits<SPPluginsSuite>::version);
    pointer.table = nullptr;
  }
  return result;
}

void createPlugin(const HostMessageHeader& header) {
  // The host makes its first call on its main thread.
  aip::recordMainThread();
  const std::string name = queryPluginName(header);
  try {
    gPlugin = new Plugin(header.plugin, name);
  } catch (const std::bad_alloc&) {
    gPlugin = nullptr;
    return;
  }
  if (!pluginSetup(gPlugin)) aip::reportGeneralPluginError(kSetupFailedError);
}

void dispatch(const std::string& caller, const std::string& selector, void* message) {
  int32_t code = 0;
  if (!buildMessageTypeMap(caller, selector, code)) code = kCustomMessageType;
  Dispatcher* dispatcher = gPlugin->dispatcher();
  if (!dispatcher) return;
  if (code == kCustomMessageType)
    dispatcher->dispatchCustomMessage(caller, selector, message);
  else
    dispatcher->dispatchMessage(code, message);
}

void route(const std::string& caller, const std::string& selector, void* message) {
  if (caller == kHostCallerSPAccess) return;
  if (caller == kHostCallerSPInterface) {
    if (selector == kHostSelectorStartup) {
      gPlugin->startup();
    } else if (selector == kHostSelectorShutdown) {
      gPlugin->shutdown();
      pluginDestroy(gPlugin);
      delete gPlugin;
      gPlugin = nullptr;
    }
    return;
  }
  if (caller == kHostCallerNotifier) {
    const char* type = static_cast<const HostNotifierMessage*>(message)->type;
    if (type && std::string(type) == kStartupNotifier) {
      gPlugin->postStartup();
      return;
    }
    if (type && std::string(type) == kShutdownNotifier) {
      gPlugin->preShutdown();
      return;
    }
  }
  dispatch(caller, selector, message);
}

}  // namespace

Plugin* Plugin::instance() { return gPlugin; }

}  // namespace core
}  // namespace qen

extern "C" __attribute__((visibility("default"))) HostErr PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
  using namespace qen::core;
  if (!caller || !selector) return 0;
  try {
    // A record is always passed by the host; without one there is nothing to act on.
    if (!message) return 0;
    const HostMessageHeader& header = *static_cast<const HostMessageHeader*>(message);
    qen::aip::sSPBasicSuite.table = header.basic;
    const std::string callerText = caller;
    const std::string selectorText = selector;
    if (!Plugin::instance()) {
      if (callerText != kHostCallerSPInterface || selectorText != kHostSelectorStartup) return 0;
      createPlugin(header);
      if (!Plugin::instance()) return 0;
    }
    route(callerText, selectorText, message);
  } catch (...) {
    // Nothing escapes to the host.
  }
  return 0;
}
