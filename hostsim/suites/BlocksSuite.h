// Model state of "SP Blocks Suite": the blocks handed out and not yet given back.
#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "hostsim/suites/EntryLog.h"

namespace hostsim {

struct BlockState : EntryLog {
  std::map<void*, std::unique_ptr<char[]>> live;
  int allocated = 0;
  size_t liveCount() const { return live.size(); }
};

// A new block in the model, as the host's other suites hand out blocks.
void* allocateHostBlock(Host& host, size_t size);

}  // namespace hostsim
