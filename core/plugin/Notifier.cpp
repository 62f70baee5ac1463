/*
 * Notifier handles share one __IntNotifierContainer, and copying, assignment and destruction go
 * through the Registered helper, which also adds a typed notifier's container to the core notifier
 * registry under its key. Each accessor reaches the record through impl(), which yields null for
 * an empty handle, so on an empty handle a query returns its default and a setter does nothing.
 */
#include "core/plugin/Notifier.h"

#include "core/plugin/CallbackRun.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntNotifierContainer, uint32_t, &__IntCoreGlobals::notifierRegistry>;

// Main thread only.
uint32_t gLastNotifierId = 0;

}  // namespace

// The callback may be running: a notifier can be released from its own callback.
__NotifierImpl::~__NotifierImpl() { utils::deleteAfterRuns(callback); }

// Each record owns what it points to.
__IntNotifierData::~__IntNotifierData() { delete impl; }

// Pre-increment, so the first container gets id 1; empty handles use up ids too.
__IntNotifierContainer::__IntNotifierContainer() : key(++gLastNotifierId) {}

__IntNotifierContainer::~__IntNotifierContainer() { delete data; }  // the container owns its record

Notifier::Notifier() : container(new __IntNotifierContainer()) {}

Notifier::Notifier(const Notifier& other) : container(Registered::retain(other.container)) {}

// Delegating first gives the container its id; if the registry is missing, the handle stays empty
// but still owns that container.
Notifier::Notifier(NotifierType type, const Callback& callback) : Notifier() {
  if (!Registered::registry()) return;
  container->data = new __IntNotifierData(new __NotifierImpl(type, cloneCallback(callback)));
  // The record is attached before the call, so the container goes into the registry with its data
  // already in place.
  Registered::add(container, container->key);
}

Notifier::~Notifier() { Registered::release(container); }

Notifier& Notifier::operator=(const Notifier& other) {
  Registered::assign(container, other.container, this == &other);
  return *this;
}

bool Notifier::operator==(const Notifier& other) const {
  // Null containers equal only each other, data-less handles equal each other whatever their keys,
  // and otherwise keys decide: two notifiers built alike get keys such as 5 and 6 and compare
  // unequal.
  if (!container || !other.container) return !container && !other.container;
  if (!container->data || !other.container->data) return !container->data && !other.container->data;
  return container->key == other.container->key;
}

bool Notifier::operator!=(const Notifier& other) const { return !(*this == other); }

__NotifierImpl* Notifier::impl() const { return container && container->data ? container->data->impl : nullptr; }

bool Notifier::isEmpty() const { return !impl(); }

NotifierType Notifier::type() const { return impl() ? impl()->type : NoNotifierType; }

bool Notifier::isEnabled() const { return impl() && impl()->enabled; }

void Notifier::setEnabled(bool enabled) {
  if (enabled)
    enable();
  else
    disable();
}

void Notifier::enable() {
  if (__NotifierImpl* notifier = impl()) notifier->enabled = 1;
}

void Notifier::disable() {
  if (__NotifierImpl* notifier = impl()) notifier->enabled = 0;
}

Callback* Notifier::callback() const { return impl() ? impl()->callback : nullptr; }

void Notifier::setCallback(const Callback& callback) {
  __NotifierImpl* notifier = impl();
  if (!notifier) return;
  // The new clone is made before the old callback goes to deleteAfterRuns, so a callback that
  // replaces itself while running is not freed under itself.
  Callback* clone = cloneCallback(callback);
  utils::deleteAfterRuns(notifier->callback);
  notifier->callback = clone;
}

}  // namespace core
}  // namespace qen
