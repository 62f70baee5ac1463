/*
 * Drives PluginData through a simulated host. PluginData keeps message callbacks per
 * caller/selector pair and notifiers per type. A dispatch finds the pair's callback and runs it
 * against a copy of the host record made by the pair's copy rule. It writes the copy back
 * afterwards and returns 1 when the pair has no callback. currentMessage exposes the pair and copy
 * being handled, and toolMessage and currentNotification hold the last tool and notifier messages.
 * The tests cover nested dispatches and reused copies, replacing and removing callbacks, lasting
 * pairs, handle-routed callers, and notifiers that are protected, displaced or filtered by
 * document, view and layer changes.
 */
#include "core/host/PluginData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/host/SuitePointers.h"
#include "core/host/aipNotifier.h"
#include "hostsim/Messages.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/HostMessageNames.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::aip::MessagePair;
using qen::aip::PluginData;

// clone copies the lambda, so a clone shares whatever the lambda captured by reference.
struct ActionCallback : qen::utils::Callback {
  explicit ActionCallback(std::function<void()> action) : action(std::move(action)) {}
  void execute() override { action(); }
  Callback* clone() const override { return new ActionCallback(action); }
  std::function<void()> action;
};

class PluginDataTest : public testsupport::HostFixture {
 protected:
  // PluginData is built only after the plugin has started, from its plugin ref and the basic
  // suite.
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    data = std::make_unique<PluginData>(host->pluginRef(), qen::aip::basicSuite());
  }
  // PluginData is destroyed before the fixture's own teardown, so it never outlives the host it
  // was built from.
  void TearDown() override {
    data.reset();
    HostFixture::TearDown();
  }

  // The new callback is handed to PluginData; removeMessageCallback hands one back, which is why
  // tests delete what removal returns.
  void on(const std::string& caller, const std::string& selector, std::function<void()> action) {
    data->addMessageCallback(caller, selector, new ActionCallback(std::move(action)));
  }
  // Reads the record of the message being handled, which is PluginData's copy, not the host
  // record; it is only usable when the current message has a copy.
  template <class Record>
  Record& copyOf() {
    return *static_cast<Record*>(data->currentMessage().record);
  }
  int dispatch(const std::string& caller, const std::string& selector, void* record) {
    return data->dispatch(caller, selector, record);
  }

  std::unique_ptr<PluginData> data;
};

TEST_F(PluginDataTest, RunsTheCallbackOfThePairAndWritesTheCopyBack) {
  HostClipboardMessage record{};
  record.words[2] = 5;
  int runs = 0;
  on(kHostCallerClipboard, kHostSelectorGo, [&] {
    ++runs;
    EXPECT_EQ(copyOf<HostClipboardMessage>().words[2], 5);
    // The callback works on a copy, never on the record given to dispatch.
    EXPECT_NE(data->currentMessage().record, &record);
    copyOf<HostClipboardMessage>().words[2] = 42;
  });
  EXPECT_EQ(dispatch(kHostCallerClipboard, kHostSelectorGo, &record), 0);
  EXPECT_EQ(runs, 1);
  // The 42 reaches the host record only through the write-back after the callback returns.
  EXPECT_EQ(record.words[2], 42);
  // Same caller with another selector, and an unknown pair with a null record, both find no
  // callback and return 1.
  EXPECT_EQ(dispatch(kHostCallerClipboard, kHostSelectorClone, &record), 1);
  EXPECT_EQ(dispatch("Nobody", "Nothing", nullptr), 1);
}

TEST_F(PluginDataTest, KeepsTheCurrentMessageUntilTheNextOne) {
  HostMenuMessage menu{};
  menu.menuItem = reinterpret_cast<HostMenuItemHandle>(0x10);
  // After dispatch the current message stays set, still pointing at its copy, until the next
  // dispatch replaces it.
  dispatch(kHostCallerMenu, kHostSelectorUpdate, &menu);
  EXPECT_EQ(data->currentMessage().caller, kHostCallerMenu);
  EXPECT_EQ(data->currentMessage().selector, kHostSelectorUpdate);
  ASSERT_NE(data->currentMessage().record, nullptr);
  EXPECT_EQ(copyOf<HostMenuMessage>().menuItem, menu.menuItem);
  // This caller's message leaves the current record null, even though a record was passed in.
  dispatch(kHostCallerSPInterface, "About", &menu);
  EXPECT_EQ(data->currentMessage().caller, kHostCallerSPInterface);
  EXPECT_EQ(data->currentMessage().record, nullptr);
}

