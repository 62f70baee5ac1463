#include "hostsim/preflight/HitDescription.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "hostsim/DocumentPaints.h"
#include "hostsim/Utf16.h"
#include "hostsim/pdf/PdfOrigin.h"
#include "hostsim/preflight/HitPaints.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PaintSpace.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/host/HostArt.h"

namespace hostsim {
namespace preflight {

namespace {

using nlohmann::json;

// A side's attributes: (side, colour, on, overprint).
struct Side {
  const char* name;
  int color;
  int on;
  int overprint;
};
const Side kSides[] = {
    {"fill", attributeOffset::kCharFillColor, attributeOffset::kCharFillOn, attributeOffset::kCharFillOverprint},
    {"stroke", attributeOffset::kCharStrokeColor, attributeOffset::kCharStrokeOn,
     attributeOffset::kCharStrokeOverprint}};

// Runs of text longer than this are shortened in the report.
constexpr size_t kRunTextShown = 40;

// A paint described, with what decides whether the report names it, and the colour as the file
// gave it (no space where it does not say).
struct Candidate {
  HitPaint paint;
  bool overprints = false;
  bool noInk = false;
  SourceColor given;
};

// The colour the file gave a side of the art's source.
const SourceColor& givenColor(const HostArt& art, const Side& side) {
  return &side == &kSides[0] ? art.source.paints().fill : art.source.paints().stroke;
}

// The sides of a path: its source's fill and stroke.
std::vector<Candidate> pathCandidates(const HostArt& art, const json& source, const PaintRules& rules) {
  std::vector<Candidate> found;
  if (!source.is_object()) return found;
  for (const Side& side : kSides) {
    if (!source.contains(side.name)) continue;
    const json& paint = source.at(side.name);
    Candidate candidate;
    candidate.given = givenColor(art, side);
    if (!describeDocumentPaint(paint, &candidate.given, rules, candidate.paint, candidate.noInk)) continue;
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
// runs, or the paint of the whole frame (a PDF's text, whose colour the file gave is `given`).
const json* documentRunPaint(const HostArt& art, const json& source, const StoryObject& story, size_t run,
                             const Side& side, SourceColor& given) {
  if (!source.is_object()) return nullptr;
  if (source.contains("runs") && source.at("runs").is_array() && story.frames.size() <= 1 &&
      source.at("runs").size() == story.runSpans().size()) {
    const json& own = source.at("runs").at(run);
    return own.is_object() && own.contains(side.name) ? &own.at(side.name) : nullptr;
  }
  if (!source.contains(side.name)) return nullptr;
  given = givenColor(art, side);
  return &source.at(side.name);
}

std::string shortened(const std::string& text) {
  if (text.size() <= kRunTextShown) return text;
  size_t cut = kRunTextShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "…";
}

// The sides of a text frame's runs, as the text engine holds them. An overprint left unassigned
// counts as overprinting, as the plug-in reads it.
std::vector<Candidate> textCandidates(Host& host, const HostArt& art, const json& source, const PaintRules& rules) {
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
      const json* paint = documentRunPaint(art, source, *story, run, side, candidate.given);
      bool described =
          paint && describeDocumentPaint(*paint, &candidate.given, rules, candidate.paint, candidate.noInk);
      if (!described) described = describeColorRecord(host, color->color(), rules, candidate.paint, candidate.noInk);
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
std::vector<Candidate> reportedPaints(std::vector<Candidate> candidates) {
  const bool white = std::any_of(candidates.begin(), candidates.end(),
                                 [](const Candidate& candidate) { return candidate.overprints && candidate.noInk; });
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [white](const Candidate& candidate) {
                                    return !candidate.overprints || (white && !candidate.noInk);
                                  }),
                   candidates.end());
  return candidates;
}

// The sources of a document's art, each read once: art of the same paints shares its source, so a
// source's JSON is parsed, and a path's paints described, once for all the art that shares it.
class SourceReadings {
 public:
  struct Reading {
    json parsed;
    PaintRules rules;
    // The paints the report names of a path of this source, once asked for.
    std::optional<std::vector<Candidate>> pathPaints;
  };

  Reading& of(const HostArt& art) {
    const auto found = readings_.try_emplace(&art.source.str());
    Reading& reading = found.first->second;
    if (found.second) {
      reading.parsed = json::parse(art.source.str(), nullptr, false);
      reading.rules = paintRulesOf(reading.parsed);
    }
    return reading;
  }

  const std::vector<Candidate>& pathPaints(const HostArt& art) {
    Reading& reading = of(art);
    if (!reading.pathPaints) reading.pathPaints = reportedPaints(pathCandidates(art, reading.parsed, reading.rules));
    return *reading.pathPaints;
  }

 private:
  // By the source's text, which the art that share it share.
  std::unordered_map<const std::string*, Reading> readings_;
};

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

bool boxesMeet(const std::vector<double>& a, const std::vector<double>& b) {
  return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

// Where two boxes that meet overlap.
std::vector<double> overlap(const std::vector<double>& a, const std::vector<double>& b) {
  return {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
}

bool covers(const std::vector<double>& outer, const std::vector<double>& inner) {
  return outer[0] <= inner[0] && outer[1] <= inner[1] && outer[2] >= inner[2] && outer[3] >= inner[3];
}

// Why the import hid the art or a group holding it (its document's optional content), else null.
const HostHiddenCause* importCause(const HostArt& art) {
  for (const HostArt* each = &art; each; each = each->parent)
    if (each->hiddenCause) return each->hiddenCause;
  return nullptr;
}

// Whether the art prints nothing: the import hid it, or it, a group holding it or its layer is
// hidden or not printed.
bool printsNothing(const HostArt& art) {
  if (importCause(art)) return true;
  for (const HostArt* each = &art; each; each = each->parent)
    if (each->attributes & kHostArtHidden) return true;
  for (const HostLayer* layer = art.layer; layer; layer = layer->parent)
    if (!layer->visible || !layer->printed) return true;
  return false;
}

// Why the art does not print or show: the import's cause where it hid the art (its layer's name
// and state, as the import decided), else the first of its layers (its own, then those holding it)
// that is off for print or off, else its own hidden attribute.
std::string hiddenBy(const HostArt& art) {
  if (const HostHiddenCause* cause = importCause(art)) return "layer \"" + cause->layer + "\" " + cause->why;
  for (const HostLayer* layer = art.layer; layer; layer = layer->parent) {
    if (!layer->printed) return "layer \"" + layer->title + "\" off for print";
    if (!layer->visible) return "layer \"" + layer->title + "\" off";
  }
  for (const HostArt* each = &art; each; each = each->parent)
    if (each->attributes & kHostArtHidden) return "art hidden";
  return std::string();
}

}  // namespace

// Whether a path is one rectangle of corners whose sides run along the axes.
bool isRectangle(const PathSegments& segments) {
  if (segments.size() != 4) return false;
  bool horizontal = false;
  for (size_t i = 0; i < 4; ++i) {
    const HostPathSegment a = segments[i], b = segments[(i + 1) % 4];
    const auto at = [&a](const HostRealPoint& point) { return point.h == a.p.h && point.v == a.p.v; };
    if (!at(a.in) || !at(a.out)) return false;
    const bool along = a.p.v == b.p.v && a.p.h != b.p.h;
    if (!along && !(a.p.h == b.p.h && a.p.v != b.p.v)) return false;
    if (i > 0 && along == horizontal) return false;
    horizontal = along;
  }
  return true;
}

// Whether imported art knocks out every plate under its box: a closed rectangle filled without
// overprint, opaque and in the Normal blend mode, in no clip group and no group of an opacity or
// blend mode of its own.
bool knocksOutItsBox(const HostArt& art) {
  if (art.page <= 0 || art.type != kHostPathArt || !art.closed || (art.attributes & kHostArtClipMask)) return false;
  if (!art.source.paints().fill.space || (art.sourceOverprints & 1) || !isRectangle(art.segments)) return false;
  for (const HostArt* each = &art; each; each = each->parent)
    if (each->opacity < 1 || each->blendMode != 0 || (each != &art && each->clipped)) return false;
  return true;
}

// The art of a document that inks a spot colorant or knocks out what lies below it, in the file's
// paint order (as a PDF's import kept it, whatever layer holds the art), for the rule that a spot
// colour at tint 0 set to overprint erases the ink of its plate that earlier art put below it and
// that no art painted since has knocked out. It reads the model, not the page, and approximates:
// art inks a hit where their boxes meet, not their shapes, and clips are not considered; art knocks
// that ink out only as knocksOutItsBox says, over where the ink and the hit meet; art whose colours
// the model does not hold (images, shadings) does neither.
class EarlierInks {
 public:
  // The art in paint order is read on the first question, as few documents ask one.
  explicit EarlierInks(const HostDocument& document) : document_(document) {}

  // The colorants of `erasable` that art painted before `art` inked under its box.
  std::vector<std::string> erasedBelow(const HostArt& art, const std::vector<std::string>& erasable) const {
    std::vector<std::string> erased;
    if (erasable.empty()) return erased;
    if (order_.empty()) index();
    const auto at = order_.find(&art);
    const std::optional<std::vector<double>> box = boxOf(art);
    if (at == order_.end() || !box) return erased;
    for (const std::string& colorant : erasable)
      if (stillInked(at->second, art.page, *box, colorant)) erased.push_back(colorant);
    return erased;
  }

 private:
  // Art that inks a spot colorant (`paints`) or knocks out what lies below its box.
  struct Painted {
    size_t order;
    int32_t page;
    std::vector<double> box;
    const SourcePaints* paints;
    bool knocksOut;
  };

  // Whether art painted before `order` on `page` inked `colorant` under `box`, and no art painted
  // after it and before `order` knocked that ink out there.
  bool stillInked(size_t order, int32_t page, const std::vector<double>& box, const std::string& colorant) const {
    for (size_t i = 0; i < painted_.size() && painted_[i].order < order; ++i) {
      const Painted& inking = painted_[i];
      if (!inking.paints || inking.page != page || !boxesMeet(inking.box, box)) continue;
      if (!inksColorant(inking.paints->fill, colorant) && !inksColorant(inking.paints->stroke, colorant)) continue;
      const std::vector<double> below = overlap(inking.box, box);
      bool knockedOut = false;
      for (size_t k = i + 1; !knockedOut && k < painted_.size() && painted_[k].order < order; ++k)
        knockedOut = painted_[k].knocksOut && painted_[k].page == page && covers(painted_[k].box, below);
      if (!knockedOut) return true;
    }
    return false;
  }

  static bool inksSomeSpot(const SourceColor& given) {
    const PaintSpace* space = given.space.get();
    if (space && space->kind == PaintSpace::Kind::Indexed) space = space->base.get();
    return space && (space->kind == PaintSpace::Kind::Separation || space->kind == PaintSpace::Kind::DeviceN);
  }

  void index() const {
    std::vector<HostArt*> inOrder = document_.artwork.allArt();
    // The file's paint order where the import kept it; art it did not make follows, as the artwork
    // orders it.
    if (document_.pdfOrigin && !document_.pdfOrigin->paintOrder.empty()) {
      std::unordered_map<const HostArt*, size_t> painted;
      for (const HostArt* art : document_.pdfOrigin->paintOrder) painted.emplace(art, painted.size());
      const auto place = [&painted](const HostArt* art) {
        const auto found = painted.find(art);
        return found == painted.end() ? painted.size() : found->second;
      };
      std::stable_sort(inOrder.begin(), inOrder.end(),
                       [&place](const HostArt* a, const HostArt* b) { return place(a) < place(b); });
    }
    for (size_t i = 0; i < inOrder.size(); ++i) {
      const HostArt& art = *inOrder[i];
      order_[&art] = i;
      const SourcePaints& paints = art.source.paints();
      const bool inks = inksSomeSpot(paints.fill) || inksSomeSpot(paints.stroke);
      const bool knocksOut = knocksOutItsBox(art);
      if ((!inks && !knocksOut) || printsNothing(art)) continue;
      const std::optional<std::vector<double>> box = boxOf(art);
      if (box) painted_.push_back(Painted{i, art.page, *box, inks ? &paints : nullptr, knocksOut});
    }
  }

  const HostDocument& document_;
  mutable std::unordered_map<const HostArt*, size_t> order_;
  mutable std::vector<Painted> painted_;
};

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

namespace {

Hit describeArt(Host& host, const HostArt& art, const EarlierInks* earlier, SourceReadings& sources) {
  Hit hit;
  hit.page = art.page;
  hit.name = art.name;
  hit.kind = artKindName(art.type);
  std::vector<Candidate> textPaints;
  const std::vector<Candidate>* reported = &textPaints;
  if (art.type == kHostTextFrameArt) {
    const SourceReadings::Reading& source = sources.of(art);
    hit.overprintMode = source.rules.overprintMode;
    textPaints = reportedPaints(textCandidates(host, art, source.parsed, source.rules));
  } else {
    reported = &sources.pathPaints(art);
    hit.overprintMode = sources.of(art).rules.overprintMode;
  }
  hit.paints.reserve(reported->size());
  for (const Candidate& candidate : *reported) {
    hit.paints.push_back(candidate.paint);
    if (!earlier || !candidate.noInk || !hit.paints.back().knocksOut.empty()) continue;
    const std::vector<std::string> erased = earlier->erasedBelow(art, erasedColorants(candidate.given));
    for (const std::string& colorant : erased)
      hit.paints.back().knocksOut += (&colorant == &erased.front() ? "erases \"" : ", \"") + colorant + "\"";
    if (!erased.empty()) hit.paints.back().knocksOut += " below";
  }
  hit.box = boxOf(art);
  hit.hidden = hiddenBy(art);
  return hit;
}

}  // namespace

Hit describeArt(Host& host, const HostArt& art, const EarlierInks* earlier) {
  SourceReadings sources;
  return describeArt(host, art, earlier, sources);
}

std::vector<Hit> describeSelection(Host& host, const HostDocument& document, size_t limit, size_t& notDescribed) {
  std::vector<Hit> hits;
  notDescribed = 0;
  std::unordered_set<const HostArt*> described;
  const EarlierInks earlier(document);
  SourceReadings sources;
  document.artwork.forEachArt([&](const HostArt& art) {
    if (!(art.attributes & kHostArtSelected)) return;
    const HostArt& painted = paintedArtOf(art);
    if (!described.insert(&painted).second) return;
    if (hits.size() >= limit) {
      ++notDescribed;
      return;
    }
    hits.push_back(describeArt(host, painted, &earlier, sources));
    hits.back().number = static_cast<int>(hits.size());
  });
  return hits;
}

}  // namespace preflight
}  // namespace hostsim
