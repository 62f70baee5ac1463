// Framework-internal: the steps every kind of counted host-reference holder shares
// (aipDictionaryHolders.h).
#pragma once

#include <initializer_list>

#include "core/host/SuitePointers.h"
#include "core/plugin/Containers.h"

namespace qen {
namespace aip {

// Makes sure each suite is acquired, in order.
template <class... Suites>
void acquireSuites() {
  (void)std::initializer_list<int>{(hostSuite<Suites>(), 0)...};
}

template <class Holder, class Ref>
Holder* registeredHolder(Ref ref) {
  Holder* found = nullptr;
  Holder::registry().get(ref, found);
  return found;
}

// The registered holder of `ref` or a new one (its constructor registers it), with one more count.
template <class Holder, class Ref, class Make>
Holder* getOrCreateHolder(Ref ref, Make make) {
  if (!ref) return nullptr;
  Holder* holder = registeredHolder<Holder>(ref);
  if (!holder) holder = make(ref);
  ++holder->count;
  return holder;
}

// For a reference a host getter has just handed out: the extra reference goes back at once when
// a holder for it exists.
template <class Holder, class Ref, class GiveBack>
Holder* adoptReference(Ref ref, GiveBack giveBack) {
  if (ref && registeredHolder<Holder>(ref)) giveBack(ref);
  return Holder::getOrCreate(ref);
}

// Drops the holder's registration when it is the registered one.
template <class Holder>
void unregister(Holder* holder) {
  if (holder->ref && registeredHolder<Holder>(holder->ref) == holder) Holder::registry().remove(holder->ref);
}

}  // namespace aip
}  // namespace qen
