// Framework-internal: what the public entries share. An entry is a handle on a container that
// carries a number (from one counter per kind of entry, advanced for every container made), a
// reference count and the entry's data record, which owns the platform row the widgets draw. A live
// entry's container is registered under its number while the plug-in runs; copies share it and the
// last release deletes it. After shut-down releasing lets go of nothing but data-less containers.
#pragma once

#include <cstdint>

#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

template <class DataRecord>
struct EntryContainer {
  using Data = DataRecord;
  EntryContainer() = default;
  EntryContainer(const EntryContainer&) = delete;
  EntryContainer& operator=(const EntryContainer&) = delete;
  // Deletes the data record and with it the platform row.
  virtual ~EntryContainer() { delete data; }

  uint32_t key = 0;
  int32_t count = 1;
  // Null for an empty entry.
  Data* data = nullptr;
};

template <class Container, auto Registry>
class EntryHandle {
 public:
  using Data = typename Container::Data;

 protected:
  using Registered = RegisteredHandle<Container, uint32_t, Registry>;

  // Whether the plug-in runs, so that live entries can be made and registered.
  static bool running() { return Registered::registry() != nullptr; }

  // A fresh container; a live entry when `data` is given (the caller checked `running`).
  explicit EntryHandle(Data* data) : container_(fresh()) {
    if (!data) return;
    container_->data = data;
    Registered::add(container_, container_->key);
  }
  // Shares the other's container (a fresh one is made and dropped first, as every copy does).
  EntryHandle(const EntryHandle& other) : container_(fresh()) {
    if (!other.container_) return;
    delete container_;
    container_ = other.container_;
    ++container_->count;
  }
  // While the plug-in does not run only a container without data goes (nothing else is safe to free).
  ~EntryHandle() {
    if (!container_ || running()) {
      Registered::release(container_);
      return;
    }
    if (!container_->data && --container_->count <= 0) delete container_;
    container_ = nullptr;
  }
  EntryHandle& operator=(const EntryHandle&) = delete;

  void assign(const EntryHandle& other) { Registered::assign(container_, other.container_, this == &other); }
  // Empty handles are equal; live ones when they share a container number.
  bool equals(const EntryHandle& other) const {
    if (!container_ || !other.container_) return !container_ && !other.container_;
    if (!container_->data) return !other.container_->data;
    return other.container_->data && container_->key == other.container_->key;
  }
  Data* data() const { return container_ ? container_->data : nullptr; }
  const Container* container() const { return container_; }

 private:
  static Container* fresh() {
    static uint32_t counter = 0;
    auto* container = new Container();
    container->key = ++counter;
    return container;
  }

  Container* container_;
};

}  // namespace core
}  // namespace qen
