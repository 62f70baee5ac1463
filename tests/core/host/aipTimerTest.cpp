/*
 * Exercises the host timer wrapper and the CallbackRun guard against the simulated timer suite.
 * The fixture's model helper looks up the host record of a timer by its handle, so checks show
 * what the host was told: the period in ticks, the active state across delete, firing, replacing a
 * callback while it runs, and a refused registration. The last case checks that deleteAfterRuns
 * holds a deletion until the outermost CallbackRun scope ends and deletes at once when no run is
 * open.
 */
#include "core/host/aipTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/plugin/CallbackRun.h"
#include "hostsim/suites/TimerSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace {

using Action = testsupport::FunctionCallback;

class HostTimer : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  // Dereferences the lookup without a check, so callers must pass a timer whose registration
  // succeeded.
  hostsim::TimerModel& model(const qen::aip::Timer& timer) {
    return *host->state<hostsim::TimerState>().timer(timer.handle());
  }
  int runs = 0;
};

TEST_F(HostTimer, RegistersItsPeriodInTicks) {
  const struct {
    double seconds;
    int32_t ticks;
  } cases[] = {{0.02, 1}, {0.025, 2}, {1.0, 60}, {0.5, 30}};
  for (const auto& each : cases) {
    qen::aip::Timer timer("MELQ Test Timer", each.seconds, nullptr);
    ASSERT_NE(timer.handle(), nullptr);
    EXPECT_EQ(model(timer).period, each.ticks) << each.seconds;
    EXPECT_DOUBLE_EQ(timer.period(), each.ticks / 60.0);
  }
  qen::aip::Timer timer("MELQ Test Timer", 1.0, nullptr);
  timer.setPeriod(0.1);
  // 0.1 s times 60 gives 6 ticks.
  EXPECT_EQ(model(timer).period, 6);
}

TEST_F(HostTimer, IsActiveFromRegistrationAndAlwaysDeactivatedWhenDeleted) {
  auto timer = std::make_unique<qen::aip::Timer>("MELQ Test Timer", 1.0, nullptr);
  // Holds the host record by reference so its active flag can still be read after the timer is
  // destroyed.
  hostsim::TimerModel& host = model(*timer);
  EXPECT_EQ(timer->name(), "MELQ Test Timer");
  EXPECT_TRUE(timer->isActive());
  timer->setActive(false);
  EXPECT_FALSE(host.active);
  timer->setActive(true);
  EXPECT_TRUE(host.active);
  timer.reset();
  EXPECT_FALSE(host.active);
}

TEST_F(HostTimer, FiresItsCallbackAndKeepsTheOneSetAgain) {
  auto* callback = new Action([this] { ++runs; });
  qen::aip::Timer timer("MELQ Test Timer", 1.0, callback);
  timer.fire();
  // Passing the callback already held must neither replace nor drop it, so the second fire still
  // reaches it and runs ends at 2.
  timer.setCallback(callback);
  EXPECT_EQ(timer.callback(), callback);
  timer.fire();
  EXPECT_EQ(runs, 2);
}

TEST_F(HostTimer, ACallbackReplacedFromItsOwnRunFinishesFirst) {
  qen::aip::Timer timer("MELQ Test Timer", 1.0, nullptr);
  // The callback replaces itself while running and must still finish its ++runs, so the first fire
  // adds 1 and the second runs the new callback, adding 10, for 11.
  timer.setCallback(new Action([&] {
    timer.setCallback(new Action([this] { runs += 10; }));
    ++runs;  // still inside the replaced callback
  }));
  timer.fire();
  timer.fire();
  EXPECT_EQ(runs, 11);
}

TEST_F(HostTimer, ARefusedRegistrationLeavesANullHandleAndNeutralAnswers) {
  // Makes the simulated host refuse a timer suite call so registration fails; every query then
  // gives its neutral answer.
  host->failEntry(kHostSuiteName<AITimerSuite>, 0, 1);
  qen::aip::Timer timer("MELQ Test Timer", 1.0, new Action([this] { ++runs; }));
  EXPECT_EQ(timer.handle(), nullptr);
  EXPECT_EQ(timer.name(), "");
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.period(), 0.0);
}

TEST(CallbackRun, KeepsObjectsUntilTheOutermostRunEnds) {
  struct Tracked {
    explicit Tracked(bool& gone) : gone(gone) {}
    ~Tracked() { gone = true; }
    bool& gone;
  };
  bool gone = false;
  {
    qen::utils::CallbackRun outer;
    {
      qen::utils::CallbackRun inner;
      // Requested while two runs are open, the deletion waits until the outer run ends; with none
      // open, it happens at once.
      qen::utils::deleteAfterRuns(new Tracked(gone));
    }
    EXPECT_FALSE(gone);
    EXPECT_TRUE(qen::utils::CallbackRun::isRunning());
  }
  EXPECT_TRUE(gone);
  gone = false;
  qen::utils::deleteAfterRuns(new Tracked(gone));
  EXPECT_TRUE(gone);
}

}  // namespace
