// Model state of the host's font list.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct HostFont {
  std::string name;  // UTF-8
  bool nullKey = false;     // the host answers a null key for this index
  HostErr keyError = 0;     // the host fails the key query of this index with this code
};

struct FontState : EntryLog {
  // The font list in index order; a font's key is the address of its element.
  std::deque<HostFont> fonts;
  HostFont& add(const std::string& name) {
    fonts.push_back(HostFont{name});
    return fonts.back();
  }
  HostFontKey keyOf(size_t index) { return reinterpret_cast<HostFontKey>(&fonts.at(index)); }
};

}  // namespace hostsim
