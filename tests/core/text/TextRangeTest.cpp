// The public text range: its text, lists, objects and the engine operations it forwards.
#include <gtest/gtest.h>

#include <functional>

#include "core/art/Art.h"
#include "core/text/TextArt.h"
#include "core/text/TextCharFeatures.h"
#include "core/text/TextCharInspector.h"
#include "core/text/TextPara.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextStyleSets.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextLists.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextRange;

// A getter handing out a new plain engine object of `Suite`.
template <class Suite, class Out>
HostErr plainObject(ATE::_TextRange*, Out* out) {
  *out = reinterpret_cast<Out>(hostsim::Host::current().state<hostsim::TextEngineState>().make<hostsim::EngineObject>(
      HostSuiteTraits<Suite>::name));
  // Stores a new object registered with the in-memory engine state, so the wrapper receives a
  // non-null result and the outstanding count can track its release.
  return 0;
}

// The range suite with getters that hand out the objects the in-memory engine leaves null.
struct RangeObjects : textengine_test::PatchedSuite<ATETextRangeSuite> {
  // Points eight getters at plainObject, so those getters hand the wrapper objects instead of
  // null.
  RangeObjects() {
    table.GetCharInspector = &plainObject<ATECharInspectorSuite>;
    table.GetParaInspector = &plainObject<ATEParaInspectorSuite>;
    table.GetCharStyles = &plainObject<ATECharStylesSuite>;
    table.GetParaStyles = &plainObject<ATEParaStylesSuite>;
    table.GetCharFeaturesAt88 = &plainObject<ATECharFeaturesSuite>;
    table.GetParaFeaturesAt92 = &plainObject<ATEParaFeaturesSuite>;
    table.GetCharFeaturesAt104 = &plainObject<ATECharFeaturesSuite>;
    table.GetParaFeaturesAt108 = &plainObject<ATEParaFeaturesSuite>;
  }
};

// Fixture that adds a view of the engine's log for the range suite.
class TextRangeTest : public TextModelFixture {
 protected:
  // The entry indexes the engine logged for the range suite, in call order.
  std::vector<int> rangeCalls() { return engine().entries(name<ATETextRangeSuite>()); }
};

TEST_F(TextRangeTest, EmptyRangeAnswersNeutrallyWithoutEngineCalls) {
  qen::aip::acquireTextEngineSuites();
  // A range with no engine object, tested next to a full range whose arguments could still trigger
  // calls.
  const TextRange empty(nullptr);
  std::unique_ptr<TextRange> full = publicRange(story(), 0, 5);
  // Installed so that full can produce char features to pass to the empty range.
  RangeObjects objects;
  std::unique_ptr<qen::core::TextCharFeatures> features = full->charFeaturesAt88();
  ASSERT_NE(nullptr, features);
  // Calls made while building the objects are cleared, so every check below covers the empty range
  // alone.
  engine().calls.clear();
  EXPECT_EQ(nullptr, empty.clone());
  EXPECT_EQ(nullptr, empty.story());
  EXPECT_EQ(nullptr, empty.textRangeSet());
  EXPECT_EQ(nullptr, empty.charInspector());
  EXPECT_EQ(nullptr, empty.paraStyleSet());
  EXPECT_EQ(nullptr, empty.charFeaturesAt88());
  // An empty range reports size 0, while empty paragraphs, sets and stories report -1.
  EXPECT_EQ(0, empty.size());
  EXPECT_EQ(0, empty.intAt148(3));
  EXPECT_FALSE(empty.boolAt72("x"));
  EXPECT_FALSE(empty.boolAt96());
  EXPECT_EQ("", empty.text("\n"));
  EXPECT_TRUE(empty.runs().empty());
  EXPECT_TRUE(empty.paragraphs().empty());
  EXPECT_TRUE(empty.words().empty());
  EXPECT_TRUE(empty.frames().empty());
  empty.callAt184();
  empty.callAt156("x");
  empty.applyKindOperation(10);
  // An empty range ignores even valid arguments.
  empty.setCharFeaturesAt112(*features);
  empty.callAt164(*full);
  // A full range makes no call when given an empty features object or an empty range, or code 50
  // to applyKindOperation or code 30 to applyTwoWayOperation.
  full->setCharFeaturesAt112(qen::core::TextCharFeatures(nullptr));
  full->callAt164(empty);
  full->applyKindOperation(50);
  full->applyTwoWayOperation(30);
  EXPECT_TRUE(engine().calls.empty());
}

struct LineEndingCase {
  std::string lineEnding;
  std::string expected;
};

