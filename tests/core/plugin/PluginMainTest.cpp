/*
 * Checks the plug-in entry point and the Plugin object through a simulated host. The first
 * start-up creates the single Plugin, runs the client set-up hook and then the startup step.
 * Lifecycle notifiers are picked out by type name, and shut-down runs the shutdown step and the
 * client teardown and then deletes the plug-in. Calls before start-up, null arguments and client
 * exceptions are answered with 0 without acting. Later tests check that messages reach their
 * registered callbacks by text wherever the host keeps it, and that nested messages keep their own
 * record copies. PluginOperations covers callback cloning, the option bits and renaming.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/host/PluginData.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Plugin.h"
#include "platform/win/WinDebug.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

using qen::core::Plugin;
using testsupport::HostFixture;
using testsupport::TestClient;

namespace {

// Appends each lifecycle step to events in order. fail throws, so the tests can show exceptions
// are caught.
struct Recorder {
  std::string events;
  void startup() { events += "startup;"; }
  void postStartup() { events += "post-startup;"; }
  void preShutdown() { events += "pre-shutdown;"; }
  void shutdown() { events += "shutdown;"; }
  void fail() { throw std::runtime_error("client failure"); }
};

using Bound = qen::core::__Callback<Recorder>;

class EntryPoint : public HostFixture {
 protected:
  // Registers the recorder's lifecycle callbacks from the client set-up hook.
  void recordLifecycle() {
    // The set-up hook runs at start-up before the startup step, so the step's callback is already
    // in place when the step fires.
    TestClient::onSetup = [this](Plugin* plugin) {
      plugin->setStartupCallback(Bound(&recorder, &Recorder::startup));
      plugin->setPostStartupCallback(Bound(&recorder, &Recorder::postStartup));
      plugin->setPreShutdownCallback(Bound(&recorder, &Recorder::preShutdown));
      plugin->setShutdownCallback(Bound(&recorder, &Recorder::shutdown));
      return true;
    };
  }

  // Sends a notification record with only its type set. The selector can vary, because lifecycle
  // detection ignores it.
  HostErr notify(const char* type, const char* selector = "AI Notify") {
    HostNotifierMessage record{};
    record.type = type;
    return host->send("AI Notifier", selector, &record);
  }

  Recorder recorder;
};

TEST_F(EntryPoint, CallsBeforeStartupAreIgnored) {
  HostMessageHeader record{};
  const char* pairs[][2] = {
      {"AI Menu", "AI Go"}, {"SP Interface", "Shutdown"}, {"SP Access", "Startup"}, {"AI Notifier", "AI Notify"}};
  for (auto& pair : pairs) {
    // Every pair is answered with 0 and no plug-in appears. Even the access Startup selector is
    // not the start-up that creates one.
    EXPECT_EQ(host->send(pair[0], pair[1], &record), 0);
    EXPECT_EQ(Plugin::instance(), nullptr) << pair[0] << " / " << pair[1];
  }
  EXPECT_EQ(TestClient::setupCalls, 0);
}

TEST_F(EntryPoint, StartupCreatesThePluginRunsSetupThenTheStartupStep) {
  recordLifecycle();
  ASSERT_TRUE(startPlugin());
  EXPECT_EQ(TestClient::setupCalls, 1);
  EXPECT_EQ(recorder.events, "startup;");
  EXPECT_EQ(Plugin::instance()->name(), "MELQ");
  EXPECT_TRUE(Plugin::instance()->isStartupDone());

  // A second start-up runs the step again but makes no second plug-in object.
  Plugin* first = Plugin::instance();
  // A repeated start-up runs the startup step again on the existing plug-in.
  host->startup();
  EXPECT_EQ(Plugin::instance(), first);
  EXPECT_EQ(TestClient::setupCalls, 1);
  EXPECT_EQ(recorder.events, "startup;startup;");
}

TEST_F(EntryPoint, LifecycleNotifiersAreRecognisedByTypeNameWhateverTheSelector) {
  recordLifecycle();
  ASSERT_TRUE(startPlugin());
  // Recognition uses the type name alone, so an odd or empty selector still triggers post-startup
  // and pre-shutdown.
  notify("AI Application Started Notifier", "Anything");
  notify("AI Application Shutdown Notifier", "");
  EXPECT_EQ(recorder.events, "startup;post-startup;pre-shutdown;");
  // Other notifications, a null type name included, go to the dispatcher.
  EXPECT_EQ(notify("AI Document Opened Notifier"), 0);
  EXPECT_EQ(notify(nullptr), 0);
  EXPECT_EQ(recorder.events, "startup;post-startup;pre-shutdown;");
}

TEST_F(EntryPoint, AccessAndOtherInterfaceSelectorsAreIgnored) {
  recordLifecycle();
  ASSERT_TRUE(startPlugin());
  HostMessageHeader record{};
  // Neither family of selectors creates, deletes or steps the plug-in.
  for (const char* selector : {"About", "Reload", "Unload", "Purge"}) host->send("SP Interface", selector, &record);
  for (const char* selector : {"Startup", "Shutdown", "Reload"}) host->send("SP Access", selector, &record);
  EXPECT_NE(Plugin::instance(), nullptr);
  EXPECT_EQ(recorder.events, "startup;");
}

TEST_F(EntryPoint, ShutdownRunsTheStepThenTeardownThenDeletesThePlugin) {
  recordLifecycle();
  // onDestroy checks that the plug-in is still instance() when teardown runs, so the deletion
  // comes after the teardown.
  TestClient::onDestroy = [this](Plugin* plugin) {
    EXPECT_EQ(plugin, Plugin::instance());
    recorder.events += "destroy;";
  };
  ASSERT_TRUE(startPlugin());
  host->shutdown();
  EXPECT_EQ(recorder.events, "startup;shutdown;destroy;");
  EXPECT_EQ(Plugin::instance(), nullptr);
  HostMessageHeader record{};
  // Once the plug-in is deleted, a menu message does not create a new one.
  host->send("AI Menu", "AI Go", &record);
  EXPECT_EQ(Plugin::instance(), nullptr);
}

TEST_F(EntryPoint, FailedSetupIsReportedAndStartupStillRuns) {
  TestClient::onSetup = [this](Plugin* plugin) {
    plugin->setStartupCallback(Bound(&recorder, &Recorder::startup));
    // Returning false reports the failure, yet start-up carries on with the callback that was
    // registered before it.
    return false;
  };
  ASSERT_TRUE(startPlugin());
  // The failure goes to the debug output with its numeric error code.
  EXPECT_EQ(winstub::debugOutput(), "General plugin error: 1398097477\n");
  EXPECT_EQ(recorder.events, "startup;");
}

TEST_F(EntryPoint, ExceptionsNeverReachTheHost) {
  TestClient::onSetup = [this](Plugin* plugin) {
    plugin->setPostStartupCallback(Bound(&recorder, &Recorder::fail));
    return true;
  };
  ASSERT_TRUE(startPlugin());
  // Cleared so only the output from this notification is compared.
  winstub::clearDebugOutput();
  // The throw in the post-startup callback is caught inside PluginMain and logged with its message
  // text. The host still gets 0 and the plug-in survives.
  EXPECT_EQ(notify("AI Application Started Notifier"), 0);
  EXPECT_NE(Plugin::instance(), nullptr);
  EXPECT_EQ(winstub::debugOutput(), "PluginMain: caught client failure\n");
}

TEST_F(EntryPoint, NullArgumentsAreAnsweredWithoutActing) {
  // A valid header, so that only the null argument under test differs between calls.
  HostMessageHeader record = host->header();
  EXPECT_EQ(PluginMain(nullptr, "Startup", &record), 0);
  EXPECT_EQ(PluginMain("SP Interface", nullptr, &record), 0);
  EXPECT_EQ(PluginMain("SP Interface", "Startup", nullptr), 0);
  EXPECT_EQ(Plugin::instance(), nullptr);
  // The basic suite pointer stays unset, so each null argument stops the call before it takes
  // anything from the host.
  EXPECT_EQ(qen::aip::sSPBasicSuite.table, nullptr);
}

TEST_F(EntryPoint, AnUnavailableNameQueryGivesAnEmptyName) {
  // With the plug-ins suite refused, the name query at start-up yields an empty name, while
  // start-up itself still succeeds.
  host->refuseSuite("SP Plug-ins Suite", 6);
  ASSERT_TRUE(startPlugin());
  EXPECT_EQ(Plugin::instance()->name(), "");
}

TEST_F(EntryPoint, TheNameQueryBorrowsThePluginsSuiteAndGivesItBack) {
  ASSERT_TRUE(startPlugin());
  const auto& log = host->suiteLog();
  ASSERT_GE(log.size(), 2u);
  // The name query is the first suite traffic: an acquire and then a release of the same suite and
  // version.
  EXPECT_EQ(log[0], "acquire SP Plug-ins Suite 6");
  EXPECT_EQ(log[1], "release SP Plug-ins Suite 6");
}

TEST(PluginObject, WithoutAPluginReferenceEveryOperationIsNeutral) {
  // A Plugin with no host reference. Setters do nothing, getters and startup give neutral values,
  // and the startup callback never runs.
  Plugin plugin(nullptr, "nobody");
  Recorder recorder;
  plugin.setStartupCallback(Bound(&recorder, &Recorder::startup));
  plugin.setName("renamed");
  plugin.setOptions(3);
  plugin.setSnapOptionG(true);
  plugin.registerLog("StartupLog", nullptr);
  EXPECT_EQ(plugin.pluginRef(), nullptr);
  EXPECT_EQ(plugin.name(), "");
  EXPECT_EQ(plugin.options(), 0);
  EXPECT_EQ(plugin.dispatcher(), nullptr);
  EXPECT_EQ(plugin.startupCallback(), nullptr);
  EXPECT_FALSE(plugin.snapOptionG());
  EXPECT_FALSE(plugin.isStartupDone());
  EXPECT_EQ(plugin.logStream("StartupLog"), nullptr);
  EXPECT_EQ(plugin.startup(), 0);
  EXPECT_EQ(recorder.events, "");
}

class PluginOperations : public HostFixture {};

TEST_F(PluginOperations, CallbackSettersKeepTheirOwnClone) {
  ASSERT_TRUE(startPlugin());
  Plugin* plugin = Plugin::instance();
  Recorder first, second;
  {
    Bound callback(&first, &Recorder::startup);
    // The setter stores a clone, so the hook keeps working after callback goes out of scope.
    plugin->setMenuGoHook(callback);
  }  // the client's object is gone; the plug-in kept a clone
  qen::core::Callback* stored = plugin->menuGoHook();
  ASSERT_NE(stored, nullptr);
  stored->execute();
  EXPECT_EQ(first.events, "startup;");

  // Replacing the hook leaves first untouched and makes second the only target.
  plugin->setMenuGoHook(Bound(&second, &Recorder::startup));
  plugin->menuGoHook()->execute();
  EXPECT_EQ(second.events, "startup;");
  EXPECT_EQ(first.events, "startup;");

  // Setting a callback back from its own getter keeps it working.
  plugin->setMenuGoHook(*plugin->menuGoHook());
  plugin->menuGoHook()->execute();
  EXPECT_EQ(second.events, "startup;startup;");
}

TEST_F(PluginOperations, OptionsMapToBitsOneAndTwoOfTheHostWord) {
  ASSERT_TRUE(startPlugin());
  Plugin* plugin = Plugin::instance();
  // setOptions keeps the low two bits, shifts them up by one and clears the rest. So 5 & 3 = 1
  // becomes host word 2, even over 0xF0. Reading shifts back, so host word 6 gives 3.
  host->plugin().options = 0xF0;
  plugin->setOptions(5);
  EXPECT_EQ(host->plugin().options, 2);
  EXPECT_EQ(plugin->options(), 1);
  host->plugin().options = 6;
  EXPECT_EQ(plugin->options(), 3);
}

TEST_F(PluginOperations, SetNameRenamesThePluginInTheHost) {
  ASSERT_TRUE(startPlugin());
  Plugin::instance()->setName("MELQ Plugin");
  EXPECT_EQ(Plugin::instance()->name(), "MELQ Plugin");
  // The new name is written through to the host's record of the plug-in.
  EXPECT_EQ(host->plugin().name, "MELQ Plugin");
}

}  // namespace

// The host may pass other text in a buffer it used before, or the same text from another buffer:
// each call reaches the pair its text names, known or custom.
TEST_F(EntryPoint, PairsAreFoundByTheirTextWhereverTheHostKeepsIt) {
  ASSERT_TRUE(startPlugin());
  qen::aip::PluginData* data = Plugin::instance()->data->intermediate->pluginData();
  std::string reached;
  auto reach = [&](const char* what) {
    return new testsupport::FunctionCallback([&reached, what] { reached += what; });
  };
  data->addMessageCallback("AI Filter", "AI Go", reach("filter;"));
  data->addMessageCallback("AI Clipboard", "AI Go", reach("clipboard;"));
  data->addMessageCallback("AI Clipboard", "AI Clone", reach("clone;"));
  // A pair the host has no built-in name for is found by its text as well.
  data->addMessageCallback("Our Caller", "Our Selector", reach("custom;"));

  // Two caller buffers and one selector buffer are reused. The same address therefore carries
  // different text across calls, and the same text arrives from different addresses.
  char caller[2][32];
  char selector[32];
  auto send = [&](int buffer, const char* callerText, const char* selectorText) {
    std::strcpy(caller[buffer], callerText);
    std::strcpy(selector, selectorText);
    // Room for the record of any of the pairs.
    alignas(16) unsigned char record[512] = {};
    host->send(caller[buffer], selector, record);
  };
  send(0, "AI Filter", "AI Go");
  send(0, "AI Clipboard", "AI Go");
  send(1, "AI Filter", "AI Go");
  send(0, "AI Clipboard", "AI Clone");
  send(1, "Our Caller", "Our Selector");
  // The two near misses, with altered selector text, match no registered pair and add nothing. The
  // six hits give the expected string.
  send(1, "Our Caller", "Our Selectors");
  send(0, "AI Filter", "AI Gone");
  send(0, "AI Filter", "AI Go");
  EXPECT_EQ(reached, "filter;clipboard;filter;clone;custom;filter;");
}

// More pairs than the most recent ones checked first: each is found again through its text from
// another buffer, and a buffer that now holds other text reaches that text's pair.
TEST_F(EntryPoint, PairsBeyondTheRecentOnesAreFoundByTheirText) {
  ASSERT_TRUE(startPlugin());
  qen::aip::PluginData* data = Plugin::instance()->data->intermediate->pluginData();
  std::string reached;
  // Twenty pairs, each with its own caller text and a callback that appends its index.
  constexpr int kPairs = 20;
  for (int i = 0; i < kPairs; ++i) {
    const std::string mark = std::to_string(i) + ";";
    data->addMessageCallback("Our Caller " + std::to_string(i), "Our Selector",
                             new testsupport::FunctionCallback([&reached, mark] { reached += mark; }));
  }
  char caller[2][32];
  // Formats the caller text into the chosen buffer, so each buffer in turn holds the text of pairs
  // far apart.
  auto send = [&](int buffer, int pair) {
    std::snprintf(caller[buffer], sizeof caller[buffer], "Our Caller %d", pair);
    std::string selector = "Our Selector";
    alignas(16) unsigned char record[64] = {};
    host->send(caller[buffer], selector.c_str(), record);
  };
  std::string expected;
  // Each step sends pair i from one buffer and pair 19-i from the other, and the next round swaps
  // the buffers. In round 0, i = 0 sends pair 0 from buffer 0 and pair 19 from buffer 1.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kPairs; ++i) {
      send(round, i);
      send(1 - round, kPairs - 1 - i);
      expected += std::to_string(i) + ";" + std::to_string(kPairs - 1 - i) + ";";
    }
  }
  EXPECT_EQ(reached, expected);
}

// A message sent from inside a callback, of another pair or of the same one as the message around
// it, works on its own record copy and writes back into its own host record; the enclosing message
// finds its copy as it left it.
TEST_F(EntryPoint, NestedMessagesOfInternedPairsKeepTheirOwnRecordCopies) {
  ASSERT_TRUE(startPlugin());
  qen::aip::PluginData* data = Plugin::instance()->data->intermediate->pluginData();
  // Reads the words of whichever record copy is current, viewed as a command-manager record.
  auto words = [data] { return static_cast<HostCommandManagerMessage*>(data->currentMessage().record)->words; };
  HostFilterMessage outer{};
  outer.d = host->header();
  HostCommandManagerMessage inner[2] = {};
  for (auto& record : inner) record.d = host->header();
  data->addMessageCallback("AI Filter", "AI Go", new testsupport::FunctionCallback([&] {
                             auto* copy = static_cast<HostFilterMessage*>(data->currentMessage().record);
                             copy->words[0] = 100;
                             // The nested send must leave this copy alone. words[0] still holds
                             // 100 afterwards, and currentMessage() gives this message's copy
                             // again.
                             host->send("Plugin Command Manager", "Run", &inner[0]);
                             copy = static_cast<HostFilterMessage*>(data->currentMessage().record);
                             EXPECT_EQ(copy->words[0], 100);
                             copy->words[1] = 101;
                           }));
  int depth = 0;
  data->addMessageCallback("Plugin Command Manager", "Run", new testsupport::FunctionCallback([&] {
                             const int level = depth++;
                             words()[0] = 200 + level;
                             // Level 0 sends the same pair again with the second record, nesting
                             // the pair inside itself. depth tells the two levels apart.
                             if (level == 0) host->send("Plugin Command Manager", "Run", &inner[1]);
                             EXPECT_EQ(data->currentMessage().caller, "Plugin Command Manager");
                             EXPECT_EQ(words()[0], 200 + level);
                             words()[1] = 300 + level;
                           }));
  // Run twice, so a second pass over the same interned pairs behaves like the first. All words are
  // reset at the start of each round.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    depth = 0;
    outer.words[0] = outer.words[1] = 0;
    for (auto& record : inner) record.words[0] = record.words[1] = 0;
    host->send("AI Filter", "AI Go", &outer);
    // The writes reach each host record: outer gets 100 and 101, inner[0] the level 0 values 200
    // and 300, and inner[1] the level 1 values 201 and 301.
    EXPECT_EQ(outer.words[0], 100);
    EXPECT_EQ(outer.words[1], 101);
    EXPECT_EQ(inner[0].words[0], 200);
    EXPECT_EQ(inner[0].words[1], 300);
    EXPECT_EQ(inner[1].words[0], 201);
    EXPECT_EQ(inner[1].words[1], 301);
    // Once all the nesting unwinds, the outer pair is current again.
    EXPECT_EQ(data->currentMessage().caller, "AI Filter");
  }
}
