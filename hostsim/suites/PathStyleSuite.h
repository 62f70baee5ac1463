// Model of "AI Path Style Suite": the paint of an art as its document description gives it.
//
// An art's "fill" and "stroke" are null (no paint) or an object with one colour: "gray": g (amount
// of black), "rgb": [r, g, b], "cmyk": [c, m, y, k], or "spot": "name" with "tint" (default 1) and
// its definition as "cmyk", "rgb" or "lab" (the custom colour is defined by that name); and
// "overprint". A stroke also has "width" (1), "dash": [up to six lengths], "dashOffset" (0), "cap"
// and "join" (0 to 2, or "butt", "round", "projecting" / "miter", "round", "bevel") and
// "miterLimit" (4). The art may have "evenOdd" (false) and "resolution" (800).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIPathStyleSuite.h"

namespace hostsim {

struct PathStyleLog : EntryLog {};
struct HostArt;

// The path style of an art described by `source`; false when the description is no JSON object or
// a member has the wrong JSON type.
bool pathStyleFromSource(Host& host, const std::string& source, HostPathStyle& style);
// The same from the parsed description.
bool pathStyleFromJson(Host& host, const nlohmann::json& art, HostPathStyle& style);
// The art's path style, built from its source on the first query; false as pathStyleFromSource.
bool answerPathStyle(Host& host, HostArt& art, HostPathStyle& style);

}  // namespace hostsim
