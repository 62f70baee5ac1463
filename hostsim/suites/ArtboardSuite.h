// Model state of "AI Artboard Suite": the artboard lists and properties objects the plug-in holds.
// The artboards themselves belong to each document (HostDocument::artboards); a list reads the
// artboards of the document that was current when it was fetched, as they are at each call. A
// filled properties object writes its changes through to the artboard it was filled from.
#pragma once

#include <map>
#include <memory>

#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIArtboardSuite.h"

namespace hostsim {

struct ArtboardListModel {
  HostDocument* document = nullptr;
};

struct ArtboardPropertiesModel {
  bool filled = false;
  HostArtboard artboard;
  // Where it was filled from.
  HostDocument* document = nullptr;
  int32_t index = -1;
};

struct ArtboardState : EntryLog {
  // Fetched and not yet released; given and not yet disposed of.
  std::map<HostArtboardList, std::unique_ptr<ArtboardListModel>> lists;
  std::map<HostArtboardProperties, std::unique_ptr<ArtboardPropertiesModel>> properties;
};

}  // namespace hostsim
