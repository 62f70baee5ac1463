// Process-wide key monitors: client callbacks bound to a key and a direction, and the last-known
// key states. Nothing registers monitors yet; the UI layer tears the registry down at pre-shut-down.
#pragma once

#include <cstdint>
#include <utility>

#include "core/plugin/Callback.h"
#include "core/plugin/Containers.h"

namespace qen {
namespace pui {

enum VirtualKey : int32_t {};
enum KeyMonitorDirection : int32_t { KeyDown = 10, KeyUp = 20 };

struct KeyMonitorMetadata {
  uint8_t data[8] = {};
  core::Callback* callback = nullptr;  // owned by the registry
};

using KeyMonitorRegistry = utils::Map<std::pair<VirtualKey, KeyMonitorDirection>, KeyMonitorMetadata>;

// The registry; null after teardown.
KeyMonitorRegistry*& keyMonitors();
// The last-known state of each key (true: down). Lives until the plug-in unloads.
utils::Map<VirtualKey, bool>& keyStates();

// Deletes every monitor's callback and the registry itself; nothing when it is gone already.
void keyMonitorsTeardown();

}  // namespace pui
}  // namespace qen
