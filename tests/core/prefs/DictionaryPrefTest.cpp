/*
 * Exercises DictionaryPref, a keyed view over preference data. It is built from a PrefList of
 * keyed PrefData views, keeps the first value of each key and skips null entries, and writes
 * itself as JSON with its keys in order. It offers typed get and getOrCreate calls, add, remove
 * and an iterator. The fixture starts the plugin before each test; keyed and made build
 * dictionaries from JSON snippets, and keysOf drains an iterator. Later tests check that a view
 * over a non-dictionary value refuses every call, and that nested dictionaries made through
 * Preferences survive a save and a fresh load.
 */
#include "core/prefs/DictionaryPref.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/prefs/Preferences.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;
using namespace qen::core;

class DictionaryPrefTest : public testsupport::HostFixture {
 protected:
  // Every test needs a running plugin; a fatal failure in SetUp keeps gtest from running the test
  // body.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  // A free-standing view of the JSON text's value under the key.
  static std::shared_ptr<PrefData> keyed(const std::string& text, const std::string& key) {
    // If prefFromJSON cannot read the text it gives null; the EXPECT records that failure along
    // with the text, and the null is still returned.
    std::shared_ptr<PrefData> view(prefFromJSON(text));
    EXPECT_NE(view, nullptr) << text;
    if (view) view->setKey(key);
    return view;
  }

  static DictionaryPref made(const std::vector<std::shared_ptr<PrefData>>& views, const std::string& key = "") {
    // The list lives only for this call, so these tests depend on the returned dictionary not
    // referring back to it after it is gone.
    PrefList list;
    for (const auto& view : views) list.pushBack(view);
    return DictionaryPref(&list, key);
  }

  static std::vector<std::string> keysOf(DictionaryPref::Iterator it) {
    std::vector<std::string> keys;
    // Keys are recorded in the order the iterator walks them until atEnd, which
    // IteratorsWalkTheMembersInKeyOrder expects to be key order.
    for (; !it.atEnd(); it.next()) keys.push_back(it.key());
    return keys;
  }
};

TEST_F(DictionaryPrefTest, AListedDictionaryHoldsTheFirstValueOfEachKey) {
  // The null entry is skipped and the second "a" (value 2) is dropped, so only a:1 and b:true
  // remain.
  DictionaryPref dictionary = made({keyed("1", "a"), keyed("true", "b"), nullptr, keyed("2", "a")}, "d");
  EXPECT_EQ(dictionary.dataType(), DictionaryPrefType);
  EXPECT_EQ(dictionary.key(), "d");
  EXPECT_EQ(dictionary.jsonText(), R"({"a":1,"b":true})");
  NumberPref number;
  ASSERT_TRUE(dictionary.getNumberPref("a", number));
  EXPECT_EQ(number.intValue(), 1);
  BoolPref flag;
  // A number member is not read as a bool: the call fails and leaves flag empty rather than
  // turning 1 into true.
  EXPECT_FALSE(dictionary.getBoolPref("a", flag));
  EXPECT_TRUE(flag.isEmpty());
  // A dictionary with no list has no members and writes as {}.
  EXPECT_EQ(DictionaryPref(nullptr, "").jsonText(), "{}");
}

TEST_F(DictionaryPrefTest, AddRemoveAndLookUpByKey) {
  DictionaryPref dictionary = made({keyed("1", "a")});
  std::shared_ptr<PrefData> other = keyed("\"x\"", "a");
  // add refuses a key that is already present, even for a value of another kind, so "a" stays 1.
  EXPECT_FALSE(dictionary.add(*other));
  EXPECT_EQ(dictionary.jsonText(), R"({"a":1})");

  std::unique_ptr<PrefData> out = prefFromJSON("7");
  PrefData* before = out.get();
  // For a missing key, both removePrefForKey and prefForKey return false and leave out holding the
  // same object as before.
  EXPECT_FALSE(dictionary.removePrefForKey("missing", out));
  EXPECT_EQ(out.get(), before);
  EXPECT_FALSE(dictionary.prefForKey("missing", out));
  EXPECT_EQ(out.get(), before);

  ASSERT_TRUE(dictionary.removePrefForKey("a", out));
  EXPECT_EQ(out->jsonText(), "1");
  EXPECT_EQ(dictionary.jsonText(), "{}");
  // The cast relies on the removed value being the number 1 checked just above.
  static_cast<NumberPref&>(*out).setIntValue(5);
  EXPECT_EQ(dictionary.jsonText(), "{}") << "a removed member is free-standing";
  // Once "a" is gone, the string that was refused earlier is accepted, so the lookup now finds a
  // StringPref.
  EXPECT_TRUE(dictionary.add(*other));
  ASSERT_TRUE(dictionary.prefForKey("a", out));
  EXPECT_EQ(out->dataType(), StringPrefType);
  EXPECT_FALSE(dictionary.add(dictionary)) << "a dictionary cannot hold itself";
}

