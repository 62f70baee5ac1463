// The engine arrays: a count and indexed elements, each read by one entry of the array's suite.
#include <gtest/gtest.h>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

class ArrayTest : public TextEngineFixture {};

TEST_F(ArrayTest, EveryArrayCallsItsEntryOnceAndRaisesItsCode) {
// For each array wrapper class listed by QEN_ATE_ARRAY_WRAPPER_CLASSES, two entries are expected,
// the count and the item. Each must raise its code as an exception; the other macro parameters are
// ignored here.
#define TEXTENGINE_ARRAY_CASE(Class, Suite, Engine, copy, empty, assign, nullTest, ENTRIES) \
  { \
    SCOPED_TRACE(#Class); \
    const auto entryCalls = TEXTENGINE_ENTRY_CALLS(ATE::Class, ENTRIES); \
    EXPECT_EQ(2u, entryCalls.size()); \
    expectEachEntryRaisesItsCode(plainObject<ATE::Class>(), entryCalls); \
  }
  QEN_ATE_ARRAY_WRAPPER_CLASSES(TEXTENGINE_ARRAY_CASE)
#undef TEXTENGINE_ARRAY_CASE
  EXPECT_EQ(0, engine().outstanding());
  // No entry may have been called with an object or argument the in-memory engine rejects.
  EXPECT_EQ(0, engine().invalidCalls);
}

// What the array entries were asked and what they hand out; the entries replace those of the
// in-memory engine.
struct Engine {
  // Static inline members let the captureless lambdas, which must convert to the suite's function
  // pointers, record and hand out values.
  static inline int32_t index = 0;
  static inline ATE::_ArrayReal* inner = nullptr;
};

TEST_F(ArrayTest, ElementsComeBackInTheirWrapperTypes) {
  PatchedSuite<ATEArrayRealSuite> reals;
  reals.table.Item = [](ATE::_ArrayReal*, int32_t index, float* value) {
    Engine::index = index;
    *value = 0.1f;
    return HostErr{0};
  };
  PatchedSuite<ATEArrayBoolSuite> bools;
  bools.table.Item = [](ATE::_ArrayBool*, int32_t index, ATEBool8* value) {
    *value = static_cast<ATEBool8>(index);
    return HostErr{0};
  };
  PatchedSuite<ATEArrayLeadingTypeSuite> leadings;
  leadings.table.Item = [](ATE::_ArrayLeadingType*, int32_t index, int32_t* value) {
    *value = index * 1000;
    return HostErr{0};
  };

  const ATE::IArrayReal real = plainObject<ATE::IArrayReal>();
  // The engine writes 0.1f, so the double read differs from 0.1.
  EXPECT_EQ(static_cast<double>(0.1f), real.item(-1)) << "widened from the float, not rounded";
  EXPECT_NE(0.1, real.item(-1));
  // The wrapper does no range check: -1 reaches the engine as is.
  EXPECT_EQ(-1, Engine::index) << "the index goes to the engine unchanged";

  const ATE::IArrayBool flags = plainObject<ATE::IArrayBool>();
  EXPECT_FALSE(flags.item(0));
  EXPECT_TRUE(flags.item(1));
  EXPECT_TRUE(flags.item(0x80)) << "any non-zero byte";
  // The stub writes index × 1000, so -7 gives -7000 with no mapping in between.
  EXPECT_EQ(-7000, plainObject<ATE::IArrayLeadingType>().item(-7)) << "enumerations pass unchanged";
}

TEST_F(ArrayTest, AnArrayOfRealArraysHandsOutArraysThatAreReadAndReleasedOnce) {
  PatchedSuite<ATEArrayArrayRealSuite> nested;
  nested.table.Item = [](ATE::_ArrayArrayReal*, int32_t, ATE::_ArrayReal** out) {
    *out = Engine::inner;
    return HostErr{0};
  };
  // The engine object starts with the one count the array wrapper takes over. After the scope its
  // count is 0 after a single release and no add.
  hostsim::EngineObject* inner = engine().make<hostsim::EngineObject>(kHostSuiteName<ATEArrayRealSuite>);
  Engine::inner = reinterpret_cast<ATE::_ArrayReal*>(inner);
  {
    const ATE::IArrayArrayReal arrays = plainObject<ATE::IArrayArrayReal>();
    const ATE::IArrayReal first = arrays.item(0);
    EXPECT_EQ(Engine::inner, first.ref());
    EXPECT_EQ(0, first.size());
    // Calls are cleared inside the scope so that only what the destructors do is counted.
    engine().calls.clear();
  }
  EXPECT_EQ((std::vector<int>{1}), engine().entries(name<ATEArrayRealSuite>())) << "no add, one release";
  EXPECT_EQ(0, inner->refs);

  Engine::inner = nullptr;
  // A null element from the engine becomes a null wrapper, not a failure.
  EXPECT_TRUE(plainObject<ATE::IArrayArrayReal>().item(0).isNull());
  EXPECT_EQ(0, engine().invalidCalls);
}

}  // namespace
}  // namespace textengine_test
