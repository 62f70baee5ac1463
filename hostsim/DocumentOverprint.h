// The user's overprint settings, as the host's Attributes panel makes them: Overprint Fill and
// Overprint Stroke of the selected art, and of a text frame's selected runs. They change the models
// the suites answer from (a path's description, which the path style suite reads; a run's character
// features in the text engine). A document opened from a PDF keeps each changed art's overprints as
// the file gave them, for the save.
#pragma once

#include <string>
#include <vector>

namespace hostsim {

class Host;
struct HostArt;
struct HostDocument;

// Which sides an art paints, and which of those overprint.
struct ArtOverprints {
  bool fillPainted = false;
  bool strokePainted = false;
  bool fill = false;
  bool stroke = false;
};

// The art's paints and overprints as the model holds them now: a text frame's from its first run.
ArtOverprints artOverprints(Host& host, const HostArt& art);

// Sets the fill (or stroke) overprint of the selected art; one line per art changed, in paint order
// ("\"p1 path 3\": fill overprint off"), or one saying nothing changed.
std::vector<std::string> setSelectedOverprint(Host& host, HostDocument& document, bool stroke, bool on);

}  // namespace hostsim
