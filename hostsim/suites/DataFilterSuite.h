// Model state of "AI Data Filter Suite": resource filters over the plug-in's resources
// (Host::resources()), each open until unlinked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

// Answer of a filter request for a resource the plug-in does not have.
constexpr HostErr kResourceNotFound = hostFourCC("!Res");
// Answer of a seek past the end of a filter's data.
constexpr HostErr kPastTheEnd = hostFourCC("!EOF");

struct DataFilterState : EntryLog {
  struct Filter {
    std::vector<uint8_t> bytes;
    size_t position = 0;
    HostDataFilter previous = nullptr;
  };
  std::map<HostDataFilter, std::unique_ptr<Filter>> live;
  // Positions asked for and byte counts wanted, in call order.
  std::vector<int32_t> seeks;
  std::vector<uint32_t> reads;
  size_t liveCount() const { return live.size(); }
};

}  // namespace hostsim
