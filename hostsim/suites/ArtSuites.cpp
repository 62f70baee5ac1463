// "AI Art Suite", "AI Matching Art Suite" and "AI MdMemory Suite" over the current document's art.
#include "hostsim/suites/ArtSuites.h"

#include <algorithm>

#include "hostsim/Host.h"
#include "hostsim/suites/ArtGeometry.h"
#include "hostsim/suites/ArtPassThroughs.h"
#include "hostsim/suites/DictionarySuites.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIMdMemorySuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

// Answers null whenever the document list has no current document, so callers can use a null
// result to mean "nothing open".
HostArtwork* currentArtwork() {
  HostDocument* current = Host::current().state<DocumentListState>().current;
  return current ? &current->artwork : nullptr;
}

// A negative `type` skips the type check, so the default of -1 accepts live art of any type, while
// a type such as 2 turns live art of another type into null, as if the handle named nothing.
HostArt* currentArt(HostArtHandle handle, int type) {
  HostArtwork* artwork = currentArtwork();
  HostArt* art = artwork ? artwork->art(handle) : nullptr;
  return art && (type < 0 || art->type == type) ? art : nullptr;
}

namespace {

// Suite names under which the art and matching-art entries are logged; each entry number passed
// beside them is the entry's place in that suite.
constexpr const char* kArtSuite = kHostSuiteName<AIArtSuite>;
constexpr const char* kMatchingSuite = kHostSuiteName<AIMatchingArtSuite>;

// Runs `act` on the live art behind `handle` of the current document.
template <class Act>
HostErr onArt(int entry, HostArtHandle handle, Act act) {
  // currentArt answers null for a handle outside the current document or for no document at all,
  // and enterEntry then reports the call as invalid without running `act`.
  Host& host = Host::current();
  return enterEntry(host, host.state<ArtLog>(), kArtSuite, entry, currentArt(handle), act);
}

// Answers a related art of `handle` (null when there is none) through `out`.
template <class Relative>
HostErr relatedArt(int entry, HostArtHandle handle, HostArtHandle* out, Relative relative) {
  return onArt(entry, handle, [&](HostArt& art) {
    // A null output pointer is checked only inside `act`, so the call is still logged and the
    // handle still validated before it is rejected.
    if (!out) return invalidCall(Host::current().state<ArtLog>());
    *out = HostArtwork::handleOf(relative(art));
    return kHostNoErr;
  });
}

HostErr disposeArt(HostArtHandle handle) {
  return onArt(1, handle, [](HostArt& art) {
    if (!art.parent) return invalidCall(Host::current().state<ArtLog>());  // a layer's group goes with its layer
    // currentArtwork() is not null here, because `act` only runs for art that currentArt found in
    // the current artwork.
    currentArtwork()->disposeArt(art);
    return kHostNoErr;
  });
}

// The live art `prep` names; null for a null handle; false for a handle that names none.
bool prepArt(HostArtHandle prep, HostArt*& out) {
  // Only called from inside an art entry's `act`, where a current artwork exists. A null `prep`
  // leaves `out` null and succeeds, a live one sets `out`, and a stale one leaves `out` null and
  // fails.
  out = prep ? currentArtwork()->art(prep) : nullptr;
  return !prep || out;
}

HostErr reorderArt(HostArtHandle handle, int16_t paintOrder, HostArtHandle prep) {
  return onArt(2, handle, [&](HostArt& art) {
    HostArt* relative = nullptr;
    // Root art (no parent) cannot be moved. The short-circuit order matters: prepArt must fill
    // `relative` before placeArt reads it.
    if (!art.parent || !prepArt(prep, relative) || !placeArt(*currentArtwork(), art, paintOrder, relative))
      return invalidCall(Host::current().state<ArtLog>());
    return kHostNoErr;
  });
}

HostErr duplicateArt(HostArtHandle handle, int16_t paintOrder, HostArtHandle prep, HostArtHandle* out) {
  return onArt(3, handle, [&](HostArt& art) {
    HostArtwork& artwork = *currentArtwork();
    HostArt* relative = nullptr;
    if (!out || !art.parent || !prepArt(prep, relative)) return invalidCall(Host::current().state<ArtLog>());
    // The copy exists in the artwork before it is placed, so a failed placement must dispose of it
    // to leave no stray art behind; `out` is written only on success.
    HostArt& copy = artwork.copyArt(art);
    if (!placeArt(artwork, copy, paintOrder, relative)) {
      artwork.disposeArt(copy);
      return invalidCall(Host::current().state<ArtLog>());
    }
    *out = HostArtwork::handleOf(&copy);
    return kHostNoErr;
  });
}

// The int32 argument is ignored, and `matrix` is handed to artBounds as given, null included.
HostErr getArtTransformBounds(HostArtHandle handle, const HostRealMatrix* matrix, int32_t, HostRealRect* bounds) {
  return onArt(17, handle, [&](HostArt& art) {
    if (!bounds) return invalidCall(Host::current().state<ArtLog>());
    artBounds(art, matrix, *bounds);
    return kHostNoErr;
  });
}

HostErr getFirstArtOfLayer(HostLayerHandle handle, HostArtHandle* art) {
  Host& host = Host::current();
  ArtLog& log = host.state<ArtLog>();
  HostArtwork* artwork = currentArtwork();
  // With no document the layer lookup is skipped and the null target makes enterEntry report an
  // invalid call.
  return enterEntry(host, log, kArtSuite, 4, artwork ? artwork->layer(handle) : nullptr, [&](HostLayer& layer) {
    if (!art) return invalidCall(log);
    *art = HostArtwork::handleOf(layer.group);
    return kHostNoErr;
  });
}

HostErr getLayerOfArt(HostArtHandle handle, HostLayerHandle* layer) {
  return onArt(5, handle, [&](HostArt& art) {
    if (!layer) return invalidCall(Host::current().state<ArtLog>());
    *layer = HostArtwork::handleOf(art.layer);
    return kHostNoErr;
  });
}

HostErr getArtType(HostArtHandle handle, int16_t* type) {
  return onArt(6, handle, [&](HostArt& art) {
    if (!type) return invalidCall(Host::current().state<ArtLog>());
    *type = art.type;
    return kHostNoErr;
  });
}

HostErr getArtUserAttr(HostArtHandle handle, int32_t mask, int32_t* attributes) {
  return onArt(7, handle, [&](HostArt& art) {
    if (!attributes) return invalidCall(Host::current().state<ArtLog>());
    *attributes = art.attributes & mask;
    return kHostNoErr;
  });
}

HostErr setArtUserAttr(HostArtHandle handle, int32_t mask, int32_t attributes) {
  return onArt(8, handle, [&](HostArt& art) {
    // Only bits inside the mask change. For example, attributes 0b1100, mask 0b0110 and new value
    // 0b0011 give (0b1100 & 0b1001) | 0b0010 = 0b1010.
    art.attributes = (art.attributes & ~mask) | (attributes & mask);
    return kHostNoErr;
  });
}

HostErr getArtParent(HostArtHandle handle, HostArtHandle* parent) {
  return relatedArt(9, handle, parent, [](HostArt& art) { return art.parent; });
}

HostErr getArtFirstChild(HostArtHandle handle, HostArtHandle* child) {
  return relatedArt(10, handle, child, [](HostArt& art) { return art.firstChild; });
}

HostErr getArtSibling(HostArtHandle handle, HostArtHandle* next) {
  return relatedArt(11, handle, next, [](HostArt& art) { return art.nextSibling; });
}

HostErr getArtPriorSibling(HostArtHandle handle, HostArtHandle* prior) {
  return relatedArt(12, handle, prior, [](HostArt& art) { return art.priorSibling; });
}

// The second argument is ignored, and so is enterEntry's result: an injected failure is logged but
// does not change the answer, which is 1 only for live art of the current document.
uint8_t validArt(HostArtHandle handle, uint8_t) {
  Host& host = Host::current();
  enterEntry(host, host.state<ArtLog>(), kArtSuite, 19);
  HostArtwork* artwork = currentArtwork();
  return artwork && artwork->art(handle) ? 1 : 0;
}

HostErr isArtLayerGroup(HostArtHandle handle, uint8_t* isLayerGroup) {
  Host& host = Host::current();
  ArtLog& log = host.state<ArtLog>();
  return enterEntry(host, log, kArtSuite, 37, currentArt(handle), [&](HostArt& art) {
    if (!isLayerGroup) return invalidCall(log);
    *isLayerGroup = art.layer && art.layer->group == &art ? 1 : 0;
    return kHostNoErr;
  });
}

HostErr getArtLastChild(HostArtHandle handle, HostArtHandle* child) {
  return relatedArt(43, handle, child, [](HostArt& art) { return art.lastChild; });
}

// Art of `candidates` matching any of the match records, each listed once, in the candidates' order.
HostErr answerMatches(MatchingArtState& state, const std::vector<HostArt*>& candidates,
                      const HostMatchingArtSpec* specs, int16_t count, HostArtMatches* matches, int32_t* matchCount) {
  // Bad arguments are rejected before the specs are recorded, so `requests` holds only calls that
  // were answered.
  if (!specs || count <= 0 || !matches || !matchCount) return invalidCall(state);
  state.requests.emplace_back(specs, specs + count);
  auto block = std::make_unique<MatchingArtState::Matches>();
  block->handles.reserve(candidates.size());
  for (HostArt* art : candidates) {
    // A spec type of -1 matches any type; attributes are compared only in the `whichAttr` bits.
    // For example, whichAttr 0b01 and attr 0b01 match art attributes 0b11 but not 0b10.
    const bool matched = std::any_of(specs, specs + count, [&](const HostMatchingArtSpec& spec) {
      return (spec.type == -1 || spec.type == art->type) &&
             (art->attributes & spec.whichAttr) == (spec.attr & spec.whichAttr);
    });
    if (matched) block->handles.push_back(HostArtwork::handleOf(art));
  }
  // `first` is taken after the loop because push_back may move the vector's storage. With no
  // matches the count is 0 and `first` is whatever data() gives for an empty vector.
  block->first = block->handles.data();
  *matchCount = static_cast<int32_t>(block->handles.size());
  *matches = &block->first;
  // The caller's handle is the address of `first` inside the heap block, so it stays valid while
  // the map owns the block, until mdMemoryDisposeHandle erases it.
  state.outstanding[*matches] = std::move(block);
  return kHostNoErr;
}

HostErr getMatchingArt(const HostMatchingArtSpec* specs, int16_t count, HostArtMatches* matches, int32_t* matchCount) {
  Host& host = Host::current();
  MatchingArtState& state = host.state<MatchingArtState>();
  // The logging and injected-failure check come first; a missing document is then a separate
  // invalid call.
  if (HostErr error = enterEntry(host, state, kMatchingSuite, 1)) return error;
  HostArtwork* artwork = currentArtwork();
  if (!artwork) return invalidCall(state);
  return answerMatches(state, artwork->allArt(), specs, count, matches, matchCount);
}

HostErr getMatchingArtFromArt(HostArtHandle handle, const HostMatchingArtSpec* specs, int16_t count,
                              HostArtMatches* matches, int32_t* matchCount) {
  Host& host = Host::current();
  MatchingArtState& state = host.state<MatchingArtState>();
  HostArtwork* artwork = currentArtwork();
  return enterEntry(host, state, kMatchingSuite, 6, currentArt(handle), [&](HostArt& art) {
    // `artwork` is not null here, because currentArt found the art in it; the candidates are those
    // allArt gives for this art.
    return answerMatches(state, artwork->allArt(&art), specs, count, matches, matchCount);
  });
}

HostErr mdMemoryDisposeHandle(void* handle) {
  Host& host = Host::current();
  MdMemoryLog& log = host.state<MdMemoryLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIMdMemorySuite>, 1)) return error;
  // Only arrays handed out by the matching entries and not yet disposed are accepted, so a second
  // dispose or a foreign pointer is an invalid call. Erasing frees the block and its handles.
  if (!host.state<MatchingArtState>().outstanding.erase(static_cast<HostArtMatches>(handle))) return invalidCall(log);
  return kHostNoErr;
}

