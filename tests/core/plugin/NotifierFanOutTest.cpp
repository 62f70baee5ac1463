/*
 * Checks how the dispatcher fans one host notifier subscription out to every attached Notifier of
 * a type, using a simulated host. The fixture starts the plug-in in SetUp and builds notifiers
 * whose callbacks append their label to calls and the key of the current NotifyMessage's notifier
 * to seen. Each test then drives host->broadcastNotifier and inspects those vectors, the
 * dispatcher's notifier tables and the host's subscription list. The cases cover attach order,
 * duplicate attaches, detaching and attaching from inside a callback, restoring the current
 * message, and custom host names for types the table does not name. FrameworkTimers reuses the
 * fixture to run Timer objects against the simulated host clock.
 */
#include "core/plugin/NotifierFanOut.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/host/PluginData.h"
#include "core/host/aipNotifier.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Message.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/Plugin.h"
#include "core/plugin/Timer.h"
#include "hostsim/Messages.h"
#include "hostsim/suites/TimerSuite.h"
#include "platform/host/HostMessageNames.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Notifier;
using qen::core::NotifierType;

const NotifierType kPreferences = static_cast<NotifierType>(870);  // "AI Preference Changed Notifier"
const NotifierType kMenus = static_cast<NotifierType>(860);        // "AI Menu Changed Notifier"
// The host-side name for kPreferences. Subscriptions are looked up by it, and
// hostNotifierName(kPreferences) is checked against it further down.
const char kPreferencesName[] = "AI Preference Changed Notifier";

using Action = testsupport::FunctionCallback;

class FanOut : public testsupport::HostFixture {
 protected:
  // Every test here needs a started plug-in, because the dispatcher and host data are reached
  // through Plugin::instance(). ASSERT_TRUE ends the test if start-up fails.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  qen::core::Dispatcher& dispatcher() { return *qen::core::Plugin::instance()->dispatcher(); }
  // The dispatcher's internal tables. notifiers maps a type to its attached list, and
  // notifierMonoliths is checked to be dropped along with the last detach of a type.
  qen::core::__IntDispatcherData& data() { return *dispatcher().data; }
  // The host-facing plug-in data, used to register raw message callbacks and to look up host
  // notifier records by name.
  qen::aip::PluginData& hostData() { return *qen::core::Plugin::instance()->data->intermediate->pluginData(); }

  // A notifier whose callback records `label` and runs `then`.
  std::unique_ptr<Notifier> notifier(NotifierType type, const std::string& label, std::function<void()> then = {}) {
    return std::make_unique<Notifier>(
        type, testsupport::CoreFunctionCallback([this, label, then] {
          calls.push_back(label);
          // The dynamic_cast gives null when the current message is not a notification. In that
          // case seen gets 0, and it also gets 0 when the message's notifier has no container.
          auto* message = dynamic_cast<qen::core::NotifyMessage*>(dispatcher().currentMessage());
          seen.push_back(message && message->notifier().container ? message->notifier().container->key : 0);
          // then runs after the recording, so anything it does (sending, detaching, attaching)
          // happens while this notifier's message is current.
          if (then) then();
        }));
  }
  // Collects every subscription the simulated host holds under the type name, whether active or
  // not. Attaching again after a full detach adds a new entry beside the old one, so the result
  // can hold more than one.
  std::vector<hostsim::Host::NotifierSubscription*> subscriptions(const std::string& type) {
    std::vector<hostsim::Host::NotifierSubscription*> found;
    for (auto& each : host->notifierSubscriptions())
      if (each->type == type) found.push_back(each.get());
    return found;
  }

  // Labels of the callbacks in the order they ran, across every broadcast in a test.
  std::vector<std::string> calls;
  // The id of the notifier of the current message each callback saw; 0 for none.
  std::vector<uint32_t> seen;
};

