/*
 * Exercises the reference-counted JSON node. Containers retain the nodes they take in and release
 * them when emptied or destroyed; a node's parent link names only its latest container; and
 * additions that would close a cycle are refused. Objects file each member under the key it had
 * when added and keep members in unsigned-byte order. Numbers keep both an integer and a real
 * field, and text ending in a backslash is refused. NodeHolder releases the reference it holds,
 * TrackedNode reports when a node is destroyed, and the last test covers the fixed-size block
 * pool, which hands a freed block back to the thread that freed it.
 */
#include "core/prefs/jsonNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace {

using qen::json::Node;
using qen::json::NodeHolder;

// A node that reports its destruction.
struct TrackedNode : Node {
  TrackedNode(int32_t type, bool* gone) : Node(type, ""), gone_(gone) {}
  // The destructor writes through gone_, so the flag must outlive the node; the tests keep it on
  // their own stack.
  ~TrackedNode() override { *gone_ = true; }
  bool* gone_;
};

// Used on pointers returned by parent and member, so these tests treat those results as references
// that the holder must release.
NodeHolder hold(Node* node) { return NodeHolder(node); }

TEST(JsonNodeTest, ContainersOwnTheirChildrenAndTheParentLinkNamesTheLastOwner) {
  bool gone = false;
  Node* shared = new TrackedNode(qen::json::NullType, &gone);
  NodeHolder first(Node::create(qen::json::ArrayType, ""));
  NodeHolder second(Node::create(qen::json::ArrayType, ""));
  // shared starts with the creator's reference and each addChild adds one, so after the release
  // below the two arrays hold it between them.
  ASSERT_TRUE(first->addChild(shared));
  ASSERT_TRUE(second->addChild(shared));
  shared->release();  // the creator's reference
  // The parent link names second, the last container it was added to.
  EXPECT_EQ(hold(shared->parent()).get(), second.get());

  // Removing it from the first container clears the link though the second still holds it.
  ASSERT_TRUE(first->removeChildAt(0));
  EXPECT_FALSE(hold(shared->parent()));
  // The node lives on second's reference alone; resetting second drops that last reference and
  // runs the destructor.
  EXPECT_FALSE(gone);
  second.reset();
  EXPECT_TRUE(gone);
}

TEST(JsonNodeTest, DestroyingATreeReleasesMembersAndChildren) {
  bool memberGone = false, childGone = false;
  Node* member = new TrackedNode(qen::json::ArrayType, &memberGone);
  Node* child = new TrackedNode(qen::json::NullType, &childGone);
  member->setKey("list");
  ASSERT_TRUE(member->addChild(child));
  child->release();
  NodeHolder object(Node::create(qen::json::ObjectType, ""));
  ASSERT_TRUE(object->addMember(member));
  // retainNode returns the node with one more reference; after the release below, kept is the only
  // reference left once object is gone.
  Node* kept = qen::json::retainNode(member);
  member->release();
  object.reset();
  EXPECT_FALSE(memberGone);
  EXPECT_FALSE(hold(kept->parent())) << "the destroyed container's link is cleared";
  // Dropping the last reference frees member, and with it child, and sets kept to null.
  qen::json::releaseNode(&kept);
  EXPECT_EQ(kept, nullptr);
  EXPECT_TRUE(memberGone);
  EXPECT_TRUE(childGone);
  qen::json::releaseNode(&kept);  // a cleared slot stays cleared
  EXPECT_EQ(qen::json::retainNode(nullptr), nullptr);
}

TEST(JsonNodeTest, VeryDeepTreesAreDestroyedWithoutExhaustingTheStack) {
  Node* root = Node::create(qen::json::ArrayType, "");
  Node* level = root;
  // Each holder drops its reference every iteration, so each of the 200000 levels is owned only by
  // its parent, and releasing root must free them all without exhausting the stack.
  for (int i = 0; i < 200000; ++i) {
    NodeHolder next(Node::create(qen::json::ArrayType, ""));
    ASSERT_TRUE(level->addChild(next.get()));
    level = next.get();
  }
  root->release();
}

