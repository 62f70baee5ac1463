/*
 * Tests the scalar preference views NumberPref, StringPref and BoolPref over records that the
 * fixture's viewOf builds from JSON text. An empty view, or one sitting on a record of another
 * kind, reads a neutral value (0, "" or false) and refuses every store. Copies, clones and
 * assignments share one stored record, so a write through any of them is seen through all the
 * others.
 */
#include "core/prefs/ScalarPref.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

#include "core/prefs/jsonText.h"
#include "tests/core/prefs/PrefViewFixture.h"

namespace {

using namespace qen::core;

class ScalarPrefTest : public testsupport::PrefViewFixture {};

TEST_F(ScalarPrefTest, EmptyViewsReadNeutralValuesAndRefuseEveryStore) {
  NumberPref number;
  StringPref text;
  BoolPref flag;
  EXPECT_EQ(number.intValue(), 0);
  EXPECT_EQ(number.realValue(), 0.0);
  EXPECT_FALSE(number.setIntValue(1));
  EXPECT_FALSE(number.setRealValue(1));
  EXPECT_EQ(text.value(), "");
  EXPECT_FALSE(text.setValue("a"));
  EXPECT_FALSE(flag.value());
  EXPECT_FALSE(flag.setValue(true));
}

// The text is stored as a real, so intValue has to round it: "2.5" gives 3 and "-2.5" gives -3,
// with halves going away from zero, while "2.4" drops to 2 and "7" stays 7.
TEST_F(ScalarPrefTest, IntegerValueOfARealRoundsHalfAwayFromZero) {
  const struct {
    const char* text;
    int64_t integer;
  } cases[] = {{"2.5", 3}, {"-2.5", -3}, {"2.4", 2}, {"7", 7}};
  for (const auto& c : cases) EXPECT_EQ(viewOf<NumberPref>(c.text)->intValue(), c.integer) << c.text;
}

TEST_F(ScalarPrefTest, TheLastSetterDecidesTheNumbersKind) {
  auto number = viewOf<NumberPref>("1");
  // After the real 7.75 is stored it reads back as the integer 8. The later setIntValue(7) makes
  // the stored text "7" with no decimal point, so the last setter decides the kind that is
  // written.
  ASSERT_TRUE(number->setRealValue(7.75));
  EXPECT_EQ(number->intValue(), 8);
  ASSERT_TRUE(number->setIntValue(7));
  EXPECT_EQ(number->realValue(), 7.0);
  EXPECT_EQ(number->jsonText(), "7");
  // Non-finite reals are clamped when stored: NaN becomes 0.0, and plus or minus infinity become
  // plus or minus DBL_MAX.
  ASSERT_TRUE(number->setRealValue(std::nan("")));
  EXPECT_EQ(number->realValue(), 0.0);
  ASSERT_TRUE(number->setRealValue(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(number->realValue(), DBL_MAX);
  ASSERT_TRUE(number->setRealValue(-std::numeric_limits<double>::infinity()));
  EXPECT_EQ(number->realValue(), -DBL_MAX);
}

TEST_F(ScalarPrefTest, CopiesShareTheStoredValue) {
  auto text = viewOf<StringPref>("\"a\"");
  StringPref copy(*text);
  ASSERT_TRUE(copy.setValue("b"));
  EXPECT_EQ(text->value(), "b");
  std::unique_ptr<BoolPref> flag = viewOf<BoolPref>("false");
  std::unique_ptr<BoolPref> clone(flag->clone());
  ASSERT_TRUE(clone->setValue(true));
  EXPECT_TRUE(flag->value());
  BoolPref assigned;
  assigned = *flag;
  EXPECT_TRUE(assigned == *flag);
  EXPECT_TRUE(assigned.value());
}

TEST_F(ScalarPrefTest, ViewsOverAnotherKindReadNeutralAndRefuseStores) {
  auto number = viewOf<NumberPref>("3");
  StringPref text;
  // Assigning through the PrefData base puts the StringPref view on a number record. Because the
  // kinds differ, it reads "" and refuses the write, and the number still reads 3.
  static_cast<PrefData&>(text) = *number;
  EXPECT_EQ(text.value(), "");
  EXPECT_FALSE(text.setValue("x"));
  BoolPref flag;
  static_cast<PrefData&>(flag) = *number;
  EXPECT_FALSE(flag.setValue(true));
  EXPECT_EQ(number->intValue(), 3);
}

}  // namespace
