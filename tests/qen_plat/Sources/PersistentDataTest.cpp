/*
 * Tests the persistent value classes that act as views over nodes of a parsed JSON tree:
 * dictionaries, arrays, numbers, strings and bools. `over` parses a text and wraps its root, and
 * `textOf` prints a value's node in the compact form the expected strings use, with object members
 * sorted by key. Two views of one member see each other's writes, and containers built from
 * element lists take the elements' own nodes. Typed getters give null for missing keys, other
 * kinds and JSON null. Get-or-create hands back a detached value when the key holds another kind,
 * and text ending in a backslash is refused throughout.
 */
#include "qen_plat/Sources/qenplatPersistentData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

#include "core/prefs/jsonText.h"

namespace {

using namespace qen::plat;
using qen::json::Node;
using qen::json::NodeHolder;

template <class T>
using Owned = std::unique_ptr<T>;

std::string textOf(const PersistentData& value) { return qen::json::toText(NodeHolder(value.node()).get(), false, 0); }

// A dictionary or array over a parsed text.
template <class T>
Owned<T> over(const std::string& text) {
  Node* node = qen::json::parse(text);
  EXPECT_NE(node, nullptr) << text;
  return Owned<T>(new T(node));
}

// `first` and `second` are separate views of member "n": a real written through one is read
// through the other, and integerValue turns 2.5 into 3 rather than truncating it to 2. The printed
// dictionary lists its members sorted by key, not in parse order.
TEST(PersistentDataTest, ValuesAreViewsOfTheirNodeAndSeeEachOthersChanges) {
  auto dictionary = over<PersistentDictionary>("{\"n\":1,\"s\":\"a\",\"b\":false}");
  Owned<PersistentNumber> first(dictionary->numberForKey("n"));
  Owned<PersistentNumber> second(dictionary->numberForKey("n"));
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->setReal(2.5));
  EXPECT_EQ(second->realValue(), 2.5);
  EXPECT_EQ(second->integerValue(), 3);
  Owned<PersistentString> text(dictionary->stringForKey("s"));
  ASSERT_TRUE(text->setValue("b"));
  Owned<PersistentBool> flag(dictionary->boolForKey("b"));
  ASSERT_TRUE(flag->setValue(true));
  EXPECT_EQ(textOf(*dictionary), "{\"b\":true,\"n\":2.5,\"s\":\"b\"}");
  EXPECT_EQ(flag->typeCode(), PersistentBoolType);
  EXPECT_EQ(text->key(), "s");
}

TEST(PersistentDataTest, TypedGettersGiveNullForOtherKindsAndJsonNull) {
  auto dictionary = over<PersistentDictionary>("{\"n\":1,\"z\":null,\"a\":[],\"d\":{}}");
  EXPECT_EQ(Owned<PersistentString>(dictionary->stringForKey("n")), nullptr);
  EXPECT_EQ(Owned<PersistentBool>(dictionary->boolForKey("missing")), nullptr);
  EXPECT_EQ(Owned<PersistentData>(dictionary->valueForKey("z")), nullptr);
  // A JSON null member counts as absent for reading and cannot be removed. The printed text still
  // contains "z":null afterwards.
  EXPECT_EQ(Owned<PersistentData>(dictionary->removeForKey("z")), nullptr) << "a JSON null member cannot be removed";
  EXPECT_EQ(textOf(*dictionary), "{\"a\":[],\"d\":{},\"n\":1,\"z\":null}");
  EXPECT_EQ(Owned<PersistentDictionary>(dictionary->dictionaryForKey("a")), nullptr);
  EXPECT_NE(Owned<PersistentArray>(dictionary->arrayForKey("a")), nullptr);
  EXPECT_NE(Owned<PersistentDictionary>(dictionary->dictionaryForKey("d")), nullptr);
}

TEST(PersistentDataTest, NumberGetOrCreateStoresTheDefaultsKindAndKeepsAnExistingNumber) {
  auto dictionary = over<PersistentDictionary>("{\"real\":1.5,\"whole\":7}");
  Owned<PersistentNumber>(dictionary->numberForKeyOrCreate("i", int64_t{30}));
  Owned<PersistentNumber>(dictionary->numberForKeyOrCreate("r", 0.25));
  Owned<PersistentNumber> real(dictionary->numberForKeyOrCreate("real", int64_t{9}));
  Owned<PersistentNumber> whole(dictionary->numberForKeyOrCreate("whole", 9.5));
  EXPECT_EQ(real->realValue(), 1.5);
  EXPECT_EQ(whole->integerValue(), 7);
  EXPECT_EQ(textOf(*dictionary), "{\"i\":30,\"r\":0.25,\"real\":1.5,\"whole\":7}");
  EXPECT_EQ(PersistentNumber(std::nan(""), "k").realValue(), 0.0);
  EXPECT_EQ(PersistentNumber(-std::numeric_limits<double>::infinity(), "k").realValue(), -DBL_MAX);
}

