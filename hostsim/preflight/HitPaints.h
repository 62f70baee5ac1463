// The paints of a hit as the document gives them: a paint of the document format
// (docs/document-format.md), or a text run's colour as the text engine holds it, described for the
// report ("CMYK 0/0/0/0", "spot \"Gold\" 0 %"), with whether it leaves no ink and whether, white and
// set to overprint, it still knocks out what lies below it on press.
//
// Knocking out follows PDF's rules on overprint: overprint spares only the colorants a paint's
// colour space does not have, and the overprint mode applies only to CMYK (DeviceCMYK) paint.
// - CMYK with OPM 1: a component of 0 leaves that plate as it is; a white vanishes.
// - CMYK with OPM 0: all four plates are painted, zeros included; a white knocks out ("OPM 0").
// - A spot colour paints its own plate alone; at tint 0 it vanishes, whatever the mode, unless
//   earlier art inked that plate below it and no art since knocked that ink out: it erases that
//   ink (`erases "Gold" below`). The registration colour (Separation "All") has every plate: it
//   knocks out ("registration").
// - Gray, RGB, Lab and HSB are converted to all four process plates: a white knocks out, whatever
//   the mode ("gray", "RGB", "Lab", "HSB").
// - In a PDF's transparency group that blends in gray or RGB, CMYK is a process colour of another
//   space, converted into the group's (ISO 32000-1, Table 149): the mode does not spare its plates,
//   and a white knocks out ("group blends in RGB", "group blends in gray"). A spot colour keeps its
//   own plate there, and its rules.
// - A PDF's paint keeps its colour space where that decides, and its colour is shown as the file
//   gives it ("Indexed CMYK 0/0/0/0", "ICCBased CMYK 0/0/0/0", "DeviceN Gold 0 %, Silver 0 %"):
//   - ICCBased CMYK is DeviceCMYK when its profile is the output intent's; with another profile
//     or no output intent the mode does not apply and a white knocks out ("ICCBased, not the
//     output intent's profile", "ICCBased, no output intent");
//   - Indexed over CMYK is not DeviceCMYK either: a white knocks out ("Indexed");
//   - a Separation or DeviceN naming a process colorant paints that plate ("Separation",
//     "DeviceN"); one of spot colorants alone paints only their plates, as a spot colour does.
// Whether earlier art inked a plate is the caller's to tell (erasedColorants, inksColorant).
// - A CMYK paint of a document that gives no overprint mode (the host's own documents) is left
//   unmarked.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hostsim/preflight/PreflightReport.h"
#include "platform/host/HostArtColor.h"

namespace hostsim {

class Host;
struct SourceColor;

namespace preflight {

// What of an art's source (docs/document-format.md) decides how its paints print: the PDF's
// overprint mode in force (none where the document gives none) and the family of the blending colour
// space of the transparency group it is painted in, where that is not CMYK ("gray", "RGB").
struct PaintRules {
  PaintRules(std::optional<int> mode = std::nullopt, std::string blending = std::string())
      : overprintMode(mode), blendingSpace(std::move(blending)) {}
  std::optional<int> overprintMode;
  std::string blendingSpace;
};
PaintRules paintRulesOf(const nlohmann::json& source);

// A paint described: false for no paint or one without a single colour (gradient, pattern).
// `given` is the colour as the file gave it, null where the document does not say. `noInk` says
// whether it leaves no ink (as the plug-in's rules read white); `knocksOut` of `out` is set by the
// rules above for the art's `rules`.
bool describeDocumentPaint(const nlohmann::json& paint, const SourceColor* given, const PaintRules& rules,
                           HitPaint& out, bool& noInk);
bool describeColorRecord(Host& host, const HostArtColor& color, const PaintRules& rules, HitPaint& out, bool& noInk);

// The spot colorants a colour given in a Separation or DeviceN of spots leaves at tint 0: set to
// overprint, it erases their ink wherever earlier art put some below it. Empty for other colours.
std::vector<std::string> erasedColorants(const SourceColor& given);
// Whether a colour puts ink on the plate of the spot colorant `colorant`.
bool inksColorant(const SourceColor& given, const std::string& colorant);

// A number as the report shows it: at most `decimals` decimals, without trailing zeros.
std::string shownNumber(double value, int decimals = 1);
// The same, appended to `out`.
void appendNumber(std::string& out, double value, int decimals = 1);

}  // namespace preflight
}  // namespace hostsim