TEST(JsonNodeTest, AddingRefusesNodesThatWouldMakeACycle) {
  NodeHolder a(Node::create(qen::json::ArrayType, ""));
  NodeHolder b(Node::create(qen::json::ArrayType, ""));
  NodeHolder c(Node::create(qen::json::ArrayType, ""));
  ASSERT_TRUE(a->addChild(b.get()));
  ASSERT_TRUE(c->addChild(b.get()));  // b's parent link now names c, not a
  EXPECT_FALSE(b->addChild(a.get())) << "a holds b, whatever b's parent link says";
  EXPECT_FALSE(b->addChild(b.get()));
  NodeHolder grandChild(Node::create(qen::json::ObjectType, "g"));
  ASSERT_TRUE(b->addChild(grandChild.get()));
  // grandChild sits under b, which both a and c hold, so adding either of them would make a loop.
  EXPECT_FALSE(grandChild->addMember(a.get()));
  EXPECT_FALSE(grandChild->addMember(c.get()));
  EXPECT_TRUE(a->addChild(c.get())) << "c is no ancestor of a";
  EXPECT_EQ(a->childCount(), 2u);
}

TEST(JsonNodeTest, StructureOperationsRefuseWhatTheyCannotDo) {
  NodeHolder object(Node::create(qen::json::ObjectType, ""));
  NodeHolder array(Node::create(qen::json::ArrayType, ""));
  NodeHolder one(Node::createInteger("k", 1));
  NodeHolder two(Node::createInteger("k", 2));
  // 64 is used as a type outside the named ones; such a node refuses every container operation and
  // every value setter.
  NodeHolder odd(Node::create(64, ""));

  EXPECT_FALSE(object->addMember(nullptr));
  // Each container accepts only its own form: addChild on an object fails, and so does addMember
  // on an array.
  EXPECT_FALSE(object->addChild(one.get()));
  EXPECT_FALSE(array->addMember(one.get()));
  EXPECT_FALSE(odd->addChild(one.get()));
  EXPECT_FALSE(odd->addMember(one.get()));
  EXPECT_FALSE(odd->setBool(true) || odd->setInteger(1) || odd->setReal(1) || odd->setString("x"));

  ASSERT_TRUE(object->addMember(one.get()));
  EXPECT_FALSE(object->addMember(two.get())) << "the key is taken";
  EXPECT_EQ(hold(object->member("k"))->integerValue(), 1);
  EXPECT_FALSE(object->removeMember(two.get())) << "only that very node is removed";

  // Index or key access on the wrong kind, or on an empty container, gives null or false; members
  // and children are null on the other kind, and an object's childCount is 0.
  EXPECT_FALSE(array->removeChildAt(0));
  EXPECT_EQ(array->childAt(0), nullptr);
  EXPECT_EQ(object->childAt(0), nullptr);
  EXPECT_EQ(array->member("k"), nullptr);
  EXPECT_EQ(array->members(), nullptr);
  EXPECT_EQ(object->children(), nullptr);
  EXPECT_EQ(object->childCount(), 0u);
}

TEST(JsonNodeTest, SetKeyAfterFilingLeavesTheNodeUnderItsOldKey) {
  NodeHolder object(Node::create(qen::json::ObjectType, ""));
  NodeHolder value(Node::createBool("old", true));
  ASSERT_TRUE(object->addMember(value.get()));
  // setKey changes the key the node reports but not where the object filed it, so looking up the
  // new key finds nothing and removeMember, matching the current key, misses the node.
  ASSERT_TRUE(value->setKey("new"));
  EXPECT_EQ(hold(object->member("old")).get(), value.get());
  EXPECT_EQ(object->member("new"), nullptr);
  EXPECT_FALSE(object->removeMember(value.get()));
  EXPECT_EQ(value->key(), "new");
}

TEST(JsonNodeTest, MembersAreOrderedByUnsignedBytes) {
  NodeHolder object(Node::create(qen::json::ObjectType, ""));
  // Keys are added unsorted: the empty key comes first, B comes before a, and the key of bytes
  // 0xC3 0xA9 comes last because bytes compare as unsigned.
  for (const char* key : {"ab", "\xc3\xa9", "a", "B", ""}) object->addMember(hold(Node::createInteger(key, 0)).get());
  std::vector<std::string> keys;
  for (const auto& entry : *object->members()) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "ab", "\xc3\xa9"}));
}

