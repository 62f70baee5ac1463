// The operations of a text range, each one entry of the engine's text range suite.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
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

// Counts the pages of memory blocks that code reads: the blocks' whole pages are made unreadable,
// and the first read of each is counted and lets that page back in. One at a time.
class PageReads {
 public:
  PageReads() {
    current_ = this;
    struct sigaction action {};
    action.sa_sigaction = &PageReads::onFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previous_);
  }
  ~PageReads() {
    open();
    sigaction(SIGSEGV, &previous_, nullptr);
    current_ = nullptr;
  }
  PageReads(const PageReads&) = delete;
  PageReads& operator=(const PageReads&) = delete;

  // Watches the whole pages of `count` elements from `first`; answers how many there are.
  template <class T>
  size_t watch(const T* first, size_t count) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(first);
    const uintptr_t from = (begin + kPage - 1) / kPage * kPage;
    const uintptr_t to = (begin + count * sizeof(T)) / kPage * kPage;
    if (to > from) blocks_.push_back({from, to});
    return to > from ? (to - from) / kPage : 0;
  }
  // Makes the pages unreadable and counts from 0.
  void close() {
    reads_ = 0;
    for (const Block& block : blocks_) protect(block.from, block.to - block.from, PROT_NONE);
  }
  void open() {
    for (const Block& block : blocks_) protect(block.from, block.to - block.from, PROT_READ | PROT_WRITE);
  }
  int reads() const { return reads_; }

 private:
  struct Block {
    uintptr_t from, to;
  };
  static inline const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  static inline PageReads* current_ = nullptr;

  static void protect(uintptr_t at, size_t bytes, int access) { mprotect(reinterpret_cast<void*>(at), bytes, access); }
  static void onFault(int, siginfo_t* info, void*) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (const Block& block : current_->blocks_)
      if (at >= block.from && at < block.to) {
        protect(at / kPage * kPage, kPage, PROT_READ | PROT_WRITE);
        current_->reads_ = current_->reads_ + 1;
        return;
      }
    // Any other fault is a real one: the handler before takes it when the read is tried again.
    sigaction(SIGSEGV, &current_->previous_, nullptr);
  }

  std::vector<Block> blocks_;
  volatile int reads_ = 0;
  struct sigaction previous_ {};
};

// A scan asks about each run of a story in turn: the engine finds a range's runs and paragraphs by
// binary search over their spans, reading a few pages of them, not by a walk from the story's start
// through every page before.
TEST_F(TextRangeTest, ARangeOfALongStoryFindsItsRunsAndParagraphsWithoutAWalkFromTheStart) {
  constexpr int32_t kRuns = 1 << 17;
  constexpr int32_t kSamples = 64;
  std::vector<std::u16string> runs;
  for (int32_t i = 0; i < kRuns; ++i) runs.push_back(i % 8 == 7 ? u"a\r" : u"a");
  hostsim::StoryObject* s = engine().addStory(runs);
  const ATE::IStory story = wrap<ATE::IStory>(s);
  PageReads pages;
  const size_t runPages = pages.watch(&s->runSpans()[0], s->runSpans().size());
  const size_t paragraphPages = pages.watch(&s->paragraphs()[0], s->paragraphs().size());
  ASSERT_GE(runPages, 64u);
  ASSERT_GE(paragraphPages, 8u);
  // A binary search reads a page per halving until it is inside one; a range looks its runs and
  // its paragraphs up from both ends.
  const double perRange = 2 * (std::log2(runPages) + 1) + 2 * (std::log2(paragraphPages) + 1);
  int reads = 0;
  for (int32_t sample = 0; sample < kSamples; ++sample) {
    const auto run = static_cast<size_t>(sample) * kRuns / kSamples + static_cast<size_t>(sample) % 8;
    SCOPED_TRACE(run);
    const int32_t start = s->runSpans()[run].first;
    pages.close();
    const ATE::ITextRange range = story.getTextRangeAt68(start, start + 1);
    const ATE::ICharFeatures charFeatures = range.getCharFeaturesAt88();
    const ATE::IParaFeatures paraFeatures = range.getParaFeaturesAt92();
    range.charInspector();
    range.paraInspector();
    range.textRunsIterator();
    range.paragraphsIterator();
    pages.open();
    reads += pages.reads();
    EXPECT_EQ(static_cast<void*>(engine().runFeatures(*s, run)), charFeatures.ref());
    EXPECT_EQ(static_cast<void*>(engine().paraFeatures(*s, run / 8)), paraFeatures.ref());
  }
  EXPECT_LE(reads, static_cast<int>(kSamples * perRange))
      << "pages of spans read for " << kSamples << " ranges, of " << runPages + paragraphPages;
  EXPECT_EQ(0, engine().invalidCalls);
}

}  // namespace
}  // namespace textengine_test