// Record copies are made in storage that is reused once freed: after nested dispatches have come and
// gone, each level still sees its own copy and writes back only into its own record.
TEST_F(PluginDataTest, ReusedCopiesStayWithTheirLevelAcrossNestedDispatches) {
  // Three rounds, so that copy storage freed in one round is reused in the next without values
  // leaking across rounds.
  for (int round = 1; round <= 3; ++round) {
    HostFilterMessage outer{};
    HostClipboardMessage inner{};
    outer.words[0] = round;
    inner.words[0] = 100 + round;
    // Registering again each round replaces the previous round's callbacks, whose captured outer
    // and inner no longer exist.
    on(kHostCallerClipboard, kHostSelectorGo, [&] {
      EXPECT_EQ(copyOf<HostClipboardMessage>().words[0], 100 + round);
      copyOf<HostClipboardMessage>().words[1] = 200 + round;
    });
    on(kHostCallerFilter, kHostSelectorGo, [&] {
      EXPECT_EQ(copyOf<HostFilterMessage>().words[0], round);
      // Two inner dispatches in a row, the second able to reuse what the first freed. The outer
      // copy must still read its own round value afterwards.
      EXPECT_EQ(dispatch(kHostCallerClipboard, kHostSelectorGo, &inner), 0);
      EXPECT_EQ(dispatch(kHostCallerClipboard, kHostSelectorGo, &inner), 0);
      EXPECT_EQ(copyOf<HostFilterMessage>().words[0], round);
      copyOf<HostFilterMessage>().words[1] = 300 + round;
    });
    EXPECT_EQ(dispatch(kHostCallerFilter, kHostSelectorGo, &outer), 0);
    // For round 2: outer.words[1] is 302, inner.words[1] is 202, and inner.words[0] is still 102.
    EXPECT_EQ(outer.words[1], 300 + round);
    EXPECT_EQ(inner.words[1], 200 + round);
    EXPECT_EQ(inner.words[0], 100 + round);
  }
}

// A callback replaced or removed between two messages of its pair is not reached through the lookup
// of the earlier message.
TEST_F(PluginDataTest, AReplacedOrRemovedCallbackIsNotReachedAgain) {
  HostFilterMessage record{};
  std::string reached;
  on(kHostCallerFilter, kHostSelectorGo, [&] { reached += "first;"; });
  EXPECT_EQ(dispatch(kHostCallerFilter, kHostSelectorGo, &record), 0);
  on(kHostCallerFilter, kHostSelectorGo, [&] { reached += "second;"; });
  EXPECT_EQ(dispatch(kHostCallerFilter, kHostSelectorGo, &record), 0);
  // Removal returns the callback, and deleting it is left to the caller.
  delete data->removeMessageCallback(kHostCallerFilter, kHostSelectorGo, nullptr);
  // With no callback left the dispatch returns 1, and reached keeps only the two earlier entries.
  EXPECT_EQ(dispatch(kHostCallerFilter, kHostSelectorGo, &record), 1);
  EXPECT_EQ(reached, "first;second;");
}

