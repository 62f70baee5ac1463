// Documents described in JSON, as the command line opens them:
//
//   {"name": "…", "colorModel": "CMYK" | "RGB" | "Gray", "scale": 1.0 (1/64 to 64),
//    "layers": [{"name": "…", "locked": false, "hidden": false, "current": true,
//                "color": [r, g, b] (0 to 65535), "art": [art…], "layers": [sub-layer…]}]}
//
// An art is {"type": "group" | "path" | "compoundPath" | "placed" | "raster" | "pluginGroup" |
// "mesh" | "text" | "symbol" | "foreign" | "legacyText", "name": "…", "selected", "locked",
// "hidden": booleans, "children": [art…]} with any further members (fill and stroke paint,
// overprint, segments, text runs) kept as the art's source text for the suites that read them.
// A paint is null (none) or {"gray": g} | {"rgb": [r, g, b]} | {"cmyk": [c, m, y, k]} (channels 0
// to 1) | a spot, global, Lab, HSB or pattern paint (DocumentPaints.h), with "overprint": boolean;
// a stroke also has "width" (0 to 1000), "dash" (up to 6 lengths, 0 to 1000), "dashOffset", "cap"
// ("butt" | "round" | "projecting"), "join" ("miter" | "round" | "bevel") and "miterLimit" (1
// to 500). A path's "segments" are anchors
// [x, y] or {"anchor": [x, y], "in": [x, y], "out": [x, y], "corner": boolean}, "closed" a
// boolean; placed, raster and symbol art have "bounds": [left, top, right, bottom]. Coordinates
// are the host's (y upwards), within ±1e6.
// A text frame's "runs" ([{"text": "…", "fill": paint, "stroke": paint, "size": points, "font":
// "font name" (a name the host's font list lacks joins it), "style": "character style"}…], paint
// as a path's, null for none) become the text-engine story it shows,
// each run with its character features; a run without "fill" or "stroke" leaves those features
// unassigned. Instead of "runs" a frame may have "paragraphs": [{"runs": [run…], "style":
// "paragraph style", "justification": "left" | "right" | "center" | "justifyLastLeft" |
// "justifyLastRight" | "justifyLastCenter" | "justifyAll", "firstLineIndent", "startIndent",
// "endIndent", "spaceBefore", "spaceAfter", "autoLeading" (points or percent, ±10000),
// "hyphenate": boolean, "hyphenatedWordSize", "preHyphen", "postHyphen", "consecutiveHyphens"
// (0 to 100), "leadingType": "roman" | "japanese", "composer": "single" | "every", "tabStops":
// [{"position": 0 to 10000, "kind": "left" | "center" | "right" | "decimal", "leader": "…",
// "char": one character of the Basic Multilingual Plane}…]}…]; every paragraph but the last
// ends in a CR. "characterStyles": [{"name": "…" (unique), run features…}] and
// "paragraphStyles": [{"name": "…", paragraph features…}] are the document's named styles; a
// style's features apply first, the run's or paragraph's own over them. "stories": [{"name":
// "…" (unique), "runs" | "paragraphs"}] are stories threaded through several frames: a text
// frame {"story": "name", "characters": n} shows the next n characters (counted in characters,
// not UTF-16 units) of the story; the last frame of a story shows the rest.
// "gradients": [{"name": "…" (unique), "type": "linear" | "radial", "stops": [{"ramp": 0 to 1,
// "midpoint": 0 to 1 (0.5), "color": a gray, RGB or CMYK paint, "opacity": 0 to 1 (1)}…]}] are
// the document's gradients; a paint {"gradient": "name", "origin": [x, y], "angle": degrees,
// "length": points} fills with one.
// "symbols": [{"name": "…" (unique), "art": [art…]}] are the document's symbols; a "symbol" art
// names one in its "symbol" and places it in its "bounds". A group with "clipped": true is
// clipped by its first child. A path with "guide": true is a guide; a path, compound path or text
// frame with "clipMask": true is a clipping mask. A plug-in group's "result": [art…] is the art it
// shows, a group in no layer.
// "patterns": [{"name": "…" (unique), "art": [art…], "tile": [left, top, right, bottom] (the art's
// bounds)}] are the document's patterns; a paint {"pattern": "name", "scale": [h, v] (percent, 1
// to 10000), "rotation": degrees, "reflect": boolean} fills with one. "artStyles": [{"name": "…"
// (unique), "fills": [paint…], "strokes": [paint…], "preEffects": ["…"], "postEffects": ["…"],
// "blendMode": 0 to 15, "opacity": 0 to 1, "parseable": boolean (true)}] are the document's art
// styles; an art's "style" names the one it shows.
// An art's "uid" names its unique id (1 to 1024 bytes, unique in the document); its "dictionary"
// ({"key": value…}, keys not empty) holds booleans, integers (32 bits), reals (within ±3.4e38),
// text, arrays, objects (nested dictionaries) and {"uid": "name"} (a reference to the art whose
// unique id has that name).
// The first layer is current unless another says so.
// "artboards": [{"name": "…", "bounds": [left, top, right, bottom], "rulerOrigin": [h, v],
// "active": boolean}…] (1 to 1000; the first is active unless another says so) replace the default
// artboard; "views": [{"zoom": 1/64 to 64 (1), "bounds": [left, top, right, bottom], "center": [h,
// v] (the middle of the bounds), "rotation": degrees ±360, "rotationPoint": [h, v], "screenMode": 0
// to 4}…] (1 to 16; the first is current) replace the default view.
//
// Limits: a file of at most 64 MiB, JSON nested at most 256 deep. A file that breaks the format
// or a limit is refused with the JSON path of its first fault ("layers[0].art[3].fill.cmyk[2]:
// must be between 0 and 1"); the document is built whole before the host sees any of it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace hostsim {

