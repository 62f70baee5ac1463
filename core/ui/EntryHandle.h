// Framework-internal: what the public entries share. An entry is a handle on a shared container
// (the UI handles' container: key, count, data) whose key is a number from one counter per kind of
// entry, advanced for every container made; its data record owns the platform row the widgets
// draw. A live entry's container is registered under its number while the plug-in runs; copies
// share it and the last release deletes it. After shut-down releasing lets go of nothing but
// containers without data.
#pragma once

#include <cstdint>

#include "core/ui/HandleContainer.h"

namespace qen {
namespace core {

template <class Data, class Container, auto Registry>
class EntryHandle {
 protected:
  using Handles = SharedHandle<Container, Registry>;

  // Whether the plug-in runs, so that live entries can be made and registered.
  static bool running() { return Handles::running(); }

  // A fresh container; a live entry when `data` is given (the caller checked `running`).
  explicit EntryHandle(Data* data) : container_(fresh()) {
    if (data) Handles::adopt(container_, data, container_->key);
  }
  // Shares the other's container (a fresh one is made and dropped first, as every copy does).
  EntryHandle(const EntryHandle& other) : container_(fresh()) {
    if (!other.container_) return;
    Handles::release(container_, true);
    container_ = Handles::share(other.container_);
  }
  // A container without data was never registered and goes with its last handle, also after
  // shut-down.
  ~EntryHandle() { Handles::release(container_, container_ && !container_->data); }
  EntryHandle& operator=(const EntryHandle&) = delete;

  void assign(const EntryHandle& other) { Handles::assign(container_, other.container_, this == &other); }
  bool equals(const EntryHandle& other) const { return Handles::equal(container_, other.container_); }
  Data* data() const { return container_ ? static_cast<Data*>(container_->data) : nullptr; }

 private:
  static Container* fresh() {
    static uint32_t counter = 0;
    return Handles::makeEmpty(++counter);
  }

  Container* container_;
};

}  // namespace core
}  // namespace qen
