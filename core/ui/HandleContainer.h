// The shared record behind every copy of one UI handle (widget, window, tab order, radio group,
// cursor) and the one set of rules by which handles make, share and release it. A container
// carries its registry key, a reference count and the data record; deleting the container deletes
// the data. While the framework is not running (no registries reachable) handles are inert:
// creating constructors make empty handles and releases change nothing, but for containers in no
// registry (see `RegisteredHandle::release`).
#pragma once

#include <cstdint>

#include "core/plugin/Counted.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

template <class Data>
struct __IntHandleContainer {
  __IntHandleContainer() = default;
  // The container owns its data.
  virtual ~__IntHandleContainer() { delete data; }
  __IntHandleContainer(const __IntHandleContainer&) = delete;
  __IntHandleContainer& operator=(const __IntHandleContainer&) = delete;

  // The registry key: a widget's control id, else the handle's id.
  uint32_t key = 0;
  utils::RefCount count;
  // Null for an empty handle.
  Data* data = nullptr;
};

// `Registry` names the registry member of the core globals record.
template <class Container, auto Registry>
struct SharedHandle : RegisteredHandle<Container, uint32_t, Registry> {
  using Registered = RegisteredHandle<Container, uint32_t, Registry>;

  // The framework globals lead to the UI plug-in data and on to the registries.
  static bool running() { return Registered::registry() != nullptr; }

  // A new container with its maker's reference and no data, not registered.
  static Container* makeEmpty(uint32_t key = 0) {
    auto* container = new Container();
    container->key = key;
    return container;
  }

  // Another handle points to the container.
  static Container* share(Container* container) { return Registered::retain(container); }

  // Makes `data` the container's and registers the container under `key`; false (nothing
  // registered) when the framework is not running.
  template <class Data>
  static bool adopt(Container* container, Data* data, uint32_t key) {
    if (!container || !running()) return false;
    container->data = data;
    Registered::add(container, key);
    return true;
  }

  // The last reference: releasing the slot would delete the container.
  static bool isLast(const Container* container) { return container && container->count.isLast(); }

  // Equal when neither has a container, both lack data, or both have data and the same key.
  static bool equal(const Container* first, const Container* second) {
    if (!first || !second) return !first && !second;
    if (!first->data || !second->data) return !first->data && !second->data;
    return first->key == second->key;
  }
};

}  // namespace core
}  // namespace qen