TEST_F(TextRangeTest, TextTurnsEachParagraphBreakIntoTheLineEnding) {
  // The eight units are a, CR, LF, b, CR, c, LF, d, and the CR after b comes from the second
  // segment.
  hostsim::StoryObject* s = engine().addStory({u"a\r\nb", u"\rc\nd"});
  std::unique_ptr<TextRange> range = publicRange(s, 0, 8);
  // CR LF and CR breaks take the line ending, and the empty ending removes them. The LF between c
  // and d stays in every case.
  const LineEndingCase cases[] = {{"\n", "a\nb\nc\nd"}, {"", "abc\nd"}, {"\r\n", "a\r\nb\r\nc\nd"}};
  // The message gives the length of the line ending, so a failure shows which case broke.
  for (const LineEndingCase& c : cases) EXPECT_EQ(c.expected, range->text(c.lineEnding)) << c.lineEnding.size();

  // An empty range, from unit 3 to unit 3.
  std::unique_ptr<TextRange> none = publicRange(s, 3, 3);
  engine().calls.clear();
  EXPECT_EQ("", none->text("\n"));
  // Even an empty range asks its size and then reads zero units, so the log holds exactly those
  // two entries.
  EXPECT_EQ((std::vector<int>{7, 43}), rangeCalls()) << "the size, then a read of 0 units";
}

TEST_F(TextRangeTest, RunsComeInOrderEachWithItsFeatures) {
  // Opens a document whose text art the test reads through the public Art.
  hostsim::HostArt& text = openTextDocument();
  const int outstanding = engine().outstanding();
  {
    qen::core::Art art(handleOf(text));
    qen::aip::acquireTextEngineSuites();
    RangeObjects objects;
    std::unique_ptr<TextRange> range = art.textArt()->textRange();
    ASSERT_NE(nullptr, range);
    // The runs do not follow paragraph breaks: the second run "big\nwor" crosses one.
    const auto runs = range->runs();
    ASSERT_EQ(3u, runs.size());
    const char* expected[] = {"Hello ", "big\nwor", "ld"};
    for (size_t i = 0; i < runs.size(); ++i) {
      ASSERT_NE(nullptr, runs[i]);
      EXPECT_EQ(expected[i], runs[i]->text("\n"));
      EXPECT_NE(nullptr, runs[i]->charFeaturesAt88());
      // The holder behind each run reports a count of 1.
      EXPECT_EQ(1, qen::core::accessImpl(*runs[i])->count);
    }
    EXPECT_EQ(2u, range->paragraphs().size());
    EXPECT_EQ(3u, range->words().size());
  }
  // Leaving the block releases every engine object and empties the registries of ranges,
  // paragraphs and char features.
  EXPECT_EQ(outstanding, engine().outstanding());
  EXPECT_TRUE(globals().textRangesByRef.isEmpty());
  EXPECT_TRUE(globals().parasByRef.isEmpty());
  EXPECT_TRUE(globals().charFeaturesByRef.isEmpty());
}

TEST_F(TextRangeTest, SingleObjectsAreNewHandlesOverRegisteredHolders) {
  std::unique_ptr<TextRange> range = publicRange(story(), 0, 9);
  // The engine's clone is a distinct object that holds the same text.
  std::unique_ptr<TextRange> copy = range->clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_FALSE(*copy == *range) << "the engine's clone is another object";
  EXPECT_EQ("Hello big", copy->text("\n"));
  // Each lambda asks for one object and drops it at once. They run only after RangeObjects is
  // installed, because the in-memory engine leaves those getters returning null.
  const std::vector<std::function<bool()>> made = {
      [&] { return range->story() != nullptr; },
      [&] { return range->textRangeSet() != nullptr; },
      [&] { return range->charInspector() != nullptr; },
      [&] { return range->paraInspector() != nullptr; },
      [&] { return range->charStyleSet() != nullptr; },
      [&] { return range->paraStyleSet() != nullptr; },
      [&] { return range->paraFeaturesAt92() != nullptr; },
      [&] { return range->charFeaturesAt104() != nullptr; },
      [&] { return range->paraFeaturesAt108() != nullptr; },
  };
  const int outstanding = engine().outstanding();
  // Asked before the patch, charFeaturesAt88 still returns an object: the features of the range's
  // first run.
  EXPECT_NE(nullptr, range->charFeaturesAt88()) << "the features of the range's first run";
  RangeObjects objects;
  for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i]()) << i;
  // Every object made and dropped in the loop gave its engine object back, so the outstanding
  // count is unchanged.
  EXPECT_EQ(outstanding, engine().outstanding());
}

TEST_F(TextRangeTest, AFailedEngineCallRaisesAndLeavesNoCount) {
  std::unique_ptr<TextRange> range = publicRange(story(), 0, 9);
  const int outstanding = engine().outstanding();
  // Injected failures make clone and then runs throw. Afterwards the outstanding count matches the
  // earlier one, so neither failing path kept anything it had acquired.
  failEntry<ATETextRangeSuite>(38, 12);
  EXPECT_THROW(range->clone(), ATE::Exception);
  host->clearFailures();
  failEntry<ATETextRunsIteratorSuite>(10, 13);
  EXPECT_THROW(range->runs(), ATE::Exception);
  host->clearFailures();
  EXPECT_EQ(outstanding, engine().outstanding());
}

