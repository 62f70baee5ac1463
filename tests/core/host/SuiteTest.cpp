/*
 * Exercises the registry of host suites: Suite objects keyed by name and version share one use
 * count in the framework globals, ask the host only on first use and give the suite back on last
 * release. The SuiteRegistry fixture points the basic suite at a simulated host directly, while
 * PluginSuites runs a started plug-in's whole life and compares the order of acquisitions and
 * releases.
 */
#include "core/host/Suite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/host/FrameworkGlobals.h"
#include "core/host/SuitePointers.h"
#include "hostsim/Host.h"
#include "platform/host/AIPluginSuite.h"
#include "platform/host/SPAccessSuite.h"
#include "platform/host/SPPluginsSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

using qen::aip::frameworkGlobals;
using qen::aip::hostSuite;
using qen::aip::Suite;

namespace {

// A host whose basic suite the framework uses directly, without a plug-in object.
class SuiteRegistry : public ::testing::Test {
 protected:
  // Every acquisition goes through this table; without it no suite can be got.
  SuiteRegistry() { qen::aip::sSPBasicSuite.table = host.header().basic; }
  ~SuiteRegistry() override {
    // Releasing first, then deleting the globals and clearing the table, leaves the next test with
    // no counts, no listed suites and no basic suite.
    qen::aip::releaseAllSuites();
    qen::aip::deleteFrameworkGlobals();
    qen::aip::sSPBasicSuite.table = nullptr;
  }
  hostsim::Host host;
};

TEST_F(SuiteRegistry, TheAccessorAlwaysAnswersTheSameRecord) {
  // The accessor makes the record once and returns it on every later call, and
  // existingFrameworkGlobals then finds it too.
  EXPECT_EQ(&frameworkGlobals(), &frameworkGlobals());
  EXPECT_EQ(qen::aip::existingFrameworkGlobals(), &frameworkGlobals());
}

TEST_F(SuiteRegistry, UsesOfOnePairAreCountedAndTheHostAskedOnce) {
  const void* pointer = nullptr;
  // Made on the heap because after its last release it is unlisted and the test must delete it;
  // both objects share the same pointer slot.
  auto* first = new Suite(kHostSuiteName<SPAccessSuite>, 3, &pointer);
  Suite second(kHostSuiteName<SPAccessSuite>, 3, &pointer);
  EXPECT_TRUE(first->acquire());
  EXPECT_TRUE(second.acquire());
  EXPECT_EQ(first->refCount(), 2);
  EXPECT_EQ(second.refCount(), 2);
  // Two acquisitions of the pair, yet the host saw only one.
  EXPECT_EQ(host.useCount(kHostSuiteName<SPAccessSuite>, 3), 1);
  EXPECT_NE(pointer, nullptr);
  EXPECT_TRUE(first->equals(&second));
  EXPECT_FALSE(first->equals(nullptr));

  // Only the last release gives the suite back to the host and clears the shared pointer.
  EXPECT_TRUE(second.release());
  EXPECT_EQ(host.useCount(kHostSuiteName<SPAccessSuite>, 3), 1);
  EXPECT_TRUE(first->release());
  EXPECT_EQ(host.useCount(kHostSuiteName<SPAccessSuite>, 3), 0);
  EXPECT_EQ(pointer, nullptr);
  // Released entirely: unlisted, so the registry no longer owns it.
  EXPECT_FALSE(frameworkGlobals().suites.contains(first));
  // Releasing again once the count is zero fails.
  EXPECT_FALSE(first->release());
  delete first;
}

TEST_F(SuiteRegistry, SameNameWithAnotherVersionIsAnotherSuite) {
  const void* a = nullptr;
  const void* b = nullptr;
  Suite one(kHostSuiteName<AIUndoSuite>, 12, &a), other(kHostSuiteName<AIUndoSuite>, 11, &b);
  EXPECT_FALSE(one.equals(&other));
}

TEST_F(SuiteRegistry, TheBasicSuiteIsNeverCounted) {
  const void* pointer = nullptr;
  // The basic suite never enters the use counts; acquiring it needs only a non-null pointer, and
  // release brings its count back to 0.
  Suite basic(kHostSuiteName<SPBasicSuite>, 4, &pointer);
  EXPECT_FALSE(frameworkGlobals().suiteUseCounts.contains({kHostSuiteName<SPBasicSuite>, 4}));
  EXPECT_FALSE(basic.acquire());
  pointer = host.header().basic;
  EXPECT_TRUE(basic.acquire());
  EXPECT_TRUE(basic.release());
  EXPECT_EQ(basic.refCount(), 0);
}

TEST_F(SuiteRegistry, WithoutABasicSuiteNothingIsCounted) {
  qen::aip::sSPBasicSuite.table = nullptr;
  const void* pointer = nullptr;
  Suite suite(kHostSuiteName<SPAccessSuite>, 3, &pointer);
  EXPECT_FALSE(suite.acquire());
  EXPECT_EQ(suite.refCount(), 0);
  // hostSuite gives null as well, so callers must check its result.
  EXPECT_EQ(hostSuite<SPAccessSuite>(), nullptr);
}

TEST_F(SuiteRegistry, AllSuitesAreGivenBackLastAcquiredFirst) {
  ASSERT_NE(hostSuite<SPAccessSuite>(), nullptr);
  ASSERT_NE(hostSuite<AIPluginSuite>(), nullptr);
  ASSERT_NE(hostSuite<SPPluginsSuite>(), nullptr);
  EXPECT_EQ(frameworkGlobals().suites.size(), 3u);
  // Suites come back last acquired first, their table pointers are cleared and both lists emptied.
  qen::aip::releaseAllSuites();
  EXPECT_EQ(host.releaseOrder(),
            (std::vector<std::string>{"SP Plug-ins Suite 6", "AI Plugin Suite 5", "SP Access Suite 3"}));
  EXPECT_EQ(qen::aip::sSPAccessSuite.table, nullptr);
  EXPECT_EQ(qen::aip::sAIPluginSuite.table, nullptr);
  EXPECT_TRUE(frameworkGlobals().suites.isEmpty());
  EXPECT_TRUE(frameworkGlobals().suiteUseCounts.isEmpty());
}

TEST_F(SuiteRegistry, ARefusedSuiteIsNeverCalledThroughNull) {
  host.refuseSuite(kHostSuiteName<SPAccessSuite>, 3);
  EXPECT_EQ(hostSuite<SPAccessSuite>(), nullptr);
  // A second lookup still gives null, yet the host logs one refusal: the refused pair is
  // remembered.
  EXPECT_EQ(hostSuite<SPAccessSuite>(), nullptr);
  const auto refusals = std::count(host.suiteLog().begin(), host.suiteLog().end(), "refuse SP Access Suite 3");
  EXPECT_EQ(refusals, 1);  // later use sites count without asking the host again
  qen::aip::releaseAllSuites();
  // Nothing was acquired, so nothing is given back.
  EXPECT_TRUE(host.releaseOrder().empty());
  EXPECT_FALSE(frameworkGlobals().suiteUseCounts.contains({kHostSuiteName<SPAccessSuite>, 3}));
}

class PluginSuites : public testsupport::HostFixture {};

TEST_F(PluginSuites, AWholeLifeGivesBackEverySuiteInReverseOrder) {
  ASSERT_TRUE(startPlugin());
  std::vector<std::string> acquired;
  for (const std::string& line : host->suiteLog())
    if (line.rfind("acquire ", 0) == 0) acquired.push_back(line.substr(8));
  stopPlugin();
  EXPECT_EQ(host->outstandingAcquisitions(), 0);
  // The name query borrows and returns "SP Plug-ins Suite" before anything else is acquired.
  std::vector<std::string> released = host->releaseOrder();
  ASSERT_FALSE(released.empty());
  // Both first entries belong to that query; with them gone, the releases must be the exact
  // reverse of the acquisitions.
  released.erase(released.begin());
  acquired.erase(acquired.begin());
  std::reverse(acquired.begin(), acquired.end());
  EXPECT_EQ(released, acquired);
}

}  // namespace
