// Model state of "AI Art Suite", "AI Matching Art Suite" and "AI MdMemory Suite" over the current
// document's artwork (HostDocument::artwork).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIMatchingArtSuite.h"

namespace hostsim {

struct ArtLog : EntryLog {};

// Match arrays handed out and not yet given back.
struct MatchingArtState : EntryLog {
  struct Matches {
    HostArtHandle* first = nullptr;
    std::vector<HostArtHandle> handles;
  };
  std::map<HostArtMatches, std::unique_ptr<Matches>> outstanding;
  // The specifications of every call, in call order.
  std::vector<std::vector<HostMatchingArtSpec>> requests;
};

struct MdMemoryLog : EntryLog {};
struct BlendStyleLog : EntryLog {};
struct GroupLog : EntryLog {};

// The current document's artwork, or null when no document is open.
HostArtwork* currentArtwork();

}  // namespace hostsim
