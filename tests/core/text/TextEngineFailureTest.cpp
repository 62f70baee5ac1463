// Every engine failure reaches the public call as an ATE::Exception with the engine's code, and
// leaves no engine count or holder behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/text/TextArt.h"
#include "core/text/TextPara.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextStorySet.h"
#include "core/text/TextStyleSets.h"
#include "core/text/TextTabStop.h"
#include "core/text/TextTabStopSet.h"
#include "core/text/TextWord.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextRange;

class TextEngineFailureTest : public TextModelFixture {};

struct FailingCall {
  const char* suite;
  int entry;
  std::function<void(const TextRange&)> call;
};

TEST_F(TextEngineFailureTest, EachFailingEntryRaisesItsCodeThroughThePublicCall) {
  hostsim::StoryObject* text = engine().addStory({u"One two\r", u"three\nfour"}, {{0, 8}, {8, 18}});
  openThreadedDocument(text);
  text->document = &host->state<hostsim::DocumentListState>();
  const std::vector<FailingCall> calls = {
      {"ATE TextRange Suite", 8, [](const TextRange& r) { r.story(); }},
      {"ATE TextRange Suite", 15, [](const TextRange& r) { r.paraInspector(); }},
      {"ATE TextRange Suite", 23, [](const TextRange& r) { r.paraFeaturesAt92(); }},
      {"ATE TextRange Suite", 16, [](const TextRange& r) { r.charStyleSet(); }},
      {"ATE TextRange Suite", 18, [](const TextRange& r) { r.boolAt72("two"); }},
      {"ATE ParaFeatures Suite", 5, [](const TextRange& r) { int32_t v; r.paraFeaturesAt92()->getJustificationAt20(v); }},
      {"ATE ParaFeatures Suite", 73, [](const TextRange& r) { r.paraFeaturesAt92()->setLeadingType(20); }},
      {"ATE ParaFeatures Suite", 133, [](const TextRange& r) { r.paraFeaturesAt92()->clearAt532(); }},
      {"ATE ParaFeatures Suite", 4, [](const TextRange& r) { r.paraFeaturesAt92()->clone(); }},
      {"ATE ParaInspector Suite", 4, [](const TextRange& r) { r.paraInspector()->justificationAt20(); }},
      {"ATE ArrayParagraphJustification Suite", 3, [](const TextRange& r) { r.paraInspector()->justificationAt20(); }},
      {"ATE Story Suite", 11, [](const TextRange& r) { r.story()->frames(); }},
      {"ATE Story Suite", 12, [](const TextRange& r) { r.story()->frameAt(0); }},
      {"ATE Story Suite", 5, [](const TextRange& r) { r.story()->storySet(); }},
      {"ATE TextFramesIterator Suite", 9, [](const TextRange& r) { r.story()->frames(); }},
      {"ATE Stories Suite", 3, [](const TextRange& r) { r.story()->storySet()->storyAt(0); }},
      {"ATE Stories Suite", 16, [](const TextRange& r) { r.story()->storySet()->storyAt(0); }},
      {"ATE Stories Suite", 10, [](const TextRange& r) { r.story()->storySet()->rangeSetAt40(); }},
      {"ATE ParagraphsIterator Suite", 10, [](const TextRange& r) { r.story()->paragraphs(); }},
      {"ATE Paragraph Suite", 3, [](const TextRange& r) { r.paragraphs().at(0)->text("\n"); }},
      {"ATE Paragraph Suite", 11, [](const TextRange& r) { r.paragraphs().at(0)->text("\n"); }},
      {"ATE WordsIterator Suite", 3, [](const TextRange& r) { r.paragraphs().at(1)->words(); }},
      {"ATE TextRanges Suite", 3, [](const TextRange& r) { r.words(); }},
      {"ATE TextRanges Suite", 34, [](const TextRange& r) { r.textRangeSet()->text("\n"); }},
      {"ATE TextRanges Suite", 29, [](const TextRange& r) { r.textRangeSet()->text("\n"); }},
      {"ATE TextRanges Suite", 4, [](const TextRange& r) { r.textRangeSet()->rangeAt(0); }},
      {"ATE TextRanges Suite", 12, [](const TextRange& r) { r.textRangeSet()->paraInspector(); }},
      {"ATE CharStyles Suite", 4, [](const TextRange& r) { r.charStyleSet()->size(); }},
      {"ATE CharStyles Suite", 7, [](const TextRange& r) { r.charStyleSet()->invokeWithTextRangeAt28(r); }},
      {"ATE ParaStylesIterator Suite", 3, [](const TextRange& r) { r.paraStyleSet()->iterator(); }},
      {"ATE TabStops Suite", 3, [](const TextRange&) { qen::core::TextTabStopSet(nullptr).iterator(); }},
  };
  std::unique_ptr<TextRange> range = publicRange(text, 0, 18);
  const int baseline = engine().outstanding();
  for (const FailingCall& row : calls) {
    SCOPED_TRACE(std::string(row.suite) + " entry " + std::to_string(row.entry));
    host->failEntry(row.suite, row.entry, 7000 + row.entry);
    try {
      row.call(*range);
      ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& error) {
      EXPECT_EQ(7000 + row.entry, error.code());
    }
    host->clearFailures();
    EXPECT_EQ(baseline, engine().outstanding()) << "every temporary count given back";
  }
  range.reset();
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
  EXPECT_EQ(0, engine().invalidCalls);
}

}  // namespace
}  // namespace textmodel_test
