/*
 * Tests the public dictionary handle over the host's dictionary model. Handles of one host
 * dictionary share a counted holder registered by host reference. Keys that are empty or start
 * with "-" never reach the host. Reals are clamped to float range and integers limited to 32 bits.
 * Failed or mistyped reads leave out-values alone, and clear spares hidden keys. Nested
 * dictionaries and arrays share their holders. For each failing host entry, closed document, empty
 * handle or refused suite, the test checks the answer is false or neutral and that balanced()
 * finds every host reference returned.
 */
#include "core/art/Dictionary.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/host/FrameworkGlobals.h"
#include "tests/core/art/DictionaryFixture.h"

namespace {

using qen::core::ai::Array;
using qen::core::ai::Dictionary;
using qen::core::ai::Entry;

// The name under which dictionary calls are counted and entries made to fail.
constexpr const char* kDictionarySuite = kHostSuiteName<AIDictionarySuite>;

class DictionaryTest : public testsupport::DictionaryFixture {};

TEST_F(DictionaryTest, HandlesOfOneHostDictionaryShareOneHolder) {
  {
    // Each call to dictionaryOf asks the host again, and the registry hands back the same holder
    // with its count raised.
    Dictionary first = dictionaryOf("path");
    ASSERT_NE(first.holder, nullptr);
    EXPECT_EQ(first.holder->count, 1);
    Dictionary second = dictionaryOf("path");
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.holder->count, 2);
    // The host handed out a second reference, given back at once.
    EXPECT_EQ(modelOf("path").refs, 1);
    EXPECT_FALSE(first == dictionaryOf("inner"));
    {
      Dictionary copy = second;
      EXPECT_EQ(first.holder->count, 3);
    }
    // Assigning an empty handle drops the holder count from 2 to 1.
    second = Dictionary();
    EXPECT_EQ(first.holder->count, 1);
    EXPECT_TRUE(first.setBool("kept", true));
    bool kept = false;
    EXPECT_TRUE(first.getBool("kept", kept));
    EXPECT_TRUE(kept);
  }
  // Once the last handle is gone, the holder leaves the registry and the host's references are all
  // returned.
  EXPECT_TRUE(qen::aip::frameworkGlobals().dictionariesByRef.isEmpty());
  EXPECT_TRUE(balanced());
}

// The hidden entry is stored straight into the model, and its survival shows that no operation
// reached it.
TEST_F(DictionaryTest, EmptyAndHiddenKeysAreRefusedWithoutAskingTheHost) {
  Dictionary dictionary = dictionaryOf("path");
  storeRaw("path", "-hidden", kHostBooleanEntry);
  const int before = dictionaryCalls();
  for (const std::string key : {"", "-hidden", "-"}) {
    SCOPED_TRACE(key);
    bool flag = true;
    int64_t integer = 0;
    Entry entry;
    Array array;
    EXPECT_FALSE(dictionary.getBool(key, flag));
    EXPECT_FALSE(dictionary.setBool(key, false));
    EXPECT_FALSE(dictionary.setInteger(key, 1));
    EXPECT_FALSE(dictionary.getInteger(key, integer));
    EXPECT_FALSE(dictionary.getEntry(key, entry));
    EXPECT_FALSE(dictionary.getArray(key, array));
    EXPECT_FALSE(dictionary.setString(key, "x"));
    EXPECT_FALSE(dictionary.deleteEntry(key));
    EXPECT_FALSE(dictionary.containsKey(key));
  }
  // Not one host dictionary call was made for these keys.
  EXPECT_EQ(dictionaryCalls(), before);
  EXPECT_EQ(modelOf("path").items.count("-hidden"), 1u);
}

TEST_F(DictionaryTest, RealsAreStoredInTheRangeOfASingleFloat) {
  struct Case {
    double written;
    double stored;
  };
  // NaN is stored as 0, anything beyond float range as ±FLT_MAX, and 2.5 as is. The model's value
  // and the value read back must both match.
  const Case cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), 0.0},
      {std::numeric_limits<double>::infinity(), FLT_MAX},
      {-std::numeric_limits<double>::infinity(), -FLT_MAX},
      {1e300, FLT_MAX},
      {-1e300, -FLT_MAX},
      {2.5, 2.5},
  };
  Dictionary dictionary = dictionaryOf("path");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ASSERT_TRUE(dictionary.setReal("real", c.written));
    EXPECT_EQ(modelOf("path").items.at("real")->real, c.stored);
    double read = -1;
    EXPECT_TRUE(dictionary.getReal("real", read));
    EXPECT_EQ(read, c.stored);
  }
}

