// Lifecycle of the text-engine wrappers, the exception rule and the batch acquisition of the
// text-engine suites.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/host/SuiteList.h"
#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

using ATE::ITextRange;

// `range` holds the text-range suite's name, so rangeCalls lists, in order, the entries of that
// suite the engine saw.
class WrapperFrameTest : public TextEngineFixture {
 protected:
  const std::string range = name<ATETextRangeSuite>();
  std::vector<int> rangeCalls() { return engine().entries(range); }
};

TEST_F(WrapperFrameTest, CopyAssignAndDestroyKeepTheEngineCountRight) {
  hostsim::StoryObject* s = story();
  auto* object =
      engine().make<hostsim::SpanObject>(kHostSuiteName<ATETextRangeSuite>, s, 0, 5);  // one count, handed over below
  {
    // Building from a raw reference takes over the count that make gave, with no add.
    ITextRange first(reinterpret_cast<ATE::_TextRange*>(object));
    EXPECT_EQ(1, object->refs);
    EXPECT_TRUE(rangeCalls().empty()) << "taking over a reference makes no engine call";
    {
      ITextRange copy(first);
      EXPECT_EQ(2, object->refs);
      ITextRange other(first);
      engine().calls.clear();
      other = copy;  // distinct wrappers of one object: release, then add
      // Entry 1 (release) comes before entry 0 (add); the count stays 3.
      EXPECT_EQ((std::vector<int>{1, 0}), rangeCalls());
      engine().calls.clear();
      other = *&other;  // self-assignment
      EXPECT_TRUE(rangeCalls().empty()) << "self-assignment makes no engine call";
      // Three counts: first, copy and other.
      EXPECT_EQ(3, object->refs);
    }
    EXPECT_EQ(1, object->refs);
    ITextRange empty;
    empty = first;
    EXPECT_EQ(2, object->refs);
    // Assigning a null temporary releases the count `empty` held.
    empty = ITextRange();
    EXPECT_EQ(1, object->refs);
    EXPECT_FALSE(first.isNull());
  }
  EXPECT_EQ(0, object->refs);
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(WrapperFrameTest, NullReferencesGoToTheEngineUnchanged) {
  {
    ITextRange empty;
    ITextRange copy(empty);
    copy = ITextRange(nullptr);
    EXPECT_TRUE(copy.isNull());
  }
  // Adds: the copy and the assignment; releases: the assignment, the temporary, two destructors.
  EXPECT_EQ(2, calls<ATETextRangeSuite>(0));
  EXPECT_EQ(4, calls<ATETextRangeSuite>(1));
  // The only null test is the isNull call inside the block.
  EXPECT_EQ(1, calls<ATETextRangeSuite>(2));
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(WrapperFrameTest, IsNullFollowsTheEngineAnswerAndNeverThrows) {
  // Every null test answers 99; isNull must read it as the answer, not raise it as a code.
  failEntry<ATETextRangeSuite>(2, 99);  // the null test's answer is not a result code
  ITextRange live =
      wrap<ITextRange>(engine().make<hostsim::SpanObject>(kHostSuiteName<ATETextRangeSuite>, story(), 0, 1));
  // wrap added a count on top of make's, so this leaves the wrapper holding the object's only one.
  --engine().objects.back()->refs;
  EXPECT_FALSE(live.isNull());
  EXPECT_TRUE(ITextRange().isNull());
}

// The creating constructors: a new engine object owned by the wrapper, or an exception and no
// object to release.
template <class W>
struct Creating : TextEngineFixture {};
using CreatingClasses = ::testing::Types<ATE::ICharFeatures, ATE::ICharInspector, ATE::IParaFeatures,
                                         ATE::IParaInspector, ATE::ITabStop, ATE::ITabStops, ATE::ITextRanges>;
// Each type here has a default constructor that creates its engine object.
TYPED_TEST_SUITE(Creating, CreatingClasses, );

TYPED_TEST(Creating, MakesAnOwnedObjectOrThrowsWithoutARelease) {
  using Suite = typename TypeParam::EngineSuite;
  const std::string suite = HostSuiteTraits<Suite>::name;
  {
    TypeParam made;
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(1, this->engine().refsOf(made.ref()));
    // The object made belongs to the wrapper's own suite.
    EXPECT_EQ(suite, this->engine().find(made.ref(), suite.c_str())->suite);
  }
  EXPECT_EQ(0, this->engine().outstanding());

  // Entry 3 of each suite is the one the constructor calls after add, release and null test.
  this->host->failEntry(suite, 3, 4321);
  this->engine().calls.clear();
  try {
    TypeParam failed;
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& error) {
    EXPECT_EQ(4321, error.code());
  }
  // Only the failed creation was called; nothing was released for an object never made.
  EXPECT_EQ((std::vector<int>{3}), this->engine().entries(suite));
}

TEST(TextEngineException, IsAStandardExceptionCarryingTheEngineCode) {
  try {
    ATE::throwException(-7);
  } catch (const std::exception& error) {
    const auto* engineError = dynamic_cast<const ATE::Exception*>(&error);
    ASSERT_NE(nullptr, engineError);
    EXPECT_EQ(-7, engineError->code());
    // what() gives the plain std::exception text; the code is reached through the cast.
    EXPECT_STREQ(std::exception().what(), error.what());
  }
}

// Leaves the plug-in stopped so each test starts and stops it itself.
class TextEngineSuitesTest : public testsupport::HostFixture {};

TEST_F(TextEngineSuitesTest, BatchAcquiresWhatTheHostProvidesOnceAndLeavesTheRestNull) {
  // The host refuses the story suite, which must stay null while the others are acquired.
  host->refuseSuite(kHostSuiteName<ATEStorySuite>, 1);
  ASSERT_TRUE(startPlugin());
  qen::aip::acquireTextEngineSuites();
  EXPECT_NE(nullptr, qen::aip::sATETextRangeSuite.table);
  EXPECT_NE(nullptr, qen::aip::sATEArrayUnderlinePositionSuite.table);
  EXPECT_EQ(nullptr, qen::aip::sATEStorySuite.table);
  EXPECT_EQ(nullptr, qen::aip::sATEFindSuite.table) << "the in-memory engine has no find suite";
  // The text-range suite is held once.
  EXPECT_EQ(1, host->useCount(kHostSuiteName<ATETextRangeSuite>, 2));

  const size_t logged = host->suiteLog().size();
  qen::aip::acquireTextEngineSuites();
  for (size_t i = logged; i < host->suiteLog().size(); ++i)
    EXPECT_EQ(std::string::npos, host->suiteLog()[i].find("TextRange")) << host->suiteLog()[i];
  EXPECT_EQ(1, host->useCount(kHostSuiteName<ATETextRangeSuite>, 2));

  stopPlugin();
  EXPECT_EQ(0, host->useCount(kHostSuiteName<ATETextRangeSuite>, 2)) << "given back at shut-down";
}

TEST_F(TextEngineSuitesTest, EachSessionAsksForARefusedSuiteOnceAndAcquiresTheRestAgain) {
  host->refuseSuite(kHostSuiteName<ATEStorySuite>, 1);
  const auto refusals = [&] {
    const std::string line = std::string("refuse ") + kHostSuiteName<ATEStorySuite> + " 1";
    return std::count(host->suiteLog().begin(), host->suiteLog().end(), line);
  };
  for (int session = 1; session <= 2; ++session) {
    ASSERT_TRUE(startPlugin());
    for (int batch = 0; batch < 3; ++batch) qen::aip::acquireTextEngineSuites();
    // Three batches per session still ask for the refused suite once, so the log's refusals grow
    // by one per session.
    EXPECT_EQ(session, refusals());
    EXPECT_EQ(nullptr, qen::aip::sATEStorySuite.table);
    EXPECT_NE(nullptr, qen::aip::sATETextRangeSuite.table) << "acquired again in the new session";
    stopPlugin();
  }
}

TEST_F(TextEngineSuitesTest, AMissingSuiteFailsItsCallsCleanly) {
  host->refuseSuite(kHostSuiteName<ATEStorySuite>, 1);
  ASSERT_TRUE(startPlugin());
  qen::aip::acquireTextEngineSuites();
  {
    ATE::IStory story;
    EXPECT_TRUE(story.isNull());
    ATE::IStory copy(story);
    try {
      copy.size();
      ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& error) {
      EXPECT_EQ(ATE::kSuiteUnavailable, error.code());
    }
  }
  EXPECT_TRUE(host->state<hostsim::TextEngineState>().entries(kHostSuiteName<ATEStorySuite>).empty());
}

}  // namespace
}  // namespace textengine_test
