// Model state of "AI Layer Suite": the layers themselves belong to each document's artwork.
#pragma once

#include "hostsim/suites/EntryLog.h"

namespace hostsim {

// Entries called, in call order; DeselectArtOnLayer also records its layers.
struct LayerLog : EntryLog {
  std::vector<HostLayerHandle> deselected;
};

}  // namespace hostsim
