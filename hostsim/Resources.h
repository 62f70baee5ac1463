// Reading a plug-in library's resources and its plug-in property list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct Resource {
  uint32_t type = 0;
  int32_t id = 0;
  std::string name;
  std::vector<uint8_t> bytes;
};

// Every resource section of an ELF file; empty when the file cannot be read.
std::vector<Resource> readResources(const std::string& libraryPath);

struct PluginProperties {
  uint32_t kind = 0;
  uint32_t interfaceVersion = 0;
  std::string entryPoint;
  std::string name;
};

// Decodes a plug-in property list; false when the bytes are not one.
bool parsePluginPropertyList(const std::vector<uint8_t>& bytes, PluginProperties& out);

}  // namespace hostsim
