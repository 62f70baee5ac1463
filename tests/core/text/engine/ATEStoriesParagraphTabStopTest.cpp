// The operations of story sets, paragraphs, tab stops and tab-stop sets, each one entry of its
// class's suite.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/core/text/engine/TextEngineFixture.h"

namespace textengine_test {
namespace {

// Adds nothing to TextEngineFixture, whose SetUp starts the plug-in and acquires the text-engine
// suites before each test.
class StoriesParagraphTabStopTest : public TextEngineFixture {};

TEST_F(StoriesParagraphTabStopTest, EveryMethodCallsItsEntryOnceAndRaisesItsCode) {
  // For each table row the host makes that one entry fail with 9000 plus its number; the row's
  // method must raise that code and call no entry above 2 except its own. IStories and IParagraph
  // get a plain engine object, while ITabStop and ITabStops come from their creating constructors.
  expectEachEntryRaisesItsCode(plainObject<ATE::IStories>(),
                               TEXTENGINE_ENTRY_CALLS(ATE::IStories, QEN_ATE_STORIES_ENTRIES), 13u);
  expectEachEntryRaisesItsCode(plainObject<ATE::IParagraph>(),
                               TEXTENGINE_ENTRY_CALLS(ATE::IParagraph, QEN_ATE_PARAGRAPH_ENTRIES), 7u);
  expectEachEntryRaisesItsCode(ATE::ITabStop(), TEXTENGINE_ENTRY_CALLS(ATE::ITabStop, QEN_ATE_TAB_STOP_ENTRIES), 9u);
  expectEachEntryRaisesItsCode(ATE::ITabStops(), TEXTENGINE_ENTRY_CALLS(ATE::ITabStops, QEN_ATE_TAB_STOPS_ENTRIES), 5u);
  // Every wrapper above was a temporary, so nothing outstanding means each count was released,
  // including on the throwing paths.
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(StoriesParagraphTabStopTest, NullObjectsHandedOutBecomeNullWrappers) {
  {
    const ATE::IStories stories = storyWrapper().stories();
    // The engine answers null here, and the getter hands that back as a null wrapper rather than
    // throwing.
    EXPECT_TRUE(stories.getStoryAt28().isNull()) << "nothing selected";
    const ATE::IParaFeatures features;
    // nullptr fills the pointer argument, as the tables' flag rows do.
    EXPECT_TRUE(features.getTabStopsAt124(nullptr).isNull());
    EXPECT_TRUE(features.getCharFeaturesAt176(nullptr).isNull());
  }
  EXPECT_EQ(0, engine().outstanding());
  // Releasing the null wrappers at scope end must not count as an invalid engine call.
  EXPECT_EQ(0, engine().invalidCalls);
}

// What the tab-stop and set entries received; the entries replace those of the in-memory engine.
struct Seen {
  // The replacement entries are captureless lambdas, so they report what they received through
  // these statics.
  static inline float real = 0;
  static inline uint32_t unit = 0;
  static inline int32_t index = 0;
  static inline const char16_t* text = nullptr;
};

TEST_F(StoriesParagraphTabStopTest, ValuesCrossTheEngineBoundaryInTheEngineWidths) {
  // Only the entries assigned below are replaced; the rest stay the host's until `patched` is
  // destroyed.
  PatchedSuite<ATETabStopSuite> patched;
  patched.table.SetRealAt28 = [](ATE::_TabStop*, float value) {
    Seen::real = value;
    return HostErr{0};
  };
  patched.table.GetRealAt24 = [](ATE::_TabStop*, float* value) {
    *value = 0.1f;
    return HostErr{0};
  };
  patched.table.SetCharAt48 = [](ATE::_TabStop*, uint32_t unit) {
    Seen::unit = unit;
    return HostErr{0};
  };
  patched.table.GetCharAt44 = [](ATE::_TabStop*, char16_t* unit) {
    *unit = u'\xFFFE';
    return HostErr{0};
  };
  patched.table.GetBoolAt32 = [](ATE::_TabStop*, ATEBool8* value) {
    *value = 0x80;
    return HostErr{0};
  };
  patched.table.SetTextAt40 = [](ATE::_TabStop*, const char16_t* text) {
    Seen::text = text;
    return HostErr{0};
  };
  const ATE::ITabStop stop;

  struct Narrowing {
    double given;
    float passed;
  };
  // Doubles narrow to the nearest float: 1e-50 is below the smallest float and becomes 0; 1 + 1e-9
  // is far nearer 1.0f than the next float, about 1 + 1.19e-7.
  for (const Narrowing& row :
       {Narrowing{1.0e-50, 0.0f}, Narrowing{0.1, 0.1f}, Narrowing{-2.5, -2.5f}, Narrowing{1.0 + 1.0e-9, 1.0f}}) {
    stop.setRealAt28(row.given);
    EXPECT_EQ(row.passed, Seen::real) << row.given;
  }
  // 0.1f widened is about 0.10000000149, so the getter must not round it back to 0.1.
  EXPECT_EQ(static_cast<double>(0.1f), stop.getRealAt24()) << "widened, not rounded to 0.1";
  stop.setCharAt48(u'\xFFFF');
  // 0xFFFF widens to 0x0000FFFF, not the sign-extended 0xFFFFFFFF.
  EXPECT_EQ(0xFFFFu, Seen::unit) << "zero-extended";
  EXPECT_EQ(u'\xFFFE', stop.getCharAt44());
  EXPECT_TRUE(stop.getBoolAt32()) << "any non-zero byte";
  const char16_t leader[] = u".";
  stop.setTextAt40(leader);
  // Pointer equality: the engine gets the caller's buffer itself.
  EXPECT_EQ(leader, Seen::text);
}

TEST_F(StoriesParagraphTabStopTest, IndexesAndBuffersGoToTheEngineUnchecked) {
  PatchedSuite<ATETabStopsSuite> sets;
  // The recorded index shows a negative value passes unchanged.
  sets.table.CallAt36 = [](ATE::_TabStops*, int32_t index) {
    Seen::index = index;
    return HostErr{0};
  };
  PatchedSuite<ATEParagraphSuite> paragraphs;
  paragraphs.table.GetTextAt44 = [](ATE::_Paragraph*, char16_t* buffer, int32_t capacity, int32_t* written) {
    // Writes two units and no terminator, so the last two buffer units must keep their 'x'.
    std::memcpy(buffer, u"ab", 2 * sizeof(char16_t));
    Seen::index = capacity;
    *written = 2;
    return HostErr{0};
  };
  ATE::ITabStops().callAt36(-3);
  EXPECT_EQ(-3, Seen::index);
  char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
  // The wrapper returns the engine's written count and passes the capacity (4) as given.
  EXPECT_EQ(2, plainObject<ATE::IParagraph>().getTextAt44(buffer, 4));
  EXPECT_EQ(4, Seen::index);
  EXPECT_EQ(std::u16string(u"abxx"), std::u16string(buffer, 4));
}

}  // namespace
}  // namespace textengine_test
