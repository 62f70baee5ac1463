#include "hostsim/preflight/HitDescription.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "hostsim/DocumentPaints.h"
#include "hostsim/Utf16.h"
#include "hostsim/preflight/HitPaints.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/host/HostArt.h"

namespace hostsim {
namespace preflight {

namespace {

using nlohmann::json;

// The text engine's character attributes, by the offset of their getter.
constexpr int kFillColor = 228;
constexpr int kStrokeColor = 232;
constexpr int kFillOn = 236;
constexpr int kStrokeOn = 240;
constexpr int kFillOverprint = 248;
constexpr int kStrokeOverprint = 252;

// A side's attributes: (side, colour, on, overprint).
struct Side {
  const char* name;
  int color;
  int on;
  int overprint;
};
const Side kSides[] = {{"fill", kFillColor, kFillOn, kFillOverprint},
                       {"stroke", kStrokeColor, kStrokeOn, kStrokeOverprint}};

// Runs of text longer than this are shortened in the report.
constexpr size_t kRunTextShown = 40;

// A paint described, with what decides whether the report names it.
struct Candidate {
  HitPaint paint;
  bool overprints = false;
  bool noInk = false;
};

json sourceOf(const HostArt& art) { return json::parse(art.source.str(), nullptr, false); }

std::optional<int> overprintModeOf(const json& source) {
  if (source.is_object() && source.contains("overprintMode") && source.at("overprintMode").is_number_integer())
    return source.at("overprintMode").get<int>();
  return std::nullopt;
}

// The sides of a path: its source's fill and stroke.
std::vector<Candidate> pathCandidates(const json& source, std::optional<int> overprintMode) {
  std::vector<Candidate> found;
  if (!source.is_object()) return found;
  for (const Side& side : kSides) {
    if (!source.contains(side.name)) continue;
    const json& paint = source.at(side.name);
    Candidate candidate;
    if (!describeDocumentPaint(paint, overprintMode, candidate.paint, candidate.noInk)) continue;
    candidate.paint.side = side.name;
    candidate.overprints = paint.value("overprint", false);
    found.push_back(std::move(candidate));
  }
  return found;
}

// A character attribute of a run: its own, else its character style's.
const CharAttribute* runAttribute(const StoryObject& story, size_t run, int offset) {
  const EngineObject* own = run < story.runFeatures.size() ? story.runFeatures[run] : nullptr;
  const EngineObject* styled =
      run < story.runStyles.size() && story.runStyles[run] ? story.runStyles[run]->features : nullptr;
  for (const EngineObject* holder : {own, styled}) {
    const auto* features = dynamic_cast<const CharFeaturesObject*>(holder);
    if (!features) continue;
    const auto found = features->attributes.find(offset);
    if (found != features->attributes.end() && found->second.assigned) return &found->second;
  }
  return nullptr;
}

// The document's own paint of a run's side, where the art's source gives it: the run of its own
// runs, or the paint of the whole frame (a PDF's text).
const json* documentRunPaint(const json& source, const StoryObject& story, size_t run, const char* side) {
  if (!source.is_object()) return nullptr;
  if (source.contains("runs") && source.at("runs").is_array() && story.frames.size() <= 1 &&
      source.at("runs").size() == story.runSpans().size()) {
    const json& own = source.at("runs").at(run);
    return own.is_object() && own.contains(side) ? &own.at(side) : nullptr;
  }
  return source.contains(side) ? &source.at(side) : nullptr;
}

std::string shortened(const std::string& text) {
  if (text.size() <= kRunTextShown) return text;
  size_t cut = kRunTextShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "…";
}

// The sides of a text frame's runs, as the text engine holds them. An overprint left unassigned
// counts as overprinting, as the plug-in reads it.
std::vector<Candidate> textCandidates(Host& host, const HostArt& art, const json& source,
                                      std::optional<int> overprintMode) {
  std::vector<Candidate> found;
  const StoryObject* story = art.story;
  if (!story || art.frameIndex >= story->frames.size()) return found;
  const std::pair<int32_t, int32_t> frame = story->frames[art.frameIndex];
  const std::pair<size_t, size_t> runs = story->runSpans().overlapping(frame.first, frame.second);
  for (size_t run = runs.first; run < runs.second; ++run) {
    const SpanList::Span span = story->runSpans()[run];
    const int32_t from = std::max(span.first, frame.first), to = std::min(span.second, frame.second);
    const std::string text = utf8Of(story->text().substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    for (const Side& side : kSides) {
      const CharAttribute* on = runAttribute(*story, run, side.on);
      const CharAttribute* color = runAttribute(*story, run, side.color);
      if (!on || on->value == 0 || !color) continue;
      Candidate candidate;
      const json* paint = documentRunPaint(source, *story, run, side.name);
      bool described = paint && describeDocumentPaint(*paint, overprintMode, candidate.paint, candidate.noInk);
      if (!described)
        described = describeColorRecord(host, color->color(), overprintMode, candidate.paint, candidate.noInk);
      if (!described) continue;
      const CharAttribute* overprint = runAttribute(*story, run, side.overprint);
      candidate.overprints = !overprint || overprint->value != 0;
      candidate.paint.side = side.name;
      candidate.paint.run = static_cast<int>(run - runs.first) + 1;
      candidate.paint.runText = shortened(text);
      found.push_back(std::move(candidate));
    }
  }
  return found;
}

// The paints the report names: those that overprint and leave no ink, else those that overprint.
std::vector<HitPaint> reportedPaints(const std::vector<Candidate>& candidates) {
  std::vector<HitPaint> white, overprinting;
  for (const Candidate& candidate : candidates) {
    if (!candidate.overprints) continue;
    (candidate.noInk ? white : overprinting).push_back(candidate.paint);
  }
  return white.empty() ? overprinting : white;
}

// Widens [left, bottom, right, top] to hold the point.
void widen(std::vector<double>& box, const HostRealPoint& point) {
  box[0] = std::min(box[0], point.h);
  box[1] = std::min(box[1], point.v);
  box[2] = std::max(box[2], point.h);
  box[3] = std::max(box[3], point.v);
}

// The box of art imported from a PDF in its page; of other art, the anchors of its segments and
// those of the art inside it, else its rectangle.
std::optional<std::vector<double>> boxOf(const HostArt& art) {
  if (art.page > 0) {
    const HostRealRect& r = art.pageBounds;
    return std::vector<double>{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                               std::max(r.top, r.bottom)};
  }
  const double far = std::numeric_limits<double>::infinity();
  std::vector<double> box = {far, far, -far, -far};
  for (const HostArt* each = &art; each; each = each == &art ? art.firstChild : HostArtwork::nextInside(*each, art))
    for (const HostPathSegment& segment : each->segments) widen(box, segment.p);
  if (box[0] <= box[2]) return box;
  const HostRealRect& r = art.box;
  if (r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0) return std::nullopt;
  return std::vector<double>{r.left, std::min(r.top, r.bottom), r.right, std::max(r.top, r.bottom)};
}

// Why the art does not print or show: the first of its layers (its own, then those holding it) that
// is off for print or off, else its own hidden attribute.
std::string hiddenBy(const HostArt& art) {
  for (const HostLayer* layer = art.layer; layer; layer = layer->parent) {
    if (!layer->printed) return "layer \"" + layer->title + "\" off for print";
    if (!layer->visible) return "layer \"" + layer->title + "\" off";
  }
  for (const HostArt* each = &art; each; each = each->parent)
    if (each->attributes & kHostArtHidden) return "art hidden";
  return std::string();
}

}  // namespace

const char* artKindName(int type) {
  switch (type) {
    case kHostGroupArt: return "group";
    case kHostPathArt: return "path";
    case kHostCompoundPathArt: return "compound path";
    case kHostPlacedArt: return "placed";
    case kHostRasterArt: return "raster";
    case kHostPluginGroupArt: return "plug-in group";
    case kHostMeshArt: return "mesh";
    case kHostTextFrameArt: return "text";
    case kHostSymbolArt: return "symbol";
    case kHostForeignArt: return "foreign";
    case kHostLegacyTextArt: return "legacy text";
    default: return "art";
  }
}

Hit describeArt(Host& host, const HostArt& art) {
  Hit hit;
  hit.page = art.page;
  hit.name = art.name;
  hit.kind = artKindName(art.type);
  const json source = sourceOf(art);
  hit.overprintMode = overprintModeOf(source);
  hit.paints = reportedPaints(art.type == kHostTextFrameArt ? textCandidates(host, art, source, hit.overprintMode)
                                                            : pathCandidates(source, hit.overprintMode));
  hit.box = boxOf(art);
  hit.hidden = hiddenBy(art);
  return hit;
}

std::vector<Hit> describeSelection(Host& host, const HostDocument& document) {
  std::vector<Hit> hits;
  std::unordered_set<const HostArt*> described;
  for (const HostArt* art : document.artwork.allArt()) {
    if (!(art->attributes & kHostArtSelected)) continue;
    const HostArt& painted = paintedArtOf(*art);
    if (!described.insert(&painted).second) continue;
    hits.push_back(describeArt(host, painted));
    hits.back().number = static_cast<int>(hits.size());
  }
  return hits;
}

}  // namespace preflight
}  // namespace hostsim
