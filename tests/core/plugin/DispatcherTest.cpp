/*
 * Tests how Dispatcher turns host messages into framework messages while a plugin is running. It
 * covers which codes are supported, the refusal of a nested dispatch of a type already in
 * progress, and the current message kept after a dispatch. It also covers tool, menu, timer and
 * notifier messages, and custom messages addressed by caller and selector strings. Each test
 * starts the plugin through HostFixture, registers host-side callbacks with on(), and either sends
 * messages through the host or calls dispatchMessage directly. expectIdle then checks that the
 * in-progress counter, the message stack and the pending notify messages are all empty again. A
 * Dispatcher made without a plugin answers Taken to everything and does nothing.
 */
#include "core/plugin/Dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/host/PluginData.h"
#include "core/host/aipNotifier.h"
#include "core/host/aipTimer.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/Message.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/Plugin.h"
#include "core/plugin/Timer.h"
#include "hostsim/Messages.h"
#include "platform/host/HostMessageNames.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Dispatcher;

// A notifier type the framework itself does not subscribe, delivered without documents.
const auto kCalibration = static_cast<qen::core::NotifierType>(760);

// Wraps a lambda as a framework Callback. clone copies the std::function, so every clone runs the
// same captured references, and those captures must outlive every clone.
struct ActionCallback : qen::utils::Callback {
  explicit ActionCallback(std::function<void()> action) : action(std::move(action)) {}
  void execute() override { action(); }
  Callback* clone() const override { return new ActionCallback(action); }
  std::function<void()> action;
};

class DispatcherTest : public testsupport::HostFixture {
 protected:
  // Every test needs a started plugin, because dispatcher(), hostData() and globals() dereference
  // the plugin instance without checking it.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  Dispatcher& dispatcher() { return *qen::core::Plugin::instance()->dispatcher(); }
  qen::aip::PluginData& hostData() { return *qen::core::Plugin::instance()->data->intermediate->pluginData(); }
  qen::core::__IntCoreGlobals& globals() { return *qen::core::coreGlobals(); }
  // Registers a newly allocated ActionCallback with the host-side plugin data for one exact caller
  // and selector pair.
  void on(const std::string& caller, const std::string& selector, std::function<void()> action) {
    hostData().addMessageCallback(caller, selector, new ActionCallback(std::move(action)));
  }
  // Gives NoMessageType when nothing is current, so tests can compare types without checking for
  // null first.
  qen::core::MessageType currentType() {
    qen::core::Message* message = dispatcher().currentMessage();
    return message ? message->type() : qen::core::NoMessageType;
  }
  // These three fields are what the dispatcher changes while a dispatch runs; each must be back to
  // empty after every outermost dispatch, including one whose callback threw.
  void expectIdle() {
    EXPECT_EQ(globals().messageInProgress, 0);
    EXPECT_TRUE(globals().messageStack.empty());
    EXPECT_TRUE(globals().pendingNotifyMessages.empty());
  }
};

TEST_F(DispatcherTest, RefusesANestedMessageOfTheSameTypeAndRunsAnother) {
  int clipboard = 0, filter = 0;
  int32_t nestedResult = -1;
  // The counter makes any second run return at once, so a nested clipboard dispatch that was
  // wrongly allowed would show up as clipboard passing 1. The first run sends the same message
  // nested, dispatches the same code directly, and then sends a filter message.
  on(kHostCallerClipboard, kHostSelectorGo, [&] {
    if (++clipboard > 1) return;
    hostsim::sendBlank(*host, kHostCallerClipboard, kHostSelectorGo);
    HostClipboardMessage record{};
    nestedResult = dispatcher().dispatchMessage(40, &record);
    hostsim::sendBlank(*host, kHostCallerFilter, kHostSelectorGo);
  });
  on(kHostCallerFilter, kHostSelectorGo, [&] { ++filter; });
  hostsim::sendBlank(*host, kHostCallerClipboard, kHostSelectorGo);
  EXPECT_EQ(clipboard, 1);
  EXPECT_EQ(filter, 1);
  // Both nested clipboard attempts are refused while the outer one is in progress, but the filter
  // message, of another type, runs.
  EXPECT_EQ(nestedResult, Dispatcher::Refused);
  expectIdle();

  // The host records all three sends, and the two nested ones carry depth 1.
  const auto& sent = host->state<hostsim::MessageTraffic>().sent;
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].depth, 1);
  EXPECT_EQ(sent[2].selector, kHostSelectorGo);
}