// What the patched entries below were last handed.
int32_t gValue = -1;
// The patched entries store what they are handed here, and the test compares against these
// globals.
std::u16string gText;
int32_t gLength = 0;
ATE::_CharFeatures* gFeatures = nullptr;

TEST_F(TextRangeTest, ArgumentsReachTheEngineTranslated) {
  std::unique_ptr<TextRange> range = publicRange(story(), 0, 9);
  RangeObjects patched;
  std::unique_ptr<qen::core::TextCharFeatures> features = range->charFeaturesAt88();
  ASSERT_NE(nullptr, features);
  // The comma expression stores the argument and then returns 0 as success.
  patched.table.CallAt184 = [](ATE::_TextRange*, int32_t value) -> HostErr { return gValue = value, 0; };
  patched.table.ApplyKindOperation = [](ATE::_TextRange*, int32_t value) -> HostErr { return gValue = value, 0; };
  patched.table.ApplyTwoWayOperation = [](ATE::_TextRange*, int32_t value) -> HostErr { return gValue = value, 0; };
  patched.table.CallAt156 = [](ATE::_TextRange*, const char16_t* text, int32_t length) -> HostErr {
    gText = text;
    gLength = length;
    return 0;
  };
  patched.table.SetCharFeaturesAt112 = [](ATE::_TextRange*, ATE::_CharFeatures* value) -> HostErr {
    gFeatures = value;
    return 0;
  };

  range->callAt184(7);
  EXPECT_EQ(7, gValue);
  // Without an argument, callAt184 sends 0.
  range->callAt184();
  EXPECT_EQ(0, gValue);
  // The codes 10, 20, 30 and 40 reach the engine as 0 to 3. gValue is reset before each call, so a
  // call that never arrived would show -1.
  const std::pair<int32_t, int32_t> kinds[] = {{10, 0}, {20, 1}, {30, 2}, {40, 3}};
  for (auto [code, value] : kinds) {
    gValue = -1;
    range->applyKindOperation(code);
    EXPECT_EQ(value, gValue) << code;
  }
  // For the two-way operation, 20 arrives as 1 and 10 as 0.
  range->applyTwoWayOperation(20);
  EXPECT_EQ(1, gValue);
  range->applyTwoWayOperation(10);
  EXPECT_EQ(0, gValue);

  // The UTF-8 argument arrives as UTF-16, with -1 passed as the length.
  range->callAt156("K\xc3\xa4se");
  EXPECT_EQ(u"K\u00e4se", gText);
  EXPECT_EQ(-1, gLength);

  // Counts the references on the engine object first, so the test can show that
  // setCharFeaturesAt112 hands over that very object and leaves its count as it found it.
  const int refs = engine().refsOf(qen::core::accessImpl(*features)->wrapper.ref());
  range->setCharFeaturesAt112(*features);
  EXPECT_EQ(qen::core::accessImpl(*features)->wrapper.ref(), gFeatures);
  EXPECT_EQ(refs, engine().refsOf(gFeatures)) << "the copy handed to the engine is released";
}

TEST_F(TextRangeTest, FramesAreTextViewsOwningTheirRecords) {
  hostsim::HostArtwork& artwork = host->state<hostsim::DocumentListState>().open("frames").artwork;
  hostsim::HostLayer& layer = artwork.addLayer("Layer 1");
  // Frames cover units 0..4, 4..10 and 10..15 of the 15 units "Hello big\rworld".
  hostsim::StoryObject* s = engine().addStory({u"Hello ", u"big\rwor", u"ld"}, {{0, 4}, {4, 10}, {10, 15}});
  hostsim::HostArt& first = artwork.addArt(kHostTextFrameArt, *layer.group, "first");
  first.story = s;
  hostsim::HostArt& third = artwork.addArt(kHostTextFrameArt, *layer.group, "third");
  third.story = s;
  third.frameIndex = 2;  // the second frame has no art: the host does not name it

  const int outstanding = engine().outstanding();
  {
    std::unique_ptr<TextRange> range = publicRange(s, 0, 15);
    const auto frames = range->frames();
    // Only frames the host names with an art come back, so the view skips the second frame and
    // returns two of the three.
    ASSERT_EQ(2u, frames.size());
    // The frame view owns its record.
    EXPECT_TRUE(frames[0]->owns);
    EXPECT_EQ(handleOf(first), frames[0]->data->key);
    EXPECT_EQ(handleOf(third), frames[1]->data->key);
    std::unique_ptr<TextRange> shown = frames[1]->textRange();
    ASSERT_NE(nullptr, shown);
    // The third frame covers units 10 to 15, which is "world".
    EXPECT_EQ("world", shown->text("\n"));
  }
  // The frame views and the range released what they held.
  EXPECT_EQ(outstanding, engine().outstanding());
}

}  // namespace
}  // namespace textmodel_test
