// Paints of the document file that the host keeps in another form than they are written:
//   {"spot": "name"} and {"global": "name"}, each with "cmyk" | "rgb": channels | "lab": [L 0 to
//     100, a, b -128 to 127] and "tint" (0 to 1, default 1): a custom colour of that definition,
//     with the spot flag for a spot colour and without it for a global process colour;
//   {"lab": [L, a, b]} and {"hsb": [hue 0 to 360, saturation 0 to 1, brightness 0 to 1]}: process
//     colours the host has no paint kind for, kept as three-colour (Lab through the host's colour
//     conversion, HSB exactly).
// Path styles and the text engine's character features read them through the same record.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/host/HostArtColor.h"

namespace hostsim {

class Host;
class DocumentValue;

// The definition flag of a spot colour; a global process colour has none.
constexpr uint16_t kCustomSpotFlag = 0x0001;

// Checks the members of such a paint; false for a paint of another kind (left to the caller).
bool checkDocumentPaint(const DocumentValue& paint);
// The host's record of such a paint; false for a paint of another kind.
bool documentPaintColor(Host& host, const nlohmann::json& paint, HostArtColor& color);
// Three-colour channels of an HSB colour.
HostThreeChannels threeOfHsb(double hue, double saturation, double brightness);

}  // namespace hostsim
