// Paragraphs and words over text whose lines end in CR, LF and CR LF, and text outside the Basic
// Multilingual Plane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/TextPara.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextWord.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

// Uses the shared fixture as it stands and builds its stories inside each test.
class TextParaWordTest : public TextModelFixture {};

TEST_F(TextParaWordTest, ParagraphsEndAtCrLfAndCrLfWithTheCallersLineEnding) {
  // The paragraph "gamma" spans two segments. The breaks are CR after "beta", LF after "gamma" and
  // CR LF after "epsilon".
  hostsim::StoryObject* lines = engine().addStory({u"alpha beta\rgam", u"ma\ndelta epsilon\r\nzeta"});
  {
    // The story of any range yields all four of its paragraphs.
    const auto paragraphs = publicRange(lines, 0, 1)->story()->paragraphs();
    ASSERT_EQ(4u, paragraphs.size());
    struct Case {
      int32_t units;
      const char* lf;
      const char* crlf;
      const char* none;
    };
    // Unit counts include the break, e.g. "delta epsilon\r\n" is 15. CR and CR LF breaks become
    // the caller's line ending, and the empty ending drops them, but the LF after "gamma" stays
    // "\n" under every ending.
    const Case cases[] = {{11, "alpha beta\n", "alpha beta\r\n", "alpha beta"},
                          {6, "gamma\n", "gamma\n", "gamma\n"},
                          {15, "delta epsilon\n", "delta epsilon\r\n", "delta epsilon"},
                          {4, "zeta", "zeta", "zeta"}};
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cases[i].units, paragraphs[i]->size());
      EXPECT_EQ(cases[i].lf, paragraphs[i]->text("\n"));
      EXPECT_EQ(cases[i].crlf, paragraphs[i]->text("\r\n"));
      EXPECT_EQ(cases[i].none, paragraphs[i]->text(""));
    }
    EXPECT_EQ(2u, paragraphs[0]->words().size());
    EXPECT_EQ(1u, paragraphs[1]->words().size());
    EXPECT_EQ(2u, paragraphs[2]->words().size());
    EXPECT_EQ("delta epsilon\n", paragraphs[2]->textRange()->text("\n"));
    // The paragraph's rangeSetAt28 holds one range per word, two here.
    EXPECT_EQ(2, paragraphs[2]->rangeSetAt28()->size()) << "one range per word";
    // The last paragraph leads back to the same story as the range it came from.
    EXPECT_EQ(*publicRange(lines, 0, 1)->story(), *paragraphs[3]->story());
  }
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(TextParaWordTest, WordsAreTheirOwnObjects) {
  // Five words in all, with the breaks CR, LF and CR LF between them.
  hostsim::StoryObject* lines = engine().addStory({u"one two\rthree\nfour\r\nfive"});
  std::unique_ptr<qen::core::TextRange> all = publicRange(lines, 0, 24);
  const auto words = all->words();
  ASSERT_EQ(5u, words.size());
  const auto again = all->words();
  // Each call of words makes new word objects that compare unequal to the last call's, while a
  // copy of a word compares equal to its source.
  for (size_t i = 0; i < words.size(); ++i) EXPECT_NE(*words[i], *again[i]) << "words of two calls differ";
  const qen::core::TextWord copy(*words[0]);
  EXPECT_EQ(*words[0], copy);
  // A word reaches the engine through its words iterator alone.
  std::unique_ptr<ATE::IWordsIterator> engineWord(words[4]->ateWordsIterator());
  // The iterator handed out stands at its word, so item() gives "five".
  ASSERT_TRUE(engineWord->isNotDone());
  EXPECT_EQ(u"five", textOf(engineWord->item()));
}

TEST_F(TextParaWordTest, TextOutsideTheBasicPlaneCountsTwoUnitsAndReadsWhole) {
  // U+1F600 and U+10348 are two UTF-16 units each.
  hostsim::StoryObject* wide = engine().addStory({u"\U0001F600 ok\r\U00010348x"});
  // The paragraph sizes count UTF-16 units: 2 + 1 + 2 + 1 = 6 for the first paragraph and 2 + 1 =
  // 3 for the second. Each wide character comes back as one four-byte sequence, never split.
  const auto paragraphs = publicRange(wide, 0, 1)->story()->paragraphs();
  ASSERT_EQ(2u, paragraphs.size());
  EXPECT_EQ(6, paragraphs[0]->size());
  EXPECT_EQ("\xF0\x9F\x98\x80 ok\n", paragraphs[0]->text("\n"));
  EXPECT_EQ(3, paragraphs[1]->size());
  EXPECT_EQ("\xF0\x90\x8D\x88x", paragraphs[1]->text("\n"));
  // Units 0 to 9 cover the whole story.
  EXPECT_EQ(3u, publicRange(wide, 0, 9)->words().size());
}

TEST_F(TextParaWordTest, AnOverReportedCountIsClampedToTheBuffer) {
  qen::aip::acquireTextEngineSuites();
  // Replaces the paragraph suite's text getter for this test.
  textengine_test::PatchedSuite<ATEParagraphSuite> patched;
  // The patched getter fills the whole buffer with 'z' and reports 100 more units than it filled.
  // The wrapper must cap the count at the buffer's size.
  patched.table.GetTextAt44 = [](ATE::_Paragraph*, char16_t* buffer, int32_t size, int32_t* count) {
    std::fill_n(buffer, size, u'z');
    *count = size + 100;
    return HostErr{0};
  };
  const auto paragraphs = publicRange(engine().addStory({u"abc\rde"}), 0, 1)->story()->paragraphs();
  // "abc\r" is four units, all overwritten with 'z', so no break is left to convert. "de" is two
  // units under any line ending.
  EXPECT_EQ("zzzz", paragraphs[0]->text("\n"));
  EXPECT_EQ("zz", paragraphs[1]->text(""));
}

TEST_F(TextParaWordTest, AnEmptyParagraphAnswersNeutrally) {
  qen::aip::acquireTextEngineSuites();
  // A paragraph with no engine object reports size -1, empty text, no story and no words, without
  // any engine call.
  const qen::core::TextPara empty(nullptr);
  engine().calls.clear();
  EXPECT_EQ(-1, empty.size());
  EXPECT_EQ("", empty.text("\n"));
  EXPECT_EQ(nullptr, empty.story());
  EXPECT_TRUE(empty.words().empty());
  EXPECT_TRUE(engine().calls.empty());
}

}  // namespace
}  // namespace textmodel_test
