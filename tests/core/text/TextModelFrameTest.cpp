// Holders shared per engine object, the handles over them, and the shapes of the text model's
// results.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/TextCharFeatures.h"
#include "core/text/TextCharInspector.h"
#include "core/text/TextRange.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextCharFeatures.h"
#include "core/text/aipTextCharInspector.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextParaFeatures.h"
#include "core/text/aipTextParaInspector.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStory.h"
#include "core/text/aipTextStorySet.h"
#include "core/text/aipTextStyleSets.h"
#include "core/text/aipTextTabStop.h"
#include "core/text/aipTextTabStopSet.h"
#include "core/text/aipTextWord.h"
#include "platform/host/SuiteList.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::aip::TextRange;

// Tests the holder layer between engine objects and public handles. getOrCreate returns one
// counted holder per engine reference, registered under that reference and owning one engine
// count, and acquires the engine suites only when they are absent. Public handles add and drop
// holder counts on copy, assignment and destruction, and they compare by holder. Lists built from
// engine iterators hand back every temporary count, and text reads turn engine line breaks into
// the requested ending. Kind carries a holder type as a value, so one generic lambda can run the
// same sharing check for every holder kind.
template <class T>
struct Kind {
  using type = T;
};

class TextModelFrameTest : public TextModelFixture {
 protected:
  // Counts host suite log lines beginning with "acquire "; rfind from position 0 is a prefix test.
  size_t acquisitions() const {
    const auto& log = host->suiteLog();
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("acquire ", 0) == 0; }));
  }
};

TEST_F(TextModelFrameTest, NullReferenceGivesNoHolderAndAcquiresNothing) {
  const size_t before = acquisitions();
  ATE::_TextRange* const null = nullptr;
  // A null engine reference yields no holder and is answered before any suite is acquired, as the
  // unchanged count shows.
  EXPECT_EQ(nullptr, TextRange::getOrCreate(&null));
  EXPECT_EQ(nullptr, qen::aip::TextCharFeatures::getOrCreate(nullptr));
  EXPECT_EQ(before, acquisitions());
  // The range suite's use count stays 0, so no suite was taken for the null case.
  EXPECT_EQ(0, host->useCount(kHostSuiteName<ATETextRangeSuite>, 2));
}

TEST_F(TextModelFrameTest, FirstHolderAcquiresEveryTextEngineSuiteOnce) {
  qen::aip::acquireTextEngineSuites();  // the wrappers below need their suites
  ATE::ITextRange range = rangeOf(story(), 0, 5);
  ATE::_TextRange* const ref = range.ref();
  TextRange* holder = TextRange::getOrCreate(&ref);
  ASSERT_NE(nullptr, holder);
  // The counts stay at 1 after both acquireTextEngineSuites and getOrCreate, so the holder's
  // acquisition found the suites already present.
  EXPECT_EQ(1, host->useCount(kHostSuiteName<ATETextRangeSuite>, 2));
  EXPECT_EQ(1, host->useCount(kHostSuiteName<ATEWordsIteratorSuite>, 1));
  const size_t after = acquisitions();
  TextRange* again = TextRange::getOrCreate(&ref);
  EXPECT_EQ(after, acquisitions()) << "present suites are not asked for again";
  // Two gets mean two holder counts, so both releases are needed.
  again->release();
  holder->release();
}

TEST_F(TextModelFrameTest, OneHolderPerEngineObjectUntilItsLastRelease) {
  qen::aip::acquireTextEngineSuites();
  hostsim::StoryObject* s = story();
  ATE::ITextRange range = rangeOf(s, 0, 5);
  ATE::_TextRange* const ref = range.ref();
  // The engine count held by the test's wrapper before any holder exists.
  const int baseline = engine().refsOf(ref);

  TextRange* first = TextRange::getOrCreate(&ref);
  TextRange* second = TextRange::getOrCreate(&ref);
  ASSERT_EQ(first, second);
  EXPECT_EQ(2, first->count);
  EXPECT_EQ(baseline + 1, engine().refsOf(ref)) << "the holder owns exactly one engine count";
  TextRange* found = nullptr;
  EXPECT_TRUE(globals().textRangesByRef.get(const_cast<ATE::_TextRange*>(ref), found));
  EXPECT_EQ(first, found);

  // After one of two releases the holder still has a count and stays registered; only the second
  // removes it and gives back its engine count.
  first->release();
  EXPECT_TRUE(globals().textRangesByRef.contains(const_cast<ATE::_TextRange*>(ref)));
  second->release();
  EXPECT_FALSE(globals().textRangesByRef.contains(const_cast<ATE::_TextRange*>(ref)));
  EXPECT_EQ(baseline, engine().refsOf(ref));

  // A get after the last release builds a new holder starting at count 1.
  TextRange* fresh = TextRange::getOrCreate(&ref);
  EXPECT_EQ(1, fresh->count);
  fresh->release();
  // Making a range holder creates no holders of these other kinds.
  EXPECT_TRUE(globals().charStylesByRef.isEmpty());
  EXPECT_TRUE(globals().paraStylesByRef.isEmpty());
  EXPECT_TRUE(globals().glyphRunsByRef.isEmpty());
  EXPECT_TRUE(globals().textLinesByRef.isEmpty());
}

