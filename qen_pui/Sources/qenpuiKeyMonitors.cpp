#include "qen_pui/Sources/qenpuiKeyMonitors.h"

namespace qen {
namespace pui {

KeyMonitorRegistry*& keyMonitors() {
  static KeyMonitorRegistry* registry = new KeyMonitorRegistry();
  return registry;
}

utils::Map<VirtualKey, bool>& keyStates() {
  static utils::Map<VirtualKey, bool> states;
  return states;
}

void keyMonitorsTeardown() {
  KeyMonitorRegistry*& registry = keyMonitors();
  if (!registry) return;
  for (auto& entry : registry->items()) {
    delete entry.second.callback;  // the registry owns the monitors' callbacks
    entry.second.callback = nullptr;
  }
  registry->clear();
  delete registry;  // the teardown owns the registry keyMonitors made
  registry = nullptr;
}

}  // namespace pui
}  // namespace qen
