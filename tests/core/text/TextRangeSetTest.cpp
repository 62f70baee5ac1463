// Text range sets: their ranges, whole text, bounds, and the sets of selections and searches.
#include <gtest/gtest.h>

#include <vector>

#include "core/text/TextCharFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextStorySet.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextRangeSet;

// Fixture with one story whose breaks are CR LF, CR and LF.
class TextRangeSetTest : public TextModelFixture {
 protected:
  void SetUp() override {
    TextModelFixture::SetUp();
    // Units: a 0, CR LF 1-2, bb 3-4, CR 5, cc 6-7, LF 8, then "dd and more" from 9. So 0..9 ends
    // after the LF and 12..15 is "and".
    text_ = engine().addStory({u"a\r\nbb\rc", u"c\ndd and more"});
  }
  hostsim::StoryObject* text_ = nullptr;
};

TEST_F(TextRangeSetTest, TheTextOfEveryRangeComesBackWhole) {
  {
    // A set's text joins its ranges with no separator, so "cc\n" runs straight into "and".
    std::unique_ptr<TextRangeSet> set = publicRange(text_, 0, 9)->textRangeSet();
    set->add(*publicRange(text_, 12, 15));
    ASSERT_EQ(2, set->size());
    // Two ranges, but twelve units of text.
    EXPECT_EQ("a\nbb\ncc\nand", set->text("\n"));
    // The CR LF and CR breaks take the line ending, but the LF after "cc" stays LF.
    EXPECT_EQ("a\r\nbb\r\ncc\nand", set->text("\r\n"));
    // An empty line ending drops the CR LF and CR breaks and keeps the LF.
    EXPECT_EQ("abbcc\nand", set->text(""));
    EXPECT_EQ("and", set->rangeAt(1)->text("\n"));
    // The two ranges touch the paragraphs "a", "bb", "cc" and "dd and more", and hold the words a,
    // bb, cc and and.
    EXPECT_EQ(4u, set->paragraphs().size());
    EXPECT_EQ(4u, set->words().size());
  }
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(TextRangeSetTest, IndexesOutsideTheSetMakeOnlyTheSizeQuery) {
  // A set holding the single range 0..3.
  std::unique_ptr<TextRangeSet> set = publicRange(text_, 0, 3)->textRangeSet();
  engine().calls.clear();
  EXPECT_EQ(nullptr, set->rangeAt(-1));
  EXPECT_EQ(nullptr, set->rangeAt(1));
  set->callAt144(1);
  set->callAt144(-1);
  // Indexes -1 and 1 lie outside a one-range set, so each of the four calls stops after the size
  // query, which logs the same entry four times.
  EXPECT_EQ((std::vector<int>{4, 4, 4, 4}), engine().entries(name<ATETextRangesSuite>()));
  ASSERT_NE(nullptr, set->rangeAt(0));
  // Codes 25 and 0 and an empty range added to the set leave it with its one range.
  set->applyKindOperation(25);
  set->applyKindOperation(0);
  set->add(qen::core::TextRange(nullptr));
  EXPECT_EQ(1, set->size());
  engine().calls.clear();
  // Code 40 reaches the engine as exactly one call.
  set->applyKindOperation(40);
  EXPECT_EQ((std::vector<int>{31}), engine().entries(name<ATETextRangesSuite>()));
}

TEST_F(TextRangeSetTest, SearchesAndSelectionsGiveSetsOfTheirRanges) {
  std::unique_ptr<qen::core::TextRange> all = publicRange(text_, 0, 20);
  // A successful search leaves its hits to be read through rangeSetAt28. "dd and" has three d's,
  // so the hits read back as "ddd".
  EXPECT_TRUE(all->boolAt72("d"));
  std::unique_ptr<TextRangeSet> found = all->textRangeSet()->rangeSetAt28();
  ASSERT_EQ(3, found->size()) << "dd and";
  EXPECT_EQ("ddd", found->text("\n"));
  // A search that finds nothing leaves an empty set of hits.
  EXPECT_FALSE(all->boolAt72("zebra"));
  EXPECT_EQ(0, all->textRangeSet()->rangeSetAt28()->size());

  // The engine's selection is "bb" (units 3..5) and "and" (units 12..15).
  engine().selection = {std::make_tuple(text_, 3, 5), std::make_tuple(text_, 12, 15)};
  std::unique_ptr<qen::core::TextStorySet> stories = all->story()->storySet();
  std::unique_ptr<TextRangeSet> selected = stories->rangeSetAt40();
  ASSERT_EQ(2, selected->size());
  EXPECT_EQ("bband", selected->text("\n"));
  // Features set through the selection set reach the runs: unit 3 lies inside the selection and
  // reads fill as on.
  selected->charFeaturesAt60()->setFillOn(true);
  bool on = false;
  EXPECT_TRUE(publicRange(text_, 3, 4)->charFeaturesAt88()->getFillOn(on));
  EXPECT_TRUE(on) << "features set through a set reach its runs";
}

TEST_F(TextRangeSetTest, AnEmptySetAnswersNeutrallyWithoutCalls) {
  qen::aip::acquireTextEngineSuites();
  // A set with no engine object answers -1, false, empty text and null, and makes no engine call.
  const TextRangeSet empty(nullptr);
  engine().calls.clear();
  EXPECT_EQ(-1, empty.size());
  EXPECT_FALSE(empty.boolAt68());
  EXPECT_EQ("", empty.text("\n"));
  EXPECT_EQ(nullptr, empty.rangeAt(0));
  EXPECT_EQ(nullptr, empty.paraInspector());
  EXPECT_TRUE(empty.runs().empty());
  empty.callAt108(3);
  EXPECT_TRUE(engine().calls.empty());
}

}  // namespace
}  // namespace textmodel_test
