/*
 * Turns a document description into a host document in two stages: the JSON text is parsed into a
 * tree, then read into a staged HostDocument, and only then put into the host. TreeBuilder parses
 * without recursion, limiting nesting and recording the path of any fault. DocumentValue gives
 * checked reads that throw DocumentError with the value's path. DocumentBuild collects checks that
 * run after the whole file is read, and actions that run once the document is committed; if it is
 * never committed, its failure actions run when it is destroyed. openDocumentFile either hands
 * PDFs to the PDF import or reads a size-limited file and calls openDocumentText, which runs
 * readDocument, finishReading, commitDocument and commit in that order.
 */
#include "hostsim/DocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "hostsim/DocumentDictionaries.h"
#include "hostsim/DocumentPaints.h"
#include "hostsim/DocumentStyles.h"
#include "hostsim/DocumentText.h"
#include "hostsim/DocumentViews.h"
#include "hostsim/FailureText.h"
#include "hostsim/Host.h"
#include "hostsim/pdf/PdfImport.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/GradientSuite.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/win/WinNls.h"

namespace hostsim {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Faults and paths

namespace {

// At the root the path is empty, so a top-level member's path is just its key, e.g. "layers"
// rather than ".layers"; below it, memberPath("layers[0]", "art") gives "layers[0].art".
std::string memberPath(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}
// For example, elementPath("layers", 2) gives "layers[2]".
std::string elementPath(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// %g keeps limits short in messages: 1000 shows as "1000" and 3.4028234663852886e38 as
// "3.40282e+38".
std::string shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// An empty path is shown as "the document", and the path is also kept apart from the message.
DocumentError::DocumentError(const std::string& path, const std::string& what)
    : std::runtime_error((path.empty() ? std::string("the document") : path) + ": " + what), path(path) {}

// ---------------------------------------------------------------------------------------------
// Parsing without recursion

namespace {

// Builds the tree from the parser's events on an explicit stack of open containers, refusing
// nesting beyond the limit; knows the path of every value it is at.
class TreeBuilder : public nlohmann::json_sax<json> {
 public:
  // The limit counts containers open at once, so a limit of 2 accepts [[1]] but refuses [[[1]]].
  explicit TreeBuilder(size_t depthLimit) : depthLimit_(depthLimit) {}

  bool null() override { return add(json()); }
  bool boolean(bool value) override { return add(json(value)); }
  bool number_integer(number_integer_t value) override { return add(json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(json(value)); }
  bool string(string_t& value) override { return add(json(std::move(value))); }
  bool binary(binary_t&) override { return fault("binary values are not JSON"); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  // The parser sends a key only inside an object, so the innermost open container is that object;
  // the slot for the next value reads this key.
  bool key(string_t& value) override {
    open_.back().key = value;
    return true;
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  // Keeps the library's message from "syntax error" onward, or the whole message if that phrase is
  // absent; the fault path is the innermost open container's.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
    const std::string what = failure.what();
    const size_t colon = what.find("syntax error");
    return fault(colon == std::string::npos ? what : what.substr(colon));
  }

  // Results read by parseDocumentJson: the built tree, or the path and text of the first fault.
  json root;
  std::string faultPath;
  std::string faultText;

 private:
  // container points into its parent's storage. The pointer stays valid because a parent gets no
  // new members while one of its children is still open.
  struct Open {
    json* container;
    std::string path;
    std::string key;
  };

  // Where the next value goes and its path.
  json& slot(std::string& path) {
    // No container is open yet, so the value is the document's root and has an empty path.
    if (open_.empty()) {
      path.clear();
      return root;
    }
    Open& at = open_.back();
    // Writing by key means a duplicate key replaces the earlier value, and the path names that
    // key.
    if (at.container->is_object()) {
      path = memberPath(at.path, at.key);
      return (*at.container)[at.key];
    }
    // The index comes from the size before the push, so the third element of "art" gets the path
    // "art[2]".
    path = elementPath(at.path, at.container->size());
    at.container->push_back(json());
    return at.container->back();
  }
  bool add(json&& value) {
    std::string path;
    slot(path) = std::move(value);
    return true;
  }
  bool open(json&& container) {
    std::string path;
    // The slot is taken before the depth check so that the fault names the path of the container
    // that would be too deep. With a limit of 2, the third '[' in [[[ is refused at "[0][0]".
    json& placed = slot(path);
    if (open_.size() >= depthLimit_) {
      faultPath = path;
      faultText = "nested deeper than " + std::to_string(depthLimit_) + " levels";
      return false;
    }
    placed = std::move(container);
    open_.push_back(Open{&placed, path, std::string()});
    return true;
  }
  // The parser only closes what it opened, so the stack is never empty here.
  bool close() {
    open_.pop_back();
    return true;
  }
  // The fault is reported at the innermost open container, or at the document itself when none is
  // open.
  bool fault(const std::string& what) {
    faultPath = open_.empty() ? std::string() : open_.back().path;
    faultText = what;
    return false;
  }

  size_t depthLimit_;
  std::vector<Open> open_;
};

}  // namespace

json parseDocumentJson(const std::string& text, size_t depthLimit) {
  TreeBuilder builder(depthLimit);
  // sax_parse returns false both on syntax errors and when a handler refuses a value; either way
  // the builder has already recorded the path and the text.
  if (!json::sax_parse(text, &builder)) throw DocumentError(builder.faultPath, builder.faultText);
  return std::move(builder.root);
}

// ---------------------------------------------------------------------------------------------
// Checked reads

const nlohmann::json& DocumentValue::null() {
  // Missing members refer to this single long-lived null, so the DocumentValues made for them
  // never point at a temporary.
  static const nlohmann::json kNull;
  return kNull;
}

// Always throws. asChoice and other readers rely on this, because their code after fail is never
// reached.
void DocumentValue::fail(const std::string& what) const { throw DocumentError(path_, what); }

const DocumentValue& DocumentValue::object() const {
  if (!value_->is_object()) fail("must be an object");
  return *this;
}

// has first requires an object, so asking a list or a number for a key fails with "must be an
// object".
bool DocumentValue::has(const char* key) const { return object().value_->contains(key); }

DocumentValue DocumentValue::member(const char* key) const {
  object();
  const auto found = value_->find(key);
  // A missing key still yields a value with its own path. A later read then fails at that path,
  // e.g. "layers[0].name: must be a text".
  return DocumentValue(found == value_->end() ? null() : *found, memberPath(path_, key));
}

bool DocumentValue::asBool() const {
  if (!value_->is_boolean()) fail("must be true or false");
  return value_->get<bool>();
}

double DocumentValue::asNumber(double min, double max) const {
  if (!value_->is_number()) fail("must be a number");
  const double number = value_->get<double>();
  // Written as a negated range test, so NaN fails as well as values outside [min, max].
  if (!(number >= min && number <= max)) fail("must be between " + shown(min) + " and " + shown(max));
  return number;
}

int64_t DocumentValue::asInteger(int64_t min, int64_t max) const {
  // The parser stores non-negative integers as unsigned. Above INT64_MAX they would wrap if read
  // as int64_t, so they are compared with max as unsigned first; a negative max admits none.
  if (value_->is_number_unsigned()) {
    const uint64_t number = value_->get<uint64_t>();
    if (max < 0 || number > static_cast<uint64_t>(max))
      fail("must be a whole number between " + std::to_string(min) + " and " + std::to_string(max));
    return static_cast<int64_t>(number);
  }
  // Values with a fraction or exponent, such as 1.0, count as floats and fail here.
  if (!value_->is_number_integer()) fail("must be a whole number");
  const int64_t number = value_->get<int64_t>();
  if (number < min || number > max)
    fail("must be a whole number between " + std::to_string(min) + " and " + std::to_string(max));
  return number;
}

std::string DocumentValue::asText() const {
  if (!value_->is_string()) fail("must be a text");
  return value_->get<std::string>();
}

// Returns the name's position in the list, so "round" among {"butt", "round", "projecting"} gives
// 1. The match is exact and case-sensitive; a non-text or unknown value fails with every name
// listed.
int32_t DocumentValue::asChoice(std::initializer_list<const char*> names) const {
  std::string listed;
  if (value_->is_string()) {
    int32_t code = 0;
    for (const char* name : names) {
      if (value_->get<std::string>() == name) return code;
      ++code;
    }
  }
  for (const char* name : names) listed += (listed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  fail("must be one of " + listed);
}

std::vector<DocumentValue> DocumentValue::asList(size_t count) const {
  if (!value_->is_array()) fail("must be a list");
  // SIZE_MAX means any length is accepted. Each element carries its path, e.g. "rgb[1]".
  if (count != SIZE_MAX && value_->size() != count) fail("must have " + std::to_string(count) + " elements");
  std::vector<DocumentValue> elements;
  elements.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i) elements.emplace_back((*value_)[i], elementPath(path_, i));
  return elements;
}

std::vector<DocumentValue> DocumentValue::asListOfAtMost(size_t maxCount) const {
  // Only arrays are measured here; anything else falls through to asList, which reports "must be a
  // list".
  if (value_->is_array() && value_->size() > maxCount)
    fail("must have at most " + std::to_string(maxCount) + " elements");
  return asList();
}

std::vector<double> DocumentValue::asNumbers(size_t count, double min, double max) const {
  std::vector<double> numbers;
  for (const DocumentValue& element : asList(count)) numbers.push_back(element.asNumber(min, max));
  return numbers;
}

// The keyed readers return the fallback only when the key is absent. A key that is present but
// null still has to have the right type, so {"width": null} fails.
bool DocumentValue::boolean(const char* key, bool fallback) const { return has(key) ? member(key).asBool() : fallback; }

double DocumentValue::number(const char* key, double fallback, double min, double max) const {
  return has(key) ? member(key).asNumber(min, max) : fallback;
}

int64_t DocumentValue::integer(const char* key, int64_t fallback, int64_t min, int64_t max) const {
  return has(key) ? member(key).asInteger(min, max) : fallback;
}

std::string DocumentValue::text(const char* key, const std::string& fallback) const {
  return has(key) ? member(key).asText() : fallback;
}

int32_t DocumentValue::choice(const char* key, int32_t fallback, std::initializer_list<const char*> names) const {
  return has(key) ? member(key).asChoice(names) : fallback;
}

std::vector<DocumentValue> DocumentValue::list(const char* key) const {
  return has(key) ? member(key).asList() : std::vector<DocumentValue>();
}

// ---------------------------------------------------------------------------------------------
// The build

DocumentBuild::~DocumentBuild() {
  // If the document was never committed, the failure actions run newest first, so each one runs
  // before those registered earlier.
  if (committed_) return;
  for (auto action = failures_.rbegin(); action != failures_.rend(); ++action) (*action)();
}

void DocumentBuild::finishReading() {
  // Indexing by position keeps working even if a check appends further checks while the loop runs,
  // which a range loop over the growing vector would not.
  for (size_t i = 0; i < checks_.size(); ++i) checks_[i]();
}

void DocumentBuild::commit(HostDocument& committed) {
  // The flag is set before any commit action runs, so a throwing action still keeps the destructor
  // from running the failure actions.
  committed_ = true;
  for (auto& action : commits_) action(committed);
}

// ---------------------------------------------------------------------------------------------
// Values shared by the sections

void checkPaint(const DocumentValue& paint, bool stroke, const DocumentBuild* build) {
  // An absent member or a JSON null means no paint.
  if (paint.isNull()) return;
  paint.object();
  // The first recognised kind wins: pattern, gradient, the document paints, then gray, RGB and
  // CMYK. An object with none of them still passes, and is checked only for the shared members.
  if (paint.has("pattern")) {
    checkPatternPaint(paint, build);
  } else if (paint.has("gradient")) {
    const DocumentValue name = paint.member("gradient");
    const std::string text = name.asText();
    // Without a build, gradient names are not checked against the document; readGradients checks
    // stop colours this way.
    if (build) {
      const auto declared = build->declared.find("gradient");
      if (declared == build->declared.end() || !declared->second.count(text))
        name.fail("names no gradient of the document: \"" + text + "\"");
    }
    if (paint.has("origin")) paint.member("origin").asNumbers(2, -kCoordinateLimit, kCoordinateLimit);
    paint.number("angle", 0, -360, 360);
    paint.number("length", 0, 0, kCoordinateLimit);
  } else if (checkDocumentPaint(paint)) {
    // Custom, Lab and HSB paints.
  } else if (paint.has("gray")) {
    paint.member("gray").asNumber(0, 1);
  } else if (paint.has("rgb")) {
    paint.member("rgb").asNumbers(3, 0, 1);
  } else if (paint.has("cmyk")) {
    paint.member("cmyk").asNumbers(4, 0, 1);
  }
  paint.boolean("overprint", false);
  // Members from here on are checked only for strokes; overprint applies to both sides.
  if (!stroke) return;
  paint.number("width", 1, 0, 1000);
  if (paint.has("dash"))
    for (const DocumentValue& length : paint.member("dash").asListOfAtMost(6)) length.asNumber(0, 1000);
  paint.number("dashOffset", 0, -1000, 1000);
  paint.choice("cap", 0, {"butt", "round", "projecting"});
  paint.choice("join", 0, {"miter", "round", "bevel"});
  paint.number("miterLimit", 4, 1, 500);
}

// ---------------------------------------------------------------------------------------------
// Layers and art

namespace {

int16_t artTypeOf(const DocumentValue& art) {
  static const std::map<std::string, int16_t> kTypes = {{"group", kHostGroupArt},
                                                        {"path", kHostPathArt},
                                                        {"compoundPath", kHostCompoundPathArt},
                                                        {"placed", kHostPlacedArt},
                                                        {"raster", kHostRasterArt},
                                                        {"pluginGroup", kHostPluginGroupArt},
                                                        {"mesh", kHostMeshArt},
                                                        {"text", kHostTextFrameArt},
                                                        {"symbol", kHostSymbolArt},
                                                        {"foreign", kHostForeignArt},
                                                        {"legacyText", kHostLegacyTextArt}};
  // Art without a "type" is a path.
  if (!art.has("type")) return kHostPathArt;
  const DocumentValue type = art.member("type");
  const auto found = kTypes.find(type.asText());
  if (found == kTypes.end()) type.fail("unknown art type \"" + type.asText() + "\"");
  return found->second;
}

HostRealPoint pointOf(const DocumentValue& point) {
  const std::vector<double> xy = point.asNumbers(2, -kCoordinateLimit, kCoordinateLimit);
  return HostRealPoint{xy[0], xy[1]};
}

// [x, y], or {"anchor": [x, y], "in": [x, y], "out": [x, y], "corner": boolean}.
HostPathSegment pathSegment(const DocumentValue& segment) {
  // A bare [x, y] gives a segment whose in and out handles sit on the anchor, so [10, 20] makes p,
  // in and out all (10, 20) with corner 0.
  HostPathSegment out{};
  if (!segment.isObject()) {
    out.p = out.in = out.out = pointOf(segment);
    return out;
  }
  out.p = pointOf(segment.member("anchor"));
  out.in = segment.has("in") ? pointOf(segment.member("in")) : out.p;
  out.out = segment.has("out") ? pointOf(segment.member("out")) : out.p;
  out.corner = segment.boolean("corner", false) ? 1 : 0;
  return out;
}

// [left, top, right, bottom] with left <= right and bottom <= top.
HostRealRect boxOf(const DocumentValue& box) {
  const std::vector<double> edges = box.asNumbers(4, -kCoordinateLimit, kCoordinateLimit);
  // The y axis grows upward: [0, 100, 50, 0] is accepted, [0, 0, 50, 100] fails.
  if (edges[0] > edges[2] || edges[3] > edges[1]) box.fail("must be [left, top, right, bottom] with top above bottom");
  return HostRealRect{edges[0], edges[1], edges[2], edges[3]};
}

// The art's own members, checked, kept as its source text (children and result art are not repeated).
void readArtMembers(DocumentBuild& build, HostArt& art, const DocumentValue& description) {
  // Art already placed inside a compound path may not carry its own fill or stroke.
  if (compoundPathOf(art))
    for (const char* side : {"fill", "stroke"})
      if (description.has(side))
        description.member(side).fail("a member of a compound path is painted with the compound path's paint");
  if (description.has("fill")) checkPaint(description.member("fill"), false, &build);
  if (description.has("stroke")) checkPaint(description.member("stroke"), true, &build);
  for (const DocumentValue& segment : description.list("segments")) art.segments.push_back(pathSegment(segment));
  art.closed = description.boolean("closed", false);
  if (description.has("bounds")) art.box = boxOf(description.member("bounds"));
  if (description.has("clipped")) {
    if (art.type != kHostGroupArt) description.member("clipped").fail("only a group clips");
    art.clipped = description.boolean("clipped", false);
  }
  if (description.has("guide")) {
    if (art.type != kHostPathArt) description.member("guide").fail("only a path is a guide");
    art.guide = description.boolean("guide", false);
  }
  if (description.has("clipMask")) {
    if (art.type != kHostPathArt && art.type != kHostCompoundPathArt && art.type != kHostTextFrameArt)
      description.member("clipMask").fail("only a path, compound path or text frame masks");
    if (description.boolean("clipMask", false)) art.attributes |= kHostArtClipMask;
  }
  if (description.has("result")) {
    if (art.type != kHostPluginGroupArt) description.member("result").fail("only a plug-in group shows result art");
    const std::vector<DocumentValue> shown = description.list("result");
    // The result art is built into a group that belongs to no layer, named after the plug-in
    // group, and its members are read recursively through addDocumentArt.
    HostArt& group = build.document.artwork.addDetachedGroup(art.name);
    for (const DocumentValue& each : shown) addDocumentArt(build, group, each);
    art.result = &group;
  }
  // Blend modes are taken as numbers from 0 to 15 and are not named here.
  art.blendMode = static_cast<int32_t>(description.integer("blendMode", 0, 0, 15));
  art.opacity = description.number("opacity", 1, 0, 1);
  art.knockout = description.choice("knockout", 0, {"off", "on", "inherited"});
  if (art.type == kHostSymbolArt) {
    const DocumentValue symbol = description.member("symbol");
    // readSymbols registers a symbol only after its own art is read. Art in layers can name any
    // symbol, but a symbol's art can name only symbols listed before it, and never itself.
    const auto found = build.symbols.find(symbol.asText());
    art.symbol = found == build.symbols.end() ? nullptr : found->second;
    if (!art.symbol) symbol.fail("names no symbol of the document: \"" + symbol.asText() + "\"");
  }
  readArtDictionary(build, art, description);
  if (description.has("style")) readArtStyleOfArt(build, art, description.member("style"));
  // Checked for type only; nothing here stores it.
  description.boolean("evenOdd", false);
  // The stored source is every member except "children" and "result", which are built as separate
  // art, so no nested art is repeated in it.
  json source = json::object();
  for (auto member = description.json().begin(); member != description.json().end(); ++member)
    if (member.key() != "children" && member.key() != "result") source[member.key()] = member.value();
  art.source = source.dump();
  if (art.type == kHostTextFrameArt) readTextFrame(build, art, description);
}

void addArt(DocumentBuild& build, HostArt& parent, const DocumentValue& description) {
  description.object();
  // The art joins its parent before its members are checked; on a fault the whole staged document
  // is dropped with the build.
  HostArt& art = build.document.artwork.addArt(artTypeOf(description), parent, description.text("name", std::string()));
  if (description.boolean("selected", false)) art.attributes |= kHostArtSelection;
  if (description.boolean("locked", false)) art.attributes |= kHostArtLocked;
  if (description.boolean("hidden", false)) art.attributes |= kHostArtHidden;
  readArtMembers(build, art, description);
  // Children are read depth first after their parent's own members. The recursion is bounded by
  // the nesting limit applied when the text was parsed.
  for (const DocumentValue& child : description.list("children")) addArt(build, art, child);
}

void addLayer(DocumentBuild& build, HostLayer* parent, const DocumentValue& description) {
  description.object();
  HostArtwork& artwork = build.document.artwork;
  HostLayer& layer = artwork.addLayer(description.text("name", std::string("Layer")), parent);
  layer.editable = !description.boolean("locked", false);
  layer.visible = !description.boolean("hidden", false);
  // If several layers say "current", the last one read wins.
  if (description.boolean("current", false)) artwork.currentLayer = &layer;
  if (description.has("color")) {
    const std::vector<DocumentValue> channels = description.member("color").asList(3);
    // Three channels, each 0 to 65535.
    for (size_t i = 0; i < 3; ++i) layer.color[i] = static_cast<uint16_t>(channels[i].asInteger(0, 65535));
  }
  for (const DocumentValue& art : description.list("art")) addArt(build, *layer.group, art);
  // A layer's art is read before its sublayers, and sublayers go in the order listed.
  for (const DocumentValue& sublayer : description.list("layers")) addLayer(build, &layer, sublayer);
}

// A stop's colour as a fill paint gives it.
HostArtColor processColor(Host& host, const json& paint) {
  // Wraps the paint as {"fill": paint} and reuses path-style reading to turn it into a colour.
  HostPathStyle style{};
  json art = json::object();
  art["fill"] = paint;
  pathStyleFromSource(host, art.dump(), style);
  return style.fillColor;
}

// The document's gradients, defined in the host when the document is committed.
void readGradients(DocumentBuild& build, const DocumentValue& root) {
  // This set is the one checkPaint consults. readDocument reads gradients before any art, so a
  // paint can name any gradient of the file.
  std::set<std::string>& names = build.declared["gradient"];
  for (const DocumentValue& gradient : root.list("gradients")) {
    gradient.object();
    const std::string name = gradient.member("name").asText();
    if (!names.insert(name).second) gradient.member("name").fail("names a gradient twice: \"" + name + "\"");
    const int16_t type = static_cast<int16_t>(gradient.choice("type", 0, {"linear", "radial"}));
    auto stops = std::make_shared<std::vector<std::pair<HostGradientStop, json>>>();
    for (const DocumentValue& stop : gradient.member("stops").asList()) {
      stop.object();
      HostGradientStop record{};
      // Ramp and midpoint are given as 0 to 1 but stored as 0 to 100, e.g. ramp 0.25 becomes 25.
      record.rampPoint = stop.member("ramp").asNumber(0, 1) * 100;
      record.midPoint = stop.number("midpoint", 0.5, 0, 1) * 100;
      record.opacity = stop.number("opacity", 1, 0, 1);
      const DocumentValue color = stop.member("color");
      color.object();
      // A stop's colour must be a plain gray, RGB or CMYK paint; spot and gradient colours, and
      // objects with none of the three, are refused.
      if (color.has("spot") || color.has("gradient") || (!color.has("gray") && !color.has("rgb") && !color.has("cmyk")))
        color.fail("must be a gray, RGB or CMYK paint");
      checkPaint(color, false);
      stops->emplace_back(record, color.json());
    }
    if (stops->empty()) gradient.member("stops").fail("must have at least one stop");
    Host* host = &build.host;
    // Stop colours need the host's path-style reading, so they are resolved and the gradient
    // defined only when the document is committed.
    build.onCommit([host, name, type, stops](HostDocument&) {
      std::vector<HostGradientStop> records;
      for (auto& stop : *stops) {
        stop.first.color = processColor(*host, stop.second);
        records.push_back(stop.first);
      }
      host->state<GradientState>().define(name, type, records);
    });
  }
}

// The document's symbols: each definition's art is a group in no layer.
void readSymbols(DocumentBuild& build, const DocumentValue& root) {
  HostArtwork& artwork = build.document.artwork;
  for (const DocumentValue& symbol : root.list("symbols")) {
    symbol.object();
    const std::string name = symbol.member("name").asText();
    // A duplicate name fails before its art is built.
    if (build.symbols.count(name)) symbol.member("name").fail("names a symbol twice: \"" + name + "\"");
    HostArt& definition = artwork.addDetachedGroup(name);
    for (const DocumentValue& art : symbol.list("art")) addArt(build, definition, art);
    artwork.symbols.push_back(&definition);
    build.symbols.emplace(name, &definition);
  }
}

// Reads the whole description into `document`, which the host does not know yet.
void readDocument(DocumentBuild& build, const DocumentValue& root) {
  root.object();
  HostDocument& document = build.document;
  // The name defaults to the one derived from the file name. The colour model defaults to index 2,
  // "CMYK", and the scale must lie between 1/64 and 64.
  document.name = root.text("name", document.name);
  document.scale = root.number("scale", 1.0, 1.0 / 64, 64);
  document.artwork.colorModel = static_cast<int16_t>(root.choice("colorModel", 2, {"Gray", "RGB", "CMYK"}));
  // Order matters: gradients and symbols are read before layers, so art read later can name them.
  readGradients(build, root);
  readSymbols(build, root);
  readPatternsAndStyles(build, root);
  readArtboardsAndViews(build, root);
  readDocumentText(build, root);
  for (const DocumentValue& layer : root.list("layers")) addLayer(build, nullptr, layer);
}

// Puts the staged document into the host as a newly opened one.
HostDocument& commitDocument(Host& host, HostDocument& staged) {
  // Artboards and views replace what the newly opened document already has only when the file gave
  // some; activeArtboard goes with the artboards.
  HostDocument& document = host.state<DocumentListState>().open(staged.name);
  document.scale = staged.scale;
  document.artwork = std::move(staged.artwork);
  if (!staged.artboards.empty()) {
    document.artboards = std::move(staged.artboards);
    document.activeArtboard = staged.activeArtboard;
  }
  if (!staged.views.empty()) document.views = std::move(staged.views);
  return document;
}

}  // namespace

// Lets other sections add art, as plug-in group results do here, without seeing addArt.
void addDocumentArt(DocumentBuild& build, HostArt& parent, const DocumentValue& description) {
  addArt(build, parent, description);
}

HostDocument* openDocumentText(Host& host, const std::string& text, const std::string& defaultName,
                               std::string* error) {
  // A fault at any step throws before commitDocument, so the host never sees a half-read document.
  // The build, destroyed while unwinding, then runs its failure actions.
  try {
    const json description = parseDocumentJson(text);
    HostDocument staged;
    staged.name = defaultName;
    DocumentBuild build(host, staged);
    readDocument(build, DocumentValue(description, std::string()));
    build.finishReading();
    HostDocument& document = commitDocument(host, staged);
    build.commit(document);
    return &document;
  } catch (const std::exception& failure) {  // DocumentError, or memory running out
    if (error) *error = failureText(failure);
    return nullptr;
  }
}

namespace {

// The file's bytes, at most `limit` of them; false with `error` set otherwise.
bool readLimited(const std::string& path, size_t limit, std::string& text, std::string& error) {
  // O_NONBLOCK keeps opening a FIFO or a device from hanging; such files are refused just after,
  // as not regular.
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status {};
  bool ok = ::fstat(file, &status) == 0;
  if (!ok) {
    error = "cannot read " + path + ": " + std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    error = "cannot read " + path + ": it is a folder";
    ok = false;
  } else if (!S_ISREG(status.st_mode)) {
    error = "cannot read " + path + ": not a regular file";
    ok = false;
  } else if (static_cast<uint64_t>(status.st_size) > limit) {
    error = path + ": larger than " + std::to_string(limit) + " bytes";
    ok = false;
  }
  char buffer[65536];
  while (ok) {
    const ssize_t count = ::read(file, buffer, sizeof buffer);
    // A read interrupted by a signal is simply tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      ok = false;
    } else if (count == 0) {
      break;
    } else if (text.size() + static_cast<size_t>(count) > limit) {  // grew while read
      error = path + ": larger than " + std::to_string(limit) + " bytes";
      ok = false;
    } else {
      text.append(buffer, static_cast<size_t>(count));
    }
  }
  ::close(file);
  return ok;
}

}  // namespace

HostDocument* openDocumentFile(Host& host, const std::string& path, std::string* error,
                               const DocumentOpenOptions& options) {
  std::string text;
  std::string why;
  const size_t slash = path.find_last_of('/');
  // The name is the last path part without its final extension: "art/a.b.json" becomes "a.b",
  // "notes" stays "notes" and ".hidden" becomes empty.
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  name = name.substr(0, name.rfind('.'));
  // Checked in order: no path, a PDF by its contents, a ".pdf" name without a PDF header, then
  // anything else read as document JSON.
  if (path.empty()) {
    why = "no document file named";
  } else if (isPdfFile(path)) {
    if (HostDocument* document = openPdfDocument(host, path, name, options, &why)) return document;
    why = path + ": " + why;
  } else if (hasPdfExtension(path)) {
    why = path + ": not a PDF (no \"%PDF-\" header in its first 1,024 bytes)";
  } else if (readLimited(path, options.sizeLimit, text, why)) {
    if (HostDocument* document = openDocumentText(host, text, name, &why)) return document;
    why = path + ": " + why;
  }
  // Every failing branch has set why, and errors from the readers are prefixed with the path.
  if (error) *error = why;
  return nullptr;
}

}  // namespace hostsim
