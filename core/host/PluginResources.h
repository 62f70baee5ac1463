// Reading the plug-in's own resources through the host's data filters.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class BasePlugin;

constexpr uint32_t kPNGImageResourceType = hostFourCC("PNGI");
constexpr uint32_t kSVGResourceType = hostFourCC("SVG ");
// Where an 'SVG ' resource is looked for when the host has none under 'SVG '.
constexpr uint32_t kSVGFallbackResourceType = hostFourCC("SVG_");

// Reads the resource (type, id), or (type, name) when id is 0, whole. On success *data is a new[]
// array of the bytes followed by one zero byte, owned by the caller, and *size the byte count. On
// failure *data is null and *size 0; the reason goes to the plug-in's "StartupLog".
bool readPluginResource(const BasePlugin& plugin, uint32_t type, int16_t id, const std::string& name, char** data,
                        uint32_t* size);

}  // namespace aip
}  // namespace qen
