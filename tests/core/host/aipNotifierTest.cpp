/*
 * Exercises the host notifier wrapper against the simulated host that the fixture starts:
 * registration under a name and type, firing the held callback, switching activity, deactivation
 * on delete, replacing the callback, and a registration the host refuses. Each notifier's callback
 * is bound to the fixture's Counter, so every fire that reaches it shows up as one more run.
 */
#include "core/host/aipNotifier.h"

#include <gtest/gtest.h>

#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

namespace {

// Target of every bound callback; each fire that reaches run() adds one to runs.
struct Counter {
  int runs = 0;
  void run() { ++runs; }
};
using Bound = qen::utils::__Callback<Counter>;

class HostNotifier : public testsupport::HostFixture {
 protected:
  // Every test needs a running plugin, so a failed start stops the test before any notifier is
  // made.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  Counter counter;
};

TEST_F(HostNotifier, RegistersWithTheHostAndFiresItsCallback) {
  // The callback points at the fixture's counter, so the single fire below must raise runs from 0
  // to 1.
  qen::aip::Notifier notifier("MELQ Test Notifier 220", "AI Document Opened Notifier",
                              new Bound(&counter, &Counter::run));
  ASSERT_NE(notifier.handle(), nullptr);
  EXPECT_EQ(notifier.name(), "MELQ Test Notifier 220");
  EXPECT_EQ(notifier.type(), "AI Document Opened Notifier");
  EXPECT_TRUE(notifier.isActive());
  notifier.fire();
  EXPECT_EQ(counter.runs, 1);
  notifier.setActive(false);
  EXPECT_FALSE(notifier.isActive());
  notifier.setActive(true);
  EXPECT_TRUE(notifier.isActive());
}

TEST_F(HostNotifier, DeletingDeactivatesOnlyWhenItHoldsACallback) {
  auto* withCallback = new qen::aip::Notifier("a", "AI Document Opened Notifier", new Bound(&counter, &Counter::run));
  auto* withoutCallback = new qen::aip::Notifier("b", "AI Document Opened Notifier", nullptr);
  auto& subscriptions = host->notifierSubscriptions();
  const size_t before = subscriptions.size();
  delete withCallback;
  delete withoutCallback;
  // Both notifiers were the last two registered, so their host records sit at the end of the list.
  ASSERT_EQ(subscriptions.size(), before);  // the host keeps registrations
  // The one made with a callback was deactivated on delete, while the one made with nullptr is
  // still active.
  EXPECT_FALSE(subscriptions[before - 2]->active);
  EXPECT_TRUE(subscriptions[before - 1]->active);
}

TEST_F(HostNotifier, SetCallbackKeepsTheSameCallbackAndReplacesAnother) {
  auto* first = new Bound(&counter, &Counter::run);
  qen::aip::Notifier notifier("c", "AI Document Opened Notifier", first);
  // Setting the callback it already holds must leave it in place; that fire counts 1 and the fire
  // after the replacement counts 2.
  notifier.setCallback(first);
  EXPECT_EQ(notifier.callback(), first);
  notifier.fire();
  notifier.setCallback(new Bound(&counter, &Counter::run));
  notifier.fire();
  EXPECT_EQ(counter.runs, 2);
}

TEST_F(HostNotifier, ARefusedRegistrationLeavesANullHandle) {
  // Makes the simulated host refuse a notifier suite call, so registration fails and the notifier
  // answers with a null handle, an empty name and inactive.
  host->failEntry(kHostSuiteName<AINotifierSuite>, 0, 1);
  qen::aip::Notifier notifier("d", "AI Document Opened Notifier", nullptr);
  EXPECT_EQ(notifier.handle(), nullptr);
  EXPECT_EQ(notifier.name(), "");
  EXPECT_FALSE(notifier.isActive());
}

}  // namespace
