// Expanding a text frame into glyph outlines, and narrowing an engine range, in the in-memory host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/ExpandSuite.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/host/AIExpandSuite.h"
#include "platform/host/ATETextRangeSuite.h"
#include "platform/host/SuiteList.h"

namespace {

using hostsim::HostArt;
using hostsim::HostArtwork;

// SetUp opens one text frame 60 wide and 10 high holding "ab c\rd", and every test starts from
// that frame.
class ExpandOutlinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = hostsim::openDocumentText(host, R"({"layers": [{"art": [
        {"type": "text", "name": "words", "bounds": [0, 10, 60, 0], "runs": [{"text": "ab c\rd"}]}]}]})",
                                         "words", &error);
    ASSERT_NE(document, nullptr) << error;
  }
  HostArt* words() { return document->artwork.findArt("words"); }
  HostErr expand(HostArt* art, int32_t flags) {
    // Expands through the host's expand suite by the art's handle, passing the test's flags and 1.
    return host.table<AIExpandSuite>()->Expand(HostArtwork::handleOf(art), flags, 1);
  }

  hostsim::Host host;
  std::string error;
  hostsim::HostDocument* document = nullptr;
};

TEST_F(ExpandOutlinesTest, TextBecomesOneRectanglePerDrawnCharacterFirstGlyphLast) {
  HostArt* frame = words();
  HostArt* parent = frame->parent;
  // Flags 2 turn the frame into outlines, and the resulting group is expected as the old parent's
  // last child.
  ASSERT_EQ(expand(frame, 2), kHostNoErr);
  HostArt* group = parent->lastChild;
  ASSERT_EQ(group->type, kHostGroupArt);
  // Ten units a character; "a", "b", "c", "d" stand at characters 0, 1, 3 and 5.
  const double lefts[] = {51, 31, 11, 1};
  const std::vector<HostArt*> glyphs = HostArtwork::childrenOf(*group);
  ASSERT_EQ(glyphs.size(), 4u);
  // The children run from the last character to the first. The first child is "d" at character 5
  // (left 1 + 10 × 5 = 51) and the last is "a" (left 1). Each rectangle is 8 wide and spans v 0 to
  // 10, and the space and the \r draw nothing.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const HostArt& glyph = *glyphs[i];
    EXPECT_EQ(glyph.type, kHostPathArt);
    EXPECT_TRUE(glyph.closed);
    ASSERT_EQ(glyph.segments.size(), 4u);
    EXPECT_NEAR(glyph.segments[0].p.h, lefts[i], 1e-9) << i;
    EXPECT_NEAR(glyph.segments[1].p.h, lefts[i] + 8, 1e-9) << i;
    EXPECT_EQ(glyph.segments[0].p.v, 0);
    EXPECT_EQ(glyph.segments[2].p.v, 10);
  }
}

TEST_F(ExpandOutlinesTest, ACopyOfTheFrameExpandsToTheSameOutlinesAndOtherFlagsWrapTheArt) {
  // The copy is inserted beside the original in the same parent, so its outline group becomes that
  // parent's last child.
  HostArt& copy = document->artwork.copyArt(*words());
  document->artwork.insertArt(copy, *words()->parent);
  ASSERT_EQ(expand(&copy, 2), kHostNoErr);
  EXPECT_EQ(HostArtwork::childrenOf(*words()->parent->lastChild).size(), 4u);

  // Flags 1 do not make outlines. The art named "words" then stands inside a new group.
  ASSERT_EQ(expand(words(), 1), kHostNoErr);
  const HostArt* wrapped = document->artwork.findArt("words");
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->parent->type, kHostGroupArt) << "a copy of the frame inside a group";
}

TEST_F(ExpandOutlinesTest, NarrowingARangeKeepsItInsideItsStory) {
  hostsim::StoryObject* story = words()->story;
  ASSERT_NE(story, nullptr);
  hostsim::TextEngineState& engine = host.state<hostsim::TextEngineState>();
  // Makes a range over units 0 to 6 of the story, which is its whole length for "ab c\rd". It is
  // passed to the range suite through the engine's base object type.
  auto* span = engine.make<hostsim::SpanObject>(kHostSuiteName<ATETextRangeSuite>, story, 0, 6);
  auto* ref = reinterpret_cast<ATE::_TextRange*>(static_cast<hostsim::EngineObject*>(span));
  const ATETextRangeSuite* ranges = host.table<ATETextRangeSuite>();
  // Narrowing to 3..4 lies inside the current range, so it is accepted and moves both ends.
  ASSERT_EQ(ranges->CallAt140(ref, 3, 4), kHostNoErr);
  EXPECT_EQ(span->start, 3);
  EXPECT_EQ(span->end, 4);
  // Refused are a negative start, a start after the end, and an end of 7 past the story's 6 units.
  // After each refusal the range must still be 3..4.
  const struct { int32_t start, end; } refused[] = {{-1, 1}, {2, 1}, {5, 7}};
  for (const auto& each : refused) {
    EXPECT_NE(ranges->CallAt140(ref, each.start, each.end), kHostNoErr) << each.start << ", " << each.end;
    EXPECT_EQ(span->start, 3);
    EXPECT_EQ(span->end, 4);
  }
}

}  // namespace
