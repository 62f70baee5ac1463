/*
 * Exercises the intrusive reference counting of RefCount and CountedPtr. A fresh count starts at
 * one, for the reference its maker holds, and copying a count starts a new count of one instead of
 * sharing the old one. CountedPtr retains when it is copied or shared, releases on reset,
 * reassignment or destruction, and deletes its object when the last reference goes. Record keeps a
 * RefCount as a plain member and reports its deletion through a counter owned by the test.
 * SelfCounted supplies its own retain and release and is held through the OwnCount policy.
 */
#include "core/plugin/Counted.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using qen::utils::CountedPtr;
using qen::utils::RefCount;

// A record whose count sits between two other fields, as the records declare it.
struct Record {
  // Record keeps a pointer to a counter owned by the test, so the destructor can report a deletion
  // that the test reads after the object is gone; the counter must outlive every Record.
  explicit Record(int* deaths) : deaths(deaths) {}
  ~Record() { ++*deaths; }
  int* deaths;
  RefCount count;
  int payload = 7;
};

// An object that counts itself and says when it goes.
struct SelfCounted {
  explicit SelfCounted(int* released) : released(released) {}
  void retain() { count.retain(); }
  // The release is counted before the count drops, because after the last release the object
  // deletes itself and its fields can no longer be touched.
  void release() {
    ++*released;
    if (count.release()) delete this;
  }
  int* released;
  RefCount count;
};

TEST(RefCountTest, StartsWithItsMakersReferenceAndACopyStartsAfresh) {
  RefCount count;
  EXPECT_EQ(count.value(), 1);
  EXPECT_TRUE(count.isLast());
  // After two retains the count is 3. The copy and the copy-assignment below both leave copy at 1,
  // and three releases of count are needed before release reports the last one.
  count.retain();
  count.retain();
  RefCount copy(count);
  EXPECT_EQ(copy.value(), 1);
  copy = count;
  EXPECT_EQ(copy.value(), 1);
  EXPECT_FALSE(count.release());
  EXPECT_FALSE(count.release());
  EXPECT_TRUE(count.release());
}

TEST(CountedPtrTest, CopiesShareAndTheLastReleaseDeletes) {
  int deaths = 0;
  {
    // adopt takes over the reference that new already gave, so the count stays at 1 rather than
    // becoming 2.
    auto first = CountedPtr<Record>::adopt(new Record(&deaths));
    EXPECT_EQ(first->count.value(), 1);
    CountedPtr<Record> second = first;
    EXPECT_EQ(first->count.value(), 2);
    EXPECT_EQ(first, second);
    // A move hands the reference over without retaining: second becomes null and the count stays
    // at 2.
    CountedPtr<Record> moved = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(moved->count.value(), 2);
    // Unlike adopt, share retains the raw pointer it is given, which brings the count to 3.
    auto shared = CountedPtr<Record>::share(first.get());
    EXPECT_EQ(first->count.value(), 3);
    shared = moved;  // same object: the count holds
    EXPECT_EQ(first->count.value(), 3);
    // After both resets only shared still holds the object, so it lives until the scope ends.
    first.reset();
    moved.reset();
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(CountedPtrTest, AssignmentReleasesTheOldObjectAndSelfAssignmentKeepsIt) {
  int deaths = 0;
  auto a = CountedPtr<Record>::adopt(new Record(&deaths));
  auto b = CountedPtr<Record>::adopt(new Record(&deaths));
  auto& alias = a;
  // Self-assignment through an alias must not release before it retains, or the only reference
  // would delete the object.
  a = alias;
  EXPECT_EQ(a->count.value(), 1);
  // a's old object had a count of 1, so releasing it deletes that object, while b's object gains a
  // second reference.
  a = b;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(b->count.value(), 2);
  // Assigning nullptr and assigning an empty pointer both release, and the second object goes with
  // b.
  a = nullptr;
  b = CountedPtr<Record>();
  EXPECT_EQ(deaths, 2);
}

TEST(CountedPtrTest, NullStaysNullAndDetachHandsTheReferenceOver) {
  EXPECT_FALSE(CountedPtr<Record>::share(nullptr));
  EXPECT_FALSE(CountedPtr<Record>::adopt(nullptr));
  int deaths = 0;
  auto held = CountedPtr<Record>::adopt(new Record(&deaths));
  // detach leaves the pointer null without releasing, so the object stays alive with its count of
  // 1 now held through raw.
  Record* raw = held.detach();
  EXPECT_FALSE(held);
  EXPECT_EQ(deaths, 0);
  CountedPtr<Record>::adopt(raw);  // a temporary: gives the reference back at once
  EXPECT_EQ(deaths, 1);
}

TEST(CountedPtrTest, ObjectsThatCountThemselvesAreReleasedThroughTheirOwnRelease) {
  int released = 0;
  using Held = CountedPtr<SelfCounted, qen::utils::OwnCount>;
  {
    // With OwnCount the pointer calls the object's own retain and release. first and second each
    // release once at the end of the scope, which makes two, and the second release deletes the
    // object.
    auto first = Held::adopt(new SelfCounted(&released));
    Held second = first;
    EXPECT_EQ(first->count.value(), 2);
  }
  EXPECT_EQ(released, 2);
  // The pointer carries no separate count block, only the object's address.
  static_assert(sizeof(Held) == sizeof(void*), "a counted pointer is one pointer");
}

}  // namespace
