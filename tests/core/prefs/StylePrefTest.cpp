/*
 * Tests the style preference views for dash, fill and stroke styles and for their Map forms, which
 * hold one flag per field. Each view stores its style as a JSON dictionary of "__"-prefixed
 * members. The fixture starts the plugin before each test. storedAs wraps a dictionary parsed from
 * text in a view, the way a nested style is read, and readBackType parses a view's text again
 * through prefFromJSON to see which kind the factory recognises. The cases cover clamping of dash
 * counts, tolerant reads of missing or mistyped members, cap and join names, in-place updates seen
 * through copies, sharing of an already viewed record, and refusal to make anything after
 * shutdown.
 */
#include "core/prefs/StylePref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/prefs/aipPersistentData.h"
#include "core/prefs/jsonText.h"
#include "tests/core/prefs/KeptRecords.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;
namespace plat = qen::plat;
namespace aip = qen::aip;

class StylePrefTest : public testsupport::HostFixture {
 protected:
  // The ASSERT inside SetUp ends the test when startPlugin fails, so no test body runs without a
  // started plugin.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  // A view over a stored dictionary parsed from the text, as a nested style is read.
  template <class View>
  static View storedAs(const std::string& text) {
    // The parsed node becomes a platform value that the view is built over. The EXPECT reports the
    // offending text if the view comes out empty.
    plat::PersistentData* value = aip::persistentValueForNode(qen::json::parse(text));
    View view(value);
    EXPECT_FALSE(view.isEmpty()) << text;
    return view;
  }

  static DashStyle dash(int16_t count, double offset) {
    DashStyle made;
    made.count = count;
    made.offset = offset;
    // Every slot gets the lengths 1 through 6 whatever the count, so the tests can see exactly
    // which slots the stored count keeps.
    for (int i = 0; i < 6; ++i) made.lengths[i] = i + 1;
    return made;
  }

  static StrokeStyle stroke(double width, int32_t cap, int32_t join) {
    StrokeStyle made;
    made.color = ArtColor(0.5);
    made.overprint = true;
    made.width = width;
    made.dash = dash(2, 0.5);
    made.cap = cap;
    made.join = join;
    made.miterLimit = 4;
    return made;
  }

  // The kind the factory makes of the view's stored text.
  static PrefType readBackType(const PrefData& view) {
    std::unique_ptr<PrefData> read = prefFromJSON(view.jsonText());
    return read ? read->dataType() : UnknownPrefType;
  }
};

TEST_F(StylePrefTest, DashStylesStoreAtMostSixLengthsOfTheAbsoluteCount) {
  DashStyle example;
  example.count = 2;
  example.lengths[0] = 3;
  example.lengths[1] = 1;
  example.offset = 0.5;
  // Only the first count lengths are written, each as a real, and the members come out in key
  // order.
  EXPECT_EQ(DashStylePref(example, "d").jsonText(), R"({"__ct":2,"__lens":[3.0,1.0],"__off":0.5})");

  const struct {
    int16_t count;
    int16_t stored;
  } cases[] = {{8, 6}, {-2, 2}, {0, 0}, {6, 6}};
  for (const auto& c : cases) {
    DashStylePref view(dash(c.count, 0), "d");
    const DashStyle read = view.value();
    EXPECT_EQ(read.count, c.stored) << c.count;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(read.lengths[i], i < c.stored ? i + 1 : 0) << c.count << " " << i;
  }
}

TEST_F(StylePrefTest, DashValuesReadWhatIsThereAndKeepDefaultsForTheRest) {
  // A count of 3 with only one stored length reads that one length. The missing lengths and the
  // missing offset keep their defaults of 0.
  const DashStyle short_ = storedAs<DashStylePref>(R"({"__ct":3,"__lens":[4]})").value();
  EXPECT_EQ(short_.count, 3);
  EXPECT_EQ(short_.lengths[0], 4);
  EXPECT_EQ(short_.lengths[1], 0);
  EXPECT_EQ(short_.offset, 0);
  // Members of the wrong JSON type are skipped: a string count and a boolean offset both read as
  // 0.
  const DashStyle wrong = storedAs<DashStylePref>(R"({"__ct":"3","__off":true,"__lens":[1,"x",3]})").value();
  EXPECT_EQ(wrong.count, 0);
  EXPECT_EQ(wrong.offset, 0);
  // With count 9 the list is still read position by position. The string at index 1 is skipped,
  // but index 2 still yields 3.
  EXPECT_EQ(storedAs<DashStylePref>(R"({"__ct":9,"__lens":[1,"x",3]})").value().lengths[2], 3);
}