TEST_F(DispatcherTest, RefusesANestedNotificationOfTheSameNotifierTypeOnly) {
  int fonts = 0, menus = 0;
  int32_t nestedResult = -1;
  // The fonts callback broadcasts its own notifier again, broadcasts a different one, and then
  // dispatches its own notifier type directly; only the attempts of the same notifier type are
  // refused.
  auto* fontList = new qen::aip::Notifier("fonts", "AI Color Calibration Changed Notifier", new ActionCallback([&] {
                                            if (++fonts > 1) return;
                                            host->broadcastNotifier("AI Color Calibration Changed Notifier");
                                            host->broadcastNotifier("AI Menu Changed Notifier");
                                            HostNotifierMessage record{};
                                            record.type = "AI Color Calibration Changed Notifier";
                                            nestedResult = dispatcher().dispatchMessage(290, &record);
                                          }));
  auto* menuChanged = new qen::aip::Notifier("menus", "AI Menu Changed Notifier", new ActionCallback([&] { ++menus; }));
  ASSERT_TRUE(hostData().addNotifier(fontList));
  ASSERT_TRUE(hostData().addNotifier(menuChanged));
  host->broadcastNotifier("AI Color Calibration Changed Notifier");
  EXPECT_EQ(fonts, 1);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(nestedResult, Dispatcher::Refused);
  expectIdle();
}

TEST_F(DispatcherTest, AThrowingCallbackDoesNotBlockItsMessageType) {
  int runs = 0;
  on(kHostCallerFilter, kHostSelectorGetParameters, [&] {
    // Only the first run throws. Sent through the host, the exception does not reach the sender,
    // which gets 0, and the second send runs the callback again, which shows the type was not left
    // marked as in progress.
    if (++runs == 1) throw std::runtime_error("client failure");
  });
  EXPECT_EQ(hostsim::sendBlank(*host, kHostCallerFilter, kHostSelectorGetParameters), 0);
  expectIdle();
  hostsim::sendBlank(*host, kHostCallerFilter, kHostSelectorGetParameters);
  EXPECT_EQ(runs, 2);

  // Called directly the exception passes through, and the bookkeeping is undone all the same.
  runs = 0;
  HostFilterMessage record{};
  // After the reset, the direct call with 120 reaches the callback registered above, which throws
  // on what is now its first run, and the exception leaves dispatchMessage.
  EXPECT_THROW(dispatcher().dispatchMessage(120, &record), std::runtime_error);
  expectIdle();
}

TEST_F(DispatcherTest, KeepsTheCurrentMessageUntilTheNextOutermostDispatch) {
  EXPECT_EQ(dispatcher().currentMessage(), nullptr);
  qen::core::MessageType seenInside = qen::core::NoMessageType;
  // The callback sees its own message, of type 140, as current and then sends a nested message;
  // once both have returned the nested one is current because it was dispatched last.
  on(kHostCallerLayerList, kHostSelectorPushLayerList, [&] {
    seenInside = currentType();
    hostsim::sendBlank(*host, kHostCallerWorkspaceManager, kHostSelectorWriteWorkspace);
  });
  hostsim::sendBlank(*host, kHostCallerLayerList, kHostSelectorPushLayerList);
  EXPECT_EQ(seenInside, 140);
  // The nested dispatch ran last.
  EXPECT_EQ(currentType(), 810);
  // A new outermost dispatch replaces the kept message with its own.
  hostsim::sendBlank(*host, kHostCallerTransformAgain, kHostSelectorGo);
  EXPECT_EQ(currentType(), 800);
  // A custom message outside any typed dispatch replaces it too.
  hostsim::sendBlank(*host, "Some Caller", "Some Selector");
  EXPECT_EQ(currentType(), qen::core::CustomMessageType);
}

