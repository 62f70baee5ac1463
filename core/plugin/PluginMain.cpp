// The library's one exported function: the host's only way in.
#include <cstring>
#include <exception>
#include <string>

#include "core/geometry/RecycledBlocks.h"
#include "core/host/ErrorReport.h"
#include "core/host/SuitePointers.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/MessageKeys.h"
#include "core/plugin/MessageTypeTable.h"
#include "core/plugin/Plugin.h"
#include "platform/host/HostMessages.h"
#include "platform/host/SPPluginsSuite.h"

namespace qen {
namespace core {

namespace detail {

Plugin* gPlugin = nullptr;

}  // namespace detail

namespace {

using detail::gPlugin;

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
    borrowed = QEN_HOST_ACQUIRE_SUITE(basic, HostSuiteTraits<SPPluginsSuite>::name,
                                      HostSuiteTraits<SPPluginsSuite>::version, &pointer.table);
    if (!borrowed) pointer.table = nullptr;
  }
  const char* name = nullptr;
  const SPPluginsSuite* plugins = static_cast<const SPPluginsSuite*>(pointer.table);
  if (plugins && !QEN_HOST_CALL(plugins, GetPluginName, header.plugin, &name)) name = nullptr;
  std::string result = name ? name : "";
  if (borrowed) {
    QEN_HOST_CALL(basic, ReleaseSuite, HostSuiteTraits<SPPluginsSuite>::name, HostSuiteTraits<SPPluginsSuite>::version);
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

void dispatch(MessageKey& key, void* message) {
  if (!key.typed) {
    int32_t code = 0;
    key.type = buildMessageTypeMap(key.caller, key.selector, code) ? code : kCustomMessageType;
    // Without the core globals the table could not answer; it is asked again next time.
    key.typed = coreGlobals() != nullptr;
  }
  // The entry point made the plug-in object a Plugin itself: its own answer, without the table.
  Dispatcher* dispatcher = gPlugin->Plugin::dispatcher();
  if (!dispatcher) return;
  if (key.type == kCustomMessageType)
    dispatcher->dispatchCustomMessage(key, message);
  else
    dispatcher->dispatchMessage(key.type, message);
}

void route(MessageKey& key, void* message) {
  switch (key.route) {
    case MessageKey::Ignored:
    case MessageKey::OtherInterface: return;
    case MessageKey::Startup: gPlugin->startup(); return;
    case MessageKey::Shutdown:
      gPlugin->shutdown();
      pluginDestroy(gPlugin);
      delete gPlugin;  // made by the entry point at start-up, its one owner
      gPlugin = nullptr;
      aip::releaseRecycledBlocks();
      return;
    case MessageKey::Notification: {
      const char* type = static_cast<const HostNotifierMessage*>(message)->type;
      if (type && std::strcmp(type, kStartupNotifier) == 0) {
        gPlugin->postStartup();
        return;
      }
      if (type && std::strcmp(type, kShutdownNotifier) == 0) {
        gPlugin->preShutdown();
        return;
      }
      break;
    }
    case MessageKey::Dispatched: break;
  }
  dispatch(key, message);
}

void enter(MessageKey& key, const HostMessageHeader& header, void* message) {
  if (!gPlugin) {
    if (key.route != MessageKey::Startup) return;
    createPlugin(header);
    if (!gPlugin) return;
  }
  route(key, message);
}

}  // namespace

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
    if (MessageKey* key = messageKey(caller, selector)) {
      enter(*key, header, message);
    } else {
      MessageKey spare(caller, selector, false);
      enter(spare, header, message);
    }
  } catch (...) {
    // Nothing escapes to the host.
    qen::aip::reportCaughtException("PluginMain");
  }
  return 0;
}
