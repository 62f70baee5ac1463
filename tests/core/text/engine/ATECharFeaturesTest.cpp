// Character features: each attribute read with its assigned flag, written and cleared through
// one entry of the character features suite.
#include <gtest/gtest.h>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

class CharFeaturesTest : public TextEngineFixture {};

TEST_F(CharFeaturesTest, EveryMethodCallsItsEntryOnceAndRaisesItsCode) {
  // 145 entries are expected in all: one, plus three for each of 48 attributes.
  expectEachEntryRaisesItsCode(ATE::ICharFeatures(),
                               TEXTENGINE_ENTRY_CALLS(ATE::ICharFeatures, QEN_ATE_CHAR_FEATURES_ENTRIES), 1u + 48 * 3);
  EXPECT_EQ(0, engine().outstanding());
}

// The engine's answer to the replaced getters.
struct Answer {
  // Static so the captureless replacement getters can return it.
  static inline HostErr result = 0;
};

TEST_F(CharFeaturesTest, GettersReportTheFlagOnlyWhenAskedAndOnlyOnSuccess) {
  PatchedSuite<ATECharFeaturesSuite> patched;
  // The stub writes non-zero bytes other than 1 for both the flag and the value; each must read as
  // true.
  patched.table.GetBoolAt236 = [](ATE::_CharFeatures*, ATEBool8* assigned, ATEBool8* value) {
    *assigned = 0x10;
    *value = 0x40;
    return Answer::result;
  };
  patched.table.GetRealAt24 = [](ATE::_CharFeatures*, ATEBool8* assigned, float* value) {
    *assigned = 0;
    *value = 0.1f;
    return Answer::result;
  };
  const ATE::ICharFeatures features;
  Answer::result = 0;
  // A null flag address is accepted and only the value is reported.
  EXPECT_TRUE(features.getBoolAt236(nullptr)) << "no flag address, still the value";
  bool assigned = false;
  EXPECT_TRUE(features.getBoolAt236(&assigned));
  EXPECT_TRUE(assigned) << "any non-zero byte";
  EXPECT_EQ(static_cast<double>(0.1f), features.getRealAt24(&assigned));
  // The value is returned even when the engine reports the attribute as unassigned.
  EXPECT_FALSE(assigned) << "the value comes back whatever the flag";

  // A non-zero result becomes an ATE::Exception carrying that code, and the caller's flag is not
  // written.
  Answer::result = 12;
  assigned = true;
  try {
    features.getBoolAt236(&assigned);
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& error) {
    EXPECT_EQ(12, error.code());
  }
  EXPECT_TRUE(assigned) << "left as it was";
}

struct Seen {
  static inline float real = 1;
};

TEST_F(CharFeaturesTest, RealsAreWrittenAsTheNearestFloat) {
  PatchedSuite<ATECharFeaturesSuite> patched;
  patched.table.SetRealAt328 = [](ATE::_CharFeatures*, float value) {
    Seen::real = value;
    return HostErr{0};
  };
  const ATE::ICharFeatures features;
  // 1e-50 is below the float range, so it reaches the engine as 0.0f; 0.1 becomes the nearest
  // float.
  features.setRealAt328(1.0e-50);
  EXPECT_EQ(0.0f, Seen::real);
  features.setRealAt328(0.1);
  EXPECT_EQ(0.1f, Seen::real);
}

TEST_F(CharFeaturesTest, ObjectSettersReleaseTheirArgumentOnceWhetherTheySucceedOrFail) {
  const ATE::ICharFeatures features;
  const auto paint =
      wrap<ATE::IApplicationPaint>(engine().make<hostsim::EngineObject>(kHostSuiteName<ATEApplicationPaintSuite>));
  // Brings the count down so that the paint wrapper's reference is the only one, and any leak or
  // extra release shows as a change from 1.
  --engine().objects.back()->refs;  // the wrapper's count only
  const auto reals = plainObject<ATE::IArrayReal>();
  features.setPaintAt532(paint);
  features.setRealArrayAt580(reals);
  // After each successful setter the argument's count is back to 1.
  EXPECT_EQ(1, engine().refsOf(paint.ref()));
  EXPECT_EQ(1, engine().refsOf(reals.ref()));

  // Entry 133 is made to fail with 77. The paint is still added once and released once, so the
  // count stays 1.
  failEntry<ATECharFeaturesSuite>(133, 77);
  engine().calls.clear();
  EXPECT_THROW(features.setPaintAt532(paint), ATE::Exception);
  EXPECT_EQ(1, engine().refsOf(paint.ref()));
  EXPECT_EQ((std::vector<int>{0, 1}), engine().entries(name<ATEApplicationPaintSuite>()))
      << "the copy's add and its one release";
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(CharFeaturesTest, ObjectGettersAndCloneHandOverWhatTheEngineWrote) {
  const ATE::ICharFeatures features;
  {
    bool assigned = true;
    // New features hold no paint, font or real array; each comes back null and the flag is written
    // as false.
    EXPECT_TRUE(features.getPaintAt228(&assigned).isNull());
    EXPECT_FALSE(assigned);
    EXPECT_TRUE(features.getFontAt20(nullptr).isNull());
    EXPECT_TRUE(features.getRealArrayAt276(nullptr).isNull());
    // Clone makes a distinct engine object.
    const ATE::ICharFeatures copy = features.clone();
    EXPECT_FALSE(copy.isNull());
    EXPECT_NE(features.ref(), copy.ref());
  }
  // Once the scope's objects are gone, only the features object itself is still outstanding.
  EXPECT_EQ(0, engine().outstanding() - 1) << "only the features themselves";
  EXPECT_EQ(0, engine().invalidCalls);
}

}  // namespace
}  // namespace textengine_test