TEST_F(DispatcherTest, AMessageAfterOneOfItsFamilyHasItsOwnClassCodeAndRecord) {
  HostFilterMessage first{}, second{};
  HostClipboardMessage clipboard{};
  void* seenInside = nullptr;
  for (const char* selector : {kHostSelectorGetParameters, kHostSelectorGo})
    on(kHostCallerFilter, selector, [&] { seenInside = dispatcher().currentMessage()->hostRecord(); });
  on(kHostCallerClipboard, kHostSelectorGo, [&] { seenInside = dispatcher().currentMessage()->hostRecord(); });
  // The record is the message's while its dispatch runs; no host record outlives the outermost one.
  auto expectCurrent = [&](int type, void* record) {
    ASSERT_NE(dispatcher().currentMessage(), nullptr);
    EXPECT_EQ(currentType(), type);
    EXPECT_EQ(seenInside, record);
    // Once the dispatch has returned, the kept message no longer exposes the host record, whose
    // storage belongs to the caller.
    EXPECT_EQ(dispatcher().currentMessage()->hostRecord(), nullptr);
  };
  dispatcher().dispatchMessage(120, &first);
  expectCurrent(120, &first);
  // A dispatch of 130 after 120 builds a message of its own that carries &second, rather than
  // reusing the message of 120.
  dispatcher().dispatchMessage(130, &second);
  expectCurrent(130, &second);
  EXPECT_NE(dynamic_cast<qen::core::FilterMessage*>(dispatcher().currentMessage()), nullptr);
  dispatcher().dispatchMessage(40, &clipboard);
  expectCurrent(40, &clipboard);
  EXPECT_NE(dynamic_cast<qen::core::ClipboardMessage*>(dispatcher().currentMessage()), nullptr);

  // Nested: the second filter message follows the first one's, which ended current.
  HostFilterMessage nestedFirst{}, nestedSecond{};
  // Inside another dispatch, the second filter message still gets its own record; after the
  // outermost dispatch ends, 130 is current and exposes no record.
  on(kHostCallerLayerList, kHostSelectorPushLayerList, [&] {
    dispatcher().dispatchMessage(120, &nestedFirst);
    dispatcher().dispatchMessage(130, &nestedSecond);
  });
  hostsim::sendBlank(*host, kHostCallerLayerList, kHostSelectorPushLayerList);
  EXPECT_EQ(seenInside, &nestedSecond);
  expectCurrent(130, &nestedSecond);
  expectIdle();
}

TEST_F(DispatcherTest, KeepsTheLastToolMessage) {
  // The two records carry cursors (1, 1) and (2, 3). The kept tool message is the one from the
  // drag, and its cursor y reads -3 as decoded from the second record.
  hostsim::ToolRecord first(nullptr, {1, 1}), second(nullptr, {2, 3});
  hostsim::sendMessage(*host, kHostCallerTool, kHostSelectorMouseDown, first.message);
  hostsim::sendMessage(*host, kHostCallerTool, kHostSelectorMouseDrag, second.message);
  ASSERT_NE(dispatcher().lastToolMessage(), nullptr);
  EXPECT_EQ(dispatcher().lastToolMessage()->type(), 580);
  EXPECT_DOUBLE_EQ(dispatcher().lastToolMessage()->cursor().y, -3);
  // The records lived on the sender's stack: what the kept message shows was decoded from them.
  EXPECT_EQ(dispatcher().lastToolMessage()->hostRecord(), nullptr);
}

