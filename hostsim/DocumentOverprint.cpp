/*
 * Reads and sets the fill and stroke overprint of art. artOverprints answers from a text frame's
 * first run's character features, or else from the path style suite. setSelectedOverprint maps
 * each selected art to the art whose paint it shows and skips art it has already handled, art not
 * painting that side and art already in the wanted state. It then writes the change into the runs'
 * features or into the art's JSON description, reporting one line per change. A document with a
 * PDF origin gets each changed art added to that origin's changed set.
 */
#include "hostsim/DocumentOverprint.h"

#include <nlohmann/json.hpp>

#include <set>
#include <tuple>

#include "hostsim/DocumentPaints.h"
#include "hostsim/Host.h"
#include "hostsim/Utf16.h"
#include "hostsim/pdf/PdfOrigin.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/host/HostArt.h"

namespace hostsim {

namespace {

using nlohmann::json;

// A missing or out-of-range run, an absent offset or an unassigned attribute all count as zero.
bool runOverprints(const StoryObject& story, size_t run, int offset) {
  if (run >= story.runFeatures.size() || !story.runFeatures[run]) return false;
  const auto found = story.runFeatures[run]->attributes.find(offset);
  return found != story.runFeatures[run]->attributes.end() && found->second.assigned && found->second.value != 0;
}

// The runs [first, last) of a text frame that are selected: those a selected text range covers, else
// all of the frame's.
std::pair<size_t, size_t> selectedRuns(Host& host, const HostArt& frame) {
  // Callers check isTextFrame first, so frameIndex lies within the story's frames.
  const StoryObject& story = *frame.story;
  const std::pair<int32_t, int32_t> span = story.frames[frame.frameIndex];
  for (const auto& range : host.state<TextEngineState>().selection) {
    if (std::get<0>(range) != &story) continue;
    // The first selection range on this story that meets the frame wins, clipped to the frame's
    // span: span [10,40) with selection [30,60) gives [30,40).
    const int32_t from = std::max(std::get<1>(range), span.first);
    const int32_t to = std::min(std::get<2>(range), span.second);
    if (from < to) return story.runSpans().overlapping(from, to);
  }
  return story.runSpans().overlapping(span.first, span.second);
}

bool isTextFrame(const HostArt& art) { return art.story && art.frameIndex < art.story->frames.size(); }

}  // namespace

ArtOverprints artOverprints(Host& host, const HostArt& art) {
  ArtOverprints out;
  if (isTextFrame(art)) {
    const std::pair<int32_t, int32_t> span = art.story->frames[art.frameIndex];
    const std::pair<size_t, size_t> runs = art.story->runSpans().overlapping(span.first, span.second);
    // Only the first run decides, and a side overprints only where it is painted; a frame without
    // runs reports all false.
    if (runs.first < runs.second) {
      out.fillPainted = runOverprints(*art.story, runs.first, attributeOffset::kCharFillOn);
      out.strokePainted = runOverprints(*art.story, runs.first, attributeOffset::kCharStrokeOn);
      out.fill = out.fillPainted && runOverprints(*art.story, runs.first, attributeOffset::kCharFillOverprint);
      out.stroke = out.strokePainted && runOverprints(*art.story, runs.first, attributeOffset::kCharStrokeOverprint);
    }
    return out;
  }
  HostPathStyle style{};
  // When the suite gives no style, the art reports nothing painted.
  if (!answerPathStyle(host, art, style)) return out;
  out.fillPainted = style.fillPaint != 0;
  out.strokePainted = style.strokePaint != 0;
  out.fill = out.fillPainted && style.fillOverprint;
  out.stroke = out.strokePainted && style.strokeOverprint;
  return out;
}

std::vector<std::string> setSelectedOverprint(Host& host, HostDocument& document, bool stroke, bool on) {
  const char* side = stroke ? "stroke" : "fill";
  const std::string state = on ? "on" : "off";
  std::vector<std::string> lines;
  // Several selected members of one compound path map to the same painted art, which is changed
  // only once.
  std::set<const HostArt*> done;
  for (HostArt* selected : document.artwork.allArt()) {
    if (!(selected->attributes & kHostArtSelected)) continue;
    HostArt& art = const_cast<HostArt&>(paintedArtOf(*selected));
    if (!done.insert(&art).second) continue;
    const ArtOverprints before = artOverprints(host, art);
    // The test uses artOverprints, so for text only the frame's first run decides whether the
    // frame is skipped.
    if (!(stroke ? before.strokePainted : before.fillPainted) || (stroke ? before.stroke : before.fill) == on) continue;
    if (isTextFrame(art)) {
      TextEngineState& engine = host.state<TextEngineState>();
      const std::pair<size_t, size_t> runs = selectedRuns(host, art);
      std::string which;
      for (size_t run = runs.first; run < runs.second; ++run) {
        engine.runFeatures(*art.story, run)
            ->set(stroke ? attributeOffset::kCharStrokeOverprint : attributeOffset::kCharFillOverprint, on ? 1.0 : 0.0);
        // Runs are numbered from the first selected one, so runs 4 to 6 give " 1, 2, 3".
        which += (which.empty() ? " " : ", ") + std::to_string(run - runs.first + 1);
      }
      if (which.empty()) continue;
      lines.push_back("\"" + art.name + "\": " + side + " overprint " + state + " (run" +
                      (runs.second - runs.first > 1 ? "s" : "") + which + ")");
    } else {
      // Parsing without exceptions yields a discarded value for bad text. That value is not an
      // object and is skipped, as is a description without an object for this side.
      json description = json::parse(art.source.str(), nullptr, false);
      if (!description.is_object() || !description.contains(side) || !description.at(side).is_object()) continue;
      description[side]["overprint"] = on;
      art.source = description.dump();
      lines.push_back("\"" + art.name + "\": " + side + " overprint " + state);
    }
    if (document.pdfOrigin) document.pdfOrigin->changed.insert(&art);
  }
  if (lines.empty()) lines.push_back(std::string("overprint ") + side + " " + state + ": no selected art changed");
  return lines;
}

}  // namespace hostsim
