// "AI Path Style Suite" over the art descriptions of the current document.
#include "hostsim/suites/PathStyleSuite.h"

#include <nlohmann/json.hpp>

#include "hostsim/DocumentPaints.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/ColorSuites.h"
#include "hostsim/suites/GradientSuite.h"
#include "hostsim/suites/PatternSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

using nlohmann::json;

// The name under which this suite's only entry reports to PathStyleLog.
constexpr const char* kSuite = kHostSuiteName<AIPathStyleSuite>;

// A number, or the index of the name among `names`; `fallback` otherwise.
int32_t codeOf(const json& value, std::initializer_list<const char*> names, int32_t fallback) {
  // An integer is returned as given, without range checks. A string is matched against names by
  // position: "round" in {"butt", "round", "projecting"} gives 1. An unknown string, null or
  // another type gives fallback.
  if (value.is_number_integer()) return value.get<int32_t>();
  int32_t code = 0;
  for (const char* name : names) {
    if (value.is_string() && value.get<std::string>() == name) return code;
    ++code;
  }
  return fallback;
}

// Up to `count` numbers of the member into `out`.
template <class T>
void numbers(const json& paint, const char* key, T* out, size_t count) {
  // A missing or non-array member leaves out untouched, non-number elements keep their defaults,
  // and elements past count are ignored: "scale": [50] sets scaleH to 50 and leaves scaleV at 100.
  const json& values = paint.contains(key) ? paint.at(key) : json();
  if (!values.is_array()) return;
  for (size_t i = 0; i < count && i < values.size(); ++i)
    if (values[i].is_number()) out[i] = values[i].get<T>();
}

