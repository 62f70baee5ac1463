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
#include "platform/host/SuiteList.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::TextRange;

// Drives each failing engine entry through the public text model and checks that the failure
// surfaces as an ATE::Exception carrying the injected code. One range over the whole story is made
// once. Each table row names a suite, an entry index and a public call whose path reaches that
// entry; the host is told to fail that entry, and the call runs. After every row the engine's
// outstanding count must equal the baseline, so a failed call releases every temporary it took. At
// the end, dropping the range must leave no holder, no engine count and no invalid call.
class TextEngineFailureTest : public TextModelFixture {};

// One row: the suite and entry to fail, and a public call that reaches it. Several rows share a
// call and differ in suite or entry, so each step along that call's chain is made to fail in turn.
struct FailingCall {
  const char* suite;
  int entry;
  std::function<void(const TextRange&)> call;
};

TEST_F(TextEngineFailureTest, EachFailingEntryRaisesItsCodeThroughThePublicCall) {
  // A story of 18 characters from two text pieces, 8 and 10 long, with the spans [0, 8) and [8,
  // 18).
  hostsim::StoryObject* text = engine().addStory({u"One two\r", u"three\nfour"}, {{0, 8}, {8, 18}});
  openThreadedDocument(text);
  text->document = &host->state<hostsim::DocumentListState>();
  // Rows with the same call, such as storyAt(0) under entries 3 and 16 of the stories suite, fail
  // different steps of it. The last row ignores the range and asks an empty tab stop set for its
  // iterator.
  const std::vector<FailingCall> calls = {
      {kHostSuiteName<ATETextRangeSuite>, 8, [](const TextRange& r) { r.story(); }},
      {kHostSuiteName<ATETextRangeSuite>, 15, [](const TextRange& r) { r.paraInspector(); }},
      {kHostSuiteName<ATETextRangeSuite>, 23, [](const TextRange& r) { r.paraFeaturesAt92(); }},
      {kHostSuiteName<ATETextRangeSuite>, 16, [](const TextRange& r) { r.charStyleSet(); }},
      {kHostSuiteName<ATETextRangeSuite>, 18, [](const TextRange& r) { r.boolAt72("two"); }},
      {kHostSuiteName<ATEParaFeaturesSuite>, 5,
       [](const TextRange& r) {
         // Never read: the row only needs the getter to reach entry 5.
         int32_t v;
         r.paraFeaturesAt92()->getJustificationAt20(v);
       }},
      {kHostSuiteName<ATEParaFeaturesSuite>, 73, [](const TextRange& r) { r.paraFeaturesAt92()->setLeadingType(20); }},
      {kHostSuiteName<ATEParaFeaturesSuite>, 133, [](const TextRange& r) { r.paraFeaturesAt92()->clearAt532(); }},
      {kHostSuiteName<ATEParaFeaturesSuite>, 4, [](const TextRange& r) { r.paraFeaturesAt92()->clone(); }},
      {kHostSuiteName<ATEParaInspectorSuite>, 4, [](const TextRange& r) { r.paraInspector()->justificationAt20(); }},
      {kHostSuiteName<ATEArrayParagraphJustificationSuite>, 3,
       [](const TextRange& r) { r.paraInspector()->justificationAt20(); }},
      {kHostSuiteName<ATEStorySuite>, 11, [](const TextRange& r) { r.story()->frames(); }},
      {kHostSuiteName<ATEStorySuite>, 12, [](const TextRange& r) { r.story()->frameAt(0); }},
      {kHostSuiteName<ATEStorySuite>, 5, [](const TextRange& r) { r.story()->storySet(); }},
      {kHostSuiteName<ATETextFramesIteratorSuite>, 9, [](const TextRange& r) { r.story()->frames(); }},
      {kHostSuiteName<ATEStoriesSuite>, 3, [](const TextRange& r) { r.story()->storySet()->storyAt(0); }},
      {kHostSuiteName<ATEStoriesSuite>, 16, [](const TextRange& r) { r.story()->storySet()->storyAt(0); }},
      {kHostSuiteName<ATEStoriesSuite>, 10, [](const TextRange& r) { r.story()->storySet()->rangeSetAt40(); }},
      {kHostSuiteName<ATEParagraphsIteratorSuite>, 10, [](const TextRange& r) { r.story()->paragraphs(); }},
      {kHostSuiteName<ATEParagraphSuite>, 3, [](const TextRange& r) { r.paragraphs().at(0)->text("\n"); }},
      {kHostSuiteName<ATEParagraphSuite>, 11, [](const TextRange& r) { r.paragraphs().at(0)->text("\n"); }},
      {kHostSuiteName<ATEWordsIteratorSuite>, 3, [](const TextRange& r) { r.paragraphs().at(1)->words(); }},
      {kHostSuiteName<ATETextRangesSuite>, 3, [](const TextRange& r) { r.words(); }},
      {kHostSuiteName<ATETextRangesSuite>, 34, [](const TextRange& r) { r.textRangeSet()->text("\n"); }},
      {kHostSuiteName<ATETextRangesSuite>, 29, [](const TextRange& r) { r.textRangeSet()->text("\n"); }},
      {kHostSuiteName<ATETextRangesSuite>, 4, [](const TextRange& r) { r.textRangeSet()->rangeAt(0); }},
      {kHostSuiteName<ATETextRangesSuite>, 12, [](const TextRange& r) { r.textRangeSet()->paraInspector(); }},
      {kHostSuiteName<ATECharStylesSuite>, 4, [](const TextRange& r) { r.charStyleSet()->size(); }},
      {kHostSuiteName<ATECharStylesSuite>, 7, [](const TextRange& r) { r.charStyleSet()->invokeWithTextRangeAt28(r); }},
      {kHostSuiteName<ATEParaStylesIteratorSuite>, 3, [](const TextRange& r) { r.paraStyleSet()->iterator(); }},
      {kHostSuiteName<ATETabStopsSuite>, 3, [](const TextRange&) { qen::core::TextTabStopSet(nullptr).iterator(); }},
  };
  // Made before the baseline, so the range's own holder and engine count are part of it and only
  // each row's temporaries are measured.
  std::unique_ptr<TextRange> range = publicRange(text, 0, 18);
  const int baseline = engine().outstanding();
  for (const FailingCall& row : calls) {
    SCOPED_TRACE(std::string(row.suite) + " entry " + std::to_string(row.entry));
    // Offsetting the code by 7000 keeps it distinct from the entry index, so the check shows the
    // injected code passed through. For example, entry 15 of the range suite must raise 7015.
    host->failEntry(row.suite, row.entry, 7000 + row.entry);
    try {
      row.call(*range);
      ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& error) {
      // A different code would mean another step failed first or the error was rewritten on its
      // way out.
      EXPECT_EQ(7000 + row.entry, error.code());
    }
    // Cleared before the count check and the next row, so no later engine call fails by mistake.
    host->clearFailures();
    // Checked after each row, so a leak is pinned to the row named by the trace.
    EXPECT_EQ(baseline, engine().outstanding()) << "every temporary count given back";
  }
  // The range holds the last handle; releasing it must empty every registry and bring the engine's
  // count to zero.
  range.reset();
  EXPECT_TRUE(noHolderLeft());
  EXPECT_EQ(0, engine().outstanding());
  EXPECT_EQ(0, engine().invalidCalls);
}

}  // namespace
}  // namespace textmodel_test
