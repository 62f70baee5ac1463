/*
 * Turns JSON document text, or a file read from disk, into a host document with its layers,
 * sublayers, art tree, attributes and text stories, and checks what that gives. The fixture owns a
 * fresh Host and an error string, and open() passes "Untitled" as the name to use when the text
 * gives none. Each fault must be refused with a message that starts with the JSON path of the
 * offending value, and must leave no document, current document, story or custom colour behind.
 * Further tests cover the nesting depth limit, long flat lists, the file size limit and the
 * shipped sample.
 */
#include "hostsim/DocumentFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/Host.h"
#include "hostsim/suites/ColorSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/TextEngine.h"

namespace {

using hostsim::HostArt;

class DocumentFileTest : public ::testing::Test {
 protected:
  hostsim::HostDocument* open(const std::string& text) {
    return hostsim::openDocumentText(host, text, "Untitled", &error);
  }
  hostsim::DocumentListState& documents() { return host.state<hostsim::DocumentListState>(); }
  // Finds the repository root by cutting this source file's own path at "tests/hostsim/", then
  // appends the relative path. The samples are then found without any build-time setting.
  static std::string repositoryFile(const std::string& relative) {
    const std::string self = __FILE__;
    return self.substr(0, self.rfind("tests/hostsim/")) + relative;
  }

  hostsim::Host host;
  std::string error;
};

// One document that uses each attribute this test covers. The back layer is locked, hidden and
// current, and holds a sublayer. On the first layer, a group holds a compound path, and a text
// frame is locked and hidden.
TEST_F(DocumentFileTest, LayersAndTheArtTreeAreBuiltWithTheirAttributes) {
  hostsim::HostDocument* document = open(R"({
    "name": "layered", "colorModel": "RGB", "scale": 2,
    "layers": [
      {"name": "Top", "art": [
        {"type": "group", "name": "g", "selected": true, "children": [
          {"type": "compoundPath", "name": "cp", "children": [{"name": "inner", "closed": true}]}]},
        {"type": "text", "name": "t", "locked": true, "hidden": true, "runs": [{"text": "Hi"}]}]},
      {"name": "Back", "locked": true, "hidden": true, "current": true, "color": [1, 2, 3],
       "layers": [{"name": "Sub", "art": [{"type": "raster", "name": "r"}]}]}]})");
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(documents().current, document);
  EXPECT_EQ(document->name, "layered");
  EXPECT_EQ(document->scale, 2.0);
  hostsim::HostArtwork& artwork = document->artwork;
  // Per this test and the next, "RGB" gives colour model 1 and a document that names none gives 2.
  EXPECT_EQ(artwork.colorModel, 1);
  ASSERT_EQ(artwork.layers.size(), 2u);
  const hostsim::HostLayer& back = *artwork.layers[1];
  EXPECT_EQ(artwork.currentLayer, &back);
  // A locked layer becomes not editable, and a hidden layer becomes not visible.
  EXPECT_FALSE(back.editable);
  EXPECT_FALSE(back.visible);
  EXPECT_EQ(back.color, (std::array<uint16_t, 3>{{1, 2, 3}}));
  ASSERT_EQ(back.sublayers.size(), 1u);
  EXPECT_EQ(back.sublayers[0]->title, "Sub");

  std::vector<std::string> names;
  // allArt walks depth first, parent before children, layer by layer, and includes art in
  // sublayers, so "r" comes last.
  for (const HostArt* art : artwork.allArt()) names.push_back(art->name);
  EXPECT_EQ(names, (std::vector<std::string>{"g", "cp", "inner", "t", "r"}));
  EXPECT_EQ(artwork.findArt("g")->type, kHostGroupArt);
  EXPECT_EQ(artwork.findArt("g")->attributes, kHostArtSelection);
  EXPECT_EQ(artwork.findArt("cp")->type, kHostCompoundPathArt);
  EXPECT_EQ(artwork.findArt("inner")->type, kHostPathArt);  // the default type
  EXPECT_EQ(artwork.findArt("t")->attributes, kHostArtLocked | kHostArtHidden);
  EXPECT_EQ(artwork.findArt("r")->layer, back.sublayers[0]);
  // What the model does not break down stays readable; children are not repeated.
  EXPECT_NE(artwork.findArt("inner")->source.find("\"closed\""), std::string::npos);
  EXPECT_NE(artwork.findArt("t")->source.find("\"runs\""), std::string::npos);
  EXPECT_EQ(artwork.findArt("g")->source.find("children"), std::string::npos);
}

