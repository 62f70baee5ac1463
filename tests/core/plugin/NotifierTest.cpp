/*
 * Checks the Notifier handle on its own. Every constructed Notifier takes the next id, empty ones
 * included, but only notifiers built with a type and callback enter the core globals'
 * notifierRegistry. Handles share a counted container, so copies compare equal and the last
 * release unregisters the record, except after shut-down, when releasing leaves the registry as it
 * is. An empty handle ignores setters and gives neutral answers.
 */
#include "core/plugin/Notifier.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/plugin/IntCoreGlobals.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Notifier;

// The target of the bound callback; runs counts executions.
struct Counter {
  int runs = 0;
  void run() { ++runs; }
};
using CountingCallback = qen::core::__Callback<Counter>;

class NotifierTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  qen::core::__IntCoreGlobals& globals() { return *qen::core::coreGlobals(); }
  Counter counter;
  CountingCallback callback{&counter, &Counter::run};
};

TEST_F(NotifierTest, TakesConsecutiveIdsAndRegistersUnderThem) {
  Notifier first(qen::core::DocumentOpenedNotifierType, callback);
  Notifier empty;
  Notifier third(qen::core::DocumentOpenedNotifierType, callback);
  // The empty handle still takes an id, so the ids run first, first+1, first+2. Only the two
  // filled handles are registered.
  EXPECT_EQ(empty.container->key, first.container->key + 1);
  EXPECT_EQ(third.container->key, first.container->key + 2);
  EXPECT_TRUE(globals().notifierRegistry.contains(first.container->key));
  EXPECT_FALSE(globals().notifierRegistry.contains(empty.container->key));
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(first.isEmpty());
}

TEST_F(NotifierTest, CopiesAreEqualAndNotifiersMadeAlikeAreNot) {
  Notifier notifier(qen::core::DocumentOpenedNotifierType, callback);
  Notifier alike(qen::core::DocumentOpenedNotifierType, callback);
  Notifier copy(notifier);
  Notifier assigned;
  assigned = notifier;
  const Notifier none, alsoNone;
  EXPECT_TRUE(copy == notifier);
  EXPECT_TRUE(assigned == notifier);
  // notifier, copy and assigned share one container, hence count 3. alike, made from the same type
  // and callback, has its own container and compares unequal.
  EXPECT_EQ(notifier.container->count, 3);
  EXPECT_TRUE(notifier != alike);
  // Two empty handles compare equal, while an empty and a filled handle do not, whichever side
  // each is on.
  EXPECT_TRUE(none == alsoNone);
  EXPECT_FALSE(none == notifier);
  EXPECT_FALSE(notifier == none);
}

TEST_F(NotifierTest, HoldsTypeFlagAndCallback) {
  Notifier notifier(qen::core::FontListChangedNotifierType, callback);
  EXPECT_EQ(notifier.type(), qen::core::FontListChangedNotifierType);
  EXPECT_TRUE(notifier.isEnabled());
  notifier.setEnabled(false);
  EXPECT_FALSE(notifier.isEnabled());
  notifier.setEnabled(true);
  EXPECT_TRUE(notifier.isEnabled());

  notifier.callback()->execute();
  notifier.setCallback(*notifier.callback());  // cloned before the old one goes
  notifier.callback()->execute();
  // One execute before the reset and one after it both reach the same counter.
  EXPECT_EQ(counter.runs, 2);
}

TEST_F(NotifierTest, AnEmptyHandleAnswersNeutrally) {
  Notifier empty;
  // The setters do nothing on an empty handle, so the getters below still give the neutral values.
  empty.enable();
  empty.setCallback(callback);
  EXPECT_EQ(empty.type(), qen::core::NoNotifierType);
  EXPECT_FALSE(empty.isEnabled());
  EXPECT_EQ(empty.callback(), nullptr);
}

TEST_F(NotifierTest, TheLastHandleUnregistersTheRecord) {
  auto notifier = std::make_unique<Notifier>(qen::core::DocumentOpenedNotifierType, callback);
  const uint32_t id = notifier->container->key;
  {
    Notifier copy(*notifier);
    // The copy keeps the record registered after the original is released. Leaving the block drops
    // the last handle and unregisters it.
    notifier.reset();
    EXPECT_TRUE(globals().notifierRegistry.contains(id));
  }
  EXPECT_FALSE(globals().notifierRegistry.contains(id));
}

TEST_F(NotifierTest, AfterShutDownReleasingFreesNothing) {
  auto notifier = std::make_unique<Notifier>(qen::core::DocumentOpenedNotifierType, callback);
  // Taken before stopPlugin, so the registries can still be inspected afterwards.
  qen::core::__IntCoreGlobals* registries = &globals();
  const uint32_t id = notifier->container->key;
  qen::core::__IntNotifierContainer* container = notifier->container;
  // After stopPlugin, releasing the last handle neither unregisters nor deletes the record, so the
  // test removes it and deletes it itself.
  stopPlugin();
  notifier.reset();
  EXPECT_TRUE(registries->notifierRegistry.contains(id));
  // What the library would keep until it is unloaded.
  registries->notifierRegistry.remove(id);
  delete container;
}

}  // namespace
