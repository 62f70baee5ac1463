// Paragraph features: every attribute set and read back through the engine, codes converted,
// clears reported as unassigned, objects shared, empty handles inert.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/text/TextCharFeatures.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextRange.h"
#include "core/text/TextTabStopSet.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextParaFeatures;

// Fixture that hands each test fresh paragraph-feature objects over one story, so a value written
// through one object can be checked through another.
class TextParaFeaturesTest : public TextModelFixture {
 protected:
  // The features of the first paragraph of the fixture's story, asked afresh of the engine.
  std::unique_ptr<TextParaFeatures> firstParagraph() {
    // The story is made once per test and kept, so every call of firstParagraph reaches the same
    // engine story; tests also read story_ directly once it has been set here.
    if (!story_) story_ = story();
    // Units 0 to 3 lie inside the first paragraph. Each call asks the engine again, so the result
    // is a new object each time rather than a cached one.
    return publicRange(story_, 0, 3)->paraFeaturesAt92();
  }
  hostsim::StoryObject* story_ = nullptr;
};

// One attribute of each plain kind: (name, write, read back into a text).
struct PlainRow {
  // The getter's name as the attribute macro spells it; the test checks its prefix ("getBool",
  // "getInt") to pick the value it expects.
  const char* name;
  std::function<void(TextParaFeatures&)> set;
  std::function<bool(const TextParaFeatures&, double&)> get;
};

// The kinds of the attribute table's rows.
struct ParaKind {
  struct Real {};
  struct Int {};
  struct Bool {};
  struct Justification {};
  struct Code2 {};
  struct TabStops {};
  struct CharFeatures {};
};

// A row of a plain kind (real, integer, boolean) written through `set` and read through `get`;
// the rows of other kinds are not plain. Reals and integers are written 1.5, 2.5, ... in turn
// (integers truncated), booleans true.
template <class Kind, class Set, class Get>
void addPlainRow(std::vector<PlainRow>& rows, double& next, const char* name, Kind, Set set, Get get) {
  // The Kind tag picks the row's write and read at compile time. Tags other than Real, Int and
  // Bool add no row, so plainRows holds only the plain attributes.
  if constexpr (std::is_same_v<Kind, ParaKind::Real> || std::is_same_v<Kind, ParaKind::Int>) {
    using Value = std::conditional_t<std::is_same_v<Kind, ParaKind::Real>, double, int32_t>;
    // The value is fixed when the row is built: with next at 2.5, a Real row writes 2.5 and an Int
    // row writes 2.
    rows.push_back({name, [set, v = static_cast<Value>(next)](TextParaFeatures& f) { set(f, v); },
                    [get](const TextParaFeatures& f, double& out) {
                      Value value = 0;
                      const bool assigned = get(f, value);
                      // Reading into a double lets one comparison loop serve reals and integers
                      // alike.
                      out = value;
                      return assigned;
                    }});
    // Only real and integer rows move next on. Boolean rows leave it alone, and the test's
    // expected counter does the same by skipping booleans.
    next += 1;
  } else if constexpr (std::is_same_v<Kind, ParaKind::Bool>) {
    rows.push_back({name, [set](TextParaFeatures& f) { set(f, true); },
                    [get](const TextParaFeatures& f, double& out) {
                      bool value = false;
                      const bool assigned = get(f, value);
                      out = value ? 1 : 0;
                      return assigned;
                    }});
  }
}

// Builds one row per plain attribute listed by QEN_PARA_ATTRIBUTES, in the macro's order, with
// values counted from 1.5.
std::vector<PlainRow> plainRows() {
  std::vector<PlainRow> rows;
  double next = 1.5;
// Each macro entry supplies a kind and member names. The generic lambdas bind those names to the
// real member functions, so addPlainRow needs no code per attribute.
#define PARA_ROW(Kind, getName, setName, getter, setter) \
  addPlainRow( \
      rows, next, #getName, ParaKind::Kind(), [](auto& f, auto value) { f.setName(value); }, \
      [](const auto& f, auto& value) { return f.getName(value); });
  QEN_PARA_ATTRIBUTES(PARA_ROW)
#undef PARA_ROW
  return rows;
}