// Defaults: the name argument of open(), colour model 2, the first layer current, and every layer
// editable unless it says locked.
TEST_F(DocumentFileTest, TheFirstLayerIsCurrentAndDefaultsApply) {
  hostsim::HostDocument* document = open(R"({"layers": [{"name": "A"}, {"name": "B"}]})");
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(document->name, "Untitled");
  EXPECT_EQ(document->artwork.colorModel, 2);
  EXPECT_EQ(document->artwork.currentLayer, document->artwork.layers[0]);
  EXPECT_TRUE(document->artwork.layers[1]->editable);
}

// Each case is refused, and the message begins with the path to the value at fault. Between cases
// the fixture keeps the same host, so the checks at the end of the loop also prove that no case
// left a document or current document open.
TEST_F(DocumentFileTest, AFaultIsRefusedWithItsPathAndLeavesNothingOpen) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"[1, 2]", "the document: must be an object"},
      {R"({"colorModel": "Lab"})", R"(colorModel: must be one of "Gray", "RGB", "CMYK")"},
      {R"({"scale": 0})", "scale: must be between 0.015625 and 64"},
      {R"({"name": 7})", "name: must be a text"},
      {R"({"layers": {"name": "A"}})", "layers: must be a list"},
      {R"({"layers": [{"locked": "yes"}]})", "layers[0].locked: must be true or false"},
      {R"({"layers": [{"color": "red"}]})", "layers[0].color: must be a list"},
      {R"({"layers": [{"color": [1, 2]}]})", "layers[0].color: must have 3 elements"},
      {R"({"layers": [{"color": [0, 70000, 0]}]})", "layers[0].color[1]: must be a whole number between 0 and 65535"},
      {R"({"layers": [{"color": [0, 1.5, 0]}]})", "layers[0].color[1]: must be a whole number"},
      {R"({"layers": [{}, {"art": [{"type": "circle"}]}]})", R"(layers[1].art[0].type: unknown art type "circle")"},
      {R"({"layers": [{"art": [7]}]})", "layers[0].art[0]: must be an object"},
      {R"({"layers": [{"art": [{}, {}, {}, {"fill": {"cmyk": [0, 0, 1e30, 0]}}]}]})",
       "layers[0].art[3].fill.cmyk[2]: must be between 0 and 1"},
      {R"({"layers": [{"art": [{"fill": {"rgb": [-1e30, 0, 0]}}]}]})",
       "layers[0].art[0].fill.rgb[0]: must be between 0 and 1"},
      {R"({"layers": [{"art": [{"fill": {"gray": 3.5}}]}]})", "layers[0].art[0].fill.gray: must be between 0 and 1"},
      {R"({"layers": [{"art": [{"fill": {"cmyk": [0, 0, 0]}}]}]})", "layers[0].art[0].fill.cmyk: must have 4 elements"},
      {R"({"layers": [{"art": [{"fill": {"spot": "Gold", "tint": 2, "cmyk": [0, 0, 1, 0]}}]}]})",
       "layers[0].art[0].fill.tint: must be between 0 and 1"},
      {R"({"layers": [{"art": [{"fill": {"spot": "Gold"}}]}]})", "layers[0].art[0].fill: a spot colour needs"},
      {R"({"layers": [{"art": [{"fill": {"spot": "Gold", "lab": [50, 0, 300]}}]}]})",
       "layers[0].art[0].fill.lab[2]: must be between -128 and 127"},
      {R"({"layers": [{"art": [{"stroke": {"gray": 0, "width": -1}}]}]})",
       "layers[0].art[0].stroke.width: must be between 0 and 1000"},
      {R"({"layers": [{"art": [{"stroke": {"dash": [1, 2, 3, 4, 5, 6, 7]}}]}]})",
       "layers[0].art[0].stroke.dash: must have at most 6"},
      {R"({"layers": [{"art": [{"stroke": {"cap": "square"}}]}]})",
       R"(layers[0].art[0].stroke.cap: must be one of "butt")"},
      {R"({"layers": [{"art": [{"fill": {"overprint": 1}}]}]})",
       "layers[0].art[0].fill.overprint: must be true or false"},
      {R"({"layers": [{"art": [{"segments": [[0, 0], [1]]}]}]})", "layers[0].art[0].segments[1]: must have 2 elements"},
      {R"({"layers": [{"art": [{"segments": [[0, 1e300]]}]}]})", "layers[0].art[0].segments[0][1]: must be between"},
      {R"({"layers": [{"art": [{"type": "text", "runs": ["plain"]}]}]})",
       "layers[0].art[0].runs[0]: must be an object"},
      {R"({"layers": [{"art": [{"type": "text", "runs": [{"size": 0}]}]}]})",
       "layers[0].art[0].runs[0].size: must be between"},
      {R"({"layers": [{"art": [{"children": [{"children": {}}]}]}]})",
       "layers[0].art[0].children[0].children: must be a list"},
      {R"({"layers": [{"art": [{"type": "compoundPath", "children": [{}, {"stroke": null}]}]}]})",
       "layers[0].art[0].children[1].stroke: a member of a compound path is painted with the compound path's paint"},
      {R"({"layers": [{"art": [{"type": "compoundPath", "children": [{"type": "group", "children": [{"fill": {}}]}]}]}]})",
       "layers[0].art[0].children[0].children[0].fill: a member of a compound path"},
      {R"({"layers": [{"art": [{"type": "path", "clipped": true}]}]})", "layers[0].art[0].clipped: only a group clips"},
      {R"({"layers": [{"art": [{"type": "group", "guide": true}]}]})",
       "layers[0].art[0].guide: only a path is a guide"},
      {R"({"layers": [{"art": [{"guide": 1}]}]})", "layers[0].art[0].guide: must be true or false"},
      {R"({"layers": [{"art": [{"type": "placed", "clipMask": true}]}]})",
       "layers[0].art[0].clipMask: only a path, compound path or text frame masks"},
      {R"({"layers": [{"art": [{"result": []}]}]})", "layers[0].art[0].result: only a plug-in group shows result art"},
      {R"({"layers": [{"art": [{"type": "pluginGroup", "result": {}}]}]})", "layers[0].art[0].result: must be a list"},
      {R"({"layers": [{"art": [{"type": "pluginGroup", "result": [{"type": "placed", "bounds": [1, 0, 0, 1]}]}]}]})",
       "layers[0].art[0].result[0].bounds: must be [left, top"},
      {R"({"layers": [{"art": [{"type": "symbol", "symbol": "Star"}]}]})",
       R"(layers[0].art[0].symbol: names no symbol of the document: "Star")"},
      {R"({"layers": [{"art": [{"type": "symbol"}]}]})", "layers[0].art[0].symbol: must be a text"},
      {R"({"symbols": [{"name": "S"}, {"name": "S"}]})", R"(symbols[1].name: names a symbol twice: "S")"},
      {R"({"symbols": [{"name": "S", "art": [{"fill": {"gray": -1}}]}]})",
       "symbols[0].art[0].fill.gray: must be between"},
      {R"({"layers": [{"art": [{"type": "placed", "bounds": [10, 0, 0, 10]}]}]})",
       "layers[0].art[0].bounds: must be [left, top"},
      {"not json", "the document: syntax error"},
      {R"({"layers": [{"art": [{"name": "a",}]}]})", "layers[0].art[0]: syntax error"},
      {R"({"layers": [)", "layers: syntax error"},
  };
  // The error is cleared first because rfind(message, 0) == 0 checks that the message starts the
  // error text. Leftover text from the last case would break that check.
  for (const Case& each : cases) {
    error.clear();
    EXPECT_EQ(open(each.text), nullptr) << each.text;
    EXPECT_EQ(error.rfind(each.message, 0), 0u) << each.text << "\n  gave: " << error;
    EXPECT_TRUE(documents().documents.empty()) << each.text;
    EXPECT_EQ(documents().current, nullptr) << each.text;
  }
}

