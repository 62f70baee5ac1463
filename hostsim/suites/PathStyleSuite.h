// Model of "AI Path Style Suite": the paint of an art as its document description gives it (the
// "fill", "stroke", "evenOdd" and "resolution" members of docs/document-format.md); a member of a
// compound path answers with the compound path's.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIPathStyleSuite.h"

namespace hostsim {

struct PathStyleLog : EntryLog {};
struct HostArt;
struct BuiltPathStyle;

// The path style of an art described by `source`; false when the description is no JSON object or
// a member has the wrong JSON type.
bool pathStyleFromSource(Host& host, const std::string& source, HostPathStyle& style);
// The same from the parsed description.
bool pathStyleFromJson(Host& host, const nlohmann::json& art, HostPathStyle& style);
// The art's path style, built from its source on the first query and again after the source
// changed; false as pathStyleFromSource.
bool answerPathStyle(Host& host, const HostArt& art, HostPathStyle& style);
// The path style built from `source`, to be shared by every art of that source (HostArt::pathStyle).
std::shared_ptr<const BuiltPathStyle> buildPathStyle(Host& host, const std::string& source);

}  // namespace hostsim
