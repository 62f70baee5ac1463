// The report of what the plug-in selected, read from the host's own model: each selected art's
// page, name, kind and bounds, and which of its paints are white and set to overprint.
//
// The plug-in decides what is a hit; this only describes each hit. A path's paints are read from
// its source (the document's own terms), a text frame's from its runs' features in the text engine
// (the colour in the document's terms where its source gives the run's paint). A paint is named when
// it is on, overprints and leaves no ink; when none of a hit's paints reads so, those that are on and
// overprint are named, so the report never shows a hit without its paint.
#pragma once

#include <cstddef>
#include <vector>

#include "hostsim/preflight/PreflightReport.h"

namespace hostsim {

class Host;
struct HostArt;
struct HostDocument;

namespace preflight {

// The selected art of the document in paint order, each once: a member of a compound path is
// reported as its compound path. Numbered from 1. Past the first `limit`, hits are only counted,
// in `notDescribed`.
std::vector<Hit> describeSelection(Host& host, const HostDocument& document, size_t limit, size_t& notDescribed);

class EarlierInks;

// One art as a hit (numbered 0). With the art painted before it (`earlier`), a white spot colour
// set to overprint is marked where it erases their ink.
Hit describeArt(Host& host, const HostArt& art, const EarlierInks* earlier = nullptr);

// The art's kind as the report names it ("path", "compound path", "text", ...).
const char* artKindName(int type);

}  // namespace preflight
}  // namespace hostsim