// Member "k" holds a string, so each get-or-create returns a new value with the default, whose
// node has no parent. Writing false to the bool, or making a dictionary and an array for the same
// key, leaves the stored text as it was.
TEST(PersistentDataTest, GetOrCreateOnAKeyOfAnotherKindReturnsADetachedValue) {
  auto dictionary = over<PersistentDictionary>("{\"k\":\"text\"}");
  Owned<PersistentBool> flag(dictionary->boolForKeyOrCreate("k", true));
  ASSERT_TRUE(flag);
  EXPECT_TRUE(flag->value());
  flag->setValue(false);
  Owned<PersistentDictionary> inner(dictionary->dictionaryForKeyOrCreate("k", nullptr));
  Owned<PersistentArray> list(dictionary->arrayForKeyOrCreate("k", nullptr));
  ASSERT_TRUE(inner && list);
  EXPECT_EQ(textOf(*dictionary), "{\"k\":\"text\"}");
  EXPECT_EQ(NodeHolder(NodeHolder(flag->node())->parent()), nullptr);
}

// The null entry in the list is skipped. The dictionary files each element under its key, while
// the array keeps only the values in list order. Changing `one` to 5 afterwards shows in the array
// and in `made`, so every container built from the list refers to the same nodes.
TEST(PersistentDataTest, ContainersAreBuiltFromElementListsSkippingNulls) {
  PersistentNumber one(int64_t{1}, "one");
  PersistentString two("2", "two");
  PersistentList elements;
  elements.pushBack(&one);
  elements.pushBack(nullptr);
  elements.pushBack(&two);
  PersistentDictionary dictionary("d", &elements);
  PersistentArray array("a", &elements);
  EXPECT_EQ(dictionary.key(), "d");
  EXPECT_EQ(textOf(dictionary), "{\"one\":1,\"two\":\"2\"}");
  EXPECT_EQ(textOf(array), "[1,\"2\"]");
  ASSERT_TRUE(one.setInteger(5));
  EXPECT_EQ(textOf(array), "[5,\"2\"]") << "containers take the nodes, not copies";

  auto root = over<PersistentDictionary>("{}");
  Owned<PersistentDictionary> made(root->dictionaryForKeyOrCreate("made", &elements));
  EXPECT_EQ(textOf(*root), "{\"made\":{\"one\":5,\"two\":\"2\"}}");
}

// An index equal to the count appends ([1,2] at 2) and a larger index is refused with the array
// left unchanged. JSON null elements keep their positions: inserting at 1 in [1,null,2,null] lands
// before the first null.
TEST(PersistentDataTest, InsertAtKeepsTheOrderAndJsonNullElements) {
  struct Case {
    const char* before;
    uint32_t index;
    bool inserted;
    const char* after;
  } cases[] = {
      {"[\"a\",\"b\",\"c\",\"d\"]", 1, true, "[\"a\",\"new\",\"b\",\"c\",\"d\"]"},
      {"[1,null,2,null]", 1, true, "[1,\"new\",null,2,null]"},
      {"[null]", 0, true, "[\"new\",null]"},
      {"[1,2]", 2, true, "[1,2,\"new\"]"},
      {"[1,2]", 3, false, "[1,2]"},
      {"[]", 0, true, "[\"new\"]"},
  };
  for (const Case& c : cases) {
    auto array = over<PersistentArray>(c.before);
    PersistentString value("new", "");
    EXPECT_EQ(array->insertAt(c.index, &value), c.inserted) << c.before;
    EXPECT_EQ(textOf(*array), c.after) << c.before;
  }
}

// A null pointer, a string that holds no node because its text ends in a backslash, and the array
// itself are all refused, and the array is left as it was.
TEST(PersistentDataTest, InsertAtRefusesANullValueAndTheArrayItself) {
  auto array = over<PersistentArray>("[1,null]");
  EXPECT_FALSE(array->insertAt(0, nullptr));
  PersistentString refused("x\\", "");  // holds no node
  EXPECT_FALSE(array->insertAt(0, &refused));
  EXPECT_FALSE(array->insertAt(1, array.get()));
  EXPECT_EQ(textOf(*array), "[1,null]");
}

// Trace: [7,"s"]. The array at 0 meets the number 7, so a new [] is inserted before it, giving
// [[],7,"s"]. The number at 1 is then 7 and the string at 2 is "s", both returned as found. Index
// 9 is past the end, so a detached bool is returned and nothing is added. Index 3 equals the
// count, so 0.5 is appended, and index 4 then appends {}.
TEST(PersistentDataTest, GetOrInsertPutsANewValueBeforeAnElementOfAnotherKind) {
  auto array = over<PersistentArray>("[7,\"s\"]");
  Owned<PersistentArray>(array->arrayAtOrInsert(0, nullptr));
  Owned<PersistentNumber> same(array->numberAtOrInsert(1, int64_t{0}));
  EXPECT_EQ(same->integerValue(), 7);
  Owned<PersistentString> text(array->stringAtOrInsert(2, "other"));
  EXPECT_EQ(text->value(), "s");
  Owned<PersistentBool> detached(array->boolAtOrInsert(9, true));
  ASSERT_TRUE(detached);
  Owned<PersistentNumber>(array->numberAtOrInsert(3, 0.5));
  Owned<PersistentDictionary>(array->dictionaryAtOrInsert(4, nullptr));
  EXPECT_EQ(textOf(*array), "[[],7,\"s\",0.5,{}]");
}

