// The paints of a hit as the document gives them: a paint of the document format
// (docs/document-format.md), or a text run's colour as the text engine holds it, described for the
// report ("CMYK 0/0/0/0", "spot \"Gold\" 0 %"), with whether it leaves no ink and whether, white and
// set to overprint, it still knocks out what lies below it on press.
//
// Knocking out follows PDF's rules on overprint: overprint spares only the colorants a paint's
// colour space does not have, and the overprint mode applies only to CMYK (DeviceCMYK) paint.
// - CMYK with OPM 1: a component of 0 leaves that plate as it is; a white vanishes.
// - CMYK with OPM 0: all four plates are painted, zeros included; a white knocks out ("OPM 0").
// - A spot colour paints its own plate alone; at tint 0 it vanishes, whatever the mode. The
//   registration colour (Separation "All") has every plate: it knocks out ("registration").
// - Gray, RGB, Lab and HSB are converted to all four process plates: a white knocks out, whatever
//   the mode ("gray", "RGB", "Lab", "HSB").
// - A PDF's paint keeps its colour space where that decides: ICCBased CMYK is not DeviceCMYK, so
//   overprint mode 1 does not apply and a white knocks out ("ICCBased"); a Separation or DeviceN
//   naming a process colorant paints that plate ("Separation", "DeviceN"); a DeviceN of spot
//   colorants alone paints only their plates, so at tint 0 it vanishes.
// - A CMYK paint of a document that gives no overprint mode (the host's own documents) is left
//   unmarked.
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "hostsim/preflight/PreflightReport.h"
#include "platform/host/HostArtColor.h"

namespace hostsim {

class Host;

namespace preflight {

// A paint described: false for no paint or one without a single colour (gradient, pattern).
// `noInk` says whether it leaves no ink (as the plug-in's rules read white); `knocksOut` of `out`
// is set by the rules above for the art's overprint mode.
bool describeDocumentPaint(const nlohmann::json& paint, std::optional<int> overprintMode, HitPaint& out, bool& noInk);
bool describeColorRecord(Host& host, const HostArtColor& color, std::optional<int> overprintMode, HitPaint& out,
                         bool& noInk);

// A number as the report shows it: at most `decimals` decimals, without trailing zeros.
std::string shownNumber(double value, int decimals = 1);

}  // namespace preflight
}  // namespace hostsim