TEST_F(FanOut, NotifiersOfOneTypeShareOneHostSubscriptionAndRunInAttachOrder) {
  auto first = notifier(kPreferences, "first");
  auto second = notifier(kPreferences, "second");
  dispatcher().addNotifier(first.get());
  dispatcher().addNotifier(second.get());
  dispatcher().addNotifier(first.get());  // already attached

  // The second and third attaches reuse the first host subscription, so there is one entry. The
  // type's list holds two notifiers, because the duplicate attach added nothing.
  const auto subscribed = subscriptions(kPreferencesName);
  ASSERT_EQ(subscribed.size(), 1u);
  // The subscription name carries the numeric type code, 870 here, just as the custom type further
  // down carries 184.
  EXPECT_EQ(subscribed[0]->name, "MELQ Notifier 870");
  EXPECT_TRUE(subscribed[0]->active);
  EXPECT_EQ(data().notifiers.items().at(kPreferences)->size(), 2u);

  // Captured so the test can show that the fan-out puts back the message that was current before
  // it.
  qen::core::Message* before = dispatcher().currentMessage();
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // Each callback saw its own notifier's message as current, keyed by the container ids in attach
  // order.
  EXPECT_EQ(seen, (std::vector<uint32_t>{first->container->key, second->container->key}));
  EXPECT_EQ(dispatcher().currentMessage(), before);
}

// A message dispatched from a notifier's callback is current while it runs. Once the callbacks are
// done, the message current before the notification is current again and whole, also when it was
// kept from a dispatch that had already ended, and each notifier still saw its own message.
TEST_F(FanOut, PutsBackTheMessageCurrentBeforeTheNotification) {
  // Maps a null current message to NoMessageType, so the comparisons below never dereference null.
  auto typeOf = [](qen::core::Message* message) { return message ? message->type() : qen::core::NoMessageType; };
  auto first = notifier(kPreferences, "first", [&] {
    // This send happens between the first and second callbacks. Restoring the message afterwards
    // therefore has to cope with the current message changing in the middle of the fan-out.
    hostsim::sendBlank(*host, kHostCallerTransformAgain, kHostSelectorGo);
    EXPECT_EQ(typeOf(dispatcher().currentMessage()), 800);
  });
  auto second = notifier(kPreferences, "second");
  dispatcher().addNotifier(first.get());
  dispatcher().addNotifier(second.get());
  qen::core::Message* kept = nullptr;
  // A raw host callback for the layer-list pair drives the scenario. It sends a workspace message
  // whose dispatch ends, keeps whatever is current afterwards, and broadcasts from inside its own
  // handler.
  hostData().addMessageCallback(kHostCallerLayerList, kHostSelectorPushLayerList, new Action([&] {
                                  hostsim::sendBlank(*host, kHostCallerWorkspaceManager, kHostSelectorWriteWorkspace);
                                  // kept is the message left current by a dispatch that has
                                  // already returned. After the broadcast the same pointer, of
                                  // type 810, must be current again.
                                  kept = dispatcher().currentMessage();
                                  host->broadcastNotifier(kPreferencesName);
                                  EXPECT_EQ(dispatcher().currentMessage(), kept);
                                  EXPECT_EQ(typeOf(kept), 810);
                                }));
  // This outer send sets off the whole chain. The checks below show that both notifiers ran and
  // that kept was put back.
  hostsim::sendBlank(*host, kHostCallerLayerList, kHostSelectorPushLayerList);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(seen, (std::vector<uint32_t>{first->container->key, second->container->key}));
  EXPECT_EQ(dispatcher().currentMessage(), kept);
  EXPECT_EQ(typeOf(dispatcher().currentMessage()), 810);
}

TEST_F(FanOut, TheLastDetachEndsTheHostSubscription) {
  auto first = notifier(kPreferences, "first");
  auto second = notifier(kPreferences, "second");
  // never is of another type and is never attached, so removing it returns false.
  auto never = notifier(kMenus, "never");
  dispatcher().addNotifier(first.get());
  dispatcher().addNotifier(second.get());
  hostsim::Host::NotifierSubscription* subscription = subscriptions(kPreferencesName)[0];

  EXPECT_FALSE(dispatcher().removeNotifier(never.get()));
  EXPECT_TRUE(dispatcher().removeNotifier(first.get()));
  // A repeated detach of first still returns true while the type has notifiers attached. Once the
  // type's last notifier is gone, removal returns false, as the final removal of second below
  // shows.
  EXPECT_TRUE(dispatcher().removeNotifier(first.get()));
  EXPECT_TRUE(subscription->active);
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

  // Detaching the last notifier deactivates the host subscription. It also drops the type from
  // both dispatcher tables and from the host data.
  EXPECT_TRUE(dispatcher().removeNotifier(second.get()));
  EXPECT_FALSE(subscription->active);
  EXPECT_FALSE(data().notifiers.contains(kPreferences));
  EXPECT_FALSE(data().notifierMonoliths.contains(kPreferences));
  EXPECT_EQ(hostData().findNotifierByType(kPreferencesName), nullptr);
  EXPECT_FALSE(dispatcher().removeNotifier(second.get()));

  // Attaching again subscribes anew.
  dispatcher().addNotifier(second.get());
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
  // The old inactive subscription stays in the host's list next to the new one, which is why there
  // are two entries.
  EXPECT_EQ(subscriptions(kPreferencesName).size(), 2u);
}