TEST_F(DictionaryTest, IntegersOutsideThirtyTwoBitsAreRefusedAndLeaveTheKey) {
  {
    Dictionary dictionary = dictionaryOf("path");
    const int64_t kept[] = {-1, 0, INT32_MIN, INT32_MAX};
    for (int64_t value : kept) {
      ASSERT_TRUE(dictionary.setInteger("n", value));
      int64_t read = 99;
      EXPECT_TRUE(dictionary.getInteger("n", read));
      EXPECT_EQ(read, value);
    }
    // (1<<32)+5 = 4294967301 would wrap to 5 in 32 bits, so a refusal and not a wrap is checked.
    // The key keeps INT32_MAX, the last value stored.
    const int64_t refused[] = {(int64_t{1} << 32) + 5, int64_t{INT32_MAX} + 1, int64_t{INT32_MIN} - 1};
    for (int64_t value : refused) {
      EXPECT_FALSE(dictionary.setInteger("n", value));
      int64_t read = 99;
      EXPECT_TRUE(dictionary.getInteger("n", read));
      EXPECT_EQ(read, INT32_MAX);
    }
  }
  EXPECT_TRUE(balanced());
}

TEST_F(DictionaryTest, TypedReadsOfAnotherTypeLeaveTheOutValueAlone) {
  {
    Dictionary dictionary = dictionaryOf("path");
    ASSERT_TRUE(dictionary.setInteger("int", 7));
    ASSERT_TRUE(dictionary.setBool("bool", true));
    ASSERT_TRUE(dictionary.setString("text", "Grüße"));
    bool flag = false;
    int64_t integer = 42;
    double real = 4.5;
    std::string text = "unchanged";
    Dictionary nested;
    Array array;
    // A stored value of another type, or an absent key, yields false and leaves each out-value at
    // its starting value.
    EXPECT_FALSE(dictionary.getBool("int", flag));
    EXPECT_FALSE(dictionary.getReal("int", real));
    EXPECT_FALSE(dictionary.getString("int", text));
    EXPECT_FALSE(dictionary.getInteger("bool", integer));
    EXPECT_FALSE(dictionary.getDictionary("int", nested));
    EXPECT_FALSE(dictionary.getArray("text", array));
    EXPECT_FALSE(dictionary.getBool("absent", flag));
    EXPECT_EQ(flag, false);
    EXPECT_EQ(integer, 42);
    EXPECT_EQ(real, 4.5);
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(nested.holder == nullptr && array.holder == nullptr);
    EXPECT_TRUE(dictionary.getString("text", text));
    EXPECT_EQ(text, "Grüße");
    EXPECT_TRUE(dictionary.containsKey("int"));
    EXPECT_TRUE(dictionary.deleteEntry("int"));
    EXPECT_FALSE(dictionary.containsKey("int"));
    // Deleting a key that is not there succeeds, as every setter relies on.
    EXPECT_TRUE(dictionary.deleteEntry("int"));
  }
  EXPECT_TRUE(balanced());
}

// Only keys beginning with "-" are hidden, so "gamma-" is removed along with the keys the plug-in
// set.
TEST_F(DictionaryTest, ClearRemovesTheVisibleKeysOnly) {
  {
    Dictionary dictionary = dictionaryOf("path");
    storeRaw("path", "-a", kHostBooleanEntry);
    storeRaw("path", "-b", kHostBooleanEntry);
    EXPECT_TRUE(dictionary.clear());
    EXPECT_EQ(modelOf("path").items.size(), 2u);

    for (const char* key : {"alpha", "beta", "zeta"}) ASSERT_TRUE(dictionary.setBool(key, true));
    storeRaw("path", "gamma-", kHostBooleanEntry);
    EXPECT_TRUE(dictionary.clear());
    std::vector<std::string> left;
    for (const auto& item : modelOf("path").items) left.push_back(item.first);
    EXPECT_EQ(left, (std::vector<std::string>{"-a", "-b"}));
  }
  // The host's iterators went back.
  EXPECT_TRUE(balanced());
}

