/*
 * Tests the Array and Entry wrappers against the simulated host's array, entry and dictionary
 * suites, on the dictionary fixture. counting builds arrays and integers reads them back. arrayLog
 * counts host array calls by number, and failEntry makes a chosen call of a suite fail, so the
 * wrappers' failure paths can be seen. Tests whose handles live in an inner block check balanced()
 * only after the block has let them go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/art/Dictionary.h"
#include "core/host/FrameworkGlobals.h"
#include "tests/core/art/DictionaryFixture.h"

namespace {

using qen::core::UID;
using qen::core::ai::Array;
using qen::core::ai::Dictionary;
using qen::core::ai::Entry;
namespace ai = qen::core::ai;

// The suite names that failEntry takes to pick the suite whose call fails.
constexpr const char* kArraySuite = kHostSuiteName<AIArraySuite>;
constexpr const char* kEntrySuite = kHostSuiteName<AIEntrySuite>;

class ArrayEntryTest : public testsupport::DictionaryFixture {
 protected:
  // A new array holding the integers 0, 1, 2, …
  Array counting(int size) {
    // A default Array has no host array, so duplicate gives a fresh one, which setInteger(i, i)
    // grows one index at a time: counting(3) holds 0, 1, 2.
    Array array = Array().duplicate();
    for (int i = 0; i < size; ++i) EXPECT_TRUE(array.setInteger(i, i));
    return array;
  }
  std::vector<int64_t> integers(const Array& array) {
    std::vector<int64_t> values;
    for (int32_t i = 0; i < array.size(); ++i) {
      // getInteger leaves the value alone on failure, so an unreadable element shows up as -1.
      int64_t value = -1;
      array.getInteger(i, value);
      values.push_back(value);
    }
    return values;
  }
  hostsim::ArrayLog& arrayLog() { return host->state<hostsim::ArrayLog>(); }
};

TEST_F(ArrayEntryTest, SwapEntriesChecksItsIndicesBeforeAskingTheHost) {
  {
    Array array = counting(3);
    // The same index twice, an index equal to the size 3, and negative indices are all refused
    // before any host call, so the log's count for 11 stays 0.
    const int32_t refused[][2] = {{1, 1}, {0, 3}, {3, 0}, {-1, 0}, {0, -1}};
    for (const auto& pair : refused) EXPECT_FALSE(array.swapEntries(pair[0], pair[1]));
    EXPECT_EQ(arrayLog().count(11), 0);
    EXPECT_TRUE(array.swapEntries(0, 2));
    // Swapping the ends of 0, 1, 2 gives 2, 1, 0.
    EXPECT_EQ(integers(array), (std::vector<int64_t>{2, 1, 0}));
  }
  EXPECT_TRUE(balanced());
}

TEST_F(ArrayEntryTest, ClearDeletesTheFirstEntryUntilNoneIsLeft) {
  Array three = counting(3);
  EXPECT_TRUE(three.clear());
  EXPECT_EQ(three.size(), 0);
  // Three elements, three host calls counted under 6: the first entry is deleted until the size is
  // 0.
  EXPECT_EQ(arrayLog().count(6), 3);
  Array none = counting(0);
  EXPECT_TRUE(none.clear());
  // An empty array needs no call and still clears.
  EXPECT_EQ(arrayLog().count(6), 3);
  Array failing = counting(2);
  host->failEntry(kArraySuite, 6, 4);
  // With that call failing, clear reports failure.
  EXPECT_FALSE(failing.clear());
}

TEST_F(ArrayEntryTest, EntryTypesAndTheirTypedReads) {
  // Each key holds one host type; only the read of its public type answers.
  struct Case {
    int32_t hostType;
    int32_t publicType;
  };
  // Plain and Unicode strings both read as strings, UID and UIDREF both read as UIDs, and 40 is a
  // type the wrapper does not know.
  const Case cases[] = {
      {kHostBooleanEntry, ai::BoolEntryType},
      {kHostIntegerEntry, ai::IntegerEntryType},
      {kHostRealEntry, ai::RealEntryType},
      {kHostStringEntry, ai::StringEntryType},
      {kHostUnicodeStringEntry, ai::StringEntryType},
      {kHostDictEntry, ai::DictEntryType},
      {kHostArrayEntry, ai::ArrayEntryType},
      {kHostBinaryEntry, ai::BinaryEntryType},
      {kHostArtStyleEntry, ai::ArtStyleEntryType},
      {kHostUIDEntry, ai::UIDEntryType},
      {kHostUIDREFEntry, ai::UIDEntryType},
      {40, ai::UnknownEntryType},
  };
  {
    // Each key is a host type number, so the loop finds each case's entry by
    // std::to_string(hostType); the types the setters cannot make are stored raw.
    Dictionary dictionary = dictionaryOf("path");
    ASSERT_TRUE(dictionary.setBool("2", true));
    ASSERT_TRUE(dictionary.setInteger("1", -7));
    ASSERT_TRUE(dictionary.setReal("3", 0.5));
    ASSERT_TRUE(dictionary.setString("26", "ü"));
    ASSERT_TRUE(dictionary.setDictionary("5", dictionaryOf("inner")));
    ASSERT_TRUE(dictionary.setArray("6", counting(1)));
    ASSERT_TRUE(dictionary.setUID("18", uidOf("inner")));
    for (int32_t raw : {int32_t{kHostStringEntry}, int32_t{kHostBinaryEntry}, int32_t{kHostArtStyleEntry},
                        int32_t{kHostUIDEntry}, int32_t{40}})
      storeRaw("path", std::to_string(raw), raw);
    // The text of key 4, last byte included, must later read back unchanged through getString.
    values().dictionaryOf(model("path")).items.at("4")->text = "bytes\xff";

    for (const Case& c : cases) {
      SCOPED_TRACE(c.hostType);
      Entry entry;
      ASSERT_TRUE(dictionary.getEntry(std::to_string(c.hostType), entry));
      EXPECT_EQ(entry.entryType(), c.publicType);
      bool flag = false;
      int64_t integer = 0;
      double real = 0;
      std::string text;
      Array array;
      Dictionary nested;
      UID uid;
      qen::core::Art art;
      const bool readable[] = {
          entry.asBool(flag),         entry.asInteger(integer), entry.asReal(real), entry.asString(text),
          entry.asDictionary(nested), entry.asArray(array),     entry.asUID(uid),   entry.asArt(art)};
      const int32_t readTypes[] = {ai::BoolEntryType, ai::IntegerEntryType, ai::RealEntryType, ai::StringEntryType,
                                   ai::DictEntryType, ai::ArrayEntryType,   ai::UIDEntryType,  ai::UIDEntryType};
      // A read answers only when its type is the entry's public type, and a plain UID entry
      // answers none; asArt counts as a UID read, so a UIDREF entry answers asUID and asArt.
      for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(readable[i], readTypes[i] == c.publicType && c.hostType != kHostUIDEntry) << "read " << i;
    }
    int64_t integer = 0;
    std::string text;
    EXPECT_TRUE(dictionary.getInteger("1", integer));
    EXPECT_EQ(integer, -7);
    EXPECT_TRUE(dictionary.getString("4", text));
    EXPECT_EQ(text, "bytes\xff");
    EXPECT_TRUE(dictionary.getString("26", text));
    EXPECT_EQ(text, "ü");
    EXPECT_EQ(Entry().entryType(), ai::UnknownEntryType);
    EXPECT_TRUE(Entry().isEmpty());
  }
  EXPECT_TRUE(balanced());
}

TEST_F(ArrayEntryTest, AFailedConversionIsNoValue) {
  Array array = counting(1);
  host->failEntry(kEntrySuite, 5, 3);
  int64_t value = 42;
  // The failed conversion answers false and leaves the caller's 42 in place.
  EXPECT_FALSE(array.getInteger(0, value));
  EXPECT_EQ(value, 42);
}

TEST_F(ArrayEntryTest, ScalarsRoundTripAndOutOfRangeIntegersAreRefused) {
  {
    Array array = Array().duplicate();
    EXPECT_TRUE(array.setInteger(0, -7));
    // 2^32 + 5 is out of range, so it is refused and the size stays 1.
    EXPECT_FALSE(array.setInteger(1, (int64_t{1} << 32) + 5));
    EXPECT_EQ(array.size(), 1);
    // Each set at the index equal to the size appends, at 1, then 2, then 3.
    EXPECT_TRUE(array.setBool(1, true));
    EXPECT_TRUE(array.setReal(2, 1e300));
    EXPECT_TRUE(array.setString(3, "ä"));
    int64_t integer = 0;
    bool flag = false;
    double real = 0;
    std::string text;
    EXPECT_TRUE(array.getInteger(0, integer) && array.getBool(1, flag) && array.getReal(2, real) &&
                array.getString(3, text));
    EXPECT_EQ(integer, -7);
    EXPECT_TRUE(flag);
    // 1e300 comes back clamped to FLT_MAX.
    EXPECT_EQ(real, FLT_MAX);
    EXPECT_EQ(text, "ä");
    EXPECT_FALSE(array.getBool(0, flag));
    // An index outside the array is refused by the host.
    EXPECT_FALSE(array.setBool(9, true));
    EXPECT_FALSE(array.getInteger(9, integer));
    EXPECT_FALSE(array.deleteEntry(-1));
    EXPECT_TRUE(array.deleteEntry(0));
    EXPECT_EQ(array.size(), 3);
  }
  EXPECT_TRUE(balanced());
}

TEST_F(ArrayEntryTest, ElementArraysAndDictionariesShareTheirHolders) {
  {
    Array outer = Array().duplicate();
    Array inner = counting(2);
    Dictionary dictionary = dictionaryOf("inner");
    ASSERT_TRUE(outer.setArray(0, inner));
    ASSERT_TRUE(outer.setDictionary(1, dictionary));
    Array read;
    ASSERT_TRUE(outer.getArray(0, read));
    // Reading back gives a handle equal to inner, not a new array.
    EXPECT_TRUE(read == inner);
    EXPECT_EQ(inner.holder->count, 2);
    Dictionary readDictionary;
    ASSERT_TRUE(outer.getDictionary(1, readDictionary));
    EXPECT_TRUE(readDictionary == dictionary);
    // Index 1 holds a dictionary, so getArray fails and leaves read as it was.
    EXPECT_FALSE(outer.getArray(1, read));
    EXPECT_TRUE(read == inner);

    Entry element;
    ASSERT_TRUE(outer.getEntry(0, element));
    Array viaEntry;
    ASSERT_TRUE(element.asArray(viaEntry));
    EXPECT_TRUE(viaEntry == inner);
    EXPECT_TRUE(outer.setEntry(2, element));
    EXPECT_EQ(outer.size(), 3);
    // appendArray adds inner's two elements, taking the size from 3 to 5; an Array with no host
    // array is refused.
    EXPECT_TRUE(outer.appendArray(inner));
    EXPECT_EQ(outer.size(), 5);
    EXPECT_FALSE(outer.appendArray(Array()));
  }
  EXPECT_TRUE(balanced());
}

TEST_F(ArrayEntryTest, DuplicateMakesANewHostArray) {
  {
    Array empty;
    Array made = empty.duplicate();
    // Even an empty handle gets a new host array, with one holder.
    EXPECT_FALSE(made == empty);
    EXPECT_NE(made.hostArray(), nullptr);
    EXPECT_EQ(made.size(), 0);
    EXPECT_EQ(made.holder->count, 1);

    Array original = counting(3);
    Array copy = original.duplicate();
    EXPECT_FALSE(copy == original);
    EXPECT_EQ(integers(copy), (std::vector<int64_t>{0, 1, 2}));
    // The copy is independent: deleting from it leaves the original's 3 elements.
    EXPECT_TRUE(copy.deleteEntry(0));
    EXPECT_EQ(original.size(), 3);

    // A failed copy still answers a usable array.
    host->failEntry(kArraySuite, 3, 8);
    Array fallback = original.duplicate();
    EXPECT_EQ(fallback.size(), 0);
    EXPECT_TRUE(fallback.setBool(0, true));
  }
  EXPECT_TRUE(balanced());
}

TEST_F(ArrayEntryTest, TheLastHandleOfAnEntryHoldingADictionaryGivesItsReferencesBack) {
  Dictionary dictionary = dictionaryOf("path");
  ASSERT_TRUE(dictionary.setDictionary("nested", dictionaryOf("inner")));
  {
    Entry entry;
    ASSERT_TRUE(dictionary.getEntry("nested", entry));
    // The sequence is cleared after getEntry, so it records only the calls made as the entry's
    // last handle goes out of scope.
    values().sequence.clear();
  }
  const std::string entrySuite = kEntrySuite;
  const std::string dictionarySuite = kHostSuiteName<AIDictionarySuite>;
  EXPECT_EQ(values().sequence, (std::vector<std::string>{entrySuite + " 2", entrySuite + " 0", entrySuite + " 15",
                                                         dictionarySuite + " 3", entrySuite + " 1"}));
  // No entry is left in the framework's by-reference table.
  EXPECT_TRUE(qen::aip::frameworkGlobals().entriesByRef.isEmpty());
}

}  // namespace
