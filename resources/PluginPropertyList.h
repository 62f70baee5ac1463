// The plug-in property list through which the host finds the plug-in, named "MELQ".
#pragma once

#include "platform/host/PluginPropertyList.h"

namespace melq {

constexpr std::array<uint8_t, kPluginPropertyListSize> makePluginPropertyList() {
  return makeHostPluginPropertyList("MELQ");
}

}  // namespace melq