TEST_F(DictionaryTest, NestedDictionariesAndArraysShareTheirHolders) {
  {
    Dictionary outer = dictionaryOf("path");
    Dictionary inner = dictionaryOf("inner");
    ASSERT_TRUE(inner.setInteger("depth", 2));
    ASSERT_TRUE(outer.setDictionary("inner", inner));
    Dictionary read;
    // The read handle joins inner's holder, which makes two handles on it.
    ASSERT_TRUE(outer.getDictionary("inner", read));
    EXPECT_TRUE(read == inner);
    EXPECT_EQ(inner.holder->count, 2);

    // duplicate on an empty handle gives a new, writable array.
    Array list = Array().duplicate();
    ASSERT_TRUE(list.setInteger(0, 5));
    ASSERT_TRUE(outer.setArray("list", list));
    Array first;
    Array second;
    ASSERT_TRUE(outer.getArray("list", first));
    ASSERT_TRUE(outer.getArray("list", second));
    EXPECT_TRUE(first == list && second == list);
    // list and the two read handles share one holder, giving a count of 3.
    EXPECT_EQ(list.holder->count, 3);
    int64_t five = 0;
    EXPECT_TRUE(second.getInteger(0, five));
    EXPECT_EQ(five, 5);
  }
  EXPECT_TRUE(balanced());
}

TEST_F(DictionaryTest, StoredEntriesAreTakenOverByTheHost) {
  {
    Dictionary dictionary = dictionaryOf("path");
    ASSERT_TRUE(dictionary.setReal("source", 1.25));
    Entry entry;
    ASSERT_TRUE(dictionary.getEntry("source", entry));
    ASSERT_TRUE(dictionary.setEntry("copy", entry));
    double read = 0;
    EXPECT_TRUE(dictionary.getReal("copy", read));
    EXPECT_EQ(read, 1.25);
    // A store the host fails does not keep the reference added for it.
    host->failEntry(kDictionarySuite, 25, 7);
    EXPECT_FALSE(dictionary.setEntry("again", entry));
    host->clearFailures();
    // An empty entry cannot be stored.
    EXPECT_FALSE(dictionary.setEntry("none", Entry()));
  }
  EXPECT_TRUE(balanced());
}