TEST_F(TextParaFeaturesTest, EveryPlainAttributeIsKeptByTheEngineAndReadBackAssigned) {
  const std::vector<PlainRow> rows = plainRows();
  // The table holds 25 plain attributes. A change to the attribute list must change this count.
  ASSERT_EQ(25u, rows.size());
  {
    // The writer is destroyed at the end of this block, before the reader is made, so the values
    // must have reached the engine and not only the wrapper.
    std::unique_ptr<TextParaFeatures> writer = firstParagraph();
    ASSERT_NE(nullptr, writer);
    for (const PlainRow& row : rows) row.set(*writer);
  }
  std::unique_ptr<TextParaFeatures> reader = firstParagraph();
  double expected = 1.5;
  for (const PlainRow& row : rows) {
    SCOPED_TRACE(row.name);
    double value = -1;
    EXPECT_TRUE(row.get(*reader, value));
    const std::string name = row.name;
    // find(...) == 0 is a prefix test. Every boolean row was written true.
    if (name.find("getBool") == 0) {
      EXPECT_EQ(1, value);
    } else {
      // Replays the order of writing: expected runs 1.5, 2.5, ... over the non-boolean rows only,
      // and integer rows are compared with the truncated value, e.g. 3.5 against 3.
      EXPECT_EQ(name.find("getInt") == 0 ? static_cast<int32_t>(expected) : expected, value);
      expected += 1;
    }
  }
  // The engine rejected none of the writes or reads above.
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(TextParaFeaturesTest, UnassignedPlainValuesAreWrittenAndUnassignedCodesLeaveTheOutputAlone) {
  std::unique_ptr<TextParaFeatures> features = firstParagraph();
  double real = 7;
  // An unassigned real getter returns false but still writes 0 into its output, replacing the 7.
  EXPECT_FALSE(features->getRealAt24(real));
  EXPECT_EQ(0, real);
  int32_t code = 77;
  // A code getter that returns false leaves the caller's variable as it was, so 77 survives all
  // three calls.
  EXPECT_FALSE(features->getJustificationAt20(code));
  EXPECT_FALSE(features->getLeadingType(code));
  EXPECT_FALSE(features->getComposerEngine(code));
  EXPECT_EQ(77, code);
}

TEST_F(TextParaFeaturesTest, CodesCrossAsTheirEngineValues) {
  std::unique_ptr<TextParaFeatures> features = firstParagraph();
  struct Case {
    int32_t written;
    int32_t read;
  };
  // Known codes cross unchanged. 105 and 0 are not among them, and both read back as 100.
  for (const Case& c : std::vector<Case>{
           {100, 100}, {110, 110}, {120, 120}, {200, 200}, {210, 210}, {220, 220}, {300, 300}, {105, 100}, {0, 100}}) {
    SCOPED_TRACE(c.written);
    features->setJustificationAt112(c.written);
    int32_t read = -1;
    EXPECT_TRUE(features->getJustificationAt112(read));
    EXPECT_EQ(c.read, read);
  }
  // Leading type and composer engine share one set of codes: 10 and 20 cross unchanged, and 15
  // reads back as 10.
  for (const Case& c : std::vector<Case>{{10, 10}, {20, 20}, {15, 10}}) {
    SCOPED_TRACE(c.written);
    features->setLeadingType(c.written);
    features->setComposerEngine(c.written);
    int32_t leading = -1, composer = -1;
    EXPECT_TRUE(features->getLeadingType(leading));
    EXPECT_TRUE(features->getComposerEngine(composer));
    EXPECT_EQ(c.read, leading);
    EXPECT_EQ(c.read, composer);
  }
  // The engine's values themselves.
  const auto attributes = story_->paraFeatures.at(0)->attributes;
  EXPECT_EQ(0, attributes.at(120).value);
  EXPECT_EQ(0, attributes.at(524).value);
}

TEST_F(TextParaFeaturesTest, ClearedAttributesReadAsUnassigned) {
  std::unique_ptr<TextParaFeatures> features = firstParagraph();
  features->setJustificationAt20(210);
  features->setRealAt24(12);
  features->setRealAt100(3);
  features->setLeadingType(20);
  features->setComposerEngine(20);
  // After these five clears, each of the five attributes written above reads as unassigned.
  features->clearAt364();
  features->clearAt368();
  features->clearAt444();
  features->clearAt484();
  features->clearAt532();
  int32_t code = 0;
  double real = 0;
  EXPECT_FALSE(features->getJustificationAt20(code));
  EXPECT_FALSE(features->getRealAt24(real));
  EXPECT_FALSE(features->getRealAt100(real));
  EXPECT_FALSE(features->getLeadingType(code));
  EXPECT_FALSE(features->getComposerEngine(code));
}

TEST_F(TextParaFeaturesTest, ObjectAttributesShareTheEngineObjectsHandedIn) {
  {
    std::unique_ptr<TextParaFeatures> features = firstParagraph();
    // publicOver wraps new engine objects in public handles, so the test holds objects that are
    // not taken from the story.
    auto tabStops = publicOver<qen::core::TextTabStopSet>(ATE::ITabStops());
    auto charFeatures = publicOver<qen::core::TextCharFeatures>(ATE::ICharFeatures());
    // A holder with no engine object. While nothing is assigned, getTabStops returns false and
    // leaves it empty.
    qen::core::TextTabStopSet readStops(nullptr);
    EXPECT_FALSE(features->getTabStops(readStops));
    EXPECT_TRUE(readStops.isEmpty());
    features->setTabStops(*tabStops);
    features->setCharFeatures(*charFeatures);
    // This is changed after it was handed to the features, yet the fresh features object below
    // still reads 9, so the features share the char-features object and do not copy it.
    charFeatures->setRealAt24(9);

    std::unique_ptr<TextParaFeatures> again = firstParagraph();
    EXPECT_TRUE(again->getTabStops(readStops));
    // Equal handles show that one holder stands for the engine's one tab-stop set.
    EXPECT_EQ(*tabStops, readStops) << "one holder for the one engine set";
    qen::core::TextCharFeatures readFeatures(nullptr);
    ASSERT_TRUE(again->getCharFeatures(readFeatures));
    double size = 0;
    EXPECT_TRUE(readFeatures.getRealAt24(size));
    EXPECT_EQ(9, size);

    // Setting an empty handle is ignored, so the tab stops set earlier stay assigned.
    features->setTabStops(qen::core::TextTabStopSet(nullptr));
    EXPECT_TRUE(again->getTabStops(readStops)) << "an empty argument changes nothing";
  }
  // Once every handle in the block is gone, no registered holder is left behind.
  EXPECT_TRUE(noHolderLeft());
}

TEST_F(TextParaFeaturesTest, CloneIsAnIndependentCopy) {
  std::unique_ptr<TextParaFeatures> features = firstParagraph();
  features->setRealAt28(4);
  std::unique_ptr<TextParaFeatures> copy = features->clone();
  ASSERT_NE(nullptr, copy);
  // clone gives another object that does not compare equal, and values written to the copy do not
  // reach the source.
  EXPECT_NE(*features, *copy);
  copy->setRealAt28(8);
  double value = 0;
  EXPECT_TRUE(features->getRealAt28(value));
  EXPECT_EQ(4, value);
  EXPECT_TRUE(copy->getRealAt28(value));
  EXPECT_EQ(8, value);
}

TEST_F(TextParaFeaturesTest, AnEmptyHandleMakesNoEngineCall) {
  // The suites are acquired first and the call log cleared afterwards, so the check at the end
  // sees only what the empty handle does.
  qen::aip::acquireTextEngineSuites();
  TextParaFeatures empty(nullptr);
  engine().calls.clear();
  double real = 3;
  int32_t code = 5;
  qen::core::TextTabStopSet stops(nullptr);
  EXPECT_FALSE(empty.getRealAt24(real));
  EXPECT_FALSE(empty.getJustificationAt20(code));
  EXPECT_FALSE(empty.getTabStops(stops));
  empty.setRealAt24(1);
  empty.setLeadingType(20);
  empty.clearAt532();
  EXPECT_EQ(nullptr, empty.clone());
  EXPECT_EQ(nullptr, empty.ateParaFeatures());
  // Getters on an empty handle leave their outputs as they were, and no call at all reaches the
  // engine.
  EXPECT_EQ(3, real);
  EXPECT_EQ(5, code);
  EXPECT_TRUE(engine().calls.empty());
}

}  // namespace
}  // namespace textmodel_test
