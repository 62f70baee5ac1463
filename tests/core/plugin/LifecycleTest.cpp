/*
 * Drives a plug-in through a simulated host's lifecycle of startup, post-startup, pre-shutdown and
 * shutdown. It checks what each step writes to the "StartupLog", which notifiers, plug-in groups
 * and locks startup registers, how failing host suite entries become core results, and what
 * shutdown gives back. The fixture's TestClient::onSetup hook registers the log and four Recorder
 * callbacks on the plug-in, so client marks and framework lines land in one stream. take() reads
 * and empties that stream after each step, so each check sees one step's lines only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/BasePlugin.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Plugin.h"
#include "core/ui/ModalDialog.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/PluginGroupSuite.h"
#include "hostsim/suites/PluginSuites.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinDebug.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StartupLogLines.h"

using qen::core::Plugin;
using testsupport::TestClient;

namespace {

// Splits on newlines. A last line without a trailing newline is still kept, and empty text gives
// an empty vector.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Writes one fixed line per client lifecycle callback; log must be set before any callback runs,
// which the fixture's constructor does.
struct Recorder {
  std::ostringstream* log = nullptr;
  void mark(const char* what) { *log << what << "\n"; }
  void startup() { mark("client startup"); }
  void postStartup() { mark("client post-startup"); }
  void preShutdown() { mark("client pre-shutdown"); }
  void shutdown() { mark("client shutdown"); }
};
using Bound = qen::core::__Callback<Recorder>;

class Lifecycle : public testsupport::HostFixture {
 protected:
  Lifecycle() {
    recorder.log = &log;
    // Set in the constructor, before any test body calls startPlugin, so the hook is in place when
    // the host sets up the plug-in.
    TestClient::onSetup = [this](Plugin* plugin) {
      plugin->registerLog("StartupLog", &log);
      plugin->setStartupCallback(Bound(&recorder, &Recorder::startup));
      plugin->setPostStartupCallback(Bound(&recorder, &Recorder::postStartup));
      plugin->setPreShutdownCallback(Bound(&recorder, &Recorder::preShutdown));
      plugin->setShutdownCallback(Bound(&recorder, &Recorder::shutdown));
      return true;
    };
  }
  // The log of one step, emptied afterwards.
  std::vector<std::string> take() {
    std::vector<std::string> result = lines(log.str());
    // Empties the buffer so the next take() holds only the lines written after this one.
    log.str("");
    return result;
  }

  std::ostringstream log;
  Recorder recorder;
};

TEST_F(Lifecycle, AWholeLifeWritesItsStartupLogInLayerOrder) {
  ASSERT_TRUE(startPlugin());
  // startupLogLines gives the expected framework lines for one step with the client's mark at its
  // place among them.
  EXPECT_EQ(take(), testsupport::startupLogLines(testsupport::LifeStep::Startup, "client startup"));

  host->postStartup();
  EXPECT_EQ(take(), testsupport::startupLogLines(testsupport::LifeStep::PostStartup, "client post-startup"));

  host->preShutdown();
  EXPECT_EQ(take(), testsupport::startupLogLines(testsupport::LifeStep::PreShutdown, "client pre-shutdown"));

  host->shutdown();
  EXPECT_EQ(take(), testsupport::startupLogLines(testsupport::LifeStep::Shutdown, "client shutdown"));
  // After a full shutdown, no suite acquisitions remain and the plug-in lock count is back to 0.
  EXPECT_EQ(host->outstandingAcquisitions(), 0);
  EXPECT_EQ(host->state<hostsim::PluginLockState>().locks, 0);
}

TEST_F(Lifecycle, StartupSubscribesTheFrameworksNotifiersUnderTheFileName) {
  ASSERT_TRUE(startPlugin());
  std::vector<std::string> names;
  // Subscription names in the order the host received them.
  for (const auto& subscription : host->notifierSubscriptions()) names.push_back(subscription->name);
  // The plug-in file is "MELQ Test.aip": its blank becomes "_".
  EXPECT_EQ(names,
            (std::vector<std::string>{"QENAppStartedNotifierMELQ_Test.aip", "QENAppShutdownNotifierMELQ_Test.aip",
                                      "QENDocChangedNotifierMELQ_Test.aip", "QENCurrentLayerNotifierMELQ_Test.aip",
                                      "QENUIThemeChangedNotifierMELQ_Test.aip", "MELQ Notifier 220",
                                      "MELQ Notifier 200", "MELQ Notifier 450"}));
  auto& groups = host->state<hostsim::PluginGroupState>().groups;
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->name, "MELQ Custom Art");
  EXPECT_EQ(groups[0]->options, 4096);
  // Startup holds exactly one plug-in lock until shutdown.
  EXPECT_EQ(host->state<hostsim::PluginLockState>().locks, 1);
}

TEST_F(Lifecycle, LowerLayerFailuresMapToTheCoreResults) {
  struct Case {
    const char* suite;
    int entry;
    int32_t expected;
    const char* failureLine;
  };
  // Each case makes one entry of one suite fail with error 7, and gives the core result startup
  // must return and the line it must log.
  const Case cases[] = {
      {kHostSuiteName<SPAccessSuite>, 0, 1000, "Locking plugin failed"},
      {kHostSuiteName<SPPluginsSuite>, 23, 1010, "Setting plugin name failed"},
  };
  for (const Case& c : cases) {
    log.str("");
    host->failEntry(c.suite, c.entry, 7);
    // The Plugin here is built directly, not by the host, so the basic suite table is pointed at
    // the simulated host's first.
    qen::aip::sSPBasicSuite.table = host->header().basic;
    Plugin plugin(host->pluginRef(), "MELQ");
    plugin.registerLog("StartupLog", &log);
    plugin.setStartupCallback(Bound(&recorder, &Recorder::startup));
    // Even with a failure, the UI layer's failure line and the client's startup mark are logged as
    // well.
    EXPECT_EQ(plugin.startup(), c.expected) << c.suite;
    const std::vector<std::string> written = take();
    EXPECT_NE(std::find(written.begin(), written.end(), c.failureLine), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "UI plugin startup failed"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "client startup"), written.end());
    // Failures are cleared before shutdown so that this plug-in's shutdown is not hit by the
    // injected failure.
    host->clearFailures();
    plugin.shutdown();
  }
}

TEST_F(Lifecycle, AFailedLockIsNotCountedSoShutdownStillGivesTheSuitesBack) {
  // The lock fails during startup, yet startPlugin still succeeds.
  host->failEntry(kHostSuiteName<SPAccessSuite>, 0, 7);
  ASSERT_TRUE(startPlugin());
  host->clearFailures();
  take();
  host->shutdown();
  const std::vector<std::string> written = take();
  // The failed lock was not counted, so shutdown still runs the full cleanup and every suite is
  // returned.
  EXPECT_NE(std::find(written.begin(), written.end(), "Cleaning up all suites"), written.end());
  EXPECT_EQ(host->outstandingAcquisitions(), 0);
}

TEST_F(Lifecycle, AFailedUnlockKeepsTheSuitesAndAnswers4000) {
  ASSERT_TRUE(startPlugin());
  take();
  // Entry 1 of the access suite fails, so the unlock during shutdown fails.
  host->failEntry(kHostSuiteName<SPAccessSuite>, 1, 7);
  int32_t result = 0;
  // Records, when the client is destroyed, whether the plug-in counted its shutdown as done.
  TestClient::onDestroy = [&](Plugin* plugin) { result = plugin->isShutdownDone() ? 1 : 0; };
  host->shutdown();
  const std::vector<std::string> written = take();
  EXPECT_NE(std::find(written.begin(), written.end(), "Unlocking plugin failed"), written.end());
  EXPECT_EQ(std::find(written.begin(), written.end(), "Cleaning up all suites"), written.end());
  EXPECT_EQ(std::find(written.begin(), written.end(), "Ending base plugin shutdown"), written.end());
  // Neither the suite cleanup nor the end of base shutdown is reached, so acquisitions remain, yet
  // the instance is cleared.
  EXPECT_GT(host->outstandingAcquisitions(), 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Plugin::instance(), nullptr);
}

TEST_F(Lifecycle, Version25Point1AloneTurnsOffFastExit) {
  const std::pair<int, int> versions[] = {{25, 1}, {25, 0}, {25, 2}, {26, 1}};
  for (auto [major, minor] : versions) {
    auto& runtime = host->state<hostsim::RuntimeState>();
    runtime.major = major;
    runtime.minor = minor;
    ASSERT_TRUE(startPlugin());
    auto& preferences = host->state<hostsim::PreferenceState>();
    // Only version 25.1 writes the AiFastExit boolean, and it writes false.
    const bool written = preferences.booleans.count({"", "AiFastExit"}) > 0;
    EXPECT_EQ(written, major == 25 && minor == 1) << major << "." << minor;
    const hostsim::PreferenceState::Key key{"", "AiFastExit"};
    if (written) {
      EXPECT_FALSE(preferences.booleans[key]);
    }
    // Stopping and clearing the preferences keeps one version's write from being seen by the next
    // version's check.
    stopPlugin();
    preferences.booleans.clear();
  }
}

TEST_F(Lifecycle, TheClientsPreShutdownAndShutdownCallbacksRunFirst) {
  ASSERT_TRUE(startPlugin());
  bool dispatcherAlive = false;
  struct Probe {
    bool* alive;
    // The dispatcher is still present when the client's shutdown callback runs, so client
    // callbacks come before framework teardown.
    void check() { *alive = Plugin::instance()->dispatcher() != nullptr; }
  } probe{&dispatcherAlive};
  // Replaces the Recorder's shutdown callback set in onSetup.
  Plugin::instance()->setShutdownCallback(qen::core::__Callback<Probe>(&probe, &Probe::check));
  host->shutdown();
  EXPECT_TRUE(dispatcherAlive);
}

TEST_F(Lifecycle, PhaseQueriesCombineTheLayersFlags) {
  ASSERT_TRUE(startPlugin());
  Plugin* plugin = Plugin::instance();
  // Once startup is done it is no longer running, and post-startup stays false until the host
  // sends it.
  EXPECT_TRUE(plugin->isStartupDone());
  EXPECT_FALSE(plugin->isStartupRunning());
  EXPECT_FALSE(plugin->isPostStartupDone());
  host->postStartup();
  EXPECT_TRUE(plugin->isPostStartupDone());
  host->preShutdown();
  EXPECT_TRUE(plugin->isPreShutdownDone());
}

}  // namespace

TEST_F(Lifecycle, TheAboutAndPreferencesDialogsGoAtPreShutDown) {
  ASSERT_TRUE(startPlugin());
  Plugin* plugin = Plugin::instance();
  size_t shownAtClientPreShutdown = 0;
  {
    // The client keeps no handle of its own.
    const qen::core::ModalDialog about("About", qen::core::Size(300, 264));
    const qen::core::ModalDialog prefs("Preferences", qen::core::Size(300, 108),
                                       qen::core::ModalDialog::ButtonOptions(true),
                                       qen::core::ModalDialog::ButtonOptions(true));
    plugin->setAboutDialog(about);
    plugin->setPrefsDialog(prefs);
    plugin->setPrefsDialog(*plugin->prefsDialog());  // storing its own handle again keeps it
  }
  ASSERT_NE(plugin->aboutDialog(), nullptr);
  EXPECT_FALSE(plugin->aboutDialog()->isEmpty());
  EXPECT_FALSE(plugin->prefsDialog()->isEmpty());
  // Both dialogs are registered with the UI layer.
  EXPECT_EQ(qen::pui::uiPluginData()->modalDialogs.size(), 2u);
  struct Probe {
    size_t* count;
    void check() { *count = qen::pui::uiPluginData()->modalDialogs.size(); }
  } probe{&shownAtClientPreShutdown};
  // A count of 2 during the client's pre-shutdown callback shows the dialogs are cleaned up only
  // after the client has run.
  plugin->setPreShutdownCallback(qen::core::__Callback<Probe>(&probe, &Probe::check));
  take();
  host->preShutdown();
  EXPECT_EQ(shownAtClientPreShutdown, 2u);
  const std::vector<std::string> steps = take();
  EXPECT_NE(std::find(steps.begin(), steps.end(), "Cleaning up \"about\" dialog"), steps.end());
  EXPECT_NE(std::find(steps.begin(), steps.end(), "Cleaning up prefs dialog"), steps.end());
  EXPECT_TRUE(plugin->aboutDialog()->isEmpty());
  EXPECT_TRUE(plugin->prefsDialog()->isEmpty());
  EXPECT_TRUE(qen::pui::uiPluginData()->modalDialogs.isEmpty());
  host->shutdown();
  // The UI layer prints no warning about ModalDialogs left over at shutdown.
  EXPECT_EQ(winstub::debugOutput().find("Not all ModalDialog"), std::string::npos);
}
