// Stories threaded through several frames, and the stories of a document.
#include <gtest/gtest.h>

#include <vector>

#include "core/art/Art.h"
#include "core/text/TextArt.h"
#include "core/text/TextPara.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextStorySet.h"
#include "platform/host/SuiteList.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextStory;

// Fixture with one story threaded through two frames and a second story in the same document.
class TextStoryTest : public TextModelFixture {
 protected:
  // "Over the hills\rand far away" threaded through two frames, split inside "and".
  void SetUp() override {
    TextModelFixture::SetUp();
    // "Over the hills\r" is 15 units, so the split at 17 falls after "an". The whole story is 27
    // units.
    threaded_ = engine().addStory({u"Over the hills\r", u"and far away"}, {{0, 17}, {17, 27}});
    // openThreadedDocument returns the arts in frame order, and the tests index arts_ by frame.
    arts_ = openThreadedDocument(threaded_);
    // Both stories point to the same document list, so the story set holds them both.
    threaded_->document = &host->state<hostsim::DocumentListState>();
    other_ = engine().addStory({u"Caption"});
    other_->document = threaded_->document;
  }
  // Any range of the threaded story leads to that story.
  std::unique_ptr<TextStory> threadedStory() { return publicRange(threaded_, 0, 1)->story(); }

  hostsim::StoryObject* threaded_ = nullptr;
  hostsim::StoryObject* other_ = nullptr;
  std::vector<hostsim::HostArt*> arts_;
};

