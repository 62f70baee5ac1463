// Stress runs: random host actions from a seed, the plug-in checked after each, failures reported
// with what replays them.
#include "hostsim/Stress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "core/plugin/Plugin.h"
#include "platform/host/AINotifierSuite.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/SPBasicSuite.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestClient.h"

namespace {

using testsupport::TestClient;

// One stress run's result: whether runStress reported it clean, and the text it wrote to each
// stream.
struct Outcome {
  bool clean;
  std::string out;
  std::string err;
};

// Runs `actions` host actions from `seed` against the built plug-in, with `entry` passed to the
// run as its entry point.
Outcome stress(uint64_t actions, uint64_t seed, HostPluginMainProc entry = nullptr) {
  hostsim::StressSettings settings;
  settings.pluginPath = QEN_PLUGIN_FILE;
  settings.samplesDir = std::string(QEN_SOURCE_DIR) + "/samples";
  settings.actions = actions;
  settings.seed = seed;
  settings.entry = entry;
  settings.unloaded = &testsupport::forgetHostSuites;
  std::ostringstream out, err;
  const bool clean = hostsim::runStress(settings, out, err);
  // Resets the test client and forgets the host suites after every run, so tests that run several
  // times in one process, such as the same-seed comparison, start each run the same way.
  TestClient::reset();
  testsupport::forgetHostSuites();
  return Outcome{clean, out.str(), err.str()};
}

// Sums the number after the last ": " on each "stress: " line, skipping "messages sent" lines and
// tails that are not all digits; "stress: start-up/shut-down cycles: 12" adds 12, while "stress:
// seed 1, 600 actions" is skipped because its last ": " leaves a non-numeric tail.
uint64_t countedActions(const std::string& out) {
  uint64_t total = 0;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t colon = line.rfind(": ");
    if (line.compare(0, 8, "stress: ") != 0 || colon == std::string::npos ||
        line.find("messages sent") != std::string::npos)
      continue;
    const std::string number = line.substr(colon + 2);
    // The emptiness check keeps a line ending in ": " from counting, since find_first_not_of on an
    // empty string returns npos.
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) total += std::stoull(number);
  }
  return total;
}

TEST(Stress, ThePluginLibrarySurvivesARunAndEveryActionIsCounted) {
  const Outcome outcome = stress(600, 1);
  EXPECT_TRUE(outcome.clean) << outcome.err;
  // 27 is the length of the expected prefix, so the report's first line must begin with exactly
  // this seed and action count.
  EXPECT_EQ(outcome.out.compare(0, 27, "stress: seed 1, 600 actions"), 0) << outcome.out;
  EXPECT_NE(outcome.out.find("stress: done, 600 actions clean"), std::string::npos);
  EXPECT_NE(outcome.out.find("stress: start-up/shut-down cycles: "), std::string::npos);
  // The per-kind counts must add up to the requested 600, so no action goes uncounted.
  EXPECT_EQ(countedActions(outcome.out), 600u) << outcome.out;
}

TEST(Stress, TheSameSeedGivesTheSameRun) {
  const Outcome first = stress(400, 42, &PluginMain);
  const Outcome second = stress(400, 42, &PluginMain);
  EXPECT_TRUE(first.clean) << first.err;
  EXPECT_EQ(first.out, second.out);
  // A neighbouring seed must give a different run, so the seed really steers the actions.
  EXPECT_NE(first.out, stress(400, 43, &PluginMain).out);
}

// The first start succeeds and every later one throws, so the failure comes at the first restart
// of the plug-in.
struct FailingStart {
  int starts = 0;
  void postStartup() {
    if (++starts > 1) throw std::runtime_error("second start");
  }
};

