// A client's subscription to one host notification: a notifier type, a callback and an enabled
// flag. The handles of one notifier share one record, registered in the core globals' notifier
// registry under a plug-in-wide id. Attached to the plug-in's dispatcher, its callback runs for each
// host notification of its type while it is enabled.
#pragma once

#include <cstdint>

#include "core/plugin/Callback.h"
#include "core/plugin/Counted.h"
#include "core/plugin/NotifierTypeTable.h"

namespace qen {
namespace core {

struct __NotifierImpl {
  __NotifierImpl(NotifierType type, Callback* callback) : type(type), callback(callback) {}
  virtual ~__NotifierImpl();
  __NotifierImpl(const __NotifierImpl&) = delete;
  __NotifierImpl& operator=(const __NotifierImpl&) = delete;

  NotifierType type = NoNotifierType;
  // Owned clone of the client's callback.
  Callback* callback = nullptr;
  uint8_t enabled = 1;
};

struct __IntNotifierData {
  explicit __IntNotifierData(__NotifierImpl* impl) : impl(impl) {}
  virtual ~__IntNotifierData();
  __IntNotifierData(const __IntNotifierData&) = delete;
  __IntNotifierData& operator=(const __IntNotifierData&) = delete;

  __NotifierImpl* impl = nullptr;
};

struct __IntNotifierContainer {
  __IntNotifierContainer();
  virtual ~__IntNotifierContainer();
  __IntNotifierContainer(const __IntNotifierContainer&) = delete;
  __IntNotifierContainer& operator=(const __IntNotifierContainer&) = delete;

  // The notifier id: the next of one plug-in-wide counter, never reused; the registry key.
  uint32_t key = 0;
  utils::RefCount count;
  // Null for an empty handle.
  __IntNotifierData* data = nullptr;
};

class Notifier {
 public:
  // An empty handle; it takes an id all the same.
  Notifier();
  Notifier(const Notifier& other);
  // Enabled, with a clone of `callback`. Empty while the core registries do not exist.
  Notifier(NotifierType type, const Callback& callback);
  virtual ~Notifier();

  virtual Notifier& operator=(const Notifier& other);
  // Handles of one notifier are equal; two notifiers made alike are not.
  virtual bool operator==(const Notifier& other) const;
  virtual bool operator!=(const Notifier& other) const;
  virtual bool isEmpty() const;
  virtual NotifierType type() const;
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual void enable();
  virtual void disable();
  // The stored callback itself, or null.
  virtual Callback* callback() const;
  // Stores a clone of `callback`.
  virtual void setCallback(const Callback& callback);

  __IntNotifierContainer* container = nullptr;

 private:
  __NotifierImpl* impl() const;
};

}  // namespace core
}  // namespace qen