TEST(JsonNodeTest, NumbersKeepBothFieldsAndTheRealFlagSaysWhichIsCurrent) {
  // 2^53 + 1 is the smallest positive integer a double cannot hold, so the integer field keeps it
  // exactly while numberValue gives the nearest double, 2^53.
  NodeHolder number(Node::createInteger("", (int64_t{1} << 53) + 1));
  EXPECT_EQ(number->integerValue(), (int64_t{1} << 53) + 1);
  EXPECT_EQ(number->numberValue(), 9007199254740992.0) << "plain conversion to double";
  // setReal also updates the integer field; both halves shown round away from zero, 2.5 to 3 and
  // -2.5 to -3.
  ASSERT_TRUE(number->setReal(2.5));
  EXPECT_EQ(number->integerValue(), 3);
  EXPECT_EQ(number->valueText(), "2.5");
  ASSERT_TRUE(number->setReal(-2.5));
  EXPECT_EQ(number->integerValue(), -3);
  // setInteger makes the integer current again, so the text has no fraction part.
  ASSERT_TRUE(number->setInteger(-7));
  EXPECT_EQ(number->numberValue(), -7.0);
  EXPECT_EQ(number->valueText(), "-7");
}

TEST(JsonNodeTest, SetRealReplacesNonFiniteValuesButCreateRealStoresThem) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in, stored;
  } cases[] = {{std::nan(""), 0.0}, {inf, DBL_MAX}, {-inf, -DBL_MAX}, {-0.5, -0.5}};
  for (const Case& c : cases) {
    NodeHolder number(Node::create(qen::json::NumberType, ""));
    ASSERT_TRUE(number->setReal(c.in));
    EXPECT_EQ(number->numberValue(), c.stored) << c.in;
  }
  // createReal skips that replacement, so these nodes hold infinity and NaN as given.
  EXPECT_TRUE(std::isinf(hold(Node::createReal("", inf))->numberValue()));
  EXPECT_TRUE(std::isnan(hold(Node::createReal("", std::nan("")))->numberValue()));
}

TEST(JsonNodeTest, ValuesReadAsTheNeutralValueOfTheirType) {
  NodeHolder yes(Node::createBool("", true));
  NodeHolder text(Node::createString("", "7.5"));
  NodeHolder null(Node::create(qen::json::NullType, ""));
  EXPECT_EQ(yes->numberValue(), 1.0);
  EXPECT_EQ(yes->integerValue(), 1);
  EXPECT_EQ(yes->valueText(), "true");
  // A bool reads as 1 or 0 as a number, but a string's number is 0 even when its text is numeric;
  // setters refuse a value of another kind.
  EXPECT_EQ(text->numberValue(), 0.0);
  EXPECT_EQ(text->integerValue(), 0);
  EXPECT_FALSE(text->boolValue());
  EXPECT_EQ(text->valueText(), "7.5");
  EXPECT_EQ(null->valueText(), "");
  EXPECT_FALSE(text->setBool(true));
  EXPECT_FALSE(yes->setString("x"));
}

TEST(JsonNodeTest, TextEndingInABackslashIsRefusedWhereItEntersTheNode) {
  NodeHolder text(Node::createString("k", "ok"));
  // A final backslash is refused and the old text kept; backslashes elsewhere are accepted.
  EXPECT_FALSE(text->setString("dir\\"));
  EXPECT_EQ(text->valueText(), "ok");
  EXPECT_TRUE(text->setString("a\\\"b\\n"));
  EXPECT_FALSE(text->setKey("k\\"));
  EXPECT_EQ(text->key(), "k");
  // The create functions return null for such a key or value; the plain constructor cannot fail
  // and keeps an empty key instead.
  EXPECT_EQ(Node::createString("k", "\\"), nullptr);
  EXPECT_EQ(Node::createBool("k\\", true), nullptr);
  EXPECT_EQ(Node::create(qen::json::ObjectType, "\\"), nullptr);
  Node constructed(qen::json::NullType, "name\\");
  EXPECT_EQ(constructed.key(), "");
}

