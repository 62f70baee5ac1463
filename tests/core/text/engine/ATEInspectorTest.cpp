// The inspectors: each attribute's values across some text, handed out as an engine array.
#include <gtest/gtest.h>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

class InspectorTest : public TextEngineFixture {};

TEST_F(InspectorTest, EveryCharacterGetterCallsItsEntryOnceAndRaisesItsCode) {
  expectEachEntryRaisesItsCode(ATE::ICharInspector(),
                               TEXTENGINE_ENTRY_CALLS(ATE::ICharInspector, QEN_ATE_CHAR_INSPECTOR_ENTRIES), 48u);
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(InspectorTest, EveryParagraphGetterCallsItsEntryOnceAndRaisesItsCode) {
  expectEachEntryRaisesItsCode(ATE::IParaInspector(),
                               TEXTENGINE_ENTRY_CALLS(ATE::IParaInspector, QEN_ATE_PARA_INSPECTOR_ENTRIES), 29u);
  EXPECT_EQ(0, engine().outstanding());
}

// The array the replaced getters hand out.
struct Handed {
  // Static so the captureless getter can hand this object out.
  static inline void* array = nullptr;
};

TEST_F(InspectorTest, AHandedOutArrayIsTakenOverAndReleasedOnce) {
  PatchedSuite<ATECharInspectorSuite> patched;
  patched.table.GetBoolArrayAt96 = [](ATE::_CharInspector*, ATE::_ArrayBool** out) {
    *out = static_cast<ATE::_ArrayBool*>(Handed::array);
    return HostErr{0};
  };
  // The made object's one count is taken over by the returned array. After the scope the suite
  // shows entry 2 and one release, with no add, and the count is 0.
  hostsim::EngineObject* array = engine().make<hostsim::EngineObject>(kHostSuiteName<ATEArrayBoolSuite>);
  Handed::array = array;
  const ATE::ICharInspector inspector;
  engine().calls.clear();
  {
    const ATE::IArrayBool values = inspector.getBoolArrayAt96();
    EXPECT_EQ(Handed::array, values.ref());
    EXPECT_FALSE(values.isNull());
  }
  EXPECT_EQ((std::vector<int>{2, 1}), engine().entries(name<ATEArrayBoolSuite>())) << "no add, one release";
  EXPECT_EQ(0, array->refs);

  Handed::array = nullptr;
  // A null array written by the engine gives a null wrapper and no exception; so does a default
  // inspector with no paint array.
  EXPECT_TRUE(inspector.getBoolArrayAt96().isNull()) << "a null array is no failure";
  EXPECT_TRUE(ATE::ICharInspector().getPaintArrayAt328().isNull());
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(InspectorTest, AParagraphGetterOnANullInspectorStillAsksTheEngine) {
  PatchedSuite<ATEParaInspectorSuite> patched;
  // The stub fails with 31 only when called on a null inspector.
  patched.table.GetComposerEngineArrayAt184 = [](ATE::_ParaInspector* self, ATE::_ArrayComposerEngine** out) {
    *out = nullptr;
    return self ? HostErr{0} : HostErr{31};
  };
  // A null inspector is not short-circuited: the engine is called, and its error 31 comes back as
  // an exception.
  const ATE::IParaInspector none(nullptr);
  try {
    none.getComposerEngineArrayAt184();
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& error) {
    EXPECT_EQ(31, error.code());
  }
  EXPECT_TRUE(ATE::IParaInspector().getComposerEngineArrayAt184().isNull());
}

}  // namespace
}  // namespace textengine_test
