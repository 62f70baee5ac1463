#include "hostsim/DocumentFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/Host.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/TextEngine.h"

namespace {

using hostsim::HostArt;

class DocumentFileTest : public ::testing::Test {
 protected:
  hostsim::HostDocument* open(const std::string& text) { return hostsim::openDocumentText(host, text, "Untitled", &error); }
  hostsim::DocumentListState& documents() { return host.state<hostsim::DocumentListState>(); }
  static std::string repositoryFile(const std::string& relative) {
    const std::string self = __FILE__;
    return self.substr(0, self.rfind("tests/hostsim/")) + relative;
  }

  hostsim::Host host;
  std::string error;
};

TEST_F(DocumentFileTest, LayersAndTheArtTreeAreBuiltWithTheirAttributes) {
  hostsim::HostDocument* document = open(R"({
    "name": "layered", "colorModel": "RGB", "scale": 2,
    "layers": [
      {"name": "Top", "art": [
        {"type": "group", "name": "g", "selected": true, "children": [
          {"type": "compoundPath", "name": "cp", "children": [{"name": "inner", "fill": {"cmyk": [0, 0, 0, 0]}}]}]},
        {"type": "text", "name": "t", "locked": true, "hidden": true, "runs": [{"text": "Hi"}]}]},
      {"name": "Back", "locked": true, "hidden": true, "current": true, "color": [1, 2, 3],
       "layers": [{"name": "Sub", "art": [{"type": "raster", "name": "r"}]}]}]})");
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(documents().current, document);
  EXPECT_EQ(document->name, "layered");
  EXPECT_EQ(document->scale, 2.0);
  hostsim::HostArtwork& artwork = document->artwork;
  EXPECT_EQ(artwork.colorModel, 1);
  ASSERT_EQ(artwork.layers.size(), 2u);
  const hostsim::HostLayer& back = *artwork.layers[1];
  EXPECT_EQ(artwork.currentLayer, &back);
  EXPECT_FALSE(back.editable);
  EXPECT_FALSE(back.visible);
  EXPECT_EQ(back.color, (std::array<uint16_t, 3>{{1, 2, 3}}));
  ASSERT_EQ(back.sublayers.size(), 1u);
  EXPECT_EQ(back.sublayers[0]->title, "Sub");

  std::vector<std::string> names;
  for (const HostArt* art : artwork.allArt()) names.push_back(art->name);
  EXPECT_EQ(names, (std::vector<std::string>{"g", "cp", "inner", "t", "r"}));
  EXPECT_EQ(artwork.findArt("g")->type, hostsim::kGroupArt);
  EXPECT_EQ(artwork.findArt("g")->attributes, hostsim::kArtSelection);
  EXPECT_EQ(artwork.findArt("cp")->type, hostsim::kCompoundPathArt);
  EXPECT_EQ(artwork.findArt("inner")->type, hostsim::kPathArt);  // the default type
  EXPECT_EQ(artwork.findArt("t")->attributes, hostsim::kArtLocked | hostsim::kArtHidden);
  EXPECT_EQ(artwork.findArt("r")->layer, back.sublayers[0]);
  // What the model does not break down stays readable; children are not repeated.
  EXPECT_NE(artwork.findArt("inner")->source.find("\"fill\""), std::string::npos);
  EXPECT_NE(artwork.findArt("t")->source.find("\"runs\""), std::string::npos);
  EXPECT_EQ(artwork.findArt("g")->source.find("children"), std::string::npos);
}

TEST_F(DocumentFileTest, TheFirstLayerIsCurrentAndDefaultsApply) {
  hostsim::HostDocument* document = open(R"({"layers": [{"name": "A"}, {"name": "B"}]})");
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(document->name, "Untitled");
  EXPECT_EQ(document->artwork.colorModel, 2);
  EXPECT_EQ(document->artwork.currentLayer, document->artwork.layers[0]);
  EXPECT_TRUE(document->artwork.layers[1]->editable);
}