// Every holder kind: two gets over one engine object answer one holder counted twice that owns one
// engine count; the registry entry goes with the last release, and so does the engine count.
TEST_F(TextModelFrameTest, EveryKindSharesOneHolderPerEngineObjectUntilItsLastRelease) {
  qen::aip::acquireTextEngineSuites();
  // Runs the sharing check for one holder kind: kind supplies the holder type, and registry is
  // that kind's map in the globals.
  auto expectShared = [this](auto kind, auto& registry) {
    using Holder = typename decltype(kind)::type;
    using W = typename Holder::Wrapper;
    // An engine object of the wrapper type; the test's copy keeps its own count, which is the
    // baseline.
    const W object = plainObject<W>();
    const typename W::EngineRef ref = object.ref();
    const int baseline = engine().refsOf(ref);
    Holder* first = Holder::getOrCreate(&ref);
    Holder* second = Holder::getOrCreate(&ref);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, first->count);
    EXPECT_EQ(baseline + 1, engine().refsOf(ref));
    EXPECT_TRUE(registry.contains(ref));
    first->release();
    EXPECT_TRUE(registry.contains(ref));
    second->release();
    EXPECT_FALSE(registry.contains(ref));
    EXPECT_EQ(baseline, engine().refsOf(ref));
  };
// Expanded once per holder kind by QEN_TEXT_HOLDER_KINDS; only Class and member are used here, and
// the other arguments are ignored.
#define QEN_EXPECT_SHARED_KIND(Class, EngineWrapper, ateGetter, builder, member, FirstSuite) \
  { \
    SCOPED_TRACE(#Class); \
    expectShared(Kind<qen::aip::Class>(), globals().member); \
  }
  QEN_TEXT_HOLDER_KINDS(QEN_EXPECT_SHARED_KIND)
#undef QEN_EXPECT_SHARED_KIND
}

TEST_F(TextModelFrameTest, CreatingKindsDropTheirOwnNewObjectAndKeepOnlyTheCallers) {
  qen::aip::acquireTextEngineSuites();
  ATE::ICharFeatures features;  // a new engine object with one count, ours
  const int outstanding = engine().outstanding();
  ATE::_CharFeatures* const ref = features.ref();
  qen::aip::TextCharFeatures* holder = qen::aip::TextCharFeatures::getOrCreate(&ref);
  ASSERT_NE(nullptr, holder);
  // The holder's wrapper refers to the caller's object, not to a new one.
  EXPECT_EQ(ref, holder->wrapper.ref());
  // Two counts on ref: one from the test's wrapper and one from the holder.
  EXPECT_EQ(2, engine().refsOf(ref));
  EXPECT_EQ(outstanding + 1, engine().outstanding()) << "the holder's own new object is released";
  holder->release();
  // Releasing the holder gives back its count on ref.
  EXPECT_EQ(outstanding, engine().outstanding());
}

TEST_F(TextModelFrameTest, AFailedCreationRegistersNothing) {
  qen::aip::acquireTextEngineSuites();
  ATE::ICharFeatures features;
  ATE::_CharFeatures* const ref = features.ref();
  // Entry 3 of the char features suite fails with 77 while the holder is being made.
  failEntry<ATECharFeaturesSuite>(3, 77);
  try {
    qen::aip::TextCharFeatures::getOrCreate(&ref);
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& error) {
    EXPECT_EQ(77, error.code());
  }
  host->clearFailures();
  // A creation that threw leaves no registry entry behind.
  EXPECT_TRUE(globals().charFeaturesByRef.isEmpty());
}

