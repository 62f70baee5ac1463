// Paragraph features and the character and paragraph style sets, each operation one entry of
// its class's suite.
#include <gtest/gtest.h>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

class ParaFeaturesStyleTest : public TextEngineFixture {};

TEST_F(ParaFeaturesStyleTest, EveryMethodCallsItsEntryOnceAndRaisesItsCode) {
  // 87 paragraph feature entries (one, plus 31 twice, plus 24), and five for each style set.
  expectEachEntryRaisesItsCode(ATE::IParaFeatures(),
                               TEXTENGINE_ENTRY_CALLS(ATE::IParaFeatures, QEN_ATE_PARA_FEATURES_ENTRIES),
                               1u + 31 * 2 + 24);
  expectEachEntryRaisesItsCode(plainObject<ATE::ICharStyles>(),
                               TEXTENGINE_ENTRY_CALLS(ATE::ICharStyles, QEN_ATE_CHAR_STYLES_ENTRIES), 5u);
  expectEachEntryRaisesItsCode(plainObject<ATE::IParaStyles>(),
                               TEXTENGINE_ENTRY_CALLS(ATE::IParaStyles, QEN_ATE_PARA_STYLES_ENTRIES), 5u);
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(ParaFeaturesStyleTest, ObjectAttributesComeBackNullWithTheirFlag) {
  const ATE::IParaFeatures features;
  {
    bool assigned = true;
    // New paragraph features hold no character features or tab stops; each comes back null and the
    // flag is written as false.
    EXPECT_TRUE(features.getCharFeaturesAt176(&assigned).isNull());
    EXPECT_FALSE(assigned);
    EXPECT_TRUE(features.getTabStopsAt124(nullptr).isNull());
  }
  EXPECT_EQ(1, engine().outstanding());
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(ParaFeaturesStyleTest, ByValueArgumentsLeaveTheCallersCountAsItWas) {
  const ATE::IParaFeatures features;
  const ATE::ICharFeatures carried;
  const ATE::ITabStops stops;
  features.setCharFeaturesAt348(carried);
  features.setTabStopsAt296(stops);
  // The caller's count and the one the features keep.
  EXPECT_EQ(2, engine().refsOf(carried.ref()));
  EXPECT_EQ(2, engine().refsOf(stops.ref()));
  // Entry 87 fails with 5. The carried features keep the 2 counts they had: the failed call
  // neither adds nor drops a count.
  failEntry<ATEParaFeaturesSuite>(87, 5);
  EXPECT_THROW(features.setCharFeaturesAt348(carried), ATE::Exception);
  EXPECT_EQ(2, engine().refsOf(carried.ref()));

  const ATE::ICharStyles styles = plainObject<ATE::ICharStyles>();
  const ATE::ITextRange range = storyWrapper().textRange();
  // The failed invoke leaves the range with the caller's one count.
  failEntry<ATECharStylesSuite>(7, 6);
  EXPECT_THROW(styles.invokeWithTextRangeAt28(range), ATE::Exception);
  EXPECT_EQ(1, engine().refsOf(range.ref()));
  EXPECT_EQ(0, engine().invalidCalls);
}

struct Seen {
  // Static so the captureless replacement can record the index.
  static inline int32_t index = 0;
};

TEST_F(ParaFeaturesStyleTest, AStyleGoesWithItsIndexUncheckedAndIsReleasedOnce) {
  PatchedSuite<ATEParaStylesSuite> patched;
  patched.table.InvokeWithParaStyleAt32 = [](ATE::_ParaStyles*, ATE::_ParaStyle*, int32_t index) {
    Seen::index = index;
    return HostErr{0};
  };
  // The made object's one count is taken over by held, so it reaches 0 once held is gone.
  hostsim::EngineObject* style = engine().make<hostsim::EngineObject>(kHostSuiteName<ATEParaStyleSuite>);
  {
    const ATE::IParaStyle held(reinterpret_cast<ATE::_ParaStyle*>(style));
    engine().calls.clear();
    // Index 99 reaches the engine unchecked. The by-value pass adds the style once (entry 0) and
    // releases it once (entry 1).
    plainObject<ATE::IParaStyles>().invokeWithParaStyleAt32(held, 99);
    EXPECT_EQ(99, Seen::index);
    EXPECT_EQ((std::vector<int>{0, 1}), engine().entries(name<ATEParaStyleSuite>()));
    EXPECT_EQ(1, style->refs);
  }
  EXPECT_EQ(0, style->refs);
}

}  // namespace
}  // namespace textengine_test
