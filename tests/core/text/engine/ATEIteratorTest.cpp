// Walking the engine's paragraph, run, frame and word iterators; making the style and tab-stop
// iterators over their sets.
#include <gtest/gtest.h>

#include <memory>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

class IteratorTest : public TextEngineFixture {
 protected:
  // The walk of the text model: element first, then move; null elements are skipped.
  template <class Iterator, class Use>
  static void walk(const Iterator& iterator, Use use) {
    // A null iterator, or one already done, is never asked for an item or moved.
    if (iterator.isNull() || !iterator.isNotDone()) return;
    do {
      // The item is taken before next() because the move changes the position the item is read
      // from. A null item is skipped without ending the walk.
      auto element = iterator.item();
      iterator.next();
      if (!element.isNull()) use(element);
    } while (iterator.isNotDone());
  }
  template <class Iterator>
  std::vector<std::u16string> rangeTexts(const Iterator& iterator) {
    std::vector<std::u16string> texts;
    walk(iterator, [&](const ATE::ITextRange& range) { texts.push_back(textOf(range)); });
    return texts;
  }
};

TEST_F(IteratorTest, WalksRunsTakingEachElementBeforeMoving) {
  {
    ATE::IStory s = storyWrapper();
    ATE::ITextRunsIterator runs = s.textRunsIterator();
    engine().calls.clear();
    // After the leading entry 2, the first done check (4) opens the walk. Each of the three runs
    // then costs one item (10), one next (9) and one done check (4).
    EXPECT_EQ((std::vector<std::u16string>{u"Hello ", u"big\rwor", u"ld"}), rangeTexts(runs));
    EXPECT_EQ((std::vector<int>{2, 4, 10, 9, 4, 10, 9, 4, 10, 9, 4}),
              engine().entries(name<ATETextRunsIteratorSuite>()));
  }
  EXPECT_EQ(0, engine().outstanding());
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(IteratorTest, WalksParagraphsWordsAndFramesOfARange) {
  // One paragraph of 15 characters laid out in two frames, 0 to 9 and 9 to 15.
  hostsim::StoryObject* s = engine().addStory({u"Hello big\rworld"}, {{0, 9}, {9, 15}});
  {
    // Range 4 to 12 is "o big\rwo". It touches two paragraphs, and its words are clipped to "o",
    // "big" and "wo".
    ATE::ITextRange range = ATE::IStory(wrap<ATE::IStory>(s)).getTextRangeAt68(4, 12);
    int paragraphs = 0;
    walk(range.paragraphsIterator(), [&](const ATE::IParagraph&) { ++paragraphs; });
    EXPECT_EQ(2, paragraphs);
    EXPECT_EQ((std::vector<std::u16string>{u"o", u"big", u"wo"}), rangeTexts(range.wordsIterator()));
    std::vector<std::u16string> frames;
    // Each frame's own text range is read whole, not clipped to the walked range.
    walk(range.textFramesIterator(),
         [&](const ATE::ITextFrame& frame) { frames.push_back(textOf(frame.textRange(1))); });
    EXPECT_EQ((std::vector<std::u16string>{u"Hello big", u"\rworld"}), frames);
  }
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(IteratorTest, SkipsANullElementAndGoesOn) {
  // The engine hands out a null second item. The walk skips it but still calls item for all three
  // runs.
  engine().nullItemAt = 1;
  ATE::ITextRunsIterator runs = storyWrapper().textRunsIterator();
  EXPECT_EQ((std::vector<std::u16string>{u"Hello ", u"ld"}), rangeTexts(runs));
  EXPECT_EQ(3, calls<ATETextRunsIteratorSuite>(10));
}

TEST_F(IteratorTest, ANullOrFinishedIteratorIsNotWalked) {
  // The null iterator makes no call at all. The iterator over the empty range 3 to 3 is asked once
  // whether it is done, and never for an item or a move.
  rangeTexts(ATE::ITextRunsIterator(nullptr));
  rangeTexts(storyWrapper().getTextRangeAt68(3, 3).textRunsIterator());
  EXPECT_EQ(0, calls<ATETextRunsIteratorSuite>(9));
  EXPECT_EQ(0, calls<ATETextRunsIteratorSuite>(10));
  EXPECT_EQ(1, calls<ATETextRunsIteratorSuite>(4)) << "only the made iterator is asked";
}

TEST_F(IteratorTest, WordsIteratorOverASetCanBeCopiedAndAssigned) {
  {
    ATE::ITextRanges set;
    set.add(storyWrapper().getTextRangeAt68(6, 15));
    // The set holds "big\rworld" at 6 to 15, so its words are "big" and "world".
    ATE::IWordsIterator words(set, 1);
    ATE::IWordsIterator copy(words);
    ATE::IWordsIterator assigned;
    assigned = copy;
    // The copy and the assignment share one engine iterator, giving it three counts; walking one
    // exhausts them all.
    EXPECT_EQ(3, engine().refsOf(words.ref()));
    EXPECT_EQ((std::vector<std::u16string>{u"big", u"world"}), rangeTexts(assigned));
    EXPECT_FALSE(words.isNotDone()) << "the copies share one engine position";
  }
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(IteratorTest, EveryWalkingEntryRaisesItsCode) {
  ATE::IStory s = storyWrapper();
  expectEachEntryRaisesItsCode(s.paragraphsIterator(),
                               TEXTENGINE_ENTRY_CALLS(ATE::IParagraphsIterator, QEN_ATE_PARAGRAPHS_ITERATOR_ENTRIES));
  expectEachEntryRaisesItsCode(s.textRunsIterator(),
                               TEXTENGINE_ENTRY_CALLS(ATE::ITextRunsIterator, QEN_ATE_TEXT_RUNS_ITERATOR_ENTRIES));
  expectEachEntryRaisesItsCode(s.textFramesIterator(),
                               TEXTENGINE_ENTRY_CALLS(ATE::ITextFramesIterator, QEN_ATE_TEXT_FRAMES_ITERATOR_ENTRIES));
  expectEachEntryRaisesItsCode(s.wordsIterator(),
                               TEXTENGINE_ENTRY_CALLS(ATE::IWordsIterator, QEN_ATE_WORDS_ITERATOR_ENTRIES));
}

// The style and tab-stop iterators, each made on the heap over a copy of its set.
template <class I, class S>
struct Over {
  using Iterator = I;
  using Set = S;
};
// Typed over the two style iterators and the tab-stop iterator, each paired with its set type.
template <class Case>
struct SetIterator : TextEngineFixture {};
using SetIterators =
    ::testing::Types<Over<ATE::ICharStylesIterator, ATE::ICharStyles>, Over<ATE::IParaStylesIterator, ATE::IParaStyles>,
                     Over<ATE::ITabStopsIterator, ATE::ITabStops>>;
TYPED_TEST_SUITE(SetIterator, SetIterators, );

TYPED_TEST(SetIterator, LeavesTheSetCountUnchangedWhetherMadeOrFailed) {
  using Iterator = typename TypeParam::Iterator;
  using Set = typename TypeParam::Set;
  // The set's engine object starts with one count, which the set wrapper below takes over.
  auto* object = this->engine().template make<hostsim::EngineObject>(HostSuiteTraits<typename Set::EngineSuite>::name);
  {
    const Set set(reinterpret_cast<typename Set::EngineRef>(object));
    // Making the iterator leaves the set's count at 1 while the iterator holds its own engine
    // iterator.
    auto iterator = std::make_unique<Iterator>(set, 1);
    EXPECT_EQ(1, object->refs);
    EXPECT_EQ(1, this->engine().refsOf(iterator->ref()));

    const std::string suite = HostSuiteTraits<typename Iterator::EngineSuite>::name;
    // Entry 3 of the iterator suite fails with 55. The failed construction throws that code and
    // leaves the set's count at 1.
    this->host->failEntry(suite, 3, 55);
    try {
      std::make_unique<Iterator>(set, 1);
      ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& error) {
      EXPECT_EQ(55, error.code());
    }
    EXPECT_EQ(1, object->refs);
  }
  EXPECT_EQ(0, this->engine().outstanding());
}

}  // namespace
}  // namespace textengine_test