TEST(JsonNodeTest, KeysAndStringsKeepEveryByteAtAnyLength) {
  for (size_t length : {0, 1, 14, 15, 16, 17, 4096}) {
    std::string bytes(length, 'x');
    // Every third byte is either NUL or a byte from 0x80 up; the last byte is z, so the text never
    // ends in a backslash.
    for (size_t i = 0; i < length; i += 3) bytes[i] = static_cast<char>(i % 7 == 0 ? '\0' : 0x80 + i % 100);
    if (!bytes.empty()) bytes.back() = 'z';
    NodeHolder text(Node::createString(bytes, bytes));
    ASSERT_TRUE(text) << length;
    EXPECT_EQ(text->key(), bytes);
    EXPECT_EQ(text->valueText(), bytes);
    // Shrinking the text to short and growing it to twice its length both keep every byte.
    ASSERT_TRUE(text->setString("short"));
    EXPECT_EQ(text->valueText(), "short");
    ASSERT_TRUE(text->setString(bytes + bytes));
    EXPECT_EQ(text->valueText(), bytes + bytes);
    ASSERT_TRUE(text->setKey(bytes + "k"));
    EXPECT_EQ(text->key(), bytes + "k");
  }
}

TEST(JsonNodeTest, ARenamedMemberStaysFiledUnderItsOldKeyAndJoinsOtherObjectsUnderItsNewOne) {
  NodeHolder first(Node::create(qen::json::ObjectType, ""));
  NodeHolder second(Node::create(qen::json::ObjectType, ""));
  NodeHolder value(Node::createInteger("old", 1));
  ASSERT_TRUE(first->addMember(value.get()));
  // Renamed before joining second, the node is filed under new there, while first still files it
  // under old.
  ASSERT_TRUE(value->setKey("new"));
  ASSERT_TRUE(second->addMember(value.get()));
  EXPECT_EQ(hold(first->member("old")).get(), value.get());
  EXPECT_EQ(hold(second->member("new")).get(), value.get());
  EXPECT_EQ(second->member("old"), nullptr);
  EXPECT_EQ(first->members()->begin()->first, "old");
  EXPECT_EQ(second->members()->begin()->first, "new");

  ASSERT_TRUE(value->setKey("newer"));
  EXPECT_EQ(hold(second->member("new")).get(), value.get()) << "the second object keeps its filing key too";
  // removeMember finds the node only while its current key matches that object's filing key, so it
  // fails until the key is set back.
  EXPECT_FALSE(second->removeMember(value.get()));
  ASSERT_TRUE(value->setKey("new"));
  EXPECT_TRUE(second->removeMember(value.get()));
  // The key is now new, but first filed the node under old, so first cannot remove it.
  EXPECT_FALSE(first->removeMember(value.get()));
  ASSERT_TRUE(value->setKey("old"));
  EXPECT_EQ(value->key(), "old");
  EXPECT_TRUE(first->removeMember(value.get()));
  EXPECT_TRUE(first->members()->empty());

  // A renamed node that goes away takes its new key with it; a new node may reuse the address.
  NodeHolder third(Node::create(qen::json::ObjectType, ""));
  for (int i = 0; i < 3; ++i) {
    // The holder goes out of scope each iteration, leaving third as the only owner of each renamed
    // member, so resetting third frees them all.
    NodeHolder member(Node::createBool("k" + std::to_string(i), true));
    ASSERT_TRUE(third->addMember(member.get()));
    member->setKey("renamed");
  }
  third.reset();
  EXPECT_EQ(NodeHolder(Node::createBool("fresh", false))->key(), "fresh");
}