TEST_F(StylePrefTest, MapsStoreEveryFlagAndReadThemBack) {
  DashStyle::Map dashMap(false);
  dashMap.lengths[4] = true;
  dashMap.offset = true;
  DashStyleMapPref dashView(dashMap, "m");
  // Every flag is written, true or false, including all six entries of the lengths list.
  EXPECT_EQ(dashView.jsonText(), R"({"__ctKn":false,"__lensKn":[false,false,false,false,true,false],"__offKn":true})");
  EXPECT_TRUE(dashView.value().lengths[4]);
  EXPECT_FALSE(dashView.value().count);

  StrokeStyle::Map strokeMap(false);
  strokeMap.dash.count = true;
  strokeMap.join = true;
  StrokeStyleMapPref strokeView(strokeMap, "s");
  const StrokeStyle::Map read = strokeView.value();
  EXPECT_TRUE(read.dash.count);
  EXPECT_TRUE(read.join);
  EXPECT_FALSE(read.cap);
  EXPECT_FALSE(read.dash.offset);

  // A Map built with true sets every flag, and both the colour and overprint flags survive the
  // trip through storage.
  FillStyle::Map fillMap(true);
  const FillStyle::Map fillRead = FillStyleMapPref(fillMap, "f").value();
  EXPECT_TRUE(fillRead.color && fillRead.overprint);
}

TEST_F(StylePrefTest, StrokeStylesRoundTripWithNamedCapsAndJoins) {
  StrokeStylePref view(stroke(2.5, StrokeStyle::CapProjecting, StrokeStyle::JoinBevel), "s");
  const StrokeStyle read = view.value();
  EXPECT_EQ(read.width, 2.5);
  EXPECT_TRUE(read.overprint);
  EXPECT_EQ(read.cap, StrokeStyle::CapProjecting);
  EXPECT_EQ(read.join, StrokeStyle::JoinBevel);
  EXPECT_EQ(read.miterLimit, 4);
  EXPECT_EQ(read.dash.count, 2);
  EXPECT_EQ(read.dash.offset, 0.5);
  EXPECT_EQ(read.color.channels().gray, 0.5);

  // Cap 130 and join 140 are not among the named codes, so reading them falls back to CapButt and
  // JoinMiter.
  const StrokeStyle odd = StrokeStylePref(stroke(1, 130, 140), "s").value();
  EXPECT_EQ(odd.cap, StrokeStyle::CapButt);
  EXPECT_EQ(odd.join, StrokeStyle::JoinMiter);

  const struct {
    const char* cap;
    const char* join;
    int32_t capCode;
    int32_t joinCode;
  } names[] = {
      {"Round", "bevel", 100, 120}, {"round", "round", 110, 110}, {"proj", "miter", 120, 100}, {"", "x", 100, 100}};
  for (const auto& n : names) {
    const std::string text = std::string(R"({"__cap":")") + n.cap + R"(","__jn":")" + n.join + "\"}";
    const StrokeStyle named = storedAs<StrokeStylePref>(text).value();
    EXPECT_EQ(named.cap, n.capCode) << text;
    EXPECT_EQ(named.join, n.joinCode) << text;
  }
}

TEST_F(StylePrefTest, SetValueUpdatesInPlaceAndReplacesTheNestedDash) {
  StrokeStylePref view(stroke(1, StrokeStyle::CapRound, StrokeStyle::JoinRound), "s");
  StrokeStylePref copy(view);
  StrokeStyle second = stroke(3, StrokeStyle::CapButt, StrokeStyle::JoinMiter);
  second.dash = dash(4, 1.5);
  ASSERT_TRUE(view.setValue(second));
  const std::string text = view.jsonText();
  // find and rfind agree only when "__dash" occurs at most once. This proves the nested dash
  // dictionary is replaced, not added beside the old one.
  EXPECT_EQ(text.find("__dash"), text.rfind("__dash")) << text;
  // The copy was taken before setValue yet sees the new dash and width, so setValue updates the
  // shared record in place.
  EXPECT_EQ(copy.value().dash.count, 4);
  EXPECT_EQ(copy.value().dash.offset, 1.5);
  EXPECT_EQ(copy.value().width, 3);

  DashStylePref dashView(dash(6, 0), "d");
  ASSERT_TRUE(dashView.setValue(dash(1, 0)));
  // Shrinking the count from 6 to 1 leaves a single length in the stored list.
  EXPECT_EQ(dashView.jsonText(), R"({"__ct":1,"__lens":[1.0],"__off":0.0})");
}

