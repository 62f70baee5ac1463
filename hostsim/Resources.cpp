/*
 * Reads a library's resource sections into Resource values and decodes the plug-in property list.
 * Resource bytes are read in one span when the sections lie close together, else one read per
 * section.
 */
#include "hostsim/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/host/PluginResources.h"
#include "platform/win/WinResource.h"

namespace hostsim {

namespace {

// Little-endian; the caller must ensure `at + 3` is inside `bytes`.
uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

}  // namespace

std::vector<Resource> readResources(const std::string& libraryPath) {
  std::vector<Resource> resources;
  winstub::resources::SectionFile file(libraryPath);
  std::vector<winstub::resources::ResourceSection> sections;
  // No readable file or no sections gives an empty list.
  if (!file.readResourceSections(sections) || sections.empty()) return resources;
  // The linker puts the resource sections side by side: one read of the span they cover, unless
  // something large lies between them.
  uint64_t first = UINT64_MAX, end = 0, total = 0;
  for (const winstub::resources::ResourceSection& section : sections) {
    if (!section.size) continue;
    first = std::min(first, section.offset);
    end = std::max(end, section.offset + section.size);
    total += section.size;
  }
  std::vector<uint8_t> span;
  // One read only if the span is at most twice the sections' total plus 64 KiB. Example: sections
  // at 1000 (100 bytes) and 1200 (50 bytes) give first 1000, end 1250, total 150, span 250, well
  // within 300 + 65536, so one read.
  const bool together = total && end - first <= 2 * total + 65536 && file.readBytes(first, end - first, span);
  for (const winstub::resources::ResourceSection& section : sections) {
    Resource resource;
    resource.type = section.type;
    resource.id = section.id;
    resource.name = section.name;
    if (together && section.size) {
      const auto from = span.begin() + static_cast<std::ptrdiff_t>(section.offset - first);
      resource.bytes.assign(from, from + static_cast<std::ptrdiff_t>(section.size));
    } else if (!file.readBytes(section.offset, section.size, resource.bytes)) {
      // A section whose own read fails is left out of the result.
      continue;
    }
    resources.push_back(std::move(resource));
  }
  return resources;
}

bool parsePluginPropertyList(const std::vector<uint8_t>& bytes, PluginProperties& out) {
  // Needs at least the 10-byte header with its first two bytes 1 and 0; the property count sits at
  // offset 6.
  if (bytes.size() < 10 || bytes[0] != 1 || bytes[1] != 0) return false;
  const uint32_t count = le32(bytes, 6);
  size_t at = 10;
  for (uint32_t i = 0; i < count; ++i) {
    // Subtracting from the size keeps the bound check free of overflow, since `at` never passes
    // the end.
    if (bytes.size() - at < 16) return false;
    // Each property has a 16-byte header: vendor, key, four unread bytes, then the data length.
    const uint32_t vendor = le32(bytes, at), key = le32(bytes, at + 4), length = le32(bytes, at + 12);
    at += 16;
    // Data is padded to a multiple of four: length 5 takes 8 bytes, length 0 takes none.
    const size_t padded = (size_t(length) + 3) / 4 * 4;
    if (bytes.size() - at < padded) return false;
    // Properties of other vendors or unknown keys are skipped; a repeated key overwrites the
    // earlier value.
    if (vendor == kPiplVendor) {
      const char* data = reinterpret_cast<const char*>(bytes.data() + at);
      if (key == kPiplKindKey && length >= 4) out.kind = le32(bytes, at);
      if (key == kPiplVersionKey && length >= 4) out.interfaceVersion = le32(bytes, at);
      // Strings end at the first NUL within the stated length, or at the length itself.
      if (key == kPiplEntryPointKey) out.entryPoint.assign(data, strnlen(data, length));
      if (key == kPiplNameKey) out.name.assign(data, strnlen(data, length));
    }
    at += padded;
  }
  // A list with zero properties still succeeds and leaves `out` unchanged.
  return true;
}

}  // namespace hostsim
