// Model state of "AI Unicode String Suite": every string made and not yet destroyed, as UTF-16.
//
// Encoding 1 is UTF-8; encoding 0, the platform's 8-bit encoding, is Latin-1 here (characters it
// cannot hold become '?'). Lengths and indices count UTF-16 units, and a character is one unit.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIUnicodeStringSuite.h"

namespace hostsim {

struct UnicodeStringState : EntryLog {
  std::map<HostUnicodeString, std::unique_ptr<std::u16string>> live;
  size_t liveCount() const { return live.size(); }
};

// For the host's other suites: a new string, the UTF-8 text of a string ("" for null or unknown)
// and writing into an existing string (false when it is not a live one).
HostUnicodeString newHostString(Host& host, const std::string& utf8);
std::string hostStringText(Host& host, HostUnicodeString str);
bool setHostStringText(Host& host, HostUnicodeString str, const std::string& utf8);

}  // namespace hostsim