TEST_F(FanOut, ADisabledNotifierIsPassedOver) {
  auto first = notifier(kPreferences, "first");
  auto second = notifier(kPreferences, "second");
  dispatcher().addNotifier(first.get());
  dispatcher().addNotifier(second.get());
  // first stays attached, but the fan-out skips it while it is disabled.
  first->disable();
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(FanOut, ATypeWithoutHostNameIsSubscribedUnderACustomName) {
  // The type table gives 184 no name, so hostNotifierName builds a custom name from a prefix and
  // the code.
  const NotifierType artboardAdded = static_cast<NotifierType>(184);
  EXPECT_EQ(qen::core::hostNotifierName(artboardAdded), "__QEN_CORE_CUSTOM_NOTIFIER_184");
  // A type the table does name keeps its host name.
  EXPECT_EQ(qen::core::hostNotifierName(kPreferences), kPreferencesName);
  auto custom = notifier(artboardAdded, "custom");
  dispatcher().addNotifier(custom.get());
  const auto subscribed = subscriptions("__QEN_CORE_CUSTOM_NOTIFIER_184");
  ASSERT_EQ(subscribed.size(), 1u);
  EXPECT_EQ(subscribed[0]->name, "MELQ Notifier 184");
}

TEST_F(FanOut, ANotifierDetachingAndReleasingItselfInItsCallback) {
  std::unique_ptr<Notifier> self;
  // The callback detaches and destroys its own notifier while the fan-out is still walking the
  // list. The walk must not touch self again and must still reach after.
  self = notifier(kPreferences, "self", [&] {
    dispatcher().removeNotifier(self.get());
    self.reset();
  });
  auto after = notifier(kPreferences, "after");
  dispatcher().addNotifier(self.get());
  dispatcher().addNotifier(after.get());
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "after"}));
  // The second broadcast shows that self stays detached and that after runs alone.
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "after", "after"}));
}

TEST_F(FanOut, ACallbackDetachingALaterNotifierKeepsItFromRunning) {
  std::unique_ptr<Notifier> later;
  // first only detaches later and does not destroy it, so later's skip comes from the detach
  // alone.
  auto first = notifier(kPreferences, "first", [&] { dispatcher().removeNotifier(later.get()); });
  later = notifier(kPreferences, "later");
  auto last = notifier(kPreferences, "last");
  for (Notifier* each : {first.get(), later.get(), last.get()}) dispatcher().addNotifier(each);
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  // Each keeps its own message.
  EXPECT_EQ(seen, (std::vector<uint32_t>{first->container->key, last->container->key}));
}