// A message sent from inside a callback is current while it runs; the enclosing callback gets its own
// record back afterwards and writes only into its own host record.
TEST_F(PluginDataTest, NestedMessagesKeepTheirOwnCopies) {
  HostCommandManagerMessage outer{}, inner{};
  HostFilterMessage other{};
  int depth = 0;
  on(kHostCallerPluginCommandManager, "Run", [&] {
    // depth tells the outer run from the inner one, since both use the same callback for the same
    // pair.
    if (depth++ == 0) {
      copyOf<HostCommandManagerMessage>().words[0] = 1;
      dispatch(kHostCallerPluginCommandManager, "Run", &inner);
      dispatch(kHostCallerFilter, kHostSelectorGo, &other);
      // After both inner dispatches the outer message is current again, and its copy still holds
      // 1, not the inner's 2.
      EXPECT_EQ(data->currentMessage().caller, kHostCallerPluginCommandManager);
      EXPECT_EQ(copyOf<HostCommandManagerMessage>().words[0], 1);
      copyOf<HostCommandManagerMessage>().words[1] = 3;
    } else {
      copyOf<HostCommandManagerMessage>().words[0] = 2;
    }
  });
  on(kHostCallerFilter, kHostSelectorGo, [&] { copyOf<HostFilterMessage>().words[0] = 4; });
  EXPECT_EQ(dispatch(kHostCallerPluginCommandManager, "Run", &outer), 0);
  EXPECT_EQ(outer.words[0], 1);
  EXPECT_EQ(outer.words[1], 3);
  EXPECT_EQ(inner.words[0], 2);
  // inner.words[1] stays 0, because the outer's 3 went only into outer.
  EXPECT_EQ(inner.words[1], 0);
  EXPECT_EQ(other.words[0], 4);
}

TEST_F(PluginDataTest, AThrowingCallbackLeavesNoNestingBehind) {
  HostWorkspaceMessage record{};
  bool fail = true;
  on(kHostCallerWorkspaceManager, kHostSelectorWriteWorkspace, [&] {
    if (fail) throw std::runtime_error("client failure");
    copyOf<HostWorkspaceMessage>().words[0] = 8;
  });
  // The exception leaves dispatch. The next dispatch must still behave as an outermost one, with
  // its own copy and write-back.
  EXPECT_THROW(dispatch(kHostCallerWorkspaceManager, kHostSelectorWriteWorkspace, &record), std::runtime_error);
  fail = false;
  // Once the callback stops throwing, the write-back works again and 8 reaches the host record.
  EXPECT_EQ(dispatch(kHostCallerWorkspaceManager, kHostSelectorWriteWorkspace, &record), 0);
  EXPECT_EQ(record.words[0], 8);
  // The second dispatch was an outermost one again: it left its own copy in place.
  EXPECT_EQ(copyOf<HostWorkspaceMessage>().words[0], 8);
}

TEST_F(PluginDataTest, RegisteringAPairAgainKeepsOnlyTheNewCallback) {
  int first = 0, second = 0;
  on(kHostCallerMenu, kHostSelectorUpdate, [&] { ++first; });
  auto* replacement = new ActionCallback([&] { ++second; });
  data->addMessageCallback(kHostCallerMenu, kHostSelectorUpdate, replacement);
  // Adding the same callback a second time keeps a single registration. Removal returns it once,
  // and a second removal finds nothing.
  data->addMessageCallback(kHostCallerMenu, kHostSelectorUpdate, replacement);
  HostMenuMessage record{};
  dispatch(kHostCallerMenu, kHostSelectorUpdate, &record);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  std::unique_ptr<qen::utils::Callback> removed(
      data->removeMessageCallback(kHostCallerMenu, kHostSelectorUpdate, nullptr));
  EXPECT_EQ(removed.get(), replacement);
  EXPECT_EQ(data->removeMessageCallback(kHostCallerMenu, kHostSelectorUpdate, nullptr), nullptr);
  EXPECT_EQ(dispatch(kHostCallerMenu, kHostSelectorUpdate, &record), 1);
}