TEST_F(TextStoryTest, AStoryIsWalkedAcrossItsThreadedFrames) {
  {
    std::unique_ptr<TextStory> story = threadedStory();
    ASSERT_NE(nullptr, story);
    EXPECT_EQ(27, story->size());
    const auto frames = story->frames();
    ASSERT_EQ(2u, frames.size());
    std::vector<std::string> shown;
    for (const auto& frame : frames) {
      ASSERT_NE(nullptr, frame->data);
      // The number of texts collected so far doubles as the frame's index into arts_.
      EXPECT_EQ(handleOf(*arts_[shown.size()]), frame->data->key);
      shown.push_back(frame->textRange()->text("\n"));
    }
    // The paragraph break reads as "\n", and the split inside "and" shows in each frame's text.
    EXPECT_EQ((std::vector<std::string>{"Over the hills\nan", "d far away"}), shown);

    // Each frame's art leads back to the one story.
    for (const auto& frame : frames) EXPECT_EQ(*story, *frame->textRange()->story());
    std::unique_ptr<qen::core::TextArt> second = story->frameAt(1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(handleOf(*arts_[1]), second->data->key);
    EXPECT_EQ("Over the hills\nand far away", story->textRange()->text("\n"));
    EXPECT_EQ(2u, story->paragraphs().size());
    // Over, the, hills, and, far and away give six words across the two frames.
    EXPECT_EQ(6u, story->words().size());
  }
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(TextStoryTest, FramesRefusedByTheHostOrOutOfRangeGiveNothing) {
  std::unique_ptr<TextStory> story = threadedStory();
  engine().calls.clear();
  // A negative index is turned away before any engine call. Index 2, one past the last frame, is
  // passed on, and the engine's refusal throws.
  EXPECT_EQ(nullptr, story->frameAt(-1));
  EXPECT_TRUE(engine().entries(name<ATEStorySuite>()).empty()) << "a negative index makes no call";
  EXPECT_THROW(story->frameAt(2), ATE::Exception) << "the engine refuses a frame past the last";
  host->failEntry(kHostSuiteName<AITextFrameSuite>, 15, 1);
  // When the host's frame suite fails, frames gives an empty list and frameAt gives null, with no
  // exception.
  EXPECT_TRUE(story->frames().empty());
  EXPECT_EQ(nullptr, story->frameAt(0));
}

TEST_F(TextStoryTest, TheStorySetHoldsTheDocumentsStories) {
  std::unique_ptr<qen::core::TextStorySet> stories = threadedStory()->storySet();
  ASSERT_NE(nullptr, stories);
  // The two stories of the one document.
  ASSERT_EQ(2, stories->size());
  EXPECT_EQ(*threadedStory(), *stories->storyAt(0));
  EXPECT_EQ("Caption", stories->storyAt(1)->textRange()->text("\n"));
  engine().calls.clear();
  EXPECT_EQ(nullptr, stories->storyAt(-1));
  EXPECT_EQ(nullptr, stories->storyAt(2));
  // Indexes -1 and 2 each make only the size query, and no fetch follows.
  EXPECT_EQ((std::vector<int>{3, 3}), engine().entries(name<ATEStoriesSuite>())) << "only the size queries";
  // Two paragraphs of the threaded story plus "Caption" make three. Six words plus one make seven.
  EXPECT_EQ(3u, stories->paragraphs().size());
  EXPECT_EQ(7u, stories->words().size());
  EXPECT_EQ(3u, stories->runs().size());
  EXPECT_EQ(2, stories->rangeSetAt44()->size());

  // The selection: none, then a whole story.
  EXPECT_FALSE(stories->boolAt24());
  // No story is selected yet, so storyAt28 gives null.
  EXPECT_EQ(nullptr, stories->storyAt28());
  // Selecting the whole caption story turns boolAt24 on and makes the selection's text "Caption".
  stories->setStoryAt32(*stories->storyAt(1));
  EXPECT_TRUE(stories->boolAt24());
  EXPECT_EQ("Caption", stories->rangeSetAt40()->text("\n"));
}

TEST_F(TextStoryTest, KindReadsTakeTheirKindFromDifferentOutputs) {
  qen::aip::acquireTextEngineSuites();
  textengine_test::PatchedSuite<ATEStorySuite> patched;
  // Both patched entries report 2 in their first output and 3 in their second.
  patched.table.GetKindAt60 = [](ATE::_Story*, ATE::_TextRange*, int32_t* first, int32_t* second) {
    *first = 2;
    *second = 3;
    return HostErr{0};
  };
  patched.table.GetKindAt64 = [](ATE::_Story*, int32_t, int32_t* first, int32_t* second) {
    *first = 2;
    *second = 3;
    return HostErr{0};
  };
  std::unique_ptr<TextStory> story = threadedStory();
  std::unique_ptr<qen::core::TextRange> range = story->textRange();
  int32_t kind = 0, value = 0;
  // kindAt60 returns the second output as value, so its kind of 30 comes from the first output, 2.
  EXPECT_TRUE(story->kindAt60(*range, &kind, &value));
  EXPECT_EQ(30, kind);
  EXPECT_EQ(3, value);
  // kindAt64 returns the first output as value, so its kind of 40 comes from the second output, 3.
  // Index 26 is the story's last unit.
  EXPECT_TRUE(story->kindAt64(26, &kind, &value));
  EXPECT_EQ(40, kind);
  EXPECT_EQ(2, value);
  kind = value = -1;
  // Index 27 is past the end, and -1 and an empty range are refused too. All three return false
  // and leave kind and value at -1.
  EXPECT_FALSE(story->kindAt64(27, &kind, &value));
  EXPECT_FALSE(story->kindAt64(-1, &kind, &value));
  EXPECT_FALSE(story->kindAt60(qen::core::TextRange(nullptr), &kind, &value));
  EXPECT_EQ(-1, kind);
  EXPECT_EQ(-1, value);
}

TEST_F(TextStoryTest, AnEmptyStoryAnswersMinusOneAndNothing) {
  qen::aip::acquireTextEngineSuites();
  // An empty story and an empty story set answer -1 and null and make no engine call.
  const TextStory empty(nullptr);
  engine().calls.clear();
  EXPECT_EQ(-1, empty.size());
  EXPECT_EQ(-1, empty.intAt12());
  EXPECT_EQ(nullptr, empty.storySet());
  EXPECT_TRUE(empty.frames().empty());
  EXPECT_EQ(nullptr, empty.frameAt(0));
  const qen::core::TextStorySet noStories(nullptr);
  EXPECT_EQ(-1, noStories.size());
  EXPECT_EQ(nullptr, noStories.storyAt(0));
  EXPECT_TRUE(engine().calls.empty());
}

}  // namespace
}  // namespace textmodel_test