HostArtColor colorOf(Host& host, const json& paint) {
  // Keys are tried in a fixed order (pattern, gradient, gray, document paints, rgb, cmyk) and the
  // first match wins, so a paint with both "gradient" and "rgb" is a gradient; if none matches,
  // the kind stays none.
  HostArtColor color{};
  color.kind = kHostNoneColor;
  if (paint.contains("pattern") && paint.at("pattern").is_string()) {
    color.kind = kHostPatternColor;
    HostPatternPaint& pattern = color.c.pattern;
    HostArtwork* artwork = currentArtwork();
    // The pattern name is resolved within the current document; with no current document, the
    // handle is null.
    pattern.pattern =
        artwork ? host.state<PatternState>().findByName(*artwork, paint.at("pattern").get<std::string>()) : nullptr;
    double scale[2] = {100, 100};
    numbers(paint, "scale", scale, 2);
    pattern.scaleH = scale[0];
    pattern.scaleV = scale[1];
    pattern.rotate = paint.value("rotation", 0.0);
    pattern.reflect = paint.value("reflect", false) ? 1 : 0;
    pattern.transform = HostRealMatrix{1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  } else if (paint.contains("gradient") && paint.at("gradient").is_string()) {
    color.kind = kHostGradientColor;
    HostGradientPaint& gradient = color.c.gradient;
    gradient.gradient = host.state<GradientState>().findByName(paint.at("gradient").get<std::string>());
    double origin[2] = {0, 0};
    numbers(paint, "origin", origin, 2);
    gradient.origin = HostRealPoint{origin[0], origin[1]};
    gradient.angle = paint.value("angle", 0.0);
    gradient.length = paint.value("length", 0.0);
    gradient.matrix = HostRealMatrix{1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  } else if (paint.contains("gray") && paint.at("gray").is_number()) {
    color.kind = kHostGrayColor;
    color.c.gray.gray = paint.at("gray").get<double>();
  } else if (documentPaintColor(host, paint, color)) {
    // Custom, Lab and HSB paints.
  } else if (paint.contains("rgb")) {
    color.kind = kHostThreeColor;
    // Fills red and the two members after it from the array.
    numbers(paint, "rgb", &color.c.three.red, 3);
  } else if (paint.contains("cmyk")) {
    color.kind = kHostFourColor;
    numbers(paint, "cmyk", &color.c.four.cyan, 4);
  }
  return color;
}

HostErr getPathStyle(HostArtHandle art, HostPathStyle* style, int32_t* extra) {
  Host& host = Host::current();
  auto& log = host.state<PathStyleLog>();
  HostArtwork* artwork = currentArtwork();
  // The art handle is resolved in the current document; with no current document, or for an
  // unknown handle, null is passed to enterEntry.
  return enterEntry(host, log, kSuite, 0, artwork ? artwork->art(art) : nullptr, [&](HostArt& found) {
    // The flag is optional: callers that do not want it pass null.
    if (!style || !answerPathStyle(host, paintedArtOf(found), *style)) return invalidCall(log);
    // Always reports 0 when the caller asks for the flag.
    if (extra) *extra = 0;
    return kHostNoErr;
  });
}

void install(Host& host) {
  AIPathStyleSuite suite;
  suite.GetPathStyle = &getPathStyle;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

bool pathStyleFromSource(Host& host, const std::string& source, HostPathStyle& out) {
  // With exceptions off, a malformed source parses to a discarded value, which is not an object,
  // so the result is false.
  return pathStyleFromJson(host, json::parse(source, nullptr, false), out);
}

bool pathStyleFromJson(Host& host, const json& art, HostPathStyle& out) try {
  if (!art.is_object()) return false;
  HostPathStyle style{};
  // value() copies fill and stroke. A fill that is not an object makes fillPaint false, and
  // colorOf on an empty object gives a colour of kind none.
  const json fill = art.value("fill", json());
  const json stroke = art.value("stroke", json());
  style.fillPaint = fill.is_object();
  style.fillColor = colorOf(host, fill.is_object() ? fill : json::object());
  style.fillOverprint = fill.is_object() && fill.value("overprint", false);
  style.strokePaint = stroke.is_object();
  style.strokeColor = colorOf(host, stroke.is_object() ? stroke : json::object());
  // These defaults stand when there is no stroke object.
  style.miterLimit = 4;
  style.width = 1;
  if (stroke.is_object()) {
    style.strokeOverprint = stroke.value("overprint", false);
    style.width = stroke.value("width", 1.0);
    numbers(stroke, "dash", style.dash.lengths, 6);
    // The count is min(6, array size), even when some elements are not numbers; those stay 0. For
    // example, [3, 2] gives count 2, and a 9-element array gives count 6.
    if (stroke.contains("dash") && stroke.at("dash").is_array())
      style.dash.count = static_cast<int16_t>(std::min<size_t>(6, stroke.at("dash").size()));
    style.dash.offset = stroke.value("dashOffset", 0.0f);
    style.cap = codeOf(stroke.value("cap", json()), {"butt", "round", "projecting"}, 0);
    style.join = codeOf(stroke.value("join", json()), {"miter", "round", "bevel"}, 0);
    style.miterLimit = stroke.value("miterLimit", 4.0);
  }
  style.evenOdd = art.value("evenOdd", false);
  // With no "resolution" member, the resolution is 800.
  style.resolution = art.value("resolution", 800.0);
  out = style;
  return true;
} catch (const json::exception&) {
  // A member of the wrong JSON type.
  return false;
}

// An art's path style built once from its description. A paint that names a pattern, gradient or
// custom colour keeps its description and is looked up again on each query, as those can change.
struct BuiltPathStyle {
  std::string source;  // the description it was built from
  bool valid = false;
  HostPathStyle style{};
  // null unless the fill names a pattern, gradient or custom colour; only then is the paint
  // description kept for lookup again.
  json fillByName;
  json strokeByName;
};

namespace {

// These three kinds refer to document objects by name, so answerPathStyle resolves them again on
// each query.
bool namesItsColor(const HostArtColor& color) {
  return color.kind == kHostPatternColor || color.kind == kHostGradientColor || color.kind == kHostCustomColor;
}

}  // namespace

std::shared_ptr<const BuiltPathStyle> buildPathStyle(Host& host, const std::string& source) {
  auto built = std::make_shared<BuiltPathStyle>();
  built->source = source;
  const json art = json::parse(source, nullptr, false);
  built->valid = pathStyleFromJson(host, art, built->style);
  // at("fill") only runs when the build succeeded and the fill produced a named kind, which
  // requires fill to be an object.
  if (built->valid && namesItsColor(built->style.fillColor)) built->fillByName = art.at("fill");
  if (built->valid && namesItsColor(built->style.strokeColor)) built->strokeByName = art.at("stroke");
  return built;
}

bool answerPathStyle(Host& host, const HostArt& art, HostPathStyle& out) {
  // pathStyle is assigned through a const HostArt, so it works as a cache; a changed source string
  // invalidates it by comparison.
  if (!art.pathStyle || art.pathStyle->source != art.source) art.pathStyle = buildPathStyle(host, art.source);
  const BuiltPathStyle& built = *art.pathStyle;
  if (!built.valid) return false;
  out = built.style;
  // Resolving by name again means that renaming or deleting a pattern or gradient shows up in the
  // next answer.
  if (!built.fillByName.is_null()) out.fillColor = colorOf(host, built.fillByName);
  if (!built.strokeByName.is_null()) out.strokeColor = colorOf(host, built.strokeByName);
  return true;
}

}  // namespace hostsim
