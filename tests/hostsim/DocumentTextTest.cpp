// The text of described documents: paragraphs with features, named styles, stories threaded
// through frames by character counts.
#include "hostsim/DocumentText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/TextEngine.h"

namespace {

using hostsim::StoryObject;

// Each test gets its own host, and open() leaves any load error in `error`.
class DocumentTextTest : public ::testing::Test {
 protected:
  hostsim::HostDocument* open(const std::string& text) {
    return hostsim::openDocumentText(host, text, "Untitled", &error);
  }
  hostsim::TextEngineState& engine() { return host.state<hostsim::TextEngineState>(); }
  // Returns -1 when there are no features or the offset is absent, so a missing attribute is told
  // apart from one set to 0.
  static double attribute(const hostsim::ParaFeaturesObject* features, int offset) {
    return features && features->attributes.count(offset) ? features->attributes.at(offset).value : -1;
  }

  hostsim::Host host;
  std::string error;
};

TEST(UnitsOfCharactersTest, CountsCharactersOutsideTheBasicPlaneAsTwoUnits) {
  // The string is eight units for six characters: a (1), the emoji (2), b (1), U+10348 (2), the
  // lone surrogate (1) and z (1).
  const std::u16string text = u"a\U0001F600b\U00010348\xD800z";  // a lone high surrogate counts alone
  struct Case {
    int32_t from;
    int64_t characters;
    int32_t units;
  };
  // From 0, two characters are "a" and the emoji, which is 3 units. Asking for 99 stops at the end
  // (8). Unit 1 starts a pair, so one character is 2 units. Starting at the end (8) or past it
  // (40) gives 0. Starting at -5 gives the same 1 as starting at 0.
  for (const Case& c : std::vector<Case>{{0, 0, 0},
                                         {0, 1, 1},
                                         {0, 2, 3},
                                         {0, 3, 4},
                                         {0, 4, 6},
                                         {0, 5, 7},
                                         {0, 6, 8},
                                         {0, 99, 8},
                                         {1, 1, 2},
                                         {4, 1, 2},
                                         {8, 3, 0},
                                         {-5, 1, 1},
                                         {40, 1, 0}}) {
    EXPECT_EQ(c.units, hostsim::unitsOfCharacters(text, c.from, c.characters)) << c.from << " " << c.characters;
  }
}

TEST_F(DocumentTextTest, ParagraphsStylesAndThreadedFramesReachTheEngine) {
  hostsim::HostDocument* document = open(R"({
    "characterStyles": [{"name": "Loud", "size": 30}],
    "paragraphStyles": [{"name": "Centred", "justification": "center", "spaceBefore": 4}],
    "stories": [{"name": "S", "paragraphs": [
      {"style": "Centred", "runs": [{"text": "\ud83d\ude00 one"}]},
      {"justification": "justifyAll", "leadingType": "japanese", "composer": "every", "hyphenate": true,
       "tabStops": [{"position": 90, "kind": "right"}, {"position": 30, "kind": "decimal", "char": ",", "leader": "-"}],
       "runs": [{"text": "two ", "style": "Loud"}, {"text": "three", "size": 9}]}]}],
    "layers": [{"art": [
      {"type": "text", "name": "first", "story": "S", "characters": 3},
      {"type": "text", "name": "second", "story": "S"},
      {"type": "text", "name": "own", "paragraphs": [{"runs": [{"text": "x"}]}, {"runs": []}]}]}]})");
  ASSERT_NE(nullptr, document) << error;
  // Two stories: the shared story "S" and the own text of the art "own".
  ASSERT_EQ(2u, engine().modelStories.size());
  StoryObject* story = engine().modelStories[0];
  // Paragraphs are joined by \r, and the style names add no text. The total is 16 units: 2 for the
  // emoji, 4 for " one", 1 for \r and 9 for "two three", which is where the second frame ends.
  EXPECT_EQ(u"\U0001F600 one\rtwo three", story->text());
  EXPECT_EQ(document, story->document);
  // Three characters are four units.
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {4, 16}}), story->frames);
  const HostArtHandle first = hostsim::HostArtwork::handleOf(document->artwork.findArt("first"));
  const hostsim::HostArt* second = document->artwork.findArt("second");
  EXPECT_EQ(story, document->artwork.art(first)->story);
  EXPECT_EQ(story, second->story);
  // The second frame has no "characters", so it takes the rest of the story and is frame 1 of it.
  EXPECT_EQ(1u, second->frameIndex);

  ASSERT_EQ(2u, story->paraFeatures.size());
  // The first paragraph sets nothing itself: 2 at offset 20 and the spaceBefore of 4 at offset 36
  // both come from "Centred". The second paragraph's own justifyAll gives 6 at the same offset.
  EXPECT_EQ(2, attribute(story->paraFeatures[0], 20)) << "centred by its style";
  EXPECT_EQ(4, attribute(story->paraFeatures[0], 36));
  EXPECT_EQ(6, attribute(story->paraFeatures[1], 20));
  EXPECT_EQ(1, attribute(story->paraFeatures[1], 120));
  EXPECT_EQ(1, attribute(story->paraFeatures[1], 524));
  EXPECT_EQ(1, attribute(story->paraFeatures[1], 44));
  ASSERT_NE(nullptr, story->paraFeatures[1]->tabStops);
  const auto& stops = story->paraFeatures[1]->tabStops->stops;
  ASSERT_EQ(2u, stops.size());
  // The stops come sorted by position, so the decimal stop given second (30) comes first, ahead of
  // the right stop (90).
  EXPECT_EQ(30.0f, stops[0]->position);
  EXPECT_EQ(3, stops[0]->kind);
  EXPECT_EQ(u',', stops[0]->unit);
  EXPECT_EQ(u"-", stops[0]->text);
  EXPECT_EQ(2, stops[1]->kind);

  ASSERT_EQ(2u, story->runStyles.size());
  // The first run names no character style. Offset 24 of the run features carries the size: 30
  // from "Loud" and 9 from the run's own size.
  EXPECT_EQ(nullptr, story->runStyles[0]);
  EXPECT_EQ(u"Loud", story->runStyles[1]->name);
  EXPECT_EQ(30, story->runFeatures[1]->attributes.at(24).value);
  EXPECT_EQ(9, story->runFeatures[2]->attributes.at(24).value);
  EXPECT_EQ(u"Centred", story->paraStyles.at(0)->name);

  EXPECT_EQ(u"x\r", engine().modelStories[1]->text()) << "an empty last paragraph";
}