void install(Host& host) {
  AIArtSuite art;
  art.DisposeArt = &disposeArt;
  art.ReorderArt = &reorderArt;
  art.DuplicateArt = &duplicateArt;
  art.GetArtTransformBounds = &getArtTransformBounds;
  art.GetFirstArtOfLayer = &getFirstArtOfLayer;
  art.GetLayerOfArt = &getLayerOfArt;
  art.GetArtType = &getArtType;
  art.GetArtUserAttr = &getArtUserAttr;
  art.SetArtUserAttr = &setArtUserAttr;
  art.GetArtParent = &getArtParent;
  art.GetArtFirstChild = &getArtFirstChild;
  art.GetArtSibling = &getArtSibling;
  art.GetArtPriorSibling = &getArtPriorSibling;
  art.ValidArt = &validArt;
  art.GetArtLastChild = &getArtLastChild;
  art.IsArtLayerGroup = &isArtLayerGroup;
  // GetDictionary is assigned after the pass-throughs, so this entry is the one provided whatever
  // addArtPassThroughs set there.
  addArtPassThroughs(art);
  art.GetDictionary = &getArtDictionary;
  host.provide(art);

  AIMatchingArtSuite matching;
  matching.GetMatchingArt = &getMatchingArt;
  matching.GetMatchingArtFromArt = &getMatchingArtFromArt;
  host.provide(matching);

  AIMdMemorySuite memory;
  memory.MdMemoryDisposeHandle = &mdMemoryDisposeHandle;
  host.provide(memory);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