TEST_F(TextModelFrameTest, HandlesShareHoldersAndCompareByThem) {
  qen::aip::acquireTextEngineSuites();
  hostsim::StoryObject* s = story();
  ATE::ITextRange engineRange = rangeOf(s, 0, 5);
  ATE::_TextRange* const ref = engineRange.ref();
  TextRange* holder = TextRange::getOrCreate(&ref);
  {
    // Each handle adds a holder count: 1 from getOrCreate, plus a and b, makes 3.
    qen::core::TextRange a(holder);
    qen::core::TextRange b(holder);
    EXPECT_EQ(3, holder->count);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);

    const int refs = engine().refsOf(ref);
    // ateTextRange returns a new wrapper, owned by the caller, with its own engine count on the
    // same object; resetting it gives that count back.
    std::unique_ptr<ATE::ITextRange> copy(a.ateTextRange());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(ref, copy->ref());
    EXPECT_EQ(refs + 1, engine().refsOf(ref));
    copy.reset();
    EXPECT_EQ(refs, engine().refsOf(ref));

    b = *&b;  // self-assignment
    EXPECT_EQ(3, holder->count);

    // A handle over no holder adds no count and equals any other empty handle.
    qen::core::TextRange empty(nullptr);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(nullptr, empty.ateTextRange());
    EXPECT_TRUE(empty == qen::core::TextRange(nullptr));
    EXPECT_FALSE(empty == a);
    EXPECT_TRUE(empty != a);

    ATE::ITextRange otherRange = rangeOf(s, 0, 5);  // same text, another engine object
    ATE::_TextRange* const otherRef = otherRange.ref();
    TextRange* otherHolder = TextRange::getOrCreate(&otherRef);
    qen::core::TextRange other(otherHolder);
    // After this release the handle other holds the only count on otherHolder.
    otherHolder->release();
    // Same text, different engine object and so a different holder, hence unequal.
    EXPECT_FALSE(other == a);

    // Assignment drops other's holder, whose last count this was, so its registry entry goes; a's
    // holder rises from 3 to 4.
    other = a;
    EXPECT_TRUE(other == a);
    EXPECT_EQ(4, holder->count);
    EXPECT_FALSE(globals().textRangesByRef.contains(const_cast<ATE::_TextRange*>(otherRef)));

    // b leaves the shared holder for no holder, 4 to 3; the copy below brings it back to 4.
    b = empty;
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(3, holder->count);
    qen::core::TextRange copied(a);
    EXPECT_EQ(4, holder->count);
  }
  // a, b, other and copied are gone, and only the count from getOrCreate remains.
  EXPECT_EQ(1, holder->count);
  holder->release();
  EXPECT_TRUE(globals().textRangesByRef.isEmpty());
}

TEST_F(TextModelFrameTest, InspectorKeepsItsHolderInItsOwnRecord) {
  qen::aip::acquireTextEngineSuites();
  ATE::ICharInspector engineInspector;
  ATE::_CharInspector* const ref = engineInspector.ref();
  qen::aip::TextCharInspector* holder = qen::aip::TextCharInspector::getOrCreate(&ref);
  {
    // a adds one count to getOrCreate's; empty and its copy b hold none until b = a brings the
    // count to 3.
    qen::core::TextCharInspector a(holder);
    qen::core::TextCharInspector empty(nullptr);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(a == empty);
    qen::core::TextCharInspector b(empty);
    b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(3, holder->count);
    // The copy is a separate wrapper over the same engine inspector.
    std::unique_ptr<ATE::ICharInspector> copy(b.ateCharInspector());
    EXPECT_EQ(ref, copy->ref());
  }
  EXPECT_EQ(1, holder->count);
  holder->release();
}