TEST_F(DocumentFileTest, AnythingButADocumentIsRefusedAndLeavesNothingOpen) {
  const char* texts[] = {
      "not json",
      "[1, 2]",
      R"({"colorModel": "Lab"})",
      R"({"layers": {"name": "A"}})",
      R"({"layers": [{"art": [{"type": "circle"}]}]})",
      R"({"layers": [{"art": [7]}]})",
      R"({"layers": [{"color": "red"}]})",
  };
  for (const char* text : texts) {
    error.clear();
    EXPECT_EQ(open(text), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_TRUE(documents().documents.empty()) << text;
    EXPECT_EQ(documents().current, nullptr) << text;
  }
  EXPECT_EQ(hostsim::openDocumentFile(host, repositoryFile("samples/no-such-file.json"), &error), nullptr);
  EXPECT_NE(error.find("no-such-file.json"), std::string::npos);
}

TEST_F(DocumentFileTest, TheShippedSampleHasTheCasesTheCheckLooksFor) {
  hostsim::HostDocument* document = hostsim::openDocumentFile(host, repositoryFile("samples/overprint.json"), &error);
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(document->name, "overprint");
  const hostsim::HostArtwork& artwork = document->artwork;
  EXPECT_EQ(artwork.colorModel, 2);
  const HostArt* white = artwork.findArt("White overprint");
  ASSERT_NE(white, nullptr);
  EXPECT_NE(white->source.find("\"overprint\":true"), std::string::npos);
  EXPECT_EQ(artwork.findArt("Locked rule")->attributes, hostsim::kArtLocked);
  EXPECT_EQ(artwork.findArt("Hidden note")->attributes, hostsim::kArtHidden);
  const HostArt* headline = artwork.findArt("Headline");
  EXPECT_EQ(headline->type, hostsim::kTextFrameArt);
  ASSERT_NE(headline->story, nullptr);
  ASSERT_EQ(headline->story->runFeatures.size(), 2u);
  const auto& ordinary = headline->story->runFeatures[0]->attributes;
  const auto& whiteOverprint = headline->story->runFeatures[1]->attributes;
  EXPECT_EQ(ordinary.at(248).value, 0);
  EXPECT_EQ(ordinary.at(228).color.c.four.black, 1);
  EXPECT_EQ(whiteOverprint.at(248).value, 1);
  EXPECT_EQ(whiteOverprint.at(228).color.kind, kHostFourColor);
  EXPECT_EQ(whiteOverprint.at(228).color.c.four.black, 0);
  EXPECT_EQ(whiteOverprint.at(240).value, 0) << "no stroke";
}

TEST_F(DocumentFileTest, TextRunsBecomeTheStoryOfTheirFrameWithTheirFeatures) {
  hostsim::HostDocument* document = open(R"({"layers": [{"art": [
    {"type": "text", "name": "t", "runs": [
      {"text": "Grün ", "size": 12, "fill": {"gray": 0.5}, "stroke": {"rgb": [1, 0, 0], "overprint": true}},
      {"text": "x", "fill": null},
      {"text": "y"}]},
    {"type": "text", "name": "empty"}]}]})");
  ASSERT_NE(document, nullptr) << error;
  const hostsim::StoryObject* story = document->artwork.findArt("t")->story;
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->text(), u"Grün xy");
  ASSERT_EQ(story->runFeatures.size(), 3u);
  const auto& first = story->runFeatures[0]->attributes;
  EXPECT_EQ(first.at(24).value, 12);
  EXPECT_EQ(first.at(236).value, 1);
  EXPECT_EQ(first.at(228).color.kind, kHostGrayColor);
  EXPECT_EQ(first.at(228).color.c.gray.gray, 0.5);
  EXPECT_EQ(first.at(232).color.kind, kHostThreeColor);
  EXPECT_EQ(first.at(252).value, 1);
  EXPECT_EQ(first.at(248).value, 0);
  const auto& noFill = story->runFeatures[1]->attributes;
  EXPECT_EQ(noFill.at(236).value, 0) << "null: fill off";
  EXPECT_EQ(noFill.count(228), 0u);
  EXPECT_TRUE(story->runFeatures[2]->attributes.empty()) << "nothing given, nothing assigned";
  EXPECT_EQ(document->artwork.findArt("empty")->story, nullptr);

  EXPECT_EQ(open(R"({"layers": [{"art": [{"type": "text", "runs": ["plain"]}]}]})"), nullptr);
  EXPECT_NE(error.find("a text run is not an object"), std::string::npos) << error;
}

}  // namespace