// Nesting of every kind the format has, far beyond the depth limit.
std::string nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
  // Builds depth copies of open, then inner, then depth copies of close. For example, nested(2,
  // "[", "", "]") gives "[[]]". The reserve matches that final length exactly, so the string grows
  // without reallocating.
  std::string text;
  text.reserve(depth * (open.size() + close.size()) + inner.size());
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// Three shapes go far past the 256-level limit: art children, sublayers and segment arrays. Each
// must fail with the path down to the point of refusal and the limit in its message, without
// running out of stack. Only the first 200 characters of the error are printed, because the path
// itself runs long.
TEST_F(DocumentFileTest, DeepNestingIsRefusedAtTheDepthLimitWithoutExhaustingTheStack) {
  struct Case {
    std::string text;
    const char* pathStart;
  };
  // The depths are 10000 art children, 50000 sublayers and 100000 bare arrays, so a reader that
  // recursed without a limit would exhaust the stack.
  const Case cases[] = {
      {R"({"layers": [{"art": [)" + nested(10000, R"({"children": [)", "{}", "]}") + "]}]}",
       "layers[0].art[0].children[0].children[0]"},
      {R"({"layers": )" + nested(50000, R"([{"layers": )", "[]", "}]") + "}", "layers[0].layers[0].layers[0]"},
      {R"({"layers": [{"art": [{"segments": )" + nested(100000, "[", "", "]") + "}]}]}",
       "layers[0].art[0].segments[0][0]"},
  };
  for (const Case& each : cases) {
    error.clear();
    EXPECT_EQ(open(each.text), nullptr);
    EXPECT_EQ(error.rfind(each.pathStart, 0), 0u) << error.substr(0, 200);
    EXPECT_NE(error.find(": nested deeper than 256 levels"), std::string::npos) << error.substr(0, 200);
    EXPECT_TRUE(documents().documents.empty());
  }
  // Within the limit the same shape loads, each art in its parent.
  hostsim::HostDocument* document =
      open(R"({"layers": [{"art": [)" + nested(100, R"({"type": "group", "children": [)", "{}", "]}") + "]}]}");
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(document->artwork.allArt().size(), 101u);
}

