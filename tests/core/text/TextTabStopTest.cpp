// Tab stops inserted, replaced and removed in order, and each tab stop's values.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "core/text/TextTabStop.h"
#include "core/text/TextTabStopSet.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextTabStop;
using qen::core::TextTabStopSet;

class TextTabStopTest : public TextModelFixture {
 protected:
  void SetUp() override {
    TextModelFixture::SetUp();
    qen::aip::acquireTextEngineSuites();
  }
  // A new tab stop of the engine at `position` with the kind code `kind`.
  std::unique_ptr<TextTabStop> stopAt(double position, int32_t kind) {
    // A default-constructed ITabStop is a new engine tab stop. Position and kind go through the
    // setters so each test builds stops the same way as callers would.
    std::unique_ptr<TextTabStop> stop = publicOver<TextTabStop>(ATE::ITabStop());
    stop->setRealAt28(position);
    stop->setKindAt20(kind);
    return stop;
  }
  // Reads every stop by index up to size(), using realAt24, the getter that pairs with
  // setRealAt28.
  static std::vector<double> positions(const TextTabStopSet& set) {
    std::vector<double> found;
    for (int32_t i = 0; i < set.size(); ++i) found.push_back(set.tabStopAt(i)->realAt24());
    return found;
  }
};

TEST_F(TextTabStopTest, StopsAreInsertedReplacedAndRemovedInPositionOrder) {
  {
    std::unique_ptr<TextTabStopSet> set = publicOver<TextTabStopSet>(ATE::ITabStops());
    // Stops are inserted as 72, 36 and 108 but read back sorted by position.
    for (double position : {72.0, 36.0, 108.0}) set->setTabStopAt28(*stopAt(position, 10));
    EXPECT_EQ((std::vector<double>{36, 72, 108}), positions(*set));

    // A stop at a position already held replaces that stop instead of adding a fourth, so index 1
    // now has kind 30 while index 0 keeps 10.
    set->setTabStopAt28(*stopAt(72, 30));
    EXPECT_EQ((std::vector<double>{36, 72, 108}), positions(*set)) << "the stop at 72 replaced";
    EXPECT_EQ(30, set->tabStopAt(1)->kindAt16());
    EXPECT_EQ(10, set->tabStopAt(0)->kindAt16());

    // callAt36 removes by index: index 0 drops the stop at 36.
    set->callAt36(0);
    EXPECT_EQ((std::vector<double>{72, 108}), positions(*set));
    engine().calls.clear();
    // With two stops left, index 2 and -1 are out of range. Neither removes nor returns a stop,
    // and each of the four calls makes only a size query.
    set->callAt36(2);
    set->callAt36(-1);
    EXPECT_EQ(nullptr, set->tabStopAt(2));
    EXPECT_EQ(nullptr, set->tabStopAt(-1));
    EXPECT_EQ((std::vector<int>{4, 4, 4, 4}), engine().entries(name<ATETabStopsSuite>())) << "size queries only";
    // callAt40 empties the set.
    set->callAt40();
    EXPECT_EQ(0, set->size());
  }
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(TextTabStopTest, KindsPositionsTextsAndCharactersCrossConverted) {
  std::unique_ptr<TextTabStop> stop = stopAt(0.1, 10);
  // Positions are held as float, so 0.1 reads back as the float nearest 0.1, widened.
  EXPECT_EQ(static_cast<double>(0.1f), stop->realAt24());
  struct Kind {
    int32_t written;
    int32_t read;
  };
  // Kinds 10, 20, 30 and 40 round-trip; any other code, such as 25 or 0, reads back as 10.
  for (const Kind& k : std::vector<Kind>{{10, 10}, {20, 20}, {30, 30}, {40, 40}, {25, 10}, {0, 10}}) {
    stop->setKindAt20(k.written);
    EXPECT_EQ(k.read, stop->kindAt16()) << k.written;
  }
  stop->setTextAt40("\xE2\x80\xA6leader");
  EXPECT_EQ("\xE2\x80\xA6leader", stop->textAt36());
  stop->setTextAt40("");
  EXPECT_EQ("", stop->textAt36());
  // A 600-unit text is cut to its first 511 units on reading.
  stop->setTextAt40(std::string(600, 'a'));
  EXPECT_EQ(std::string(511, 'a'), stop->textAt36()) << "at most 511 units are read";

  // Only the first character is kept, and a two-byte UTF-8 sequence counts as one character.
  stop->setCharAt48(".,");
  EXPECT_EQ(".", stop->charAt44());
  stop->setCharAt48("\xC2\xB7");
  EXPECT_EQ("\xC2\xB7", stop->charAt44());
  engine().calls.clear();
  // An empty string, or a character needing more than one UTF-16 unit, is refused before the
  // engine is called, so the earlier character stays.
  stop->setCharAt48("");
  stop->setCharAt48("\xF0\x9F\x98\x80");  // U+1F600: no one unit holds it
  EXPECT_TRUE(engine().entries(name<ATETabStopSuite>()).empty());
  EXPECT_EQ("\xC2\xB7", stop->charAt44());
}

TEST_F(TextTabStopTest, TheIteratorOwnsItsEngineIteratorAlone) {
  static_assert(!std::is_copy_constructible_v<TextTabStopSet::Iterator>, "one owner");
  static_assert(std::is_move_constructible_v<TextTabStopSet::Iterator>, "handed out by value");
  {
    std::unique_ptr<TextTabStopSet> set = publicOver<TextTabStopSet>(ATE::ITabStops());
    TextTabStopSet::Iterator iterator = set->iterator();
    // Moving hands the engine iterator to the new object and leaves the source holding none.
    TextTabStopSet::Iterator moved = std::move(iterator);
    EXPECT_NE(nullptr, moved.engineIterator());
    EXPECT_EQ(nullptr, iterator.engineIterator());
    const TextTabStopSet empty(nullptr);
    // An iterator over a null set gets a new empty engine set; the check below shows that
    // temporary set left no entry in tabStopSetsByRef beside set's own.
    EXPECT_NE(nullptr, empty.iterator().engineIterator()) << "over a new empty engine set";
    EXPECT_TRUE(globals().tabStopSetsByRef.size() == 1u) << "the temporary set left no holder";
  }
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
}

TEST_F(TextTabStopTest, EmptyHandlesAnswerNeutrally) {
  // Handles over no engine object answer 0, 0.0, empty text, -1 or null without any engine call.
  const TextTabStop empty(nullptr);
  const TextTabStopSet noSet(nullptr);
  engine().calls.clear();
  EXPECT_EQ(0, empty.kindAt16());
  EXPECT_EQ(0.0, empty.realAt24());
  EXPECT_EQ("", empty.textAt36());
  EXPECT_EQ("", empty.charAt44());
  EXPECT_EQ(-1, noSet.size());
  EXPECT_EQ(nullptr, noSet.tabStopAt(0));
  EXPECT_TRUE(engine().calls.empty());
}

}  // namespace
}  // namespace textmodel_test
