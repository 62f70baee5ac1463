#include "core/plugin/HandleMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

using qen::utils::HandleMap;

namespace {

// Runs a long random mix of inserts, finds-or-inserts, removals (also of a given value only) and
// lookups over a small pool of keys (null among them) against std::map, so that probe runs grow,
// wrap around the table's end and are cut by removals, with room reserved now and then (the table
// placed anew at a larger size); every answer and, now and then, every key's lookup must agree.
template <class K>
void agreesWithAnOrderedMap(const std::vector<K>& pool) {
  HandleMap<K, int> map;
  std::map<K, int> expected;
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  for (int step = 0; step < 40000; ++step) {
    const K key = pool[pick(random)];
    switch (random() % 5) {
      case 0: ASSERT_EQ(map.insert(key, step), expected.emplace(key, step).second) << step; break;
      case 1: ASSERT_EQ(map.remove(key), expected.erase(key) > 0) << step; break;
      case 2: {
        bool inserted = false;
        const int found = map.findOrInsert(key, step, inserted);
        const auto placed = expected.emplace(key, step);
        ASSERT_EQ(inserted, placed.second) << step;
        ASSERT_EQ(found, placed.first->second) << step;
        break;
      }
      case 3: {
        // Either the held value or another one.
        const auto found = expected.find(key);
        const int value = (found != expected.end() ? found->second : 0) + static_cast<int>(random() % 2);
        const bool holds = found != expected.end() && found->second == value;
        ASSERT_EQ(map.removeIfHolds(key, value), holds) << step;
        if (holds) expected.erase(found);
        break;
      }
      default: {
        int value = -1;
        const auto found = expected.find(key);
        ASSERT_EQ(map.get(key, value), found != expected.end()) << step;
        ASSERT_EQ(value, found != expected.end() ? found->second : -1) << step;
      }
    }
    if (step % 4999 == 0) map.reserve(map.size() + static_cast<size_t>(step % 700));
    ASSERT_EQ(map.size(), expected.size()) << step;
    if (step % 997 != 0) continue;
    for (const K& each : pool) ASSERT_EQ(map.contains(each), expected.count(each) > 0) << step;
  }
  map.clear();
  EXPECT_TRUE(map.isEmpty());
  for (const K& each : pool) EXPECT_FALSE(map.contains(each));
}

}  // namespace

TEST(HandleMap, AgreesWithAnOrderedMapOverLongRunsOfInsertsAndRemovals) {
  std::vector<int*> pointers;
  static int objects[300];
  for (int& object : objects) pointers.push_back(&object);
  pointers.push_back(nullptr);
  agreesWithAnOrderedMap(pointers);

  // Aligned handles a page apart, and integers with only their high bits differing.
  std::vector<char*> pages;
  for (uintptr_t page = 1; page <= 200; ++page) pages.push_back(reinterpret_cast<char*>(page << 12));
  agreesWithAnOrderedMap(pages);
  std::vector<int64_t> integers{0, -1, -2};
  for (int64_t high = 1; high <= 100; ++high) integers.push_back(high << 40);
  agreesWithAnOrderedMap(integers);
}

TEST(HandleMap, InsertKeepsTheOldValueAndAMissLeavesTheOutputAlone) {
  HandleMap<void*, int> map;
  int a = 0;
  for (void* key : {static_cast<void*>(&a), static_cast<void*>(nullptr)}) {
    EXPECT_TRUE(map.insert(key, 1));
    EXPECT_FALSE(map.insert(key, 2));
    int out = 0;
    EXPECT_TRUE(map.get(key, out));
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(map.remove(key));
    out = 7;
    EXPECT_FALSE(map.get(key, out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(map.remove(key));
  }
  EXPECT_TRUE(map.isEmpty());
}