TEST_F(TextModelFrameTest, ListsHandBackEveryTemporaryCount) {
  qen::aip::acquireTextEngineSuites();
  ATE::ITextRange range = rangeOf(story(), 0, 15);
  const int outstanding = engine().outstanding();
  {
    // holderList turns the run iterator into holders, and publicList wraps each holder in a
    // handle.
    const auto runs =
        qen::core::publicList<qen::core::TextRange>(qen::aip::holderList<TextRange>(range.textRunsIterator()));
    ASSERT_EQ(3u, runs.size());
    // Each run holder is held by its handle alone.
    for (const auto& run : runs) EXPECT_EQ(1, qen::core::accessImpl(*run)->count);
    std::unique_ptr<ATE::ITextRange> second(runs[1]->ateTextRange());
    EXPECT_EQ(u"big\rwor", textOf(*second));
  }
  EXPECT_EQ(outstanding, engine().outstanding());
  EXPECT_TRUE(globals().textRangesByRef.isEmpty());
  // A null list gives an empty vector.
  EXPECT_TRUE(qen::core::publicList<qen::core::TextRange>(nullptr).empty());
}

TEST_F(TextModelFrameTest, WordsOfTwoCallsNeverShareAHolder) {
  qen::aip::acquireTextEngineSuites();
  ATE::ITextRange range = rangeOf(story(), 0, 15);
  const int outstanding = engine().outstanding();
  {
    // The two calls yield distinct holders, and handles compare by holder, so the i-th words of
    // each list differ even though their text matches.
    const auto first = qen::core::publicList<qen::core::TextWord>(qen::aip::wordList(range.wordsIterator()));
    const auto second = qen::core::publicList<qen::core::TextWord>(qen::aip::wordList(range.wordsIterator()));
    ASSERT_EQ(3u, first.size());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_FALSE(*first[i] == *second[i]);
  }
  EXPECT_EQ(outstanding, engine().outstanding());
  EXPECT_TRUE(globals().wordsByRef.isEmpty());
}

TEST_F(TextModelFrameTest, AFailedWordStepGivesEveryCountBack) {
  qen::aip::acquireTextEngineSuites();
  ATE::ITextRange range = rangeOf(story(), 0, 15);
  const int outstanding = engine().outstanding();
  failEntry<ATETextRangesSuite>(33, 5);  // adding the word's range to its set
  // The throw must release every count taken for the words built before the failing step.
  EXPECT_THROW(qen::aip::wordList(range.wordsIterator()), ATE::Exception);
  host->clearFailures();
  EXPECT_EQ(outstanding, engine().outstanding());
  EXPECT_TRUE(globals().wordsByRef.isEmpty());
}

// The engine's UTF-16 text, the string each line break becomes, and the expected narrow result.
struct TextCase {
  std::u16string engineText;
  std::string lineEnding;
  std::string expected;
};

TEST_F(TextModelFrameTest, TextReadsTurnEachLineBreakIntoOneLineEnding) {
  // A \r\n pair is one break, and a lone \r or \n is one break. For example, "a\r\r\nb" with
  // "<br>" reads a, then the lone \r, then the pair, giving "a<br><br>b".
  const TextCase cases[] = {
      {u"a\r\nb\rc\nd", "\n", "a\nb\nc\nd"},
      {u"a\r\nb\rc\nd", "", "abc\nd"},
      {u"a\r\r\nb", "<br>", "a<br><br>b"},
      {u"", "\n", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::u16string text = c.engineText;
    // Copies at most capacity characters of text into buffer and returns how many it copied.
    const auto read = [&](char16_t* buffer, int32_t capacity) {
      const int32_t n = std::min<int32_t>(capacity, static_cast<int32_t>(text.size()));
      std::copy(text.begin(), text.begin() + n, buffer);
      return n;
    };
    // The length passed is the full text size, so one read covers it; the empty case reads nothing
    // and gives "".
    EXPECT_EQ(c.expected, qen::aip::readText(static_cast<int32_t>(text.size()), read, c.lineEnding));
  }
}

TEST_F(TextModelFrameTest, TextReadsTrustTheEngineCountOnlyWithinTheOffer) {
  // Fills the offered capacity but claims 50 more characters than it was given.
  const auto overcount = [](char16_t* buffer, int32_t capacity) {
    std::fill(buffer, buffer + capacity, u'x');
    return capacity + 50;
  };
  // Only the 3 offered characters are used, not the claimed 53.
  EXPECT_EQ("xxx", qen::aip::readText(3, overcount, "\n"));
  // A negative length reads nothing.
  EXPECT_EQ("", qen::aip::readText(-4, overcount, "\n"));
  // A negative count returned by the read gives an empty result.
  EXPECT_EQ("", qen::aip::readText(
                    3, [](char16_t*, int32_t) { return -1; }, "\n"));
}

}  // namespace
}  // namespace textmodel_test