// An interned pair lasts and is known by its address: the callback found for it is remembered, but
// only until the callbacks change, and never for another pair.
TEST_F(PluginDataTest, LastingPairsReachTheCallbackRegisteredForThemNow) {
  // The third constructor argument makes these pairs lasting; each is dispatched through its own
  // object, not through texts.
  const MessagePair filter(kHostCallerFilter, kHostSelectorGo, true);
  const MessagePair clipboard(kHostCallerClipboard, kHostSelectorGo, true);
  HostFilterMessage filterRecord{};
  HostClipboardMessage clipboardRecord{};
  std::string reached;
  auto reach = [&](const char* what) { return [&reached, what] { reached += what; }; };
  on(kHostCallerFilter, kHostSelectorGo, reach("filter;"));
  on(kHostCallerClipboard, kHostSelectorGo, reach("clipboard;"));
  EXPECT_EQ(data->dispatch(filter, &filterRecord), 0);
  EXPECT_EQ(data->dispatch(clipboard, &clipboardRecord), 0);
  // Filter again after clipboard must still reach filter's callback, not the one looked up for
  // clipboard.
  EXPECT_EQ(data->dispatch(filter, &filterRecord), 0);
  // Replacing the callback drops the remembered lookup, so "new filter;" is reached instead of the
  // old callback.
  on(kHostCallerFilter, kHostSelectorGo, reach("new filter;"));
  EXPECT_EQ(data->dispatch(filter, &filterRecord), 0);
  delete data->removeMessageCallback(kHostCallerClipboard, kHostSelectorGo, nullptr);
  // After removal the lasting pair returns 1 rather than reaching the deleted callback; re-adding
  // makes it reachable again.
  EXPECT_EQ(data->dispatch(clipboard, &clipboardRecord), 1);
  on(kHostCallerClipboard, kHostSelectorGo, reach("new clipboard;"));
  EXPECT_EQ(data->dispatch(clipboard, &clipboardRecord), 0);
  EXPECT_EQ(reached, "filter;clipboard;filter;new filter;new clipboard;");
}

// The current message names the pair of each dispatch, whether the one before was a lasting pair, a
// pair made for the call with the same or other texts, or a lasting pair dispatched inside it.
TEST_F(PluginDataTest, TheCurrentMessageNamesThePairOfEachDispatch) {
  const MessagePair filter(kHostCallerFilter, kHostSelectorGo, true);
  const MessagePair menu(kHostCallerMenu, kHostSelectorUpdate, true);
  HostFilterMessage filterRecord{};
  HostMenuMessage menuRecord{};
  auto expectCurrent = [&](const std::string& caller, const std::string& selector) {
    EXPECT_EQ(data->currentMessage().caller, caller);
    EXPECT_EQ(data->currentMessage().selector, selector);
  };
  on(kHostCallerMenu, kHostSelectorUpdate, [&] { expectCurrent(kHostCallerMenu, kHostSelectorUpdate); });
  bool nest = false;
  // With nest set, the filter callback dispatches the lasting menu pair twice and checks after
  // each that filter is current again.
  on(kHostCallerFilter, kHostSelectorGo, [&] {
    if (!nest) return;
    data->dispatch(menu, &menuRecord);
    expectCurrent(kHostCallerFilter, kHostSelectorGo);
    data->dispatch(menu, &menuRecord);
    expectCurrent(kHostCallerFilter, kHostSelectorGo);
  });
  struct Step {
    const MessagePair* lasting;  // else a pair made for the call from the texts
    const char* caller;
    const char* selector;
    bool nest;
  };
  // Steps mix lasting pairs and pairs made for the call, with the same and other texts, including
  // a filter selector with no callback. The current message must follow each step, not an earlier
  // pair.
  const Step steps[] = {
      {&filter, kHostCallerFilter, kHostSelectorGo, false}, {nullptr, kHostCallerMenu, kHostSelectorUpdate, false},
      {&filter, kHostCallerFilter, kHostSelectorGo, false}, {nullptr, kHostCallerFilter, "AI Gone", false},
      {&menu, kHostCallerMenu, kHostSelectorUpdate, false}, {&menu, kHostCallerMenu, kHostSelectorUpdate, false},
      {nullptr, kHostCallerFilter, kHostSelectorGo, false}, {&filter, kHostCallerFilter, kHostSelectorGo, true},
      {&menu, kHostCallerMenu, kHostSelectorUpdate, false}, {&filter, kHostCallerFilter, kHostSelectorGo, true},
      {&filter, kHostCallerFilter, kHostSelectorGo, false},
  };
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(index++);
    nest = step.nest;
    // Menu steps get the menu record and all other steps the filter record.
    void* record = step.caller == std::string(kHostCallerMenu) ? static_cast<void*>(&menuRecord) : &filterRecord;
    if (step.lasting)
      data->dispatch(*step.lasting, record);
    else
      dispatch(step.caller, step.selector, record);
    expectCurrent(step.caller, step.selector);
  }
}