// Builds 2000 named layers, then one layer named "flat" with 50000 empty art objects. The art is
// counted along the sibling links in both directions. Both counts must be 50000, so each art
// object sits in its parent's list with forward and backward links.
TEST_F(DocumentFileTest, ManyLayersAndArtLoadAndWalkInLinearSteps) {
  std::string text = R"({"layers": [)";
  for (int i = 0; i < 2000; ++i) text += std::string(i ? "," : "") + R"({"name": "L)" + std::to_string(i) + R"("})";
  text += R"(, {"name": "flat", "art": [)";
  for (int i = 0; i < 50000; ++i) text += i ? ",{}" : "{}";
  text += "]}]}";
  hostsim::HostDocument* document = open(text);
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(document->artwork.layers.size(), 2001u);
  // The layer's art hangs under the layer's group object, not directly under the layer.
  const HostArt& flat = *document->artwork.layers.back()->group;
  size_t forward = 0;
  for (const HostArt* art = flat.firstChild; art; art = art->nextSibling) ++forward;
  size_t backward = 0;
  for (const HostArt* art = flat.lastChild; art; art = art->priorSibling) ++backward;
  EXPECT_EQ(forward, 50000u);
  EXPECT_EQ(backward, 50000u);
}

// openDocumentFile must check the path before it parses anything: an empty name, a missing file, a
// folder, a device, and a file larger than the size limit given in the options. The same sample
// then opens under the default limit.
TEST_F(DocumentFileTest, FilesAreReadWithinTheSizeLimitAndOnlyWhenRegular) {
  struct Case {
    std::string path;
    size_t limit;
    const char* message;
  };
  const std::string sample = repositoryFile("samples/overprint.json");
  const Case cases[] = {
      {"", hostsim::kDocumentSizeLimit, "no document file named"},
      {repositoryFile("samples/no-such-file.json"), hostsim::kDocumentSizeLimit, "cannot read "},
      {"/tmp", hostsim::kDocumentSizeLimit, "cannot read /tmp: it is a folder"},
      {"/dev/zero", hostsim::kDocumentSizeLimit, "cannot read /dev/zero: not a regular file"},
      {sample, 100, "larger than 100 bytes"},
  };
  for (const Case& each : cases) {
    error.clear();
    hostsim::DocumentOpenOptions options;
    options.sizeLimit = each.limit;
    EXPECT_EQ(hostsim::openDocumentFile(host, each.path, &error, options), nullptr) << each.path;
    EXPECT_NE(error.find(each.message), std::string::npos) << each.path << ": " << error;
    EXPECT_TRUE(documents().documents.empty());
  }
  EXPECT_NE(hostsim::openDocumentFile(host, sample, &error), nullptr) << error;
}

