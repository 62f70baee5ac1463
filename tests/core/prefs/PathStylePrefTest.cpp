/*
 * Tests that PathStylePref and PathStyleMapPref store a path style as nested JSON members and read
 * it back. Each test starts the plug-in and builds a view from a style or map under a key. It then
 * checks the view's jsonText, the typed value read through the view or a copy, or the kind that
 * prefFromJSON and __dictionaryPrefType give the stored text. One test edits the stored dictionary
 * directly through accessSharedData, to show that members which are gone read as defaults.
 */
#include "core/prefs/PathStylePref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/prefs/aipPersistentData.h"
#include "core/prefs/jsonText.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;
namespace plat = qen::plat;
namespace aip = qen::aip;

class PathStylePrefTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  // Parses the text back into a typed view, so a test can check which kind the stored form is
  // recognised as; prefFromJSON gives null for text it cannot type.
  static std::unique_ptr<PrefData> fromText(const std::string& text) { return prefFromJSON(text); }

  // Sets nearly every member away from its default, so a read that fell back to defaults would
  // show. Only resolution and stroke width vary, so two results can be told apart, as 300 and 600
  // are in the round-trip test.
  static PathStyle styled(double resolution, double width) {
    PathStyle style;
    style.fillPaint = true;
    style.fill.color = ArtColor(0.25);
    style.fill.overprint = true;
    style.strokePaint = true;
    style.stroke.width = width;
    style.stroke.cap = StrokeStyle::CapRound;
    style.stroke.dash.count = 1;
    style.stroke.dash.lengths[0] = 2;
    style.evenOdd = true;
    style.resolution = resolution;
    return style;
  }

  // The number of times the key is a member name in the text.
  static int occurrences(const std::string& text, const std::string& key) {
    int found = 0;
    // The key is searched with its quotes, so "__f" does not match inside a longer name. Each
    // search restarts one past the last hit, so for a text holding "__f" once the loop runs one
    // time and returns 1.
    for (size_t at = text.find("\"" + key + "\""); at != std::string::npos; at = text.find("\"" + key + "\"", at + 1))
      ++found;
    return found;
  }
};

TEST_F(PathStylePrefTest, TheDefaultPathStyleIsStoredWithEveryNestedMember) {
  PathStylePref view(PathStyle(), "p");
  EXPECT_EQ(view.dataType(), PathStylePrefType);
  std::unique_ptr<PrefData> read = fromText(view.jsonText());
  ASSERT_NE(read, nullptr) << view.jsonText();
  EXPECT_EQ(read->dataType(), PathStylePrefType) << view.jsonText();
  const std::string text = view.jsonText();
  // The defaults include a resolution of 800.0, the same value an empty view reports later;
  // "__type" is checked only for presence.
  for (const char* member :
       {R"("__uf":false)", R"("__us":false)", R"("__eo":false)", R"("__res":800.0)", R"("__oprnt":false)",
        R"("__cap":"butt")", R"("__jn":"miter")", R"("__ct":0)", R"("__lens":[])", R"("__type":)"}) {
    EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;
  }
}

TEST_F(PathStylePrefTest, PathStylesRoundTripAndSetValueReplacesTheNestedStyles) {
  PathStylePref view(styled(300, 1), "p");
  // The copy shares the stored record with view, so copy reads the style set through view: 600 and
  // 4, not the 300 and 1 it was made with.
  PathStylePref copy(view);
  ASSERT_TRUE(view.setValue(styled(600, 4)));
  const PathStyle read = copy.value();
  EXPECT_TRUE(read.fillPaint && read.strokePaint && read.evenOdd);
  EXPECT_EQ(read.resolution, 600);
  EXPECT_TRUE(read.fill.overprint);
  EXPECT_EQ(read.fill.color.channels().gray, 0.25);
  EXPECT_EQ(read.stroke.width, 4);
  EXPECT_EQ(read.stroke.cap, StrokeStyle::CapRound);
  EXPECT_EQ(read.stroke.dash.count, 1);
  EXPECT_EQ(read.stroke.dash.lengths[0], 2);
  const std::string text = view.jsonText();
  // Exactly one of each shows that setValue replaced the nested "__f" and "__s" dictionaries
  // instead of adding a second set.
  EXPECT_EQ(occurrences(text, "__f"), 1) << text;
  EXPECT_EQ(occurrences(text, "__s"), 1) << text;
}

TEST_F(PathStylePrefTest, ValuesReadWhatIsThereOverDefaults) {
  PathStylePref path(styled(300, 2), "p");
  auto* stored = static_cast<aip::PersistentDictionary*>(accessSharedData(path));
  // removeForKey hands back the removed value, which is deleted here; afterwards only "__res" is
  // left, as the next line checks.
  for (const char* key : {"__f", "__s", "__uf", "__us", "__eo"}) delete stored->removeForKey(key);
  ASSERT_EQ(path.jsonText(), R"({"__res":300.0})");
  // Members that are gone read as their defaults, giving fillPaint false and a butt cap, while the
  // kept resolution 300 is read.
  const PathStyle read = path.value();
  EXPECT_EQ(read.resolution, 300);
  EXPECT_FALSE(read.fillPaint);
  EXPECT_EQ(read.stroke.cap, StrokeStyle::CapButt);
  // An empty view has no stored record: it reports the default resolution 800 and refuses
  // setValue, and an empty map view gives a map whose resolution is false.
  EXPECT_EQ(PathStylePref().value().resolution, 800);
  EXPECT_FALSE(PathStylePref().setValue(PathStyle()));
  EXPECT_FALSE(PathStyleMapPref().value().resolution);
}

TEST_F(PathStylePrefTest, MapsRoundTripWithTheirNestedMaps) {
  PathStyle::Map map(false);
  map.fill.overprint = true;
  map.stroke.dash.lengths[5] = true;
  map.stroke.width = true;
  map.resolution = true;
  // Only the members set true above are marked; the view is stored under key "m", and its text
  // types back as a map.
  PathStyleMapPref view(map, "m");
  EXPECT_EQ(view.dataType(), PathStyleMapPrefType);
  std::unique_ptr<PrefData> read = fromText(view.jsonText());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->dataType(), PathStyleMapPrefType) << view.jsonText();
  PathStyle::Map again(true);
  again.fill.color = false;
  // setValue with a map that is all true except fill.color replaces the earlier map, so the read
  // below has color false and every other flag, evenOdd included, true.
  ASSERT_TRUE(view.setValue(again));
  const PathStyle::Map back = view.value();
  EXPECT_FALSE(back.fill.color);
  EXPECT_TRUE(back.stroke.dash.lengths[5] && back.stroke.width && back.resolution && back.evenOdd);
}

TEST_F(PathStylePrefTest, OnlyACompletePathStyleIsRecognised) {
  // The default style's text is the starting point; the first case keeps it whole, and the second
  // drops one member along with its trailing comma.
  const std::string text = PathStylePref(PathStyle(), "p").jsonText();
  const struct {
    const char* drop;
    PrefType type;
  } cases[] = {{nullptr, PathStylePrefType}, {"\"__eo\":false,", DictionaryPrefType}};
  for (const auto& c : cases) {
    std::string changed = text;
    if (c.drop) changed.erase(changed.find(c.drop), std::string(c.drop).size());
    // The edited text is parsed into a host value and its node is typed directly; without "__eo"
    // the dictionary is no longer a path style and falls back to DictionaryPrefType.
    plat::PersistentData* value = aip::persistentValueForNode(qen::json::parse(changed));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(__dictionaryPrefType(qen::json::NodeHolder(value->node()).get()), c.type) << changed;
    delete value;
  }
}

}  // namespace