TEST(Stress, ASwallowedExceptionFailsWithTheSeedAndTheLastActions) {
  FailingStart client;
  const auto install = [&client](qen::core::Plugin* plugin) {
    plugin->setPostStartupCallback(qen::core::__Callback<FailingStart>(&client, &FailingStart::postStartup));
    return true;
  };
  // The hook installs the failing callback whenever the test client sets up a plug-in.
  TestClient::onSetup = install;
  const Outcome outcome = stress(3000, 5, &PluginMain);
  ASSERT_FALSE(outcome.clean);
  const size_t at = outcome.err.find("stress: FAILED at action ");
  ASSERT_EQ(at, 0u) << outcome.err;
  // 25 is the length of "stress: FAILED at action ", so this takes the action number up to the
  // next space.
  const std::string action = outcome.err.substr(25, outcome.err.find(' ', 25) - 25);
  EXPECT_NE(outcome.err.find("the plug-in swallowed an exception: PluginMain: caught second start"), std::string::npos)
      << outcome.err;
  EXPECT_NE(outcome.err.find("replay with: hostsim --stress " + action + " --seed 5"), std::string::npos);
  // The failing action is logged as a restart, the only point where postStartup runs a second
  // time.
  EXPECT_NE(outcome.err.find("#" + action + " shut down, unload, reload, start up\n"), std::string::npos)
      << outcome.err;

  // The replay fails at the same action.
  client.starts = 0;
  TestClient::onSetup = install;
  // Running exactly up to the failing action with the same seed must fail at that same action.
  const Outcome replay = stress(std::stoull(action), 5, &PluginMain);
  EXPECT_FALSE(replay.clean);
  EXPECT_EQ(replay.err.compare(0, 25 + action.size(), "stress: FAILED at action " + action), 0) << replay.err;
}

// A plug-in that takes a suite at start-up and never gives it back.
extern "C" HostErr keepsASuite(const char* caller, const char* selector, void* message) {
  // Acquires the notifier suite on start-up and never releases it, leaving one suite held when the
  // host shuts down.
  if (std::string(caller) == "SP Interface" && std::string(selector) == "Startup") {
    const void* suite = nullptr;
    static_cast<HostMessageHeader*>(message)->basic->AcquireSuite(HostSuiteTraits<AINotifierSuite>::name,
                                                                  HostSuiteTraits<AINotifierSuite>::version, &suite);
  }
  return 0;
}

TEST(Stress, ASuiteLeftAcquiredAtShutDownFails) {
  const Outcome outcome = stress(20, 9, &keepsASuite);
  EXPECT_FALSE(outcome.clean);
  EXPECT_NE(outcome.err.find("1 suites still acquired after shut-down"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("--seed 9"), std::string::npos);
}

// A plug-in that subscribes to one notifier in each life and counts the notifications it gets
// for a subscription of an earlier life.
struct Subscriber {
  // Counters are static because the extern "C" entry point has no object of its own; they are
  // never reset, so only one test may use them.
  static HostNotifierHandle current;
  static int lives, notified, stale;
};
HostNotifierHandle Subscriber::current = nullptr;
int Subscriber::lives = 0, Subscriber::notified = 0, Subscriber::stale = 0;

extern "C" HostErr subscribesEachLife(const char* caller, const char* selector, void* message) {
  // Acquires, subscribes and releases within start-up, so unlike keepsASuite nothing stays
  // acquired; each life overwrites current with its new handle.
  if (std::string(caller) == kHostCallerSPInterface && std::string(selector) == kHostSelectorStartup) {
    const SPBasicSuite* basic = static_cast<HostMessageHeader*>(message)->basic;
    const void* acquired = nullptr;
    basic->AcquireSuite(HostSuiteTraits<AINotifierSuite>::name, HostSuiteTraits<AINotifierSuite>::version, &acquired);
    const auto* suite = static_cast<const AINotifierSuite*>(acquired);
    suite->AddNotifier(static_cast<HostMessageHeader*>(message)->plugin, "subscriber", "AI Document Changed Notifier",
                       &Subscriber::current);
    basic->ReleaseSuite(HostSuiteTraits<AINotifierSuite>::name, HostSuiteTraits<AINotifierSuite>::version);
    ++Subscriber::lives;
  } else if (std::string(caller) == kHostCallerNotifier) {
    ++Subscriber::notified;
    // A notification whose handle is not the latest life's belongs to an earlier life's
    // subscription.
    if (static_cast<HostNotifierMessage*>(message)->notifier != Subscriber::current) ++Subscriber::stale;
  }
  return 0;
}

TEST(Stress, EachLifeStartsInANewSessionOfTheHost) {
  const Outcome outcome = stress(3000, 3, &subscribesEachLife);
  EXPECT_TRUE(outcome.clean) << outcome.err;
  // More than two lives shows the run restarted the plug-in several times, so the stale count
  // below is a real check.
  EXPECT_GT(Subscriber::lives, 2);
  EXPECT_GT(Subscriber::notified, 0);
  EXPECT_EQ(Subscriber::stale, 0) << "notifications for the subscriptions of earlier lives";
}

}  // namespace
