// The key-monitor registry: key order, callback ownership and a teardown that may run twice.
#include <gtest/gtest.h>

#include <vector>

#include "qen_pui/Sources/qenpuiKeyMonitors.h"

namespace {

using namespace qen::pui;

// Counts its own destruction in an outside int, so the test sees how many callbacks teardown
// deleted. A clone shares the same counter.
class CountedCallback : public qen::core::Callback {
 public:
  explicit CountedCallback(int& deleted) : deleted_(deleted) {}
  ~CountedCallback() override { ++deleted_; }
  void execute() override {}
  qen::core::Callback* clone() const override { return new CountedCallback(deleted_); }

 private:
  // The counter must outlive every instance and clone.
  int& deleted_;
};

class KeyMonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Teardown in an earlier test leaves the registry null, so each test makes a fresh one when
    // needed.
    if (!keyMonitors()) keyMonitors() = new KeyMonitorRegistry();
  }
  void TearDown() override { keyMonitorsTeardown(); }
};

TEST_F(KeyMonitorsTest, EntriesAreOrderedByKeyThenDirection) {
  KeyMonitorRegistry& registry = *keyMonitors();
  const auto key = [](int32_t code, KeyMonitorDirection direction) {
    return std::make_pair(static_cast<VirtualKey>(code), direction);
  };
  KeyMonitorRegistry::iterator at;
  // insert returns true only for a new key. On a duplicate it returns false and points `at` at the
  // existing entry, keeping its data.
  EXPECT_TRUE(registry.insert(key(0x41, KeyUp), KeyMonitorMetadata(), at));
  KeyMonitorMetadata second;
  second.data[0] = 7;
  EXPECT_FALSE(registry.insert(key(0x41, KeyUp), second, at)) << "an existing key is not replaced";
  EXPECT_EQ(at->second.data[0], 0);
  registry.insert(key(0x20, KeyUp), KeyMonitorMetadata());
  registry.insert(key(0x41, KeyDown), KeyMonitorMetadata());
  registry.insert(key(0x20, KeyDown), KeyMonitorMetadata());
  std::vector<std::pair<int32_t, int32_t>> order;
  // The entries come out sorted by key code first and by direction within a code.
  for (const auto& entry : registry.items()) order.emplace_back(entry.first.first, entry.first.second);
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {0x20, KeyDown}, {0x20, KeyUp}, {0x41, KeyDown}, {0x41, KeyUp}};
  EXPECT_EQ(order, expected);
}

TEST_F(KeyMonitorsTest, TeardownDeletesEveryCallbackOnceAndMayRunTwice) {
  int deleted = 0;
  KeyMonitorMetadata down;
  down.callback = new CountedCallback(deleted);
  KeyMonitorMetadata up;
  up.callback = new CountedCallback(deleted);
  keyMonitors()->insert(std::make_pair(static_cast<VirtualKey>(0x10), KeyDown), down);
  keyMonitors()->insert(std::make_pair(static_cast<VirtualKey>(0x10), KeyUp), up);
  // This entry has no callback. Teardown still deletes exactly two callbacks, so entries without
  // one are skipped.
  keyMonitors()->insert(std::make_pair(static_cast<VirtualKey>(0x11), KeyUp), KeyMonitorMetadata());
  keyStates().insert(static_cast<VirtualKey>(0x10), true);

  keyMonitorsTeardown();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(keyMonitors(), nullptr);
  // A second teardown finds the registry null and deletes nothing more.
  keyMonitorsTeardown();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(keyMonitors(), nullptr);
  // The key states outlive the registry.
  EXPECT_TRUE(keyStates().contains(static_cast<VirtualKey>(0x10)));
}

// Teardown of a registry with no entries still frees it and leaves the pointer null.
TEST_F(KeyMonitorsTest, TeardownOfAnEmptyRegistryLeavesNull) {
  keyMonitorsTeardown();
  EXPECT_EQ(keyMonitors(), nullptr);
}

}  // namespace
