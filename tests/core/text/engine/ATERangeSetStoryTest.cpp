// The operations of text-range sets, stories and text frames.
#include <gtest/gtest.h>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

using RangeSetStoryTest = TextEngineFixture;

TEST_F(RangeSetStoryTest, EveryMethodCallsItsEntryOnceAndRaisesItsCode) {
  ATE::IStory story = storyWrapper();
  // The set has 29 entries and the story 18; frame entries are not counted. Each entry must raise
  // its code.
  const auto setCalls = TEXTENGINE_ENTRY_CALLS(ATE::ITextRanges, QEN_ATE_TEXT_RANGES_ENTRIES);
  const auto storyCalls = TEXTENGINE_ENTRY_CALLS(ATE::IStory, QEN_ATE_STORY_ENTRIES);
  const auto frameCalls = TEXTENGINE_ENTRY_CALLS(ATE::ITextFrame, QEN_ATE_TEXT_FRAME_ENTRIES);
  EXPECT_EQ(29u, setCalls.size());
  EXPECT_EQ(18u, storyCalls.size());
  expectEachEntryRaisesItsCode(ATE::ITextRanges(), setCalls);
  expectEachEntryRaisesItsCode(story, storyCalls);
  expectEachEntryRaisesItsCode(story.textFrame(0), frameCalls);
}

TEST_F(RangeSetStoryTest, SetHoldsAddedRangesAndRefusesABadIndex) {
  {
    ATE::IStory story = storyWrapper();
    ATE::ITextRanges set;
    // Ranges 0 to 5 and 10 to 15 of the story text are "Hello" and "world".
    set.add(story.getTextRangeAt68(0, 5));
    set.add(story.getTextRangeAt68(10, 15));
    EXPECT_EQ(2, set.size());
    EXPECT_EQ(u"world", textOf(set.item(1)));
    try {
      // Index 2 of a two-range set is refused with kBadParameter, which is also the one invalid
      // call counted at the end.
      set.item(2);
      ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& error) {
      EXPECT_EQ(hostsim::kBadParameter, error.code());
    }
    // Twelve 'x' units are given and 10 are written, so the last two stay 'x'; the return is the
    // count written.
    std::u16string buffer(12, u'x');
    EXPECT_EQ(10, set.getTextAt116(&buffer[0], 12));
    EXPECT_EQ(u"Helloworldxx", buffer);
    EXPECT_TRUE(ATE::ITextRanges().getCharFeaturesAt60().isNull()) << "no range, no features";
  }
  EXPECT_EQ(0, engine().outstanding());
  EXPECT_EQ(1, engine().invalidCalls) << "the refused index";
}

TEST_F(RangeSetStoryTest, StoryAndFramesHandOutRangesOfTheirText) {
  hostsim::StoryObject* model = engine().addStory({u"Hello big\rworld"}, {{0, 9}, {9, 15}});
  {
    const ATE::IStory story = wrap<ATE::IStory>(model);
    EXPECT_EQ(15, story.size());
    EXPECT_EQ(u"Hello big\rworld", textOf(story.textRange()));
    EXPECT_EQ(u"\rworld", textOf(story.textFrame(1).textRange(1)));
    // The story has two frames, so index 2 throws.
    EXPECT_THROW(story.textFrame(2), ATE::Exception);
    EXPECT_EQ(u"big", textOf(story.getTextRangeAt68(6, 9)));
    EXPECT_EQ(1, story.textRanges().size());
    EXPECT_FALSE(story.stories().isNull());
    // The clone is a distinct engine object over text of the same length.
    const ATE::IStory clone = story.clone();
    EXPECT_NE(story.ref(), clone.ref());
    EXPECT_EQ(15, clone.size());

    // The caller's out-parameters are passed on to the engine, which writes them.
    int32_t first = 7, second = 7;
    story.getKindAt60(story.textRange(), &first, &second);
    EXPECT_EQ(0, first);
    EXPECT_EQ(0, second);
    first = 7;
    EXPECT_EQ(0, story.getKindAt64(0, &first));
    EXPECT_EQ(0, first);
  }
  EXPECT_EQ(0, engine().outstanding());
}

}  // namespace
}  // namespace textengine_test