// An out-of-range removeAt gives null. Removing a JSON null element also gives null even though
// the element is taken out, which is why the count drops to 1. removeLast on an empty array gives
// null, and a value removed earlier still prints its own text.
TEST(PersistentDataTest, RemovingElementsGivesThemBackOrNullForJsonNull) {
  auto array = over<PersistentArray>("[1,null,\"x\"]");
  EXPECT_EQ(Owned<PersistentData>(array->removeAt(3)), nullptr);
  Owned<PersistentData> last(array->removeLast());
  ASSERT_TRUE(last);
  EXPECT_EQ(last->typeCode(), PersistentStringType);
  EXPECT_EQ(Owned<PersistentData>(array->removeAt(1)), nullptr);
  EXPECT_EQ(array->count(), 1u) << "the null element is removed all the same";
  array->clear();
  EXPECT_EQ(array->count(), 0u);
  EXPECT_EQ(Owned<PersistentData>(array->removeLast()), nullptr);
  EXPECT_EQ(textOf(*last), "\"x\"") << "a removed value keeps its node";
}

// setKey only renames the view: the dictionary still files the member under "b", so looking up "c"
// finds nothing. A key ending in a backslash is refused, and the view keeps "c".
TEST(PersistentDataTest, RemoveForKeyTakesTheMemberOutAndSetKeyDoesNotRefileIt) {
  auto dictionary = over<PersistentDictionary>("{\"a\":1,\"b\":2}");
  Owned<PersistentData> removed(dictionary->removeForKey("a"));
  ASSERT_TRUE(removed);
  EXPECT_EQ(textOf(*dictionary), "{\"b\":2}");
  Owned<PersistentNumber> b(dictionary->numberForKey("b"));
  ASSERT_TRUE(b->setKey("c"));
  EXPECT_EQ(Owned<PersistentData>(dictionary->valueForKey("c")), nullptr);
  EXPECT_NE(Owned<PersistentData>(dictionary->valueForKey("b")), nullptr);
  EXPECT_FALSE(b->setKey("c\\"));
  EXPECT_EQ(b->key(), "c");
}

// A refused setValue keeps the old text. A get-or-create whose default ends in a backslash returns
// a string with empty text that is not added to the dictionary and refuses later writes.
TEST(PersistentDataTest, StringsEndingInABackslashAreRefused) {
  auto dictionary = over<PersistentDictionary>("{\"s\":\"ok\"}");
  Owned<PersistentString> text(dictionary->stringForKey("s"));
  EXPECT_FALSE(text->setValue("C:\\"));
  EXPECT_EQ(text->value(), "ok");
  Owned<PersistentString> made(dictionary->stringForKeyOrCreate("new", "trailing\\"));
  EXPECT_EQ(made->value(), "");
  EXPECT_FALSE(made->setValue("fine"));
  EXPECT_EQ(textOf(*dictionary), "{\"s\":\"ok\"}");
}

// Wrapping an empty object adds "__vn" as 0 and "__vs" as empty text. In `odd` both members have
// the other kind and are left alone: the number reads 0 from a string and cannot be set, and the
// string reads the number as its digits and cannot be set. 4294967298 is 2^32 + 2, so keeping its
// low 32 bits gives 2.
TEST(PersistentDataTest, VersionedDataAddsMissingMembersAndLeavesOthersAlone) {
  PersistentVersionedData fresh(qen::json::parse("{}"), 1000);
  EXPECT_EQ(textOf(fresh), "{\"__vn\":0,\"__vs\":\"\"}");
  ASSERT_TRUE(fresh.setVersionNumber(-2));
  ASSERT_TRUE(fresh.setVersionString("2.1"));
  EXPECT_EQ(fresh.versionNumber(), -2);
  EXPECT_EQ(fresh.versionString(), "2.1");

  PersistentVersionedData odd(qen::json::parse("{\"__vn\":\"3\",\"__vs\":4294967298}"), 1000);
  EXPECT_EQ(odd.versionNumber(), 0);
  EXPECT_FALSE(odd.setVersionNumber(1));
  EXPECT_EQ(odd.versionString(), "4294967298");
  EXPECT_FALSE(odd.setVersionString("x"));
  PersistentVersionedData wide(qen::json::parse("{\"__vn\":4294967298}"), 1000);
  EXPECT_EQ(wide.versionNumber(), 2) << "the low 32 bits";
}

}  // namespace