TEST_F(DispatcherTest, AnswersUnsupportedForANullRecordOrAnUnknownCode) {
  HostClipboardMessage record{};
  // A null record and the codes 85 and 0 are answered Unsupported; a supported code with no
  // callback registered gets NotTaken.
  EXPECT_EQ(dispatcher().dispatchMessage(40, nullptr), Dispatcher::Unsupported);
  EXPECT_EQ(dispatcher().dispatchMessage(85, &record), Dispatcher::Unsupported);
  EXPECT_EQ(dispatcher().dispatchMessage(0, &record), Dispatcher::Unsupported);
  EXPECT_EQ(dispatcher().dispatchMessage(40, &record), Dispatcher::NotTaken);
  expectIdle();
}

struct Counter {
  int runs = 0;
  void run() { ++runs; }
};

TEST_F(DispatcherTest, RunsAMenuSelectionItselfAndPassesAMenuUpdateOn) {
  int go = 0, update = 0;
  on(kHostCallerMenu, kHostSelectorGo, [&] { ++go; });
  on(kHostCallerMenu, kHostSelectorUpdate, [&] { ++update; });
  Counter chosen;
  // The item's own callback runs the Counter. The host Go callback for the menu caller is not
  // called, yet the message stays current as type 270 and refers to the same item.
  qen::core::MenuItem item(qen::core::ObjectUtilitiesMenuGroup, "Check",
                           qen::core::__Callback<Counter>(&chosen, &Counter::run));
  ASSERT_FALSE(item.isEmpty());
  EXPECT_EQ(hostsim::sendMenu(*host, kHostSelectorGo, item.hostHandle()), 0);
  EXPECT_EQ(chosen.runs, 1);
  EXPECT_EQ(go, 0);
  ASSERT_EQ(currentType(), 270);
  EXPECT_EQ(*static_cast<qen::core::MenuMessage*>(dispatcher().currentMessage())->menuItem(), item);

  // A menu record that matches no framework item is still answered Taken for both codes. Only 280
  // reaches the registered update callback, and the Go callback stays untouched.
  HostMenuMessage unknown{};
  EXPECT_EQ(dispatcher().dispatchMessage(270, &unknown), Dispatcher::Taken);
  EXPECT_EQ(dispatcher().dispatchMessage(280, &unknown), Dispatcher::Taken);
  EXPECT_EQ(update, 1);
  EXPECT_EQ(go, 0);
}

TEST_F(DispatcherTest, BuildsATimerMessageForAFrameworkTimer) {
  qen::core::MessageType seen = qen::core::NoMessageType;
  bool sameTimer = false;
  qen::core::Timer* timer = nullptr;
  struct Probe {
    std::function<void()> action;
    void run() { action(); }
  } probe{[&] {
    seen = currentType();
    auto* message = static_cast<qen::core::TimerMessage*>(dispatcher().currentMessage());
    sameTimer = message && message->timer() == *timer;
  }};
  qen::core::Timer made("MELQ dispatch test timer", 1.0, qen::utils::__Callback<Probe>(&probe, &Probe::run));
  timer = &made;
  ASSERT_FALSE(made.isEmpty());
  // As the dispatcher's registration of a framework timer does it.
  dispatcher().data->timers.insert(made.name(), new qen::core::Timer(made));
  hostData().addTimer(made.data->timer);
  EXPECT_EQ(hostsim::sendTimer(*host, made.hostHandle()), 0);
  EXPECT_EQ(seen, 540);
  EXPECT_TRUE(sameTimer);
}

TEST_F(DispatcherTest, PassesAnnotationsAndTimersWithoutAFrameworkObjectOn) {
  HostTimerMessage timer{};
  // A blank timer record matches no framework timer and is passed on as NotTaken with no current
  // message built; a blank annotator record likewise leaves no current message.
  EXPECT_EQ(dispatcher().dispatchMessage(540, &timer), Dispatcher::NotTaken);
  EXPECT_EQ(dispatcher().currentMessage(), nullptr);
  HostAnnotatorMessage annotation{};
  dispatcher().dispatchMessage(20, &annotation);
  EXPECT_EQ(dispatcher().currentMessage(), nullptr);
}

