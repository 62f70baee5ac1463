/*
 * Exercises the qen::utils wrappers Map, Set, Vector and List. Insert, get and remove report
 * success as bool, positions come back through iterator out-parameters, and a missing key or empty
 * range leaves outputs and contents unchanged. Map keys of string pairs sort by unsigned byte
 * comparison of the first string and then the second, using the host caller and selector names as
 * sample keys. Vector checks bounds only in at and element, and List::remove takes every equal
 * element.
 */
#include "core/plugin/Containers.h"
#include "platform/host/HostMessageNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using qen::utils::List;
using qen::utils::Map;
using qen::utils::Set;
using qen::utils::Vector;

TEST(Map, InsertKeepsTheOldValueAndGetLeavesMissingOutputsAlone) {
  Map<int, std::string> map;
  Map<int, std::string>::iterator at;
  EXPECT_TRUE(map.insert(3, "three", at));
  EXPECT_EQ(at->second, "three");
  // Inserting an existing key returns false and points at the kept value instead of overwriting
  // it.
  EXPECT_FALSE(map.insert(3, "drei", at));
  EXPECT_EQ(at->second, "three");

  std::string out = "untouched";
  // A missing key leaves the output string as it was.
  EXPECT_FALSE(map.get(4, out));
  EXPECT_EQ(out, "untouched");
  EXPECT_TRUE(map.get(3, out));
  EXPECT_EQ(out, "three");

  EXPECT_FALSE(map.remove(4));
  EXPECT_TRUE(map.remove(3));
  EXPECT_TRUE(map.isEmpty());
}

TEST(Map, FirstAndLastFollowKeyOrderAndAreEndWhenEmpty) {
  Map<int, int> map;
  Map<int, int>::iterator first, last, end;
  // On an empty map, first and last both equal end.
  EXPECT_EQ(map.first(first), map.end(end));
  EXPECT_EQ(map.last(last), end);
  for (int key : {3, 1, 2}) map.insert(key, key * 10);
  EXPECT_EQ(map.first(first)->first, 1);
  EXPECT_EQ(map.last(last)->first, 3);
  // Removing by iterator takes the smallest key, 1, and returns true.
  EXPECT_TRUE(map.remove(map.first(first)));
  EXPECT_EQ(map.size(), 2u);
  EXPECT_FALSE(map.contains(1));
}

TEST(Map, KeysOrderAsTheFrameworkCompares) {
  struct Case {
    std::pair<std::string, std::string> lower, higher;
  };
  const Case cases[] = {
      {{kHostCallerMenu, kHostSelectorGo}, {kHostCallerMenu, kHostSelectorUpdate}},
      {{"A", ""}, {"AB", ""}},
      {{"Z", ""}, {"a", ""}},
      {{kHostCallerAnnotation, kHostSelectorDraw}, {kHostCallerMenu, kHostSelectorGo}},
      {{"\x7f", ""}, {"\xc3\xa9", ""}},  // bytes compare unsigned
  };
  for (const Case& c : cases) {
    Map<std::pair<std::string, std::string>, int> map;
    map.insert(c.higher, 2);
    map.insert(c.lower, 1);
    Map<std::pair<std::string, std::string>, int>::iterator first;
    EXPECT_EQ(map.first(first)->second, 1) << c.lower.first << " / " << c.higher.first;
  }
}

TEST(Map, ClearLeavesPointedToObjectsAlive) {
  auto owned = std::make_shared<int>(7);
  Map<int, std::shared_ptr<int>*> map;
  std::shared_ptr<int>* pointer = &owned;
  map.insert(1, pointer);
  // Clearing a map of raw pointers does not delete what they point at.
  map.clear();
  EXPECT_EQ(*owned, 7);
  EXPECT_EQ(map.size(), 0u);
}

TEST(Set, InsertOfAPresentValueChangesNothing) {
  Set<std::string> set;
  Set<std::string>::iterator at;
  EXPECT_TRUE(set.insert("b"));
  EXPECT_TRUE(set.insert("a"));
  // Inserting a present value returns false and points at the stored one.
  EXPECT_FALSE(set.insert("b", at));
  EXPECT_EQ(*at, "b");
  EXPECT_EQ(set.size(), 2u);
  Set<std::string>::iterator last;
  EXPECT_EQ(*set.last(last), "b");
  // first is "a", the smallest value, so removing it leaves only "b".
  EXPECT_TRUE(set.remove(set.first(at)));
  EXPECT_FALSE(set.contains("a"));
  EXPECT_TRUE(set.containsValue("b"));
  EXPECT_FALSE(set.remove(std::string("a")));
}

TEST(Vector, BoundsAreCheckedByAtAndElementOnly) {
  Vector<int> vector;
  EXPECT_FALSE(vector.contains(1));
  for (int v : {10, 20, 30}) vector.pushBack(v);
  EXPECT_EQ(vector.at(1), 20);
  EXPECT_EQ(vector.element(2), 30);
  // at and element throw past the end, while removeAt reports failure by returning false.
  EXPECT_THROW(vector.at(3), std::out_of_range);
  EXPECT_THROW(vector.element(3), std::out_of_range);
  EXPECT_FALSE(vector.removeAt(3));
  EXPECT_TRUE(vector.removeAt(0));
  EXPECT_EQ(vector.first(), 20);
  EXPECT_EQ(vector.last(), 30);
}

TEST(Vector, InsertAndEraseReportThePositionTheyLeave) {
  Vector<int> vector;
  Vector<int>::iterator at, end;
  vector.insert(vector.end(end), 1, at);
  // Inserting at begin hands back the position of the new element, 0.
  vector.insert(vector.begin(at), 0, at);
  EXPECT_EQ(*at, 0);
  ASSERT_EQ(vector.size(), 2u);
  Vector<int>::iterator lastElement = vector.begin(at) + 1;
  // Erasing the last element leaves the returned position at end.
  vector.erase(lastElement, at);
  EXPECT_EQ(at, vector.end(end));
  vector.erase(vector.begin(at), at);
  EXPECT_TRUE(vector.isEmpty());
}

TEST(List, RemoveTakesEveryEqualElementAndEmptyRangesRemoveNothing) {
  List<int> list;
  for (int v : {1, 2, 1, 3, 1}) list.pushBack(v);
  list.pushFront(0);
  List<int>::iterator from, out;
  list.begin(from);
  // A range from an iterator to itself is empty and removes nothing.
  list.erase(from, from, out);
  EXPECT_EQ(list.size(), 6u);
  // Every 1 goes, leaving 0, 2, 3.
  list.remove(1);
  EXPECT_EQ(list.items(), (std::list<int>{0, 2, 3}));
  // Erasing the first element, 0, returns the position of the next one, 2.
  list.erase(list.begin(from), out);
  EXPECT_EQ(*out, 2);
  list.popBack();
  list.popFront();
  EXPECT_TRUE(list.isEmpty());
  EXPECT_FALSE(list.contains(2));
}
