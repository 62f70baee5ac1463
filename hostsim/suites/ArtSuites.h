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
// The current document's live art behind `handle`; null without a document or for a handle that
// names none, and for art of another type when `type` is given.
HostArt* currentArt(HostArtHandle handle, int type = -1);

// Entries that answer a value instead of an error code: the call is logged in `Log`; an injected
// failure or a handle that names no live art answers `neutral`, else `read` answers for the art.
template <class Log, class T, class Read>
T readArtEntry(const char* suite, int entry, HostArtHandle handle, T neutral, Read read) {
  Host& host = Host::current();
  Log& log = host.state<Log>();
  if (enterEntry(host, log, suite, entry)) return neutral;
  HostArt* art = currentArt(handle);
  if (!art) {
    invalidCall(log);
    return neutral;
  }
  return read(*art);
}

}  // namespace hostsim