TEST_F(DocumentTextTest, FaultsAreRefusedWithTheirPath) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each expected text is the start of the message, and most give the path of the faulty field.
  const Case cases[] = {
      {R"({"layers": [{"art": [{"type": "text", "runs": [{"text": "a", "style": "Nope"}]}]}]})",
       "layers[0].art[0].runs[0].style: names no characterStyle \"Nope\""},
      {R"({"layers": [{"art": [{"type": "text", "story": "Missing"}]}]})",
       "layers[0].art[0].story: names no story \"Missing\""},
      {R"({"stories": [{"name": "S", "runs": []}], "layers": [{"art": [{"type": "text", "story": "S", "runs": []}]}]})",
       "layers[0].art[0]: has a story and text of its own"},
      {R"({"layers": [{"art": [{"type": "text", "runs": [], "paragraphs": []}]}]})",
       "layers[0].art[0]: has both \"runs\" and \"paragraphs\""},
      {R"({"paragraphStyles": [{"name": "P", "tabStops": [{"char": "\ud83d\ude00"}]}]})",
       "paragraphStyles[0].tabStops[0].char: must be one character of the Basic Multilingual Plane"},
      {R"({"characterStyles": [{"name": "C"}, {"name": "C"}]})",
       "characterStyles[1].name: repeats the characterStyle \"C\""},
      {R"({"stories": [{"name": "S", "paragraphs": [{"justification": "middle"}]}]})",
       "stories[0].paragraphs[0].justification"},
      {R"({"stories": [{"name": "S"}], "layers": [{"art": [{"type": "text", "story": "S", "characters": -1}]}]})",
       "layers[0].art[0].characters"},
  };
  for (const Case& c : cases) {
    // Cleared so a message left by the previous case cannot satisfy the check.
    error.clear();
    EXPECT_EQ(nullptr, open(c.text)) << c.text;
    // find() == 0 requires the message to begin with the fault, not merely to contain it.
    EXPECT_EQ(0u, error.find(c.fault)) << error;
  }
  EXPECT_TRUE(engine().modelStories.empty()) << "no half document reached the engine";
  // Even the repeated style "C", which is read before any story, must leave no character style
  // behind.
  EXPECT_TRUE(engine().charStyles.empty());
}

TEST_F(DocumentTextTest, TheThreadedSampleShowsOneStoryInTwoColumnsWithATabTable) {
  // Reads the sample from the source tree, not from text built here.
  hostsim::HostDocument* document =
      hostsim::openDocumentFile(host, std::string(QEN_SOURCE_DIR) + "/samples/threaded-text.json", &error);
  ASSERT_NE(nullptr, document) << error;
  ASSERT_EQ(1u, engine().modelStories.size());
  StoryObject* menu = engine().modelStories[0];
  ASSERT_EQ(2u, menu->frames.size());
  // The first frame ends at unit 120, and the second ends at the end of the story's text.
  EXPECT_EQ(120, menu->frames[0].second);
  EXPECT_EQ(static_cast<int32_t>(menu->text().size()), menu->frames[1].second);
  EXPECT_EQ(4u, menu->paragraphs().size());
  // Rows 1 to 3 each carry two tab stops, and row 0 is not checked.
  for (size_t row = 1; row < 4; ++row) {
    ASSERT_NE(nullptr, menu->paraFeatures.at(row)->tabStops) << row;
    EXPECT_EQ(2u, menu->paraFeatures[row]->tabStops->stops.size());
  }
  EXPECT_EQ(u"Knockout", menu->runStyles.back()->name);
}

}  // namespace
