// Paints of the document file (docs/document-format.md) that the host keeps in another form than
// they are written: a "spot" or "global" colour becomes a custom colour of its definition, with the
// spot flag for a spot colour, and the file's "tint" (the ink's strength, 1 full) becomes the host's
// record tint 1 - tint (0 full ink, 1 none); "lab" and "hsb" become three-colour process colours
// (Lab through the host's colour conversion, HSB exactly), as the host has no paint kind for them.
// Path styles and the text engine's character features read them through the same record. The
// paint of a compound path's members is the compound path's.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/host/HostArtColor.h"

namespace hostsim {

class Host;
class DocumentValue;
struct HostArt;

// The definition flag of a spot colour; a global process colour has none.
constexpr uint16_t kCustomSpotFlag = 0x0001;

// Checks the members of such a paint; false for a paint of another kind (left to the caller).
bool checkDocumentPaint(const DocumentValue& paint);
// The host's record of such a paint; false for a paint of another kind.
bool documentPaintColor(Host& host, const nlohmann::json& paint, HostArtColor& color);
// The art whose paint `art` shows: the outermost compound path that holds it (its members at any
// depth are painted with its fill, stroke and overprint), or the art itself.
const HostArt& paintedArtOf(const HostArt& art);
// The outermost compound path that holds `art`, null when none does.
const HostArt* compoundPathOf(const HostArt& art);

// Three-colour channels of an HSB colour.
HostThreeChannels threeOfHsb(double hue, double saturation, double brightness);

}  // namespace hostsim
