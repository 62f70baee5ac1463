// The public character inspector: the values of each attribute across the runs of a range.
#include <gtest/gtest.h>

#include "core/art/aipArtColor.h"
#include "core/text/TextCharInspector.h"
#include "core/text/TextRange.h"
#include "core/text/aipTextLists.h"
#include "platform/host/AIATEPaintSuite.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::ArtColor;
using qen::core::TextCharInspector;

// Checks the public character inspector against engine runs whose features each test sets
// directly. Each getter returns one entry per run, in run order, and leaves out runs that set
// nothing for that attribute. Paints are converted to art colours, and engine errors are raised as
// ATE::Exception. SetUp acquires the engine suites and keeps the feature objects of the fixture
// story's first three runs, so each test writes run values before asking for an inspector. The
// tests also check that inspectors, arrays and paints give back every engine count, and that
// handles share one holder.
class TextCharInspectorTest : public TextModelFixture {
 protected:
  void SetUp() override {
    TextModelFixture::SetUp();
    qen::aip::acquireTextEngineSuites();
    story_ = story();
    // Only the kind of this paint colour is set; the rest stays value-initialised, and every
    // colour written below is this one.
    white_.kind = kHostFourColor;
    // Index i of features_ is run i; the tests treat [0, 15) as covering all three runs.
    for (size_t run = 0; run < 3; ++run) features_.push_back(engine().runFeatures(*story_, run));
  }
  // The inspector of a range over [start, end) of the story.
  std::unique_ptr<TextCharInspector> inspectorOf(int32_t start, int32_t end) {
    return publicRange(story_, start, end)->charInspector();
  }

  hostsim::StoryObject* story_ = nullptr;
  std::vector<hostsim::CharFeaturesObject*> features_;
  HostArtColor white_{};
};

TEST_F(TextCharInspectorTest, ValuesOfTheRunsComeInOrderWithCodesAndColours) {
  features_[0]->set(248, 1);
  features_[1]->set(248, 0);
  features_[2]->set(248, 2);
  features_[0]->setColor(228, white_);
  // Only run 2 gets a value under 24, so realAt24 returns just {9.5}: a run without the attribute
  // adds no entry.
  features_[2]->set(24, 9.5);
  features_[0]->set(60, 0);
  features_[1]->set(60, 3);
  features_[2]->set(60, 7);
  features_[0]->set(256, 0);
  features_[1]->set(256, 1);
  features_[2]->set(256, 2);
  // Taken before any inspector exists; the inner block destroys them all, so the count must come
  // back to this.
  const int outstanding = engine().outstanding();
  {
    std::unique_ptr<TextCharInspector> all = inspectorOf(0, 15);
    ASSERT_NE(nullptr, all);
    EXPECT_EQ((std::vector<bool>{true, false, true}), all->fillOverprint());
    EXPECT_EQ((std::vector<double>{9.5}), all->realAt24());
    EXPECT_EQ((std::vector<int32_t>{10, 40, 0}), all->fontCapsOption());
    EXPECT_EQ((std::vector<int32_t>{100, 110, 120}), all->lineCapType());
    const std::vector<ArtColor> fills = all->fillColor();
    ASSERT_EQ(1u, fills.size());
    EXPECT_TRUE(fills[0] == qen::core::makeArtColor(qen::aip::ArtColor(white_)));
    EXPECT_TRUE(all->strokeColor().empty());

    // The range [7, 9) gives a single overprint value, run 1's false. Its holder differs from the
    // full range's, so the two inspectors compare unequal.
    std::unique_ptr<TextCharInspector> second = inspectorOf(7, 9);
    EXPECT_EQ((std::vector<bool>{false}), second->fillOverprint());
    EXPECT_FALSE(*second == *all);
  }
  EXPECT_EQ(outstanding, engine().outstanding()) << "arrays, paints and inspectors all given back";
  // Destroying the last handle also removes the inspector's registry entry.
  EXPECT_TRUE(globals().charInspectorsByRef.isEmpty());
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(TextCharInspectorTest, EmptyInspectorGivesEmptyVectorsWithoutEngineCalls) {
  const TextCharInspector empty(nullptr), other(nullptr);
  // Cleared after construction, so any getter that reached the engine would leave an entry here.
  engine().calls.clear();
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty == other);
  EXPECT_EQ(nullptr, empty.ateCharInspector());
  EXPECT_TRUE(empty.fillOverprint().empty());
  EXPECT_TRUE(empty.fillColor().empty());
  EXPECT_TRUE(empty.lineJoinType().empty());
  EXPECT_TRUE(empty.intAt44().empty());
  EXPECT_TRUE(empty.realArrayAt276().empty());
  EXPECT_TRUE(engine().calls.empty());
}

TEST_F(TextCharInspectorTest, UnconvertiblePaintsAreLeftOutAndEngineErrorsRaise) {
  features_[0]->setColor(232, white_);
  features_[1]->setColor(232, white_);
  features_[0]->set(84, 1);
  features_[1]->set(84, 0);
  std::unique_ptr<TextCharInspector> all = inspectorOf(0, 15);
  // Counted after the inspector exists, so only the temporaries of the reads below are measured.
  const int outstanding = engine().outstanding();
  // Entry 0 of the paint suite fails with code 3 while the stroke colours are read; both runs'
  // paints are then left out instead of raising.
  host->failEntry(name<AIATEPaintSuite>(), 0, 3);
  EXPECT_TRUE(all->strokeColor().empty()) << "no exception for a paint the suite refuses";
  host->clearFailures();
  EXPECT_EQ(2u, all->strokeColor().size());

  // Entry 6 of the bool array suite fails with 44, and that code must arrive unchanged in the
  // exception.
  failEntry<ATEArrayBoolSuite>(6, 44);
  try {
    all->boolAt84();
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& error) {
    EXPECT_EQ(44, error.code());
  }
  host->clearFailures();
  EXPECT_EQ(outstanding, engine().outstanding()) << "the array is released while the error passes";
  EXPECT_EQ((std::vector<bool>{true, false}), all->boolAt84());
}

TEST_F(TextCharInspectorTest, AssignmentSharesTheHolder) {
  std::unique_ptr<TextCharInspector> first = inspectorOf(0, 3);
  std::unique_ptr<TextCharInspector> second = inspectorOf(7, 9);
  qen::aip::TextCharInspector* holder = qen::core::accessImpl(*first);
  *second = *first;
  EXPECT_TRUE(*second == *first);
  EXPECT_EQ(2, holder->count);
  *second = *second;
  EXPECT_EQ(2, holder->count);
  second.reset();
  // Destroying one of the two handles takes one count away.
  EXPECT_EQ(1, holder->count);
}

}  // namespace
}  // namespace textmodel_test
