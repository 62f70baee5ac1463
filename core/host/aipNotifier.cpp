/*
 * Holds one host notifier registration and the callback it runs. The constructor registers through
 * the notifier suite and stores the handle only when the call succeeds. After that, each query or
 * activation does nothing, or answers empty or false, while the suite or handle is null. fire runs
 * the owned callback, and destruction deactivates the host notifier only when a callback is held.
 */
#include "core/host/aipNotifier.h"

#include "core/host/BasePlugin.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AINotifierSuite.h"

namespace qen {
namespace aip {

Notifier::Notifier(const std::string& registrationName, const std::string& type, utils::Callback* callback)
    : callback_(callback) {
  const AINotifierSuite* suite = hostSuite<AINotifierSuite>();
  BasePlugin* plugin = BasePlugin::instance();
  if (!suite || !plugin) return;
  // The registration name goes to the host converted through a host string, while the type is
  // passed as given.
  const std::string encodedName = utf8ToHostString(registrationName).toEncoded(0);
  HostNotifierHandle handle = nullptr;
  if (QEN_HOST_CALL(suite, AddNotifier, plugin->pluginRef(), encodedName.c_str(), type.c_str(), &handle))
    handle_ = handle;
}

Notifier::~Notifier() {
  // With no callback held, the host notifier's active state is left as it is.
  if (!callback_) return;
  deactivate();
}

HostNotifierHandle Notifier::handle() const { return handle_; }

void Notifier::fire() {
  if (callback_) callback_->execute();
}

std::string Notifier::name() const {
  const AINotifierSuite* suite = hostSuite<AINotifierSuite>();
  const char* text = nullptr;
  // A null name from the host gives an empty string rather than a std::string built from null.
  if (!suite || !handle_ || !QEN_HOST_CALL(suite, GetNotifierName, handle_, &text) || !text) return std::string();
  return text;
}

std::string Notifier::type() const {
  const AINotifierSuite* suite = hostSuite<AINotifierSuite>();
  const char* text = nullptr;
  if (!suite || !handle_ || !QEN_HOST_CALL(suite, GetNotifierType, handle_, &text) || !text) return std::string();
  return text;
}

bool Notifier::isActive() const {
  const AINotifierSuite* suite = hostSuite<AINotifierSuite>();
  // The entry's answer is read directly as a flag, not through QEN_HOST_CALL.
  return suite && handle_ && suite->IsNotifierActive(handle_) != 0;
}

void Notifier::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Notifier::activate() {
  if (const AINotifierSuite* suite = hostSuite<AINotifierSuite>(); suite && handle_)
    QEN_HOST_CALL(suite, SetNotifierActive, handle_, 1);
}

void Notifier::deactivate() {
  if (const AINotifierSuite* suite = hostSuite<AINotifierSuite>(); suite && handle_)
    QEN_HOST_CALL(suite, SetNotifierActive, handle_, 0);
}

utils::Callback* Notifier::callback() const { return callback_.get(); }

void Notifier::setCallback(utils::Callback* callback) {
  // Resetting to the pointer already held would delete an owned callback, so that case is ignored.
  // Any other pointer replaces the old callback, which is deleted at once.
  if (callback != callback_.get()) callback_.reset(callback);
}

}  // namespace aip
}  // namespace qen
