// Framework-internal: the counting every shared holder shares (host-reference holders, fonts, text
// holders), and the steps every kind of counted host-reference holder and the fonts share
// (aipDictionaryHolders.h, aipFont.h).
#pragma once

#include <initializer_list>

#include "core/host/FrameworkGlobals.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Containers.h"
#include "core/plugin/Counted.h"

namespace qen {
namespace aip {

// --- Counts on any holder -------------------------------------------------------------------

// One count on a holder, given back through the holder's own `release` (which unregisters and
// deletes it at zero).
template <class Holder>
using HolderPtr = utils::CountedPtr<Holder, utils::OwnCount>;

// Takes over a count the caller owns (one a getter handed out); null stays null.
template <class Holder>
HolderPtr<Holder> holdCount(Holder* counted) {
  return HolderPtr<Holder>::adopt(counted);
}

// One more count on any holder; null stays null.
template <class Holder>
Holder* retainShared(Holder* holder) {
  if (holder) holder->retain();
  return holder;
}

// Releases a holder kept in a plain pointer, when set, and clears the pointer.
template <class Holder>
void releaseHolder(Holder*& holder) {
  if (holder) holder->release();
  holder = nullptr;
}

// --- Host-reference holders -----------------------------------------------------------------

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

// The registered holder of `ref` with one more count, or a new one (its constructor registers it)
// whose first count is the caller's.
template <class Holder, class Ref, class Make>
Holder* getOrCreateHolder(Ref ref, Make make) {
  if (!ref) return nullptr;
  if (Holder* holder = registeredHolder<Holder>(ref)) return retainShared(holder);
  return make(ref);
}

// For a reference a host getter has just handed out: the extra reference goes back at once when
// a holder for it exists.
template <class Holder, class Ref, class GiveBack>
Holder* adoptReference(Ref ref, GiveBack giveBack) {
  if (ref && registeredHolder<Holder>(ref)) giveBack(ref);
  return Holder::getOrCreate(ref);
}

// The host reference a holder stands for: its `ref`, unless its class names it otherwise.
template <class Holder>
auto hostReference(const Holder& holder) -> decltype(holder.ref) {
  return holder.ref;
}

// Drops the holder's registration when it is the registered one. The registries live in the
// framework globals: once those are gone there is nothing to leave, and nothing is made again.
template <class Holder>
void unregister(Holder* holder) {
  const auto ref = hostReference(*holder);
  if (ref && existingFrameworkGlobals() && registeredHolder<Holder>(ref) == holder) Holder::registry().remove(ref);
}

// Drops one count of a host-reference holder or a font. The last one unregisters the holder, hands
// its host reference (when it has one) to `giveBack`, and deletes it.
template <class Holder, class GiveBack>
void releaseHostHolder(Holder* holder, GiveBack giveBack) {
  if (!holder->count.release()) return;
  if (const auto ref = hostReference(*holder)) {
    unregister(holder);
    giveBack(ref);
  }
  delete holder;  // the last count's owner: the holder counts itself
}

}  // namespace aip
}  // namespace qen