TEST_F(PluginDataTest, ToolMessagesRefreshTheLastToolMessage) {
  // Before any tool message, the stored one is already filled in: pressure 127, a header for this
  // plugin and an event with a positive time.
  EXPECT_EQ(data->toolMessage().pressure, 127);
  EXPECT_EQ(data->toolMessage().d.checkWord, kHostCheckWord);
  EXPECT_EQ(data->toolMessage().d.plugin, host->pluginRef());
  ASSERT_NE(data->toolMessage().event, nullptr);
  EXPECT_GT(data->toolMessage().event->time, 0);

  hostsim::ToolRecord record(reinterpret_cast<HostToolHandle>(0x20), {4, 5}, kHostToolOptionKey);
  record.message.pressure = 200;
  record.message.d = host->header();
  dispatch(kHostCallerTool, kHostSelectorMouseDrag, &record.message);
  EXPECT_EQ(data->toolMessage().tool, record.message.tool);
  EXPECT_EQ(data->toolMessage().pressure, 200);
  ASSERT_NE(data->toolMessage().event, nullptr);
  // The stored tool message keeps its own event rather than pointing at the host's.
  EXPECT_NE(data->toolMessage().event, &record.event);
  EXPECT_EQ(data->toolMessage().event->modifiers, kHostToolOptionKey);

  // A diameter selector leaves the stored message without an event, as its copy has none.
  dispatch(kHostCallerTool, kHostSelectorIncreaseDiameter, &record.message);
  EXPECT_EQ(data->toolMessage().event, nullptr);
  // A tool message with a null record leaves the stored tool handle as the previous one.
  dispatch(kHostCallerTool, kHostSelectorMouseUp, nullptr);
  EXPECT_EQ(data->toolMessage().tool, record.message.tool);
}

TEST_F(PluginDataTest, HandleRoutedMessagesWithoutRecordOrRegistrationTakeNothing) {
  HostTimerMessage timer{};
  timer.timer = reinterpret_cast<HostTimerHandle>(0x30);
  // A timer go with a record but no registered timer returns 1. The same pair with a null record
  // returns 0, and so do annotation and notifier messages without a record.
  EXPECT_EQ(dispatch(kHostCallerTimer, kHostSelectorGo, &timer), 1);
  EXPECT_EQ(dispatch(kHostCallerTimer, kHostSelectorGo, nullptr), 0);
  EXPECT_EQ(dispatch(kHostCallerAnnotation, kHostSelectorDraw, nullptr), 0);
  EXPECT_EQ(dispatch(kHostCallerNotifier, kHostSelectorNotify, nullptr), 0);
  HostNotifierMessage unknown{host->header(), reinterpret_cast<HostNotifierHandle>(0x40),
                              "AI Font List Changed Notifier", nullptr};
  // An unregistered notifier handle returns 1, yet currentNotification still reports the message's
  // type and handle.
  EXPECT_EQ(dispatch(kHostCallerNotifier, kHostSelectorNotify, &unknown), 1);
  EXPECT_EQ(data->currentNotification().type, "AI Font List Changed Notifier");
  EXPECT_EQ(data->currentNotification().notifier, unknown.notifier);
}

class PluginDataNotifiers : public PluginDataTest {
 protected:
  using Host = hostsim::Host;

