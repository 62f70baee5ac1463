// Model state of "AI Isolation Mode", "AI UUID Suite" and "AI Dimension Object Suite" over the
// current document's art.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/EntryLog.h"

namespace hostsim {

// One isolated art at a time: a group inside a layer that is not locked.
struct IsolationState : EntryLog {
  HostArt* isolated = nullptr;
};

// Identifiers given out on first request, numbered in that order.
struct UUIDState : EntryLog {
  std::map<const HostArt*, std::array<uint8_t, 16>> given;
  uint32_t next = 1;
};

struct DimensionObjectState : EntryLog {
  std::set<const HostArt*> dimensionObjects;
};

}  // namespace hostsim
