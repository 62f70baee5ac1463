/*
 * Tests the core Timer handle against a simulated host that the fixture starts before each test. A
 * Timer registers a host timer and is listed in the core globals' timer registry under its host
 * handle. All copies share one counted record, so a change or a destroy made through any copy
 * shows through every other.
 */
#include "core/plugin/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/host/aipTimer.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/suites/TimerSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Timer;

using Action = testsupport::FunctionCallback;

class TimerTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  qen::core::__IntCoreGlobals& globals() { return *qen::core::coreGlobals(); }
  // Reads the simulated host's own model of a timer, so tests check what the host was told rather
  // than what the handle reports.
  hostsim::TimerModel* model(HostTimerHandle handle) { return host->state<hostsim::TimerState>().timer(handle); }
  int runs = 0;
  // Each run increments runs, letting tests see which callback the timer really holds.
  Action counting{[this] { ++runs; }};
};

TEST_F(TimerTest, RegistersUnderTheHostHandle) {
  Timer timer("MELQ Test Timer", 0.02, counting);
  ASSERT_FALSE(timer.isEmpty());
  EXPECT_EQ(timer.name(), "MELQ Test Timer");
  EXPECT_TRUE(timer.isActive());
  // 0.02 seconds is 1.2 sixtieths of a second; the host is expected to get 1 tick, and the handle
  // reports that tick back as 1/60 rather than the 0.02 it was given.
  EXPECT_EQ(model(timer.hostHandle())->period, 1);
  EXPECT_DOUBLE_EQ(timer.period(), 1 / 60.0);
  EXPECT_TRUE(globals().timerRegistry.contains(timer.hostHandle()));
  timer.callback()->execute();
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerTest, CopiesAreEqualAndShareChanges) {
  Timer timer("MELQ Test Timer", 1.0, counting);
  Timer copy(timer);
  Timer other("MELQ Other Timer", 1.0, counting);
  EXPECT_TRUE(copy == timer);
  EXPECT_TRUE(other != timer);
  copy.setPeriod(0.025);
  // 0.025 seconds is 1.5 ticks, expected to reach the host as 2.
  EXPECT_EQ(model(timer.hostHandle())->period, 2);
  EXPECT_DOUBLE_EQ(timer.period(), 2 / 60.0);
  copy.deactivate();
  EXPECT_FALSE(timer.isActive());
  copy.setActive(true);
  EXPECT_TRUE(timer.isActive());
  Timer assigned;
  assigned = timer;
  // timer, copy and assigned share one record, so its count is 3; other has a record of its own.
  EXPECT_EQ(timer.data->count, 3);
  EXPECT_TRUE(Timer() == Timer());
  EXPECT_FALSE(Timer() == timer);
}

TEST_F(TimerTest, DestroyEmptiesEveryHandleAndStopsTheHostTimer) {
  Timer timer("MELQ Test Timer", 1.0, counting);
  Timer copy(timer);
  const HostTimerHandle handle = timer.hostHandle();
  copy.destroy();
  EXPECT_TRUE(timer.isEmpty());
  EXPECT_EQ(timer.hostHandle(), nullptr);
  EXPECT_FALSE(model(handle)->active);
  EXPECT_FALSE(globals().timerRegistry.contains(handle));
  EXPECT_TRUE(timer == copy);
  EXPECT_EQ(timer.name(), "");
  EXPECT_EQ(timer.callback(), nullptr);
  // Calls destroy a second time, on a handle that is already empty, and expects nothing to go
  // wrong.
  timer.destroy();
}

TEST_F(TimerTest, TheLastHandleStopsTheHostTimer) {
  auto timer = std::make_unique<Timer>("MELQ Test Timer", 1.0, counting);
  const HostTimerHandle handle = timer->hostHandle();
  timer.reset();
  EXPECT_FALSE(model(handle)->active);
  EXPECT_FALSE(globals().timerRegistry.contains(handle));
}

TEST_F(TimerTest, ARefusedRegistrationGivesAnEmptyHandle) {
  // Makes entry 0 of the host's timer suite fail with code 1, so the constructor below is refused.
  host->failEntry(kHostSuiteName<AITimerSuite>, 0, 1);
  Timer timer("MELQ Test Timer", 1.0, counting);
  EXPECT_TRUE(timer.isEmpty());
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.period(), 0.0);
  timer.setCallback(counting);
  EXPECT_EQ(timer.callback(), nullptr);
  EXPECT_TRUE(globals().timerRegistry.isEmpty());
}

TEST_F(TimerTest, SetCallbackGivesTheHostTimerAClone) {
  Timer timer("MELQ Test Timer", 1.0, counting);
  timer.setCallback(Action([this] { runs += 10; }));
  timer.callback()->execute();
  EXPECT_EQ(runs, 10);
}

}  // namespace