TEST_F(DispatcherTest, HandsCustomMessagesOnEvenWithoutARecord) {
  int runs = 0;
  on("Some Caller", "Some Selector", [&] { ++runs; });
  // A custom message needs no record. The callback for the exact caller and selector runs and the
  // custom type becomes current, while another caller finds no callback and gets NotTaken.
  EXPECT_EQ(dispatcher().dispatchCustomMessage("Some Caller", "Some Selector", nullptr), Dispatcher::Taken);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(currentType(), qen::core::CustomMessageType);
  EXPECT_EQ(dispatcher().dispatchCustomMessage("Other Caller", "Some Selector", nullptr), Dispatcher::NotTaken);
}

// Each notification builds one message per attached notifier; a notification of another type sent
// from inside the first one's callbacks has its own list, and the first list is intact afterwards.
TEST_F(DispatcherTest, KeepsTheNotifyMessagesOfEachNotificationApart) {
  using qen::core::__IntDispatcherData;
  using qen::core::Notifier;
  Counter counter;
  const qen::core::__Callback<Counter> count(&counter, &Counter::run);
  std::vector<size_t> pendingSeen;
  // attach makes `attached` framework notifiers of one type sharing one callback, a monolith
  // grouping them, and a host notifier whose callback is fanOut. The vector and the monolith go
  // into the dispatcher's tables under that type.
  auto attach = [&](qen::core::NotifierType type, const char* hostType, int attached, std::function<void()> fanOut) {
    auto* notifiers = new qen::utils::Vector<Notifier*>();
    for (int i = 0; i < attached; ++i) notifiers->pushBack(new Notifier(type, count));
    auto* monolith = new __IntDispatcherData::__NotifierMonolith();
    monolith->notifiers = notifiers;
    monolith->hostNotifier = std::make_unique<qen::aip::Notifier>(std::string("MELQ test ") + hostType, hostType,
                                                                  new ActionCallback(std::move(fanOut)));
    ASSERT_TRUE(hostData().addNotifier(monolith->hostNotifier.get()));
    dispatcher().data->notifiers.insert(type, notifiers);
    dispatcher().data->notifierMonoliths.insert(type, monolith);
  };
  // During the calibration notification there are two pending messages, one per attached notifier,
  // and the second refers to the second notifier. The nested menu notification sees its own list
  // of one, and afterwards the first list holds its two again, which gives {2, 1, 2}.
  attach(kCalibration, "AI Color Calibration Changed Notifier", 2, [&] {
    auto& pending = globals().pendingNotifyMessages;
    pendingSeen.push_back(pending.size());
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[1]->notifier(), *dispatcher().data->notifiers.items().at(kCalibration)->at(1));
    host->broadcastNotifier("AI Menu Changed Notifier");
    pendingSeen.push_back(pending.size());
  });
  attach(static_cast<qen::core::NotifierType>(860), "AI Menu Changed Notifier", 1,
         [&] { pendingSeen.push_back(globals().pendingNotifyMessages.size()); });
  host->broadcastNotifier("AI Color Calibration Changed Notifier");
  EXPECT_EQ(pendingSeen, (std::vector<size_t>{2, 1, 2}));
  expectIdle();
}

TEST(DispatcherWithoutPlugin, TakesEverythingAndDoesNothing) {
  Dispatcher dispatcher;
  HostClipboardMessage record{};
  // With no plugin, every call answers Taken, even one with a null record, and no current message
  // is left.
  EXPECT_EQ(dispatcher.dispatchMessage(40, &record), Dispatcher::Taken);
  EXPECT_EQ(dispatcher.dispatchMessage(40, nullptr), Dispatcher::Taken);
  EXPECT_EQ(dispatcher.dispatchCustomMessage("a", "b", &record), Dispatcher::Taken);
  EXPECT_EQ(dispatcher.currentMessage(), nullptr);
}

}  // namespace