TEST(JsonNodeTest, LargeObjectsFindEveryMemberWhateverTheOrderOfAdding) {
  NodeHolder object(Node::create(qen::json::ObjectType, ""));
  const int count = 5000;
  // Keys come from i * 7919 % count and are added from count - 1 down, so they arrive unsorted;
  // each key stores the i that produced it.
  for (int i = count; i-- > 0;) {
    NodeHolder member(Node::createInteger("key" + std::to_string(i * 7919 % count), i));
    ASSERT_TRUE(object->addMember(member.get()));
  }
  EXPECT_EQ(object->members()->size(), static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string key = "key" + std::to_string(i * 7919 % count);
    EXPECT_EQ(hold(object->member(key))->integerValue(), i) << key;
  }
  std::string previous;
  // Iteration yields strictly increasing keys, and each matches the member's own key.
  for (const auto& [key, member] : *object->members()) {
    EXPECT_LT(previous, key);
    EXPECT_EQ(member->key(), key);
    previous = key;
  }
}

TEST(JsonNodeTest, AMembersPositionStaysUsableWhileTheObjectChanges) {
  NodeHolder object(Node::create(qen::json::ObjectType, ""));
  for (const char* key : {"a", "b", "c"}) object->addMember(hold(Node::createBool(key, true)).get());
  auto position = object->members()->begin();
  ++position;
  EXPECT_EQ(position->first, "b");
  // Removing members before it moves later ones under it; removing all of them makes it the end.
  object->removeMember(hold(object->member("a")).get());
  EXPECT_EQ(position->first, "c");
  object->removeMember(hold(object->member("c")).get());
  EXPECT_TRUE(position == object->members()->end());
  // The z keys sort after b, so once they are added the first of them, z0, sits at the position
  // that had become the end.
  for (int i = 0; i < 100; ++i) object->addMember(hold(Node::createBool("z" + std::to_string(i), true)).get());
  EXPECT_FALSE(position == object->members()->end());
  EXPECT_EQ(position->first, "z0");
}

TEST(JsonNodeTest, PoolBlocksAreDistinctAlignedAndReusedAcrossSlabs) {
  using Pool = qen::json::BlockPool<40>;
  // blocksHeld counts the whole process, so the test measures changes from its starting value;
  // count fills three slabs' worth of 40-byte blocks.
  const ptrdiff_t heldBefore = Pool::blocksHeld();
  const size_t count = 3 * Pool::slabSize / 40;
  std::vector<void*> blocks;
  for (size_t i = 0; i < count; ++i) {
    void* block = Pool::allocate();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(void*), 0u);
    std::memset(block, static_cast<int>(i), 40);
    blocks.push_back(block);
  }
  EXPECT_EQ(Pool::blocksHeld() - heldBefore, static_cast<ptrdiff_t>(count));
  std::vector<void*> sorted = blocks;
  std::sort(sorted.begin(), sorted.end(), std::less<void*>());
  // Sorted addresses at least 40 apart show that no two blocks overlap.
  for (size_t i = 1; i < sorted.size(); ++i)
    ASSERT_GE(reinterpret_cast<uintptr_t>(sorted[i]) - reinterpret_cast<uintptr_t>(sorted[i - 1]), 40u);
  // The reuse check below takes a block's slab to be its address divided by slabSize.
  const auto slabOf = [](void* block) { return reinterpret_cast<uintptr_t>(block) / Pool::slabSize; };
  std::set<uintptr_t> slabs;
  for (void* block : blocks) slabs.insert(slabOf(block));
  // Freed in an order unlike their addresses, then taken again: no new slab is needed.
  for (size_t i = 0; i < count; ++i) Pool::deallocate(blocks[i * 7919 % count]);
  EXPECT_EQ(Pool::blocksHeld(), heldBefore);
  std::vector<void*> again;
  for (size_t i = 0; i < count; ++i) again.push_back(Pool::allocate());
  // Every reallocated block lies in a slab seen before, so no new slab was taken.
  for (void* block : again) EXPECT_EQ(slabs.count(slabOf(block)), 1u);
  for (void* block : again) Pool::deallocate(block);

  // A block freed by another thread goes to that thread's blocks.
  void* block = Pool::allocate();
  std::thread([block] {
    Pool::deallocate(block);
    EXPECT_EQ(Pool::allocate(), block);
  }).join();
}

}  // namespace
