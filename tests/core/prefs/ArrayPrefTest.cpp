/*
 * Tests ArrayPref, a view over a list of preference values parsed from JSON, or over nothing for
 * an empty array. The tests cover reading elements, inserting and removing by index, typed
 * get-or-create at an index, nesting with DictionaryPref, and refusing every operation once the
 * view's data is of another kind.
 */
#include "core/prefs/ArrayPref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/prefs/DictionaryPref.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;

class ArrayPrefTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  // Parses one JSON value into preference data that the list holding it shares.
  static std::shared_ptr<PrefData> view(const std::string& text) {
    return std::shared_ptr<PrefData>(prefFromJSON(text));
  }

  static ArrayPref made(const std::vector<std::string>& texts) {
    PrefList list;
    for (const std::string& text : texts) list.pushBack(view(text));
    return ArrayPref(&list, "");
  }
};

TEST_F(ArrayPrefTest, AListedArrayHoldsEveryValueInOrder) {
  ArrayPref array = made({"\"x\"", "1", "true"});
  EXPECT_EQ(array.dataType(), ArrayPrefType);
  EXPECT_EQ(array.count(), 3u);
  std::unique_ptr<PrefData> out;
  ASSERT_TRUE(array.elementAt(0, out));
  EXPECT_EQ(out->jsonText(), "\"x\"");
  PrefData* before = out.get();
  // Index 3 in a three-element array fails and leaves out pointing at the same value as before.
  EXPECT_FALSE(array.elementAt(3, out));
  EXPECT_EQ(out.get(), before);
  EXPECT_EQ(ArrayPref(nullptr, "").jsonText(), "[]");
}

TEST_F(ArrayPrefTest, InsertRemoveAndPopKeepTheOrder) {
  ArrayPref array = made({"\"x\"", "\"y\"", "\"z\""});
  ASSERT_TRUE(array.insert(1, *view("\"w\"")));
  EXPECT_EQ(array.jsonText(), R"(["x","w","y","z"])");
  // Inserting at 4 in a four-element array appends; 6 is past the five elements then held, so it
  // is refused.
  ASSERT_TRUE(array.insert(4, *view("1")));
  EXPECT_FALSE(array.insert(6, *view("2")));
  EXPECT_EQ(array.jsonText(), R"(["x","w","y","z",1])");

  std::unique_ptr<PrefData> out;
  ASSERT_TRUE(array.removeAt(0, out));
  EXPECT_EQ(out->jsonText(), "\"x\"");
  ASSERT_TRUE(array.popBack(out));
  EXPECT_EQ(out->jsonText(), "1");
  EXPECT_EQ(array.jsonText(), R"(["w","y","z"])");
  EXPECT_FALSE(array.removeAt(3, out));
  EXPECT_TRUE(array.pushBack(*out)) << "a removed element can be added again";
  // An array cannot be pushed into itself.
  EXPECT_FALSE(array.pushBack(array));
  array.clear();
  EXPECT_EQ(array.count(), 0u);
  EXPECT_FALSE(array.popBack(out));
  // The failed pop leaves out as it was, still holding the 1 popped earlier.
  EXPECT_EQ(out->jsonText(), "1");
}

TEST_F(ArrayPrefTest, TypedOperationsUseTheIndex) {
  ArrayPref array(nullptr, "");
  BoolPref flag;
  ASSERT_TRUE(array.getOrCreateBoolPref(0, true, flag));
  EXPECT_EQ(array.count(), 1u);
  BoolPref again;
  ASSERT_TRUE(array.getBoolPref(0, again));
  EXPECT_TRUE(again.value());

  ArrayPref strings = made({"\"s\""});
  ASSERT_TRUE(strings.getOrCreateBoolPref(0, true, flag));
  // Index 0 holds a string, so the new bool is inserted in front of it instead of replacing it.
  EXPECT_EQ(strings.jsonText(), R"([true,"s"])") << "inserted before the other kind";

  ArrayPref empty(nullptr, "");
  ASSERT_TRUE(empty.getOrCreateBoolPref(5, true, flag));
  EXPECT_TRUE(flag.value());
  EXPECT_EQ(empty.count(), 0u) << "past the end the value stays outside";

  FillStylePref fill;
  ArrayPref numbers = made({"1"});
  // Here index 0 holds a number, and the fill style get-or-create fails instead of inserting.
  EXPECT_FALSE(numbers.getOrCreateFillStylePref(0, FillStyle(), fill));
  ASSERT_TRUE(empty.getOrCreateFillStylePref(0, FillStyle(), fill));
  EXPECT_EQ(empty.count(), 1u);
  EXPECT_TRUE(empty.getFillStylePref(0, fill));
  EXPECT_EQ(fill.key(), "");

  DictionaryPref inner(nullptr, "");
  ASSERT_TRUE(empty.getOrCreateDictionaryPref(1, nullptr, inner));
  NumberPref number;
  ASSERT_TRUE(inner.getOrCreateNumberPref("n", int64_t{4}, number));
  ArrayPref nested(nullptr, "");
  ASSERT_TRUE(inner.getOrCreateArrayPref("a", nullptr, nested));
  PointPref point;
  ASSERT_TRUE(nested.getOrCreatePointPref(0, Point(1, 2), point));
  const std::string text = empty.jsonText();
  // The expected text lists "a" before "n" although "n" was created first, and stores the point as
  // an object with "__x" and "__y".
  EXPECT_NE(text.find(R"({"a":[{"__x":1.0,"__y":2.0}],"n":4})"), std::string::npos) << text;
}

TEST_F(ArrayPrefTest, AViewOverAnotherKindRefusesEverything) {
  std::unique_ptr<PrefData> text = prefFromJSON("\"t\"");
  ArrayPref array(nullptr, "");
  // Overwrites the view's base data with string data, so the view no longer holds an array.
  static_cast<PrefData&>(array) = *text;
  std::unique_ptr<PrefData> out;
  EXPECT_EQ(array.count(), 0u);
  EXPECT_FALSE(array.elementAt(0, out));
  EXPECT_FALSE(array.pushBack(*text));
  EXPECT_FALSE(array.insert(0, *text));
  EXPECT_FALSE(array.popBack(out));
  EXPECT_FALSE(array.removeAt(0, out));
  array.clear();
  StringPref string;
  EXPECT_FALSE(array.getOrCreateStringPref(0, "x", string));
  // None of the refused calls, clear included, changed the string value.
  EXPECT_EQ(text->jsonText(), "\"t\"");
}

}  // namespace
