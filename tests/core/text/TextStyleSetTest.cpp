// Named character and paragraph styles: sets read from ranges, applied to other ranges and read
// back through the features.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/text/TextCharFeatures.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextRange.h"
#include "core/text/TextStyleSets.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

// Each test gets a fresh story and two styles in the fixture's engine; text_ points at that engine
// story and is only read through publicRange or handed back to engine calls.
class TextStyleSetTest : public TextModelFixture {
 protected:
  // "Title\rBody text\rMore" in runs "Title\r", "Body ", "text\rMore"; "Emphasis" (size 14) on the
  // first run, "Heading" (centred) on the first paragraph.
  void SetUp() override {
    TextModelFixture::SetUp();
    text_ = engine().addStory({u"Title\r", u"Body ", u"text\rMore"});
    hostsim::StyleObject* emphasis = engine().addStyle(true, u"Emphasis");
    // The first test expects the size 14 written here to read back through getRealAt24 on a range
    // that later takes this style.
    static_cast<hostsim::CharFeaturesObject*>(emphasis->features)->set(24, 14);
    hostsim::StyleObject* heading = engine().addStyle(false, u"Heading");
    // The first test expects the value 2 written here to read back as justification 120 through
    // getJustificationAt20 once the style reaches another range.
    static_cast<hostsim::ParaFeaturesObject*>(heading->features)->set(20, 2);
    // Index 0 applies the style to the first run and the first paragraph, so only "Title" carries
    // either style at the start.
    engine().applyStyle(*text_, 0, *emphasis);
    engine().applyStyle(*text_, 0, *heading);
  }
  hostsim::StoryObject* text_ = nullptr;
};

// The inner scope destroys every range and set before the checks that no holder and no engine
// object are left.
TEST_F(TextStyleSetTest, AStyleSetAppliedToAnotherRangeIsReadBack) {
  {
    std::unique_ptr<qen::core::TextRange> title = publicRange(text_, 0, 5);
    // Run lengths 6 + 5 + 5 put "More" at 16 to 20, a range that starts with neither style.
    std::unique_ptr<qen::core::TextRange> more = publicRange(text_, 16, 20);
    EXPECT_EQ(0, more->charStyleSet()->size());
    EXPECT_EQ(0, more->paraStyleSet()->size());

    std::unique_ptr<qen::core::TextCharStyleSet> characters = title->charStyleSet();
    std::unique_ptr<qen::core::TextParaStyleSet> paragraphs = title->paraStyleSet();
    ASSERT_EQ(1, characters->size());
    ASSERT_EQ(1, paragraphs->size());
    // Invoking a set with a range applies the set's styles to that range, which the sizes and
    // feature values below confirm.
    characters->invokeWithTextRangeAt28(*more);
    paragraphs->invokeWithTextRangeAt28(*more);

    EXPECT_EQ(1, more->charStyleSet()->size());
    EXPECT_EQ(1, more->paraStyleSet()->size());
    double size = 0;
    EXPECT_TRUE(more->charFeaturesAt88()->getRealAt24(size));
    EXPECT_EQ(14, size);
    int32_t justification = 0;
    EXPECT_TRUE(more->paraFeaturesAt92()->getJustificationAt20(justification));
    EXPECT_EQ(120, justification);
    // Emphasis now sits on the first and the last run, yet the whole story's set counts it once.
    EXPECT_EQ(1, publicRange(text_, 0, 20)->charStyleSet()->size()) << "two runs, one style";
  }
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(TextStyleSetTest, AStyleAtAnIndexReachesTheEngineOnlyWithinTheSet) {
  std::unique_ptr<qen::core::TextCharStyleSet> set = publicRange(text_, 0, 5)->charStyleSet();
  // The wrapper is built over a raw engine pointer, so the count is raised by hand to give the
  // wrapper a reference of its own.
  ATE::ICharStyle engineStyle(reinterpret_cast<ATE::_CharStyle*>(engine().charStyles.front()));
  ++engine().charStyles.front()->refs;
  std::unique_ptr<qen::core::TextCharStyle> style = publicOver<qen::core::TextCharStyle>(engineStyle);
  // The set reaches the engine only for indices inside its size. Here -1 makes no call, 1 (equal
  // to the size of 1) stops after the size query, and 0 adds the size query and the invoke.
  engine().calls.clear();
  set->invokeWithCharStyleAt32(*style, -1);
  EXPECT_TRUE(engine().entries(name<ATECharStylesSuite>()).empty());
  set->invokeWithCharStyleAt32(*style, 1);
  EXPECT_EQ((std::vector<int>{4}), engine().entries(name<ATECharStylesSuite>())) << "the size query alone";
  set->invokeWithCharStyleAt32(*style, 0);
  EXPECT_EQ((std::vector<int>{4, 4, 8}), engine().entries(name<ATECharStylesSuite>()));
  // Null styles and null ranges are dropped before any engine call, so the count stays at three.
  set->invokeWithCharStyleAt32(qen::core::TextCharStyle(nullptr), 0);
  set->invokeWithTextRangeAt28(qen::core::TextRange(nullptr));
  EXPECT_EQ(3u, engine().entries(name<ATECharStylesSuite>()).size());
}

TEST_F(TextStyleSetTest, IteratorsAreMoveOnlyAndEmptySetsAnswerMinusOne) {
  static_assert(!std::is_copy_constructible_v<qen::core::TextParaStyleSet::Iterator>, "one owner");
  std::unique_ptr<qen::core::TextParaStyleSet> set = publicRange(text_, 0, 5)->paraStyleSet();
  qen::core::TextParaStyleSet::Iterator iterator = set->iterator();
  EXPECT_NE(nullptr, iterator.engineIterator());
  engine().calls.clear();
  // A set over no engine object answers -1 for its size, hands out an iterator with no engine
  // iterator, and makes no engine call at all.
  const qen::core::TextCharStyleSet empty(nullptr);
  EXPECT_EQ(-1, empty.size());
  EXPECT_EQ(nullptr, empty.iterator().engineIterator());
  empty.invokeAt20();
  EXPECT_TRUE(engine().calls.empty());
}

}  // namespace
}  // namespace textmodel_test