// The first art creates a text story and a spot colour before the second art's gray of 2 fails.
// Both must be gone afterwards, and the closed list must stay empty. That shows the half-built
// document was thrown away without ever being opened and closed.
TEST_F(DocumentFileTest, AFailedDocumentLeavesNoStoriesOrColoursInTheHost) {
  const std::string text = R"({"layers": [{"art": [
    {"type": "text", "runs": [{"text": "a", "fill": {"spot": "Gold", "cmyk": [0, 0.2, 1, 0]}}]},
    {"fill": {"gray": 2}}]}]})";
  EXPECT_EQ(open(text), nullptr);
  EXPECT_TRUE(host.state<hostsim::TextEngineState>().modelStories.empty());
  EXPECT_TRUE(host.state<hostsim::CustomColorState>().colors.empty());
  EXPECT_EQ(documents().closed.size(), 0u) << "no document was opened and closed again";
}

// Checks the shipped sample: its name comes from the file name, it uses the default colour model,
// and it holds the overprinted, locked, hidden and text art the check uses.
TEST_F(DocumentFileTest, TheShippedSampleHasTheCasesTheCheckLooksFor) {
  hostsim::HostDocument* document = hostsim::openDocumentFile(host, repositoryFile("samples/overprint.json"), &error);
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(document->name, "overprint");
  const hostsim::HostArtwork& artwork = document->artwork;
  EXPECT_EQ(artwork.colorModel, 2);
  const HostArt* white = artwork.findArt("White overprint");
  ASSERT_NE(white, nullptr);
  // The source keeps the fill's overprint flag as compact JSON text, with no space after the
  // colon.
  EXPECT_NE(white->source.find("\"overprint\":true"), std::string::npos);
  EXPECT_EQ(artwork.findArt("Locked rule")->attributes, kHostArtLocked);
  EXPECT_EQ(artwork.findArt("Hidden note")->attributes, kHostArtHidden);
  const HostArt* headline = artwork.findArt("Headline");
  EXPECT_EQ(headline->type, kHostTextFrameArt);
  ASSERT_NE(headline->story, nullptr);
  ASSERT_EQ(headline->story->runFeatures.size(), 2u);
  // The headline has two runs, and only the second is the overprinted case. Its four-colour fill
  // has black 0, where the ordinary run's fill has black 1.
  const auto& ordinary = headline->story->runFeatures[0]->attributes;
  const auto& whiteOverprint = headline->story->runFeatures[1]->attributes;
  EXPECT_EQ(ordinary.at(248).value, 0);
  EXPECT_EQ(ordinary.at(228).color().c.four.black, 1);
  EXPECT_EQ(whiteOverprint.at(248).value, 1);
  EXPECT_EQ(whiteOverprint.at(228).color().kind, kHostFourColor);
  EXPECT_EQ(whiteOverprint.at(228).color().c.four.black, 0);
  EXPECT_EQ(whiteOverprint.at(240).value, 0) << "no stroke";
}

// The runs' texts join, in order, into the frame's story text. Each run gets a feature set of its
// own that holds only what the run gave. A text frame with no runs gets no story at all.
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
  EXPECT_EQ(first.at(228).color().kind, kHostGrayColor);
  EXPECT_EQ(first.at(228).color().c.gray.gray, 0.5);
  EXPECT_EQ(first.at(232).color().kind, kHostThreeColor);
  EXPECT_EQ(first.at(252).value, 1);
  // The fill names no overprint, so the first run's fill-overprint entry is left out entirely. It
  // is not stored as false.
  EXPECT_EQ(first.count(248), 0u) << "a fill that names no overprint leaves it unassigned";
  const auto& noFill = story->runFeatures[1]->attributes;
  // A null fill sets one feature to 0 and assigns no fill colour.
  EXPECT_EQ(noFill.at(236).value, 0) << "null: fill off";
  EXPECT_EQ(noFill.count(228), 0u);
  EXPECT_TRUE(story->runFeatures[2]->attributes.empty()) << "nothing given, nothing assigned";
  EXPECT_EQ(document->artwork.findArt("empty")->story, nullptr);
}

}  // namespace
