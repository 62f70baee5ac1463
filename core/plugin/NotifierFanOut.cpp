/*
 * Subscribes to each notifier type through one host notifier, the Monolith, whose fanOut runs the
 * callbacks of the handle copies the dispatcher holds for that type, passing each the pending
 * notify message at the same index. addNotifier must run before any fan-out, because it stores the
 * dispatcher in the core globals that fanOut reads. Removing the last copy of a type withdraws and
 * deactivates the host subscription. Copies, lists and monoliths that a running callback may still
 * touch are freed through deleteAfterRuns instead of at once. Timers are added by name, and a name
 * is accepted once until forgetFrameworkTimer releases it.
 */
#include "core/plugin/NotifierFanOut.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/host/BasePlugin.h"
#include "core/host/PluginData.h"
#include "core/host/aipNotifier.h"
#include "core/host/aipTimer.h"
#include "core/plugin/ArtboardPolling.h"
#include "core/plugin/CallbackRun.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Message.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/Plugin.h"
#include "core/plugin/Timer.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace core {

namespace {

// With the decimal code appended, this names a type the name table lacks; type 42 becomes
// "__QEN_CORE_CUSTOM_NOTIFIER_42".
const char kCustomNotifierPrefix[] = "__QEN_CORE_CUSTOM_NOTIFIER_";
// For a plug-in named "P" and type 10, the registration name is "P Notifier 10".
const char kRegistrationInfix[] = " Notifier ";

using Monolith = __IntDispatcherData::__NotifierMonolith;
using Attached = utils::Vector<Notifier*>;

// Puts the current message back however a callback ends. A kept message is held here meanwhile, so
// a nested dispatch of the callback does not free it.
class CurrentMessageScope {
 public:
  // The moved-out kept message lives in this scope until the destructor moves it back.
  CurrentMessageScope(__IntDispatcherData& data, Message* message)
      : data_(data), remembered_(data.currentMessage), rememberedKept_(std::move(data.keptMessage)) {
    // The pending message stays owned by its dispatch.
    data.currentMessage = message;
  }
  // Runs on normal exit and during unwinding alike, so a callback that throws still leaves the
  // previous current and kept messages in place.
  ~CurrentMessageScope() {
    data_.currentMessage = remembered_;
    data_.keptMessage = std::move(rememberedKept_);
  }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  __IntDispatcherData& data_;
  Message* const remembered_;
  std::unique_ptr<Message> rememberedKept_;
};

// Shut-down counts as begun when either the Plugin or its intermediate layer reports it running or
// done.
bool isShuttingDown(const Plugin& plugin) {
  if (plugin.isShutdownRunning() || plugin.isShutdownDone()) return true;
  const __IntPluginSubclass* layer = plugin.data ? plugin.data->intermediate : nullptr;
  return layer && (layer->isShutdownRunning() || layer->shutdownDone());
}

}  // namespace

std::string hostNotifierName(NotifierType type) {
  const std::string name = notifierTypeName(type);
  return name.empty() ? kCustomNotifierPrefix + utils::intToString(type) : name;
}

std::string notifierRegistrationName(NotifierType type) {
  const Plugin* plugin = Plugin::instance();
  return (plugin ? plugin->name() : std::string()) + kRegistrationInfix + utils::intToString(type);
}

aip::PluginData* livePluginData() {
  // The entry point's plug-in, as for the dispatcher's own clean-up: what is attached here is
  // withdrawn through it.
  const Plugin* plugin = Plugin::instance();
  __IntPluginSubclass* layer = plugin && plugin->data ? plugin->data->intermediate : nullptr;
  if (!layer || layer->aip::BasePlugin::isShutdownRunning() || layer->aip::BasePlugin::shutdownDone()) return nullptr;
  return layer->pluginData();
}

// Only the first timer copy whose data matches is removed; the early return ends the search there.
void forgetFrameworkTimer(const __IntTimerData* timer) {
  const Plugin* plugin = Plugin::instance();
  Dispatcher* dispatcher = plugin ? plugin->dispatcher() : nullptr;
  if (!timer || !dispatcher || !dispatcher->data) return;
  auto& timers = dispatcher->data->timers;
  for (auto& entry : timers.items()) {
    if (!entry.second || entry.second->data != timer) continue;
    Timer* copy = entry.second;
    timers.remove(entry.first);
    // A message being dispatched may still read it.
    utils::deleteAfterRuns(copy);
    return;
  }
}