class Host;
struct HostArt;
struct HostDocument;

constexpr size_t kDocumentSizeLimit = size_t{64} << 20;
constexpr size_t kDocumentDepthLimit = 256;

// Opens the described document in the host and makes it current; null with `error` set when the
// text is not such a document (nothing is left open then).
HostDocument* openDocumentText(Host& host, const std::string& text, const std::string& defaultName, std::string* error);
// The same for a file of at most `sizeLimit` bytes; the file name is the document's name unless
// the file gives one.
HostDocument* openDocumentFile(Host& host, const std::string& path, std::string* error,
                               size_t sizeLimit = kDocumentSizeLimit);

// A fault of a document file: where (a JSON path, empty for the whole document) and what.
struct DocumentError : std::runtime_error {
  DocumentError(const std::string& path, const std::string& what);
  std::string path;
};

// The JSON text parsed without recursion, refusing nesting deeper than `depthLimit`.
nlohmann::json parseDocumentJson(const std::string& text, size_t depthLimit = kDocumentDepthLimit);

// One value of a document file and its JSON path, read with checks: every reader throws a
// DocumentError naming the path of the value at fault.
class DocumentValue {
 public:
  DocumentValue(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const nlohmann::json& json() const { return *value_; }
  const std::string& path() const { return path_; }
  [[noreturn]] void fail(const std::string& what) const;

  bool isNull() const { return value_->is_null(); }
  bool isObject() const { return value_->is_object(); }
  // Checks the value is an object; its members are then read by key.
  const DocumentValue& object() const;
  bool has(const char* key) const;
  // The member (a null value when absent).
  DocumentValue member(const char* key) const;

  // The value itself, checked.
  bool asBool() const;
  double asNumber(double min, double max) const;
  int64_t asInteger(int64_t min, int64_t max) const;
  std::string asText() const;
  // The index of the text among `names`.
  int32_t asChoice(std::initializer_list<const char*> names) const;
  // The elements of an array, optionally of a fixed count or at most `maxCount`.
  std::vector<DocumentValue> asList(size_t count = SIZE_MAX) const;
  std::vector<DocumentValue> asListOfAtMost(size_t maxCount) const;
  // `count` numbers within [min, max].
  std::vector<double> asNumbers(size_t count, double min, double max) const;

  // A member, `fallback` when absent.
  bool boolean(const char* key, bool fallback) const;
  double number(const char* key, double fallback, double min, double max) const;
  int64_t integer(const char* key, int64_t fallback, int64_t min, int64_t max) const;
  std::string text(const char* key, const std::string& fallback) const;
  int32_t choice(const char* key, int32_t fallback, std::initializer_list<const char*> names) const;
  // A member's elements; none when absent.
  std::vector<DocumentValue> list(const char* key) const;

 private:
  static const nlohmann::json& null();
  const nlohmann::json* value_;
  std::string path_;
};

// A document being read: it is built apart from the host; on success the commit actions run (in
// order) once it is in the host, on failure the failure actions run (in reverse order) and the
// host never sees it.
class DocumentBuild {
 public:
  DocumentBuild(Host& host, HostDocument& document) : host(host), document(document) {}
  ~DocumentBuild();
  DocumentBuild(const DocumentBuild&) = delete;
  DocumentBuild& operator=(const DocumentBuild&) = delete;

  // Actions that change state outside the document (host-wide tables) wait for the commit.
  void onCommit(std::function<void(HostDocument&)> action) { commits_.push_back(std::move(action)); }
  void onFailure(std::function<void()> action) { failures_.push_back(std::move(action)); }
  void commit(HostDocument& committed);
  // Checks that need the whole file read (references to what comes later), run in order once it is.
  void afterReading(std::function<void()> check) { checks_.push_back(std::move(check)); }
  void finishReading();

  Host& host;
  HostDocument& document;
  // Names the document declares, by kind ("gradient", …), for references to check against.
  std::map<std::string, std::set<std::string>> declared;
  // Art by the name of its unique id.
  std::map<std::string, HostArt*> artByUID;

 private:
  std::vector<std::function<void(HostDocument&)>> commits_;
  std::vector<std::function<void()>> failures_;
  std::vector<std::function<void()>> checks_;
  bool committed_ = false;
};

// A paint as the format gives it (see above), checked; a gradient paint must name a gradient of
// `build`'s document.
void checkPaint(const DocumentValue& paint, bool stroke, const DocumentBuild* build = nullptr);
constexpr double kCoordinateLimit = 1e6;
// An art as the format gives it (see above), read and appended to `parent`'s children.
void addDocumentArt(DocumentBuild& build, HostArt& parent, const DocumentValue& description);

}  // namespace hostsim
