#include "hostsim/Resources.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/host/PluginResources.h"

namespace hostsim {

namespace {

template <class T>
bool readAt(const std::vector<char>& file, uint64_t offset, T& out) {
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, file.data() + offset, sizeof(T));
  return true;
}

// "qenres.<type hex>.<id>.<name>"
bool parseSectionName(const std::string& section, Resource& out) {
  const std::string prefix = kResourceSectionPrefix;
  if (section.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t typeEnd = section.find('.', prefix.size());
  if (typeEnd == std::string::npos) return false;
  const size_t idEnd = section.find('.', typeEnd + 1);
  if (idEnd == std::string::npos) return false;
  try {
    out.type = static_cast<uint32_t>(std::stoul(section.substr(prefix.size(), typeEnd - prefix.size()), nullptr, 16));
    out.id = std::stoi(section.substr(typeEnd + 1, idEnd - typeEnd - 1));
  } catch (const std::exception&) {
    return false;
  }
  out.name = section.substr(idEnd + 1);
  return true;
}

uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

}  // namespace

std::vector<Resource> readResources(const std::string& libraryPath) {
  std::vector<Resource> resources;
  std::ifstream in(libraryPath, std::ios::binary);
  if (!in) return resources;
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  Elf64_Ehdr header;
  if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
    return resources;
  Elf64_Shdr names;
  if (!readAt(file, header.e_shoff + uint64_t(header.e_shstrndx) * sizeof(Elf64_Shdr), names)) return resources;

  for (uint16_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    if (!readAt(file, header.e_shoff + uint64_t(i) * sizeof(Elf64_Shdr), section)) break;
    const uint64_t nameAt = names.sh_offset + section.sh_name;
    if (nameAt >= file.size() || section.sh_type == SHT_NOBITS) continue;
    const std::string sectionName(file.data() + nameAt, strnlen(file.data() + nameAt, file.size() - nameAt));
    Resource resource;
    if (!parseSectionName(sectionName, resource)) continue;
    if (section.sh_offset > file.size() || file.size() - section.sh_offset < section.sh_size) continue;
    resource.bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(section.sh_offset),
                          file.begin() + static_cast<std::ptrdiff_t>(section.sh_offset + section.sh_size));
    resources.push_back(std::move(resource));
  }
  return resources;
}

bool parsePluginPropertyList(const std::vector<uint8_t>& bytes, PluginProperties& out) {
  if (bytes.size() < 10 || bytes[0] != 1 || bytes[1] != 0) return false;
  const uint32_t count = le32(bytes, 6);
  size_t at = 10;
  for (uint32_t i = 0; i < count; ++i) {
    if (bytes.size() - at < 16) return false;
    const uint32_t vendor = le32(bytes, at), key = le32(bytes, at + 4), length = le32(bytes, at + 12);
    at += 16;
    const size_t padded = (size_t(length) + 3) / 4 * 4;
    if (bytes.size() - at < padded) return false;
    if (vendor == kPiplVendor) {
      const char* data = reinterpret_cast<const char*>(bytes.data() + at);
      if (key == kPiplKindKey && length >= 4) out.kind = le32(bytes, at);
      if (key == kPiplVersionKey && length >= 4) out.interfaceVersion = le32(bytes, at);
      if (key == kPiplEntryPointKey) out.entryPoint.assign(data, strnlen(data, length));
      if (key == kPiplNameKey) out.name.assign(data, strnlen(data, length));
    }
    at += padded;
  }
  return true;
}

}  // namespace hostsim
