/*
 * Reads the "patterns" and "artStyles" sections into a DocumentBuild and checks the names that art
 * and paints refer to. Each name is declared in the build as it is read. A pattern's art group and
 * a style's fields are built at once, while the host-wide PatternState and ArtStyleState entries
 * are made only by commit actions. An art's "style" is checked against the declared names when
 * read and bound to its style at commit.
 */
#include "hostsim/DocumentStyles.h"

#include <memory>
#include <set>
#include <string>

#include "hostsim/DocumentFile.h"
#include "hostsim/suites/ArtStyleSuite.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PatternSuite.h"

namespace hostsim {

namespace {

constexpr const char* kPatternNames = "pattern";
constexpr const char* kStyleNames = "artStyle";

// A name the section has not declared yet, added to the declared names of `kind`.
std::string newName(DocumentBuild& build, const DocumentValue& owner, const char* kind, const char* what) {
  const DocumentValue name = owner.member("name");
  const std::string text = name.asText();
  // Names are unique only within a kind, so a pattern and an art style may share one.
  if (!build.declared[kind].insert(text).second) name.fail(std::string("names ") + what + " twice: \"" + text + "\"");
  return text;
}

void readPatterns(DocumentBuild& build, const DocumentValue& root) {
  HostArtwork& artwork = build.document.artwork;
  for (const DocumentValue& pattern : root.list("patterns")) {
    pattern.object();
    const std::string name = newName(build, pattern, kPatternNames, "a pattern");
    HostArt& group = artwork.addDetachedGroup(name);
    for (const DocumentValue& art : pattern.list("art")) addDocumentArt(build, group, art);
    // Without "tile" the rectangle stays all zeros.
    HostRealRect tile{0.0, 0.0, 0.0, 0.0};
    if (pattern.has("tile")) {
      const std::vector<double> box = pattern.member("tile").asNumbers(4, -kCoordinateLimit, kCoordinateLimit);
      // The box is [left, top, right, bottom]: [0, 100, 50, 0] passes, while [0, 0, 50, 100] is
      // refused.
      if (box[0] >= box[2] || box[3] >= box[1]) pattern.member("tile").fail("must have left < right and bottom < top");
      tile = HostRealRect{box[0], box[1], box[2], box[3]};
    }
    // The commit action runs after this function returns, so it keeps pointers to the group and
    // host and copies the name and tile.
    HostArt* art = &group;
    Host* host = &build.host;
    build.onCommit([host, name, art, tile](HostDocument& document) {
      PatternState& state = host->state<PatternState>();
      // define answers a handle; find turns it into the entry whose tile is set.
      state.find(state.define(document.artwork, kPlainPattern, name, *art))->tile = tile;
    });
  }
}

// The paints of one side of a style, each kept as {"fill" | "stroke": paint}.
std::vector<std::string> paintFields(DocumentBuild& build, const DocumentValue& style, const char* list,
                                     const char* side) {
  std::vector<std::string> fields;
  for (const DocumentValue& paint : style.list(list)) {
    // A null element is refused here, before checkPaint sees it.
    if (paint.isNull()) paint.fail("must be a paint");
    checkPaint(paint, std::string(side) == "stroke", &build);
    // Each paint is stored as JSON text keyed by its side, such as {"fill": {...}}.
    fields.push_back(nlohmann::json{{side, paint.json()}}.dump());
  }
  return fields;
}

std::vector<std::string> texts(const DocumentValue& style, const char* list) {
  std::vector<std::string> out;
  for (const DocumentValue& text : style.list(list)) out.push_back(text.asText());
  return out;
}

void readArtStyles(DocumentBuild& build, const DocumentValue& root) {
  for (const DocumentValue& description : root.list("artStyles")) {
    description.object();
    auto style = std::make_shared<ArtStyleState::Style>();
    style->name = newName(build, description, kStyleNames, "an art style");
    // newName has already declared the name when this refuses it; the thrown error ends the read
    // either way.
    if (style->name.empty()) description.member("name").fail("must not be empty");
    style->fills = paintFields(build, description, "fills", "fill");
    style->strokes = paintFields(build, description, "strokes", "stroke");
    style->preEffects = texts(description, "preEffects");
    style->postEffects = texts(description, "postEffects");
    // The defaults are blend mode 0, opacity 1 and parseable true.
    style->blendMode = static_cast<int32_t>(description.integer("blendMode", 0, 0, 15));
    style->opacity = description.number("opacity", 1, 0, 1);
    style->parseable = description.boolean("parseable", true);
    Host* host = &build.host;
    build.onCommit([host, style](HostDocument& document) {
      style->artwork = &document.artwork;
      // A copy of the built style is added, pointing at the committed document's artwork.
      host->state<ArtStyleState>().add(std::make_unique<ArtStyleState::Style>(*style));
    });
  }
}

}  // namespace

void readPatternsAndStyles(DocumentBuild& build, const DocumentValue& root) {
  readPatterns(build, root);
  readArtStyles(build, root);
}

void checkPatternPaint(const DocumentValue& paint, const DocumentBuild* build) {
  const DocumentValue name = paint.member("pattern");
  const std::string text = name.asText();
  if (build) {
    const auto declared = build->declared.find(kPatternNames);
    // Without a build only the name's type is checked; a build that declared no pattern refuses
    // every name.
    if (declared == build->declared.end() || !declared->second.count(text))
      name.fail("names no pattern of the document: \"" + text + "\"");
  }
  // These members are only checked; their values are not kept here.
  if (paint.has("scale")) paint.member("scale").asNumbers(2, 1, 10000);
  paint.number("rotation", 0, -360, 360);
  paint.boolean("reflect", false);
}

void readArtStyleOfArt(DocumentBuild& build, HostArt& art, const DocumentValue& style) {
  const std::string name = style.asText();
  // The style must be declared before the art that names it is read.
  if (!build.declared[kStyleNames].count(name)) style.fail("names no art style of the document: \"" + name + "\"");
  Host* host = &build.host;
  HostArt* styled = &art;
  build.onCommit([host, styled, name](HostDocument& document) {
    ArtStyleState& state = host->state<ArtStyleState>();
    // At commit the art's entry in the host-wide map is set to the style found by name, replacing
    // any earlier entry.
    state.artStyles[styled] = state.find(state.findByName(document.artwork, name));
  });
}

}  // namespace hostsim