void Monolith::fanOut() {
  __IntCoreGlobals* globals = coreGlobals();
  __IntDispatcherData* dispatcher = globals ? globals->dispatcherData : nullptr;
  // No dispatcher is set in the globals until the first addNotifier call.
  if (!dispatcher || !notifiers || notifiers->isEmpty()) return;
  utils::CallbackRun run;
  // Entry i of the vector as the dispatch found it receives message i. Notifiers detached by a
  // callback are passed over; notifiers attached by one have no message and wait for the next
  // notification.
  const std::vector<Notifier*> snapshot = notifiers->items();
  const Attached* live = notifiers;
  // Both bounds are needed: with three notifiers and two pending messages, the third notifier is
  // skipped this time.
  for (size_t i = 0; i < snapshot.size() && i < globals->pendingNotifyMessages.size(); ++i) {
    Notifier* notifier = snapshot[i];
    // Membership is rechecked each time because an earlier callback may have detached this copy;
    // the list object itself stays alive, since removeNotifier frees it through deleteAfterRuns.
    if (!notifier || !live->contains(notifier) || !notifier->isEnabled() || !notifier->callback()) continue;
    // The scope is made anew in each iteration, so each callback sees only its own message, and
    // the previous one is restored before the next callback runs.
    CurrentMessageScope current(*dispatcher, globals->pendingNotifyMessages[i].get());
    notifier->callback()->execute();
  }
}

// Adds a copy of the handle, so the client's handle can be destroyed freely. A handle equal to one
// already attached, meaning the same notifier id, is ignored.
void Dispatcher::addNotifier(const Notifier* notifier) {
  aip::PluginData* host = data ? livePluginData() : nullptr;
  __IntCoreGlobals* globals = host ? coreGlobals() : nullptr;
  if (!globals || !notifier) return;
  const NotifierType type = notifier->type();
  Attached* attached = nullptr;
  if (data->notifiers.get(type, attached) && attached) {
    for (const Notifier* each : attached->items())
      if (each && *each == *notifier) return;
  } else {
    attached = new Attached();
    data->notifiers.insert(type, attached);
    // fanOut finds the dispatcher only through this global.
    globals->dispatcherData = data.get();
    auto* monolith = new Monolith();
    monolith->hostNotifier =
        std::make_unique<aip::Notifier>(notifierRegistrationName(type), hostNotifierName(type),
                                        new utils::__Callback<Monolith>(monolith, &Monolith::fanOut));
    monolith->hostNotifier->activate();
    // The list is linked before the subscription is handed to the host.
    monolith->notifiers = attached;
    host->addNotifier(monolith->hostNotifier.get());
    data->notifierMonoliths.insert(type, monolith);
  }
  attached->pushBack(new Notifier(*notifier));
  // Artboard polling is requested again on each add of an artboard type.
  if (isArtboardNotifierType(type)) data->pollArtboardType(type, *host);
}

bool Dispatcher::removeNotifier(const Notifier* notifier) {
  aip::PluginData* host = data ? livePluginData() : nullptr;
  Attached* attached = nullptr;
  // Returns false only when the host data is gone, the handle is null or its type has no list; a
  // handle that matches nothing still gets true.
  if (!host || !notifier || !data->notifiers.get(notifier->type(), attached) || !attached) return false;
  const NotifierType type = notifier->type();
  auto& items = attached->items();
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (!*it || **it != *notifier) continue;
    Notifier* copy = *it;
    items.erase(it);
    // The fan-out may be running this very notifier.
    utils::deleteAfterRuns(copy);
    break;
  }
  // Polling stops as soon as the list is empty, even if the branch below finds no monolith.
  if (items.empty()) data->unpollArtboardType(type);
  Monolith* monolith = nullptr;
  if (items.empty() && data->notifierMonoliths.get(type, monolith) && monolith && monolith->hostNotifier) {
    aip::Notifier* subscription = monolith->hostNotifier.get();
    // Only this subscription leaves the plug-in data; it goes inactive at once.
    if (host->findNotifierByType(subscription->type()) == subscription)
      host->removeNotifierByType(subscription->type());
    subscription->deactivate();
    data->notifierMonoliths.remove(type);
    data->notifiers.remove(type);
    // A running fan-out still walks them.
    utils::deleteAfterRuns(monolith);
    utils::deleteAfterRuns(attached);
  }
  return true;
}

// Ignores timers during any shut-down, empty timers, and names already held.
void Dispatcher::addTimer(const Timer* timer) {
  const Plugin* plugin = Plugin::instance();
  if (!plugin || isShuttingDown(*plugin) || !timer || timer->isEmpty()) return;
  aip::PluginData* host = data ? livePluginData() : nullptr;
  if (!host) return;
  const std::string name = timer->name();
  if (data->timers.contains(name)) return;
  data->timers.insert(name, new Timer(*timer));
  // The dispatcher keeps its own copy, but the host receives the timer object that the original
  // handle's data holds.
  host->addTimer(timer->data->timer);
}

}  // namespace core
}  // namespace qen