  // A null runs gives a notifier without a callback; otherwise each fire increments *runs.
  qen::aip::Notifier* notifier(const std::string& name, const std::string& type, int* runs) {
    return new qen::aip::Notifier(name, type, runs ? new ActionCallback([runs] { ++*runs; }) : nullptr);
  }
  // Builds the notify record from the notifier's own handle and type, as the host would send it.
  HostErr notify(qen::aip::Notifier* target) {
    HostNotifierMessage record{};
    record.notifier = target->handle();
    // The type text lives in this local string, which outlasts the dispatch that reads
    // record.type.
    const std::string type = target->type();
    record.type = type.c_str();
    return data->dispatch(kHostCallerNotifier, kHostSelectorNotify, &record);
  }
  // The notifier's handle is the simulated host's subscription, so its active flag can be read.
  Host::NotifierSubscription& subscription(qen::aip::Notifier* target) {
    return *reinterpret_cast<Host::NotifierSubscription*>(target->handle());
  }
};

TEST_F(PluginDataNotifiers, FireApplicationNotifiersWhileNoDocumentIsOpen) {
  int fonts = 0, selection = 0;
  auto* fontList = notifier("fonts", "AI Font List Changed Notifier", &fonts);
  auto* artSelection = notifier("selection", "AI Art Selection Changed Notifier", &selection);
  ASSERT_TRUE(data->addNotifier(fontList));
  ASSERT_TRUE(data->addNotifier(artSelection));
  // Both return 0, but with no document open only the font list notifier's callback runs.
  EXPECT_EQ(notify(fontList), 0);
  EXPECT_EQ(notify(artSelection), 0);
  EXPECT_EQ(fonts, 1);
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(data->findNotifierByType("AI Art Selection Changed Notifier"), artSelection);
  // addNotifier refuses a null notifier.
  EXPECT_FALSE(data->addNotifier(nullptr));
}

TEST_F(PluginDataNotifiers, KeepTheFirstNotifierOfAProtectedType) {
  auto* first = notifier("started one", "AI Application Started Notifier", nullptr);
  auto* second = notifier("started two", "AI Application Started Notifier", nullptr);
  ASSERT_TRUE(data->addNotifier(first));
  ASSERT_TRUE(data->addNotifier(second));
  // Both adds report success, yet this type can then be neither found nor removed by type, and the
  // first cannot be removed by its name.
  EXPECT_EQ(data->findNotifierByType("AI Application Started Notifier"), nullptr);
  EXPECT_EQ(data->removeNotifierByType("AI Application Started Notifier"), nullptr);
  EXPECT_EQ(data->removeNotifierByName("started one"), nullptr);
}

// The framework's own document-changed subscription gives way to a client's and comes back when the
// client's leaves. The displaced one stops receiving notifications, so that the document filter only
// ever sees the registered subscription.
TEST_F(PluginDataNotifiers, GiveWayToAClientsNotifierAndComeBack) {
  // The restored notifier is recognised by this name further down.
  const std::string own = "QENDocChangedNotifierMELQ_Test.aip";
  auto* framework = notifier(own, "AI Document Changed Notifier", nullptr);
  ASSERT_TRUE(data->addNotifier(framework));
  Host::NotifierSubscription& frameworkSubscription = subscription(framework);
  int runs = 0;
  auto* client = notifier("client", "AI Document Changed Notifier", &runs);
  ASSERT_TRUE(data->addNotifier(client));
  // The framework's subscription is switched off while the client's notifier holds the type.
  EXPECT_FALSE(frameworkSubscription.active);
  EXPECT_EQ(data->findNotifierByType("AI Document Changed Notifier"), client);

  std::unique_ptr<qen::aip::Notifier> removed(data->removeNotifierByType("AI Document Changed Notifier"));
  EXPECT_EQ(removed.get(), client);
  // Removing the client's notifier brings the framework's back, and its subscription is active
  // again.
  qen::aip::Notifier* restored = data->findNotifierByType("AI Document Changed Notifier");
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->name(), own);
  EXPECT_TRUE(subscription(restored).active);
}

