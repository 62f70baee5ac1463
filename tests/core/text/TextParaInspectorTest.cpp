// The paragraph inspector over text whose paragraphs carry different values.
#include <gtest/gtest.h>

#include <vector>

#include "core/text/TextParaFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextParaInspector;

// Fixture whose story has four paragraphs, each holding different values for the attributes under
// inspection.
class TextParaInspectorTest : public TextModelFixture {
 protected:
  // Four paragraphs ended by CR, LF and CR LF; each gets its own justification, leading, indent.
  void SetUp() override {
    TextModelFixture::SetUp();
    // With "One\r", "Two\nThree\r\n" and "Four", paragraphs start at units 0, 4, 8 and 15. The CR
    // LF counts as one break of two units.
    text_ = engine().addStory({u"One\r", u"Two\nThree\r\n", u"Four"});
    const int32_t starts[] = {0, 4, 8, 15};
    const int32_t justifications[] = {110, 300, 100, 220};
    // Paragraph i gets its justification from the table and a real of 10*i. Leading type 20 goes
    // only to odd i, and the boolean is true only for i == 2.
    for (int i = 0; i < 4; ++i) {
      // A one-unit range at a paragraph's start reaches the features of that paragraph alone.
      std::unique_ptr<qen::core::TextParaFeatures> features =
          publicRange(text_, starts[i], starts[i] + 1)->paraFeaturesAt92();
      features->setJustificationAt20(justifications[i]);
      features->setRealAt24(10.0 * i);
      if (i % 2) features->setLeadingType(20);
      features->setBoolAt44(i == 2);
    }
  }
  hostsim::StoryObject* text_ = nullptr;
};

TEST_F(TextParaInspectorTest, ARangeOverSeveralParagraphsGivesEachParagraphsValue) {
  {
    // From inside "Two" to inside "Four".
    std::unique_ptr<TextParaInspector> inspector = publicRange(text_, 5, 16)->paraInspector();
    // Units 5 to 16 run from inside "Two" to inside "Four", so they cover paragraphs 1, 2 and 3.
    ASSERT_NE(nullptr, inspector);
    EXPECT_EQ((std::vector<int32_t>{300, 100, 220}), inspector->justificationAt20());
    EXPECT_EQ((std::vector<double>{10, 20, 30}), inspector->realAt24());
    // Leading type was set only on paragraphs 1 and 3, so two entries come back for three
    // paragraphs.
    EXPECT_EQ((std::vector<int32_t>{20, 20}), inspector->leadingType()) << "only where assigned";
    EXPECT_EQ((std::vector<bool>{false, true, false}), inspector->boolAt44());
    // Composer engine was never set on any paragraph, so its list is empty.
    EXPECT_TRUE(inspector->composerEngine().empty());
  }
  EXPECT_TRUE(noHolderLeft());
  // The inspector released every engine object it made, bringing the outstanding count back to
  // zero.
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(TextParaInspectorTest, ARangeSetInspectsTheParagraphsOfEachRange) {
  std::unique_ptr<qen::core::TextRangeSet> set = publicRange(text_, 0, 1)->textRangeSet();
  // Ranges 0..1 and 15..17 lie in paragraphs 0 and 3, whose justifications are 110 and 220.
  set->add(*publicRange(text_, 15, 17));
  std::unique_ptr<TextParaInspector> inspector = set->paraInspector();
  ASSERT_NE(nullptr, inspector);
  EXPECT_EQ((std::vector<int32_t>{110, 220}), inspector->justificationAt20());
}

TEST_F(TextParaInspectorTest, AFailingReadRaisesAndLeavesNoArrayBehind) {
  std::unique_ptr<TextParaInspector> inspector = publicRange(text_, 0, 19)->paraInspector();
  const int before = engine().outstanding();
  // Makes one entry of the array-real suite fail, so the inspector's read of the reals fails
  // inside the engine.
  host->failEntry(name<ATEArrayRealSuite>(), 6, 41);
  EXPECT_THROW(inspector->realAt24(), ATE::Exception);
  host->clearFailures();
  // The failed read leaves no engine array outstanding.
  EXPECT_EQ(before, engine().outstanding());
  // Units 0 to 19 cover all four paragraphs, so a read after the failure is cleared gives four
  // values.
  EXPECT_EQ(4u, inspector->realAt24().size()) << "still usable";
}

TEST_F(TextParaInspectorTest, AnEmptyInspectorGivesEmptyListsWithoutCalls) {
  qen::aip::acquireTextEngineSuites();
  // An inspector with no engine object gives empty lists and a null engine pointer.
  const TextParaInspector empty(nullptr);
  engine().calls.clear();
  EXPECT_TRUE(empty.justificationAt20().empty());
  EXPECT_TRUE(empty.realAt104().empty());
  EXPECT_TRUE(empty.composerEngine().empty());
  EXPECT_EQ(nullptr, empty.ateParaInspector());
  EXPECT_TRUE(engine().calls.empty());
}

}  // namespace
}  // namespace textmodel_test
