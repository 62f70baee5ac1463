// The operations of a text range, each one entry of the engine's text range suite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

class TextRangeTest : public TextEngineFixture {
 protected:
  ATE::ITextRange range(int32_t from, int32_t to) { return storyWrapper().getTextRangeAt68(from, to); }
};

TEST_F(TextRangeTest, EveryMethodCallsItsEntryOnceAndRaisesItsCode) {
  const auto entryCalls = TEXTENGINE_ENTRY_CALLS(ATE::ITextRange, QEN_ATE_TEXT_RANGE_ENTRIES);
  EXPECT_EQ(45u, entryCalls.size());
  expectEachEntryRaisesItsCode(range(0, 5), entryCalls);
}

TEST_F(TextRangeTest, GettersHandOverTheEngineCounts) {
  {
    ATE::ITextRange hello = range(0, 5);
    EXPECT_EQ(5, hello.size());
    EXPECT_EQ(u"Hello", textOf(hello));
    ATE::IStory story = hello.story();
    EXPECT_EQ(15, story.size());
    ATE::ITextRanges set = hello.textRanges();
    EXPECT_EQ(1, set.size());
    ATE::ITextRange clone = hello.clone();
    EXPECT_NE(hello.ref(), clone.ref());
    EXPECT_EQ(u"Hello", textOf(clone));
    EXPECT_EQ(2, engine().refsOf(hello.ref())) << "the wrapper's and the set's";
  }
  EXPECT_EQ(0, engine().outstanding());
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(TextRangeTest, ANullResultOfASuccessfulGetterIsANullWrapper) {
  // A story without text has no paragraph to give features of.
  ATE::ITextRange hello = wrap<ATE::IStory>(engine().addStory({u""})).textRange();
  {
    ATE::IParaFeatures features = hello.getParaFeaturesAt92();
    EXPECT_TRUE(features.isNull());
    engine().calls.clear();
  }
  EXPECT_EQ((std::vector<int>{1}), engine().entries(name<ATEParaFeaturesSuite>())) << "null released once";
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(TextRangeTest, WrapperArgumentsAreOnlyRead) {
  ATE::ITextRange hello = range(0, 5);
  const ATE::ICharFeatures features;
  ATE::ITextRange other = range(6, 9);
  engine().calls.clear();
  hello.setCharFeaturesAt112(features);
  hello.callAt164(other);
  EXPECT_TRUE(engine().entries(name<ATECharFeaturesSuite>()).empty());
  EXPECT_EQ((std::vector<int>{28, 41}), engine().entries(name<ATETextRangeSuite>()));
  EXPECT_EQ(1, engine().refsOf(features.ref()));
  EXPECT_EQ(1, engine().refsOf(other.ref()));
}

TEST_F(TextRangeTest, TextReadWritesOnlyTheCountItReports) {
  ATE::ITextRange hello = range(0, 5);
  std::u16string buffer(8, u'x');
  EXPECT_EQ(0, hello.getTextAt172(&buffer[0], 0));
  EXPECT_EQ(3, hello.getTextAt172(&buffer[0], 3));
  EXPECT_EQ(u"Helxxxxx", buffer);
  EXPECT_EQ(5, hello.getTextAt172(&buffer[0], 8));
  EXPECT_EQ(u"Helloxxx", buffer) << "no terminator";
}

// A scan asks about each run of a story in turn: the engine finds a range's runs and paragraphs by
// binary search over their spans, not by a walk from the story's start.
TEST_F(TextRangeTest, ARangeOfALongStoryFindsItsRunsAndParagraphsWithoutAWalkFromTheStart) {
  constexpr int32_t kRuns = 4096;
  std::vector<std::u16string> runs;
  for (int32_t i = 0; i < kRuns; ++i) runs.push_back(i % 8 == 7 ? u"a\r" : u"a");
  hostsim::StoryObject* s = engine().addStory(runs);
  const ATE::IStory story = wrap<ATE::IStory>(s);
  const auto compared = [s] { return s->runSpans().compared() + s->paragraphs().compared(); };
  const uint64_t before = compared();
  int64_t lookups = 0;
  for (int32_t i = 0; i < kRuns; ++i) {
    SCOPED_TRACE(i);
    const int32_t start = s->runSpans()[static_cast<size_t>(i)].first;
    const ATE::ITextRange range = story.getTextRangeAt68(start, start + 1);
    EXPECT_EQ(static_cast<void*>(engine().runFeatures(*s, static_cast<size_t>(i))), range.getCharFeaturesAt88().ref());
    EXPECT_EQ(static_cast<void*>(engine().paraFeatures(*s, static_cast<size_t>(i / 8))),
              range.getParaFeaturesAt92().ref());
    range.charInspector();
    range.paraInspector();
    range.textRunsIterator();
    range.paragraphsIterator();
    lookups += 6;
  }
  // Each lookup compares at most twice the depth of a binary search over the spans.
  const double depth = std::log2(kRuns) + 1;
  EXPECT_LE(compared() - before, static_cast<uint64_t>(static_cast<double>(lookups) * 2 * depth));
  EXPECT_EQ(0, engine().invalidCalls);
}

}  // namespace
}  // namespace textengine_test
