#include "hostsim/DocumentFile.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "hostsim/Host.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/win/WinNls.h"

namespace hostsim {

namespace {

using nlohmann::json;

struct BadDocument : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int16_t artTypeNamed(const std::string& name) {
  static const std::map<std::string, int16_t> kTypes = {
      {"group", kGroupArt},   {"path", kPathArt},          {"compoundPath", kCompoundPathArt}, {"placed", kPlacedArt},
      {"raster", kRasterArt}, {"pluginGroup", kPluginGroupArt}, {"mesh", kMeshArt},          {"text", kTextFrameArt},
      {"symbol", kSymbolArt}, {"foreign", kForeignArt},     {"legacyText", kLegacyTextArt}};
  const auto found = kTypes.find(name);
  if (found == kTypes.end()) throw BadDocument("unknown art type \"" + name + "\"");
  return found->second;
}

int16_t colorModelNamed(const std::string& name) {
  if (name == "Gray") return 0;
  if (name == "RGB") return 1;
  if (name == "CMYK") return 2;
  throw BadDocument("unknown colour model \"" + name + "\"");
}

const json& listOf(const json& object, const char* key) {
  static const json kNone = json::array();
  const auto found = object.find(key);
  if (found == object.end()) return kNone;
  if (!found->is_array()) throw BadDocument(std::string("\"") + key + "\" is not a list");
  return *found;
}

void requireObject(const json& value, const char* what) {
  if (!value.is_object()) throw BadDocument(std::string(what) + " is not an object");
}

std::u16string utf16Of(const std::string& utf8) {
  std::u16string text;
  const int count = static_cast<int>(utf8.size());
  const int units = count ? MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, nullptr, 0) : 0;
  if (units <= 0) return text;
  text.resize(static_cast<size_t>(units));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, &text[0], units);
  return text;
}

// Character features of a run: "fill" and "stroke" as a path's paint (null: off), "size".
void setRunFeatures(Host& host, CharFeaturesObject& features, const json& run) {
  HostPathStyle style{};
  if (!pathStyleFromSource(host, run.dump(), style)) throw BadDocument("a text run is not an object");
  if (run.contains("fill")) {
    features.set(236, style.fillPaint != 0);
    features.set(248, style.fillOverprint != 0);
    if (style.fillPaint) features.setColor(228, style.fillColor);
  }
  if (run.contains("stroke")) {
    features.set(240, style.strokePaint != 0);
    features.set(252, style.strokeOverprint != 0);
    if (style.strokePaint) features.setColor(232, style.strokeColor);
  }
  if (run.contains("size")) features.set(24, run.at("size").get<double>());
}

// The story a text frame shows, one run per member of its "runs".
void addStory(Host& host, HostArt& art, const json& runs) {
  if (runs.empty()) return;
  TextEngineState& engine = host.state<TextEngineState>();
  std::vector<std::u16string> texts;
  for (const json& run : runs) {
    requireObject(run, "a text run");
    texts.push_back(utf16Of(run.value("text", std::string())));
  }
  StoryObject* story = engine.addStory(texts);
  for (size_t i = 0; i < runs.size(); ++i) setRunFeatures(host, *engine.runFeatures(*story, i), runs[i]);
  art.story = story;
}

void addArt(Host& host, HostArtwork& artwork, HostArt& parent, const json& description) {
  requireObject(description, "an art");
  HostArt& art = artwork.addArt(artTypeNamed(description.value("type", std::string("path"))), parent,
                                description.value("name", std::string()));
  if (description.value("selected", false)) art.attributes |= kArtSelection;
  if (description.value("locked", false)) art.attributes |= kArtLocked;
  if (description.value("hidden", false)) art.attributes |= kArtHidden;
  json source = description;
  source.erase("children");
  art.source = source.dump();
  if (art.type == kTextFrameArt) addStory(host, art, listOf(description, "runs"));
  for (const json& child : listOf(description, "children")) addArt(host, artwork, art, child);
}

void addLayer(Host& host, HostArtwork& artwork, HostLayer* parent, const json& description) {
  requireObject(description, "a layer");
  HostLayer& layer = artwork.addLayer(description.value("name", std::string("Layer")), parent);
  layer.editable = !description.value("locked", false);
  layer.visible = !description.value("hidden", false);
  if (description.value("current", false)) artwork.currentLayer = &layer;
  if (description.contains("color")) {
    const std::array<uint16_t, 3> color = description.at("color").get<std::array<uint16_t, 3>>();
    layer.color = color;
  }
  for (const json& art : listOf(description, "art")) addArt(host, artwork, *layer.group, art);
  for (const json& sublayer : listOf(description, "layers")) addLayer(host, artwork, &layer, sublayer);
}

}  // namespace

HostDocument* openDocumentText(Host& host, const std::string& text, const std::string& defaultName, std::string* error) {
  DocumentListState& documents = host.state<DocumentListState>();
  HostDocument* document = nullptr;
  try {
    const json description = json::parse(text);
    requireObject(description, "the document");
    document = &documents.open(description.value("name", defaultName));
    document->scale = description.value("scale", 1.0);
    document->artwork.colorModel = colorModelNamed(description.value("colorModel", std::string("CMYK")));
    for (const json& layer : listOf(description, "layers")) addLayer(host, document->artwork, nullptr, layer);
    return document;
  } catch (const std::exception& failure) {  // parse, type and BadDocument errors alike
    if (document) documents.close(*document);
    if (error) *error = failure.what();
    return nullptr;
  }
}

HostDocument* openDocumentFile(Host& host, const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "cannot read " + path;
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  const size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  name = name.substr(0, name.rfind('.'));
  std::string why;
  HostDocument* document = openDocumentText(host, text.str(), name, &why);
  if (!document && error) *error = path + ": " + why;
  return document;
}

}  // namespace hostsim
