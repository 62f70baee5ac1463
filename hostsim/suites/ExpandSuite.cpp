/*
 * Expands an art in place for a plug-in. The Expand entry goes through the shared entry log, so
 * injected failures, unknown handles and a missing artwork are answered before any change. It then
 * makes a detached group and inserts it into the art's parent at the art's position. It fills the
 * group with either glyph rectangles of a text frame or a copy of the art. It moves the art's
 * entries in the dictionary model over to the group, and only then disposes the art.
 */
#include "hostsim/suites/ExpandSuite.h"

#include <algorithm>
#include <string>

#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/DictionarySuites.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/host/AIExpandSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// The art's unique id and dictionary go to the art that replaces it.
void handOverIdentity(const HostArt& from, HostArt& to) {
  // The dictionary model keys unique ids and dictionaries by art address, so both are re-keyed to
  // the group and the id record's own art pointer is repointed; otherwise they would name disposed
  // art.
  DictionaryModel& model = Host::current().state<DictionaryModel>();
  const auto uid = model.artUIDs.find(&from);
  if (uid != model.artUIDs.end()) {
    uid->second->art = &to;
    model.artUIDs[&to] = uid->second;
    model.artUIDs.erase(&from);
  }
  const auto dictionary = model.artDictionaries.find(&from);
  if (dictionary != model.artDictionaries.end()) {
    model.artDictionaries[&to] = dictionary->second;
    model.artDictionaries.erase(&from);
  }
}

constexpr int32_t kExpandText = 2;

// Characters that draw nothing.
bool drawsGlyph(char16_t c) {
  // Characters up to 0x20, DEL and the listed space, zero-width and separator code points draw
  // nothing. For example 'A' (0x41) draws and 0x2009 does not.
  return c > 0x20 && c != 0x7F && !(c >= 0x2000 && c <= 0x200D) && c != 0x2028 && c != 0x2029 && c != 0x202F &&
         c != 0x205F && c != 0x2060 && c != 0x3000;
}

// The story a text frame shows; a copy of a frame shows the story of the frame it was copied from.
const StoryObject* shownStory(const HostArtwork& artwork, const HostArt& frame, size_t& frameIndex) {
  frameIndex = frame.frameIndex;
  if (frame.story) return frame.story;
  // A frame without a story takes the story of the first text frame with a story, the same source
  // and the same top-left corner; that frame's index replaces its own.
  for (const HostArt* other : artwork.allArt())
    if (other->type == kHostTextFrameArt && other->story && other->source == frame.source &&
        other->box.left == frame.box.left && other->box.top == frame.box.top) {
      frameIndex = other->frameIndex;
      return other->story;
    }
  return nullptr;
}

// One closed rectangle per drawn character of the frame, at a fixed advance across the frame's
// box; the first glyph is the group's last child.
void addGlyphOutlines(HostArtwork& artwork, const HostArt& frame, HostArt& group) {
  size_t index = 0;
  const StoryObject* story = shownStory(artwork, frame, index);
  // With no story, or a frame index past the story's frames, the group is left empty.
  if (!story || index >= story->frames.size()) return;
  const std::u16string text = story->text();
  const int32_t from = story->frames[index].first;
  // The frame's range [from, to) is clamped to the text length, so a range running past the text
  // still divides only the characters that exist.
  const int32_t to = std::min(story->frames[index].second, static_cast<int32_t>(text.size()));
  if (to <= from) return;
  // Every character of the range takes one slot, drawn or not. For example, a box 100 wide over
  // characters 0..5 gives advance 20. Character 2 then spans left+42 to left+58, 80% of its slot
  // with a tenth left clear on each side.
  const double advance = (frame.box.right - frame.box.left) / (to - from);
  for (int32_t at = from; at < to; ++at) {
    if (!drawsGlyph(text[static_cast<size_t>(at)])) continue;
    const double left = frame.box.left + (at - from) * advance + advance / 10;
    const double right = left + advance * 8 / 10;
    // A group is made and then turned into a closed path by overwriting its type and adding
    // segments.
    HostArt& glyph = artwork.addDetachedGroup(std::string());  // in no parent yet; made a path below
    glyph.type = kHostPathArt;
    glyph.layer = frame.layer;
    glyph.closed = true;
    // Corners run bottom-left, bottom-right, top-right, top-left; each segment's handles equal its
    // anchor, so every edge is straight.
    for (const HostRealPoint& p : {HostRealPoint{left, frame.box.bottom}, HostRealPoint{right, frame.box.bottom},
                                   HostRealPoint{right, frame.box.top}, HostRealPoint{left, frame.box.top}})
      glyph.segments.push_back(HostPathSegment{p, p, p, 1, 0});
    // Inserting at the current first child each time is what leaves the first glyph last.
    artwork.insertArt(glyph, group, group.firstChild);
  }
}

HostErr expand(HostArtHandle handle, int32_t flags, int32_t steps) {
  Host& host = Host::current();
  ExpandState& state = host.state<ExpandState>();
  HostArtwork* artwork = currentArtwork();
  // A missing artwork or an unknown handle reaches the log as a null model and is answered as an
  // invalid call.
  return enterEntry(host, state, kHostSuiteName<AIExpandSuite>, 0, artwork ? artwork->art(handle) : nullptr,
                    [&](HostArt& art) {
                      // Layer groups have no parent and are refused, as are step counts below 1;
                      // flags and steps are recorded only for calls that pass.
                      if (!art.parent || steps < 1) return invalidCall(state);  // a layer's group stays
                      state.lastFlags = flags;
                      state.lastSteps = steps;
                      HostArt& group = artwork->addDetachedGroup(art.name);
                      artwork->insertArt(group, *art.parent, &art);
                      // Without the text flag, or for any other art type, the group holds a copy
                      // of the art instead.
                      if ((flags & kExpandText) && art.type == kHostTextFrameArt)
                        addGlyphOutlines(*artwork, art, group);
                      else
                        artwork->insertArt(artwork->copyArt(art), group);
                      // The hand-over must come before disposal, while the art's address still
                      // keys the dictionary model.
                      handOverIdentity(art, group);
                      artwork->disposeArt(art);
                      return kHostNoErr;
                    });
}

void install(Host& host) {
  AIExpandSuite suite;
  suite.Expand = &expand;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