TEST_F(DictionaryTest, EveryOperationFailsCleanlyWhenItsHostEntryFails) {
  // Each case answers whether the operation claimed success or touched its out-value.
  struct Case {
    int entry;
    const char* what;
    std::function<bool(Dictionary&)> run;
  };
  // Each case names the host entry to fail, and each lambda returns true if the operation claimed
  // success or changed its out-value. Where a read precedes the store, a failed read also returns
  // true, so the failure must hit the store itself. The "delete before a store" case shows that a
  // setter stops when its preliminary delete fails.
  const Case cases[] = {
      {8, "key", [](Dictionary& d) { return d.setBool("b", true); }},
      {10, "is known", [](Dictionary& d) { return d.containsKey("int"); }},
      {11, "delete before a store", [](Dictionary& d) { return d.setReal("r", 1); }},
      {24, "get",
       [](Dictionary& d) {
         int64_t v = 5;
         return d.getInteger("int", v) || v != 5;
       }},
      {25, "set entry",
       [](Dictionary& d) {
         Entry entry;
         return !d.getEntry("int", entry) || d.setEntry("copy", entry);
       }},
      {27, "set bool", [](Dictionary& d) { return d.setBool("b", true); }},
      {29, "set integer", [](Dictionary& d) { return d.setInteger("i", 1); }},
      {33, "set real", [](Dictionary& d) { return d.setReal("r", 1); }},
      {38, "get dictionary",
       [](Dictionary& d) {
         Dictionary read;
         return d.getDictionary("dict", read) || read.holder;
       }},
      {39, "set dictionary",
       [](Dictionary& d) {
         Dictionary read;
         return !d.getDictionary("dict", read) || d.setDictionary("again", read);
       }},
      {40, "get array",
       [](Dictionary& d) {
         Array read;
         return d.getArray("list", read) || read.holder;
       }},
      {41, "set array", [](Dictionary& d) { return d.setArray("again", Array().duplicate()); }},
      {43, "set string", [](Dictionary& d) { return d.setString("s", "x"); }},
      {7, "begin", [](Dictionary& d) { return d.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Each case starts from a fresh dictionary holding an integer, a nested dictionary and an
      // array, so any kind of read has something to find.
      Dictionary dictionary = dictionaryOf("path");
      ASSERT_TRUE(dictionary.setInteger("int", 1));
      ASSERT_TRUE(dictionary.setDictionary("dict", dictionaryOf("inner")));
      ASSERT_TRUE(dictionary.setArray("list", Array().duplicate()));
      host->failEntry(kDictionarySuite, c.entry, 9);
      EXPECT_FALSE(c.run(dictionary));
      host->clearFailures();
      // With failures cleared, clear must succeed and drop the nested references before balanced()
      // checks them.
      EXPECT_TRUE(dictionary.clear());
    }
    EXPECT_TRUE(balanced());
  }
}

// After the document closes, dropping the last handle empties the registry, and the logged count
// before and after shows no host call of that kind was made.
TEST_F(DictionaryTest, TheLastHandleWithoutADocumentLeavesTheRegistryWithoutAHostCall) {
  Dictionary dictionary = dictionaryOf("path");
  closeDocument();
  const int releases = host->state<hostsim::DictionaryLog>().count(3);
  dictionary = Dictionary();
  EXPECT_TRUE(qen::aip::frameworkGlobals().dictionariesByRef.isEmpty());
  EXPECT_EQ(host->state<hostsim::DictionaryLog>().count(3), releases);
}

// An empty handle has no host dictionary and equals another empty handle. Every operation on it,
// or with it as an argument, returns false without any dictionary call.
TEST_F(DictionaryTest, AnEmptyHandleAnswersFalseWithoutAHostCall) {
  Dictionary empty;
  Dictionary path = dictionaryOf("path");
  const int before = dictionaryCalls();
  bool flag = false;
  EXPECT_EQ(empty.hostDictionary(), nullptr);
  EXPECT_TRUE(empty == Dictionary());
  EXPECT_FALSE(empty != Dictionary());
  EXPECT_FALSE(empty.getBool("a", flag));
  EXPECT_FALSE(empty.setBool("a", true));
  EXPECT_FALSE(empty.containsKey("a"));
  EXPECT_FALSE(empty.clear());
  EXPECT_FALSE(empty.setDictionary("a", path));
  EXPECT_FALSE(path.setDictionary("a", empty));
  EXPECT_FALSE(path.setArray("a", Array()));
  EXPECT_EQ(dictionaryCalls(), before);
}

// A host that refuses one suite: what still works and what answers neutrally.
struct RefusedSuite {
  // Each field names an operation's expected result while the named suite version is refused.
  const char* name;
  int32_t version;
  bool setInteger, getInteger, arraySetBool, uidMade, uidNamed, setArt;
};

class RefusedSuiteTest : public testsupport::DictionaryFixture, public ::testing::WithParamInterface<RefusedSuite> {
 protected:
  void SetUp() override {
    // The suite is refused before DictionaryFixture::SetUp starts the plug-in.
    host->refuseSuite(GetParam().name, GetParam().version);
    DictionaryFixture::SetUp();
  }
};

TEST_P(RefusedSuiteTest, OperationsNeedingItAnswerNeutrally) {
  const RefusedSuite& refused = GetParam();
  Dictionary dictionary = dictionaryOf("path");
  ASSERT_NE(dictionary.holder, nullptr);
  EXPECT_EQ(dictionary.setInteger("n", 1), refused.setInteger);
  int64_t integer = 5;
  EXPECT_EQ(dictionary.getInteger("n", integer), refused.getInteger);
  // A failed read must leave the 5 in place.
  EXPECT_EQ(integer, refused.getInteger ? 1 : 5);
  Array array = Array().duplicate();
  EXPECT_EQ(array.setBool(0, true), refused.arraySetBool);
  const qen::core::UID uid = uidOf("inner");
  EXPECT_EQ(!uid.isEmpty(), refused.uidMade);
  EXPECT_EQ(!uid.name().empty(), refused.uidNamed);
  EXPECT_EQ(dictionary.setArt("art", art("inner")), refused.setArt);
}

// Refusing the dictionary or entry suite breaks integer reads and setArt, and refusing the array
// suite breaks only the array write. Refusing the UID suite leaves the unique id unnamed, and
// refusing the UID utils suite leaves it unmade.
INSTANTIATE_TEST_SUITE_P(
    Suites, RefusedSuiteTest,
    ::testing::Values(RefusedSuite{"AI Dictionary Suite", 10, false, false, true, true, true, false},
                      RefusedSuite{"AI Entry Suite", 7, true, false, true, true, true, false},
                      RefusedSuite{"AI Array Suite", 6, true, true, false, true, true, true},
                      RefusedSuite{"AI UID Suite", 8, true, true, true, true, false, false},
                      RefusedSuite{"AI UID Utils Suite", 9, true, true, true, false, false, false}));

}  // namespace