// A displaced notifier made elsewhere (the notifier fan-out's) stays its maker's: it is only taken
// out of the map, never deleted here.
TEST_F(PluginDataNotifiers, LeaveADisplacedNotifierOfAnotherOwnerToIt) {
  // The test keeps ownership through unique_ptr and frees first at its end, after PluginData has
  // only taken it out of the map.
  std::unique_ptr<qen::aip::Notifier> first(notifier("fan-out 760", "AI Color Calibration Changed Notifier", nullptr));
  ASSERT_TRUE(data->addNotifier(first.get()));
  auto* second = notifier("client 760", "AI Color Calibration Changed Notifier", nullptr);
  ASSERT_TRUE(data->addNotifier(second));
  EXPECT_EQ(data->findNotifierByType("AI Color Calibration Changed Notifier"), second);
  // Unlike the framework's own notifier, this displaced one keeps an active subscription.
  EXPECT_TRUE(subscription(first.get()).active);
  EXPECT_EQ(first->name(), "fan-out 760");  // still alive, and still the caller's to delete
}

TEST_F(PluginDataNotifiers, PassADocumentChangeOnlyWhenTheDocumentChanged) {
  auto& documents = host->state<hostsim::DocumentListState>();
  documents.open("first");
  int runs = 0;
  auto* changed = notifier("changed", "AI Document Changed Notifier", &runs);
  ASSERT_TRUE(data->addNotifier(changed));
  // The second notify sees the same document and does not fire; opening another document makes the
  // next one fire.
  notify(changed);
  notify(changed);
  EXPECT_EQ(runs, 1);
  documents.open("second");
  notify(changed);
  EXPECT_EQ(runs, 2);
}

TEST_F(PluginDataNotifiers, FireAViewChangeOnlyForADocumentWithAView) {
  hostsim::HostDocument& document = host->state<hostsim::DocumentListState>().open("viewless");
  int runs = 0;
  auto* viewChanged = notifier("view", "AI Document View Changed Notifier", &runs);
  ASSERT_TRUE(data->addNotifier(viewChanged));
  notify(viewChanged);
  EXPECT_EQ(runs, 1);
  // With the document's views cleared, the view change no longer fires, yet notify still returns
  // 0.
  document.views.clear();
  EXPECT_EQ(notify(viewChanged), 0);
  EXPECT_EQ(runs, 1);
}

TEST_F(PluginDataNotifiers, PassALayerChangeOnlyWhenTheCurrentLayerChanged) {
  hostsim::HostDocument& document = host->state<hostsim::DocumentListState>().open("layered");
  int runs = 0;
  auto* layerChanged = notifier("layer", "AI Current Layer Notifier", &runs);
  ASSERT_TRUE(data->addNotifier(layerChanged));
  EXPECT_EQ(notify(layerChanged), 0);  // no current layer yet
  EXPECT_EQ(runs, 0);
  hostsim::HostLayer& first = document.artwork.addLayer("first");
  hostsim::HostLayer& second = document.artwork.addLayer("second");
  ASSERT_EQ(document.artwork.currentLayer, &first);
  notify(layerChanged);
  notify(layerChanged);
  EXPECT_EQ(runs, 1);
  document.artwork.currentLayer = &second;
  notify(layerChanged);
  EXPECT_EQ(runs, 2);
  // Switching back to the first layer fires too, since the check compares with the last layer
  // seen, not with every earlier one.
  document.artwork.currentLayer = &first;
  notify(layerChanged);
  EXPECT_EQ(runs, 3);
}

TEST_F(PluginDataNotifiers, FireLayerOptionsOnlyWithACurrentLayer) {
  hostsim::HostDocument& document = host->state<hostsim::DocumentListState>().open("layered");
  int runs = 0;
  auto* options = notifier("options", "AI Layer Options Notifier", &runs);
  ASSERT_TRUE(data->addNotifier(options));
  EXPECT_EQ(notify(options), 0);
  EXPECT_EQ(runs, 0);
  // Adding a layer gives the document a current layer, so from here each notify fires.
  document.artwork.addLayer("only");
  EXPECT_EQ(notify(options), 0);
  notify(options);
  EXPECT_EQ(runs, 2);  // no change filter: every notification with a current layer fires
  // Closing the document leaves no current layer, so the count stays at 2.
  host->state<hostsim::DocumentListState>().close(document);
  notify(options);
  EXPECT_EQ(runs, 2);
}

}  // namespace