TEST_F(DictionaryPrefTest, TypedOperationsFollowTheValueContainerAndStyleRules) {
  DictionaryPref dictionary = made({keyed("\"s\"", "s"), keyed("3", "n")});
  BoolPref flag;
  // "s" holds a string, yet the call still succeeds: flag carries the default true, and the JSON
  // below shows "s" unchanged and nothing added.
  ASSERT_TRUE(dictionary.getOrCreateBoolPref("s", true, flag)) << "another kind: a detached value";
  EXPECT_TRUE(flag.value());
  EXPECT_EQ(dictionary.jsonText(), R"({"n":3,"s":"s"})");

  PointPref point;
  // A missing key is created with the default Point(1, 2), so the plain get that follows finds it.
  ASSERT_TRUE(dictionary.getOrCreatePointPref("p", Point(1, 2), point));
  EXPECT_TRUE(dictionary.getPointPref("p", point));
  EXPECT_EQ(point.value(), Point(1, 2));

  FillStylePref fill;
  // Unlike the bool case above, the fill style form refuses a key that holds another kind and
  // leaves fill empty.
  EXPECT_FALSE(dictionary.getOrCreateFillStylePref("n", FillStyle(), fill));
  EXPECT_TRUE(fill.isEmpty());
  ASSERT_TRUE(dictionary.getOrCreateFillStylePref("f", FillStyle(), fill));
  EXPECT_TRUE(dictionary.getFillStylePref("f", fill));
  DictionaryPref plain(nullptr, "");
  EXPECT_FALSE(dictionary.getDictionaryPref("f", plain)) << "a stored fill style is no plain dictionary";

  DictionaryPref inner(nullptr, "");
  // inner is a live view: the string created through it appears inside the outer dictionary's
  // JSON.
  ASSERT_TRUE(dictionary.getOrCreateDictionaryPref("d", nullptr, inner));
  StringPref text;
  ASSERT_TRUE(inner.getOrCreateStringPref("t", "v", text));
  EXPECT_NE(dictionary.jsonText().find(R"("d":{"t":"v"})"), std::string::npos) << dictionary.jsonText();
}

TEST_F(DictionaryPrefTest, AViewOverAnotherKindRefusesEverything) {
  std::unique_ptr<PrefData> number = prefFromJSON("3");
  DictionaryPref dictionary(nullptr, "");
  // Assigning through the PrefData base makes this dictionary view stand over the number 3 instead
  // of a dictionary.
  static_cast<PrefData&>(dictionary) = *number;
  NumberPref out;
  EXPECT_FALSE(dictionary.getNumberPref("a", out));
  EXPECT_FALSE(dictionary.getOrCreateNumberPref("a", int64_t{1}, out));
  FillStylePref fill;
  EXPECT_FALSE(dictionary.getOrCreateFillStylePref("f", FillStyle(), fill));
  EXPECT_FALSE(dictionary.add(*number));
  std::unique_ptr<PrefData> removed;
  EXPECT_FALSE(dictionary.removePrefForKey("a", removed));
  EXPECT_TRUE(dictionary.iterator().atEnd());
  // None of the refused calls changed the number behind the view.
  EXPECT_EQ(number->jsonText(), "3");
}

TEST_F(DictionaryPrefTest, IteratorsWalkTheMembersInKeyOrder) {
  // The members are given b first and a second; the iterator yields them sorted by key.
  DictionaryPref dictionary = made({keyed("1", "b"), keyed("2", "a")});
  EXPECT_EQ(keysOf(dictionary.iterator()), (std::vector<std::string>{"a", "b"}));
  DictionaryPref::Iterator it = dictionary.iterator();
  std::unique_ptr<PrefData> value;
  // A fresh iterator stands on the first key, "a", whose value is 2.
  ASSERT_TRUE(it.value(value));
  EXPECT_EQ(value->jsonText(), "2");
  // Two steps pass both members; at the end, value fails and key is empty.
  it.next();
  it.next();
  EXPECT_TRUE(it.atEnd());
  EXPECT_FALSE(it.value(value));
  EXPECT_EQ(it.key(), "");
  // A Preferences object that has loaded nothing has no members to iterate.
  EXPECT_TRUE(Preferences().iterator().atEnd());
}

TEST_F(DictionaryPrefTest, NestedDictionariesOfADocumentAreSaved) {
  const std::string folder = testsupport::scratchFolder("dictpref");
  const std::string path = folder + "/Preferences";
  {
    Preferences prefs;
    // loadFile is expected to succeed on this path before anything is saved there, giving empty
    // preferences to build on.
    ASSERT_TRUE(prefs.loadFile(path));
    DictionaryPref outer(nullptr, "");
    ASSERT_TRUE(prefs.getOrCreateDictionaryPref("outer", nullptr, outer));
    DictionaryPref inner(nullptr, "");
    ASSERT_TRUE(outer.getOrCreateDictionaryPref("inner", nullptr, inner));
    StringPref text;
    ASSERT_TRUE(inner.getOrCreateStringPref("name", "value", text));
    RectPref rect;
    ASSERT_TRUE(prefs.getOrCreateRectPref("r", Rect(1, 2, 3, 4), rect));
    ASSERT_TRUE(prefs.save(path));
    std::vector<std::string> keys;
    // The top-level keys must include outer and come out sorted.
    for (Preferences::Iterator it = prefs.iterator(); !it.atEnd(); it.next()) keys.push_back(it.key());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "outer"), keys.end());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

    // A second Preferences reads the saved file, and nested getDictionaryPref calls reach the
    // string two levels down.
    Preferences reread;
    ASSERT_TRUE(reread.loadFile(path));
    DictionaryPref readOuter(nullptr, "");
    ASSERT_TRUE(reread.getDictionaryPref("outer", readOuter));
    DictionaryPref readInner(nullptr, "");
    ASSERT_TRUE(readOuter.getDictionaryPref("inner", readInner));
    ASSERT_TRUE(readInner.getStringPref("name", text));
    EXPECT_EQ(text.value(), "value");
    ASSERT_TRUE(reread.getRectPref("r", rect));
    EXPECT_EQ(rect.value(), Rect(1, 2, 3, 4));
  }
  // The block has ended, so both Preferences objects are destroyed before the folder is deleted.
  fs::remove_all(folder);
}

}  // namespace