TEST_F(StylePrefTest, EmptyViewsHaveTheirKindAndDefaultValues) {
  EXPECT_EQ(FillStyleMapPref().dataType(), FillStyleMapPrefType);
  EXPECT_EQ(StrokeStylePref().dataType(), StrokeStylePrefType);
  EXPECT_EQ(StrokeStylePref().value().cap, StrokeStyle::CapButt);
  EXPECT_FALSE(FillStyleMapPref().value().color);
  EXPECT_FALSE(DashStylePref().setValue(DashStyle()));
  // Over a value of another kind: the kind stays the class's, the value the default.
  std::unique_ptr<PrefData> number = prefFromJSON("3");
  FillStylePref fill;
  // After the assignment the view still reports FillStylePrefType although it sits on a number. It
  // refuses the store, and the number's text stays "3".
  static_cast<PrefData&>(fill) = *number;
  EXPECT_EQ(fill.dataType(), FillStylePrefType);
  EXPECT_FALSE(fill.setValue(FillStyle()));
  EXPECT_EQ(number->jsonText(), "3");
}

TEST_F(StylePrefTest, StoredStylesAreRecognisedAsTheirOwnKind) {
  FillStyle fill;
  fill.color = ArtColor(0.25);
  const struct {
    std::unique_ptr<PrefData> view;
    PrefType type;
  } cases[] = {
      {std::make_unique<DashStylePref>(dash(3, 1), "k"), DashStylePrefType},
      {std::make_unique<DashStyleMapPref>(DashStyle::Map(true), "k"), DashStyleMapPrefType},
      {std::make_unique<FillStylePref>(fill, "k"), FillStylePrefType},
      {std::make_unique<FillStyleMapPref>(FillStyle::Map(false), "k"), FillStyleMapPrefType},
      {std::make_unique<StrokeStylePref>(stroke(1, 100, 100), "k"), StrokeStylePrefType},
      {std::make_unique<StrokeStyleMapPref>(StrokeStyle::Map(false), "k"), StrokeStyleMapPrefType},
  };
  // Each view keeps the key it was built with. Its stored text, parsed again by the factory, must
  // come back as the same kind.
  for (const auto& c : cases) {
    EXPECT_EQ(c.view->key(), "k");
    EXPECT_EQ(readBackType(*c.view), c.type) << c.view->jsonText();
  }
}

TEST_F(StylePrefTest, AStoredDictionaryAlreadyViewedSharesItsRecord) {
  DashStylePref first(dash(2, 0), "d");
  // Builds a second platform value over the very node that the first view already stores.
  plat::PersistentData* again = aip::persistentValueForNode(accessSharedData(first)->node());
  DashStylePref second(again);
  // After the constructor runs, the caller's pointer is null, and the new view compares equal to
  // first. A write through second is then seen through first, so both views share one record.
  EXPECT_EQ(again, nullptr) << "the duplicate is deleted";
  EXPECT_TRUE(second == first);
  ASSERT_TRUE(second.setValue(dash(5, 0)));
  EXPECT_EQ(first.value().count, 5);
}

TEST_F(StylePrefTest, AfterShutDownNothingIsMade) {
  const testsupport::KeptRecords kept;
  stopPlugin();
  // After stopPlugin, both a newly made view and a view over a stored value come out empty. The
  // test still owns stored and deletes it itself.
  DashStylePref made(dash(2, 0), "d");
  EXPECT_TRUE(made.isEmpty());
  plat::PersistentData* stored = aip::persistentValueForNode(qen::json::parse(R"({"__ct":1})"));
  FillStylePref nested(stored);
  EXPECT_TRUE(nested.isEmpty());
  delete stored;
}

}  // namespace