TEST_F(FanOut, DetachingEveryNotifierInsideTheFanOutEndsTheSubscriptionSafely) {
  std::unique_ptr<Notifier> second;
  std::unique_ptr<Notifier> first;
  // Detaching both notifiers in the first callback removes the type's last notifier during its own
  // broadcast. Both objects are then destroyed before control returns to the fan-out.
  first = notifier(kPreferences, "first", [&] {
    dispatcher().removeNotifier(second.get());
    dispatcher().removeNotifier(first.get());
    first.reset();
    second.reset();
  });
  second = notifier(kPreferences, "second");
  dispatcher().addNotifier(first.get());
  dispatcher().addNotifier(second.get());
  host->broadcastNotifier(kPreferencesName);
  // second never runs, because it was detached before its turn came.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(data().notifierMonoliths.contains(kPreferences));
  EXPECT_FALSE(subscriptions(kPreferencesName)[0]->active);
  // A broadcast on the now inactive subscription reaches no callback, so calls stays at one entry.
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(FanOut, ANotifierAttachedByACallbackWaitsForTheNextNotification) {
  auto added = notifier(kPreferences, "added");
  // On the second broadcast, first attaches added again, which is a duplicate and changes nothing.
  // added then runs after first, in attach order.
  auto first = notifier(kPreferences, "first", [&] { dispatcher().addNotifier(added.get()); });
  dispatcher().addNotifier(first.get());
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  host->broadcastNotifier(kPreferencesName);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

// Adds runs, a count of how often a timer callback ran.
class FrameworkTimers : public FanOut {
 protected:
  // Looks up the simulated host's model of a timer by its host handle, so the model can still be
  // inspected after the Timer object is gone.
  hostsim::TimerModel* model(const qen::core::Timer& timer) {
    return host->state<hostsim::TimerState>().timer(timer.hostHandle());
  }
  int runs = 0;
};

TEST_F(FrameworkTimers, AnAddedTimerFiresAsTheHostClockAdvances) {
  // With a period of 0.5, 1000 clock ticks give runs == 2. The host clock therefore counts
  // thousandths of the unit the period is given in.
  qen::core::Timer timer("MELQ Test Timer", 0.5, Action([this] { ++runs; }));
  host->advanceClock(1000);
  // A timer that is only constructed does not fire.
  EXPECT_EQ(runs, 0);  // not added yet
  dispatcher().addTimer(&timer);
  host->advanceClock(1000);
  EXPECT_EQ(runs, 2);
  // deactivate stops the firing, so a further 1000 ticks add nothing.
  timer.deactivate();
  host->advanceClock(1000);
  EXPECT_EQ(runs, 2);
}

TEST_F(FrameworkTimers, ASecondTimerOfARegisteredNameIsNotTaken) {
  qen::core::Timer first("MELQ Test Timer", 1.0, Action([this] { ++runs; }));
  qen::core::Timer second("MELQ Test Timer", 1.0, Action([this] { runs += 100; }));
  dispatcher().addTimer(&first);
  // A second timer with the same name is refused. The dispatcher keeps one entry, and only first's
  // callback runs; second's would push runs to 100 or more.
  dispatcher().addTimer(&second);
  EXPECT_EQ(data().timers.size(), 1u);
  host->advanceClock(1000);
  EXPECT_EQ(runs, 1);
  // A default-constructed timer is not taken either.
  qen::core::Timer empty;
  dispatcher().addTimer(&empty);
  EXPECT_EQ(data().timers.size(), 1u);
}

TEST_F(FrameworkTimers, ATimerDestroyingItselfInItsCallback) {
  auto timer = std::make_unique<qen::core::Timer>();
  *timer = qen::core::Timer("MELQ Test Timer", 0.5, Action([&] {
                              ++runs;
                              timer->destroy();
                              timer.reset();
                            }));
  dispatcher().addTimer(timer.get());
  // Kept because the Timer is gone after its callback, and only the host model can show that it
  // was deactivated.
  hostsim::TimerModel* host_ = model(*timer);
  // 2000 ticks would fire a 0.5 timer four times. runs == 1 shows that destroy stopped it after
  // the first run.
  host->advanceClock(2000);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(timer, nullptr);
  EXPECT_FALSE(host_->active);
  EXPECT_TRUE(data().timers.isEmpty());

  // The name is free again.
  qen::core::Timer again("MELQ Test Timer", 0.5, Action([this] { runs += 10; }));
  dispatcher().addTimer(&again);
  // 500 ticks fire the new timer once: 1 + 10 = 11.
  host->advanceClock(500);
  EXPECT_EQ(runs, 11);
}

TEST_F(FrameworkTimers, NoTimerIsTakenOnceShutDownHasBegun) {
  auto timer = std::make_unique<qen::core::Timer>("MELQ Test Timer", 1.0, Action([this] { ++runs; }));
  // The shutdown callback runs after shut-down has begun, so addTimer refuses the timer and the
  // count recorded is "0".
  qen::core::Plugin::instance()->setShutdownCallback(testsupport::CoreFunctionCallback([&] {
    dispatcher().addTimer(timer.get());
    calls.push_back(std::to_string(data().timers.size()));
    // The Timer is destroyed inside the callback, while the plug-in object still exists.
    timer.reset();
  }));
  stopPlugin();
  EXPECT_EQ(calls, (std::vector<std::string>{"0"}));
}

}  // namespace
