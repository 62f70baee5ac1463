/*
 * Finds module resources by reading the ELF section headers of the module's own file, keeping the
 * sections whose names parse as resource names, and caching them per file path in one process-wide
 * table guarded by a single mutex. FindResourceW maps the module to its path, builds that path's
 * entry on first use, and returns a LoadedResource's address as the HRSRC. LoadResource reads that
 * section's bytes once and keeps them, and LockResource passes the pointer straight through.
 * readModuleResources reads every resource's bytes at once. Entries are never removed, so a handle
 * stays valid for the life of the process.
 */
#include "platform/win/WinResource.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "platform/host/PluginResources.h"
#include "platform/win/WinNls.h"

namespace winstub::resources {

namespace {

// The stream state is cleared first, because after an earlier failed or end-of-file read the seek
// would do nothing; the result is true only when the whole object was read.
template <class T>
bool readAt(std::ifstream& in, uint64_t offset, T& out) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  return in && in.read(reinterpret_cast<char*>(&out), sizeof out) &&
         in.gcount() == static_cast<std::streamsize>(sizeof out);
}

// Written as a subtraction so that offset + size cannot overflow: an offset of 2^64-8 with a size
// of 16 is rejected by the first test instead of wrapping to 8.
bool fits(uint64_t offset, uint64_t size, uint64_t fileSize) { return offset <= fileSize && fileSize - offset >= size; }

}  // namespace

// The file is opened at its end, so tellg gives its size; if the open fails, size_ stays 0, and
// every later fits check with a nonzero size fails.
SectionFile::SectionFile(const std::string& path) : in_(path, std::ios::binary | std::ios::ate) {
  if (in_) size_ = static_cast<uint64_t>(in_.tellg());
}

bool SectionFile::readSections(std::vector<Section>& sections) {
  sections.clear();
  if (!in_.is_open()) return false;
  Elf64_Ehdr header;
  // The entry size must equal Elf64_Shdr, so the table can be read straight into structs; the name
  // table's index must lie inside the table.
  if (!readAt(in_, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
      header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum)
    return false;
  // e_shnum is widened before the multiply; for example, 30 sections of 64 bytes give a 1920-byte
  // table.
  const uint64_t tableSize = uint64_t(header.e_shnum) * sizeof(Elf64_Shdr);
  if (!fits(header.e_shoff, tableSize, size_)) return false;
  std::vector<Elf64_Shdr> table(header.e_shnum);
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(header.e_shoff));
  if (!in_.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(tableSize))) return false;
  const Elf64_Shdr& namesHeader = table[header.e_shstrndx];
  // SHT_NOBITS sections occupy no bytes in the file, so their offset cannot be read.
  if (namesHeader.sh_type == SHT_NOBITS || !fits(namesHeader.sh_offset, namesHeader.sh_size, size_)) return false;
  std::vector<uint8_t> names;
  if (!readBytes(namesHeader.sh_offset, namesHeader.sh_size, names)) return false;
  for (const Elf64_Shdr& section : table) {
    // An entry whose name offset lies outside the name table is skipped rather than failing the
    // whole read.
    if (section.sh_name >= names.size()) continue;
    const char* name = reinterpret_cast<const char*>(names.data()) + section.sh_name;
    Section entry;
    // strnlen stops at the table's end even when the last name has no terminator.
    entry.name.assign(name, strnlen(name, names.size() - section.sh_name));
    // Sections with no file data, or data outside the file, are still listed by name, with offset
    // and size left at 0.
    if (section.sh_type != SHT_NOBITS && fits(section.sh_offset, section.sh_size, size_)) {
      entry.offset = section.sh_offset;
      entry.size = section.sh_size;
    }
    sections.push_back(std::move(entry));
  }
  return true;
}

bool SectionFile::readResourceSections(std::vector<ResourceSection>& resources) {
  resources.clear();
  std::vector<Section> sections;
  if (!readSections(sections)) return false;
  for (const Section& section : sections) {
    ResourceSection resource;
    if (!parseSectionName(section.name, resource)) continue;
    resource.offset = section.offset;
    resource.size = section.size;
    resources.push_back(std::move(resource));
  }
  return true;
}

bool SectionFile::readBytes(uint64_t offset, uint64_t size, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // The size is checked against the file before resizing, so a corrupt header cannot make it
  // allocate more than the file holds.
  if (!in_.is_open() || !fits(offset, size, size_)) return false;
  bytes.resize(static_cast<size_t>(size));
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  // A zero-size section skips the read and succeeds with no bytes.
  if (size && !in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    bytes.clear();
    return false;
  }
  return true;
}

bool readSections(const std::string& path, std::vector<Section>& sections) {
  return SectionFile(path).readSections(sections);
}

bool parseSectionName(const std::string& section, ResourceSection& out) {
  const std::string prefix = kResourceSectionPrefix;
  if (section.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t typeEnd = section.find('.', prefix.size());
  if (typeEnd == std::string::npos || typeEnd == prefix.size()) return false;
  const size_t idEnd = section.find('.', typeEnd + 1);
  if (idEnd == std::string::npos || idEnd == typeEnd + 1) return false;
  try {
    size_t used = 0;
    const std::string type = section.substr(prefix.size(), typeEnd - prefix.size());
    // stoul throws on no digits or on overflow, and that is caught below; used must cover the
    // whole field, so "1g" is rejected. For the type field "0000000a" and the id field "101", type
    // is 10 and id is 101.
    out.type = static_cast<uint32_t>(std::stoul(type, &used, 16));
    if (used != type.size()) return false;
    const std::string id = section.substr(typeEnd + 1, idEnd - typeEnd - 1);
    out.id = std::stoi(id, &used);
    if (used != id.size()) return false;
  } catch (const std::exception&) {
    return false;
  }
  // The name is whatever follows the id's dot and may be empty.
  out.name = section.substr(idEnd + 1);
  return true;
}

bool readResourceSections(const std::string& path, std::vector<ResourceSection>& resources) {
  return SectionFile(path).readResourceSections(resources);
}

bool readSectionBytes(const std::string& path, uint64_t offset, uint64_t size, std::vector<uint8_t>& bytes) {
  return SectionFile(path).readBytes(offset, size, bytes);
}

}  // namespace winstub::resources

namespace {

using winstub::resources::ResourceSection;

// An HRSRC points at one of these; loaded tells a resource whose bytes were read but are empty
// from one that was never read.
struct LoadedResource {
  ResourceSection section;
  std::string path;
  bool loaded = false;
  std::vector<uint8_t> bytes;
};

struct ModuleResources {
  std::vector<std::unique_ptr<LoadedResource>> resources;
};

struct ResourceTable {
  std::mutex mutex;
  std::map<std::string, ModuleResources> modules;  // by file path
};

ResourceTable& resourceTable() {
  // It is allocated and never destroyed, so it stays usable while other statics are torn down at
  // exit.
  static ResourceTable* instance = new ResourceTable;
  return *instance;
}

// A length that fills the 4096-character buffer is taken as truncation; an empty result makes the
// callers find nothing. The first conversion call only measures the UTF-8 length.
std::string modulePath(HMODULE module) {
  WCHAR path[4096];
  const DWORD length = GetModuleFileNameW(module, path, 4096);
  if (!length || length >= 4096) return std::string();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

// An integer resource, or a type given as its four characters; false for other names.
bool resourceNumber(LPCWSTR name, bool fourCharacters, uint32_t& out) {
  if (!name) return false;
  if (IS_INTRESOURCE(name)) {
    out = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    return true;
  }
  if (!fourCharacters) return false;
  // The characters are packed first-to-highest, so "ABCD" gives 0x41424344; each must be nonzero
  // and at most 0xFF, and a fifth must be the terminator.
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) {
    if (!name[i] || name[i] > 0xFF) return false;
    code = (code << 8) | name[i];
  }
  if (name[4]) return false;
  out = code;
  return true;
}

LoadedResource* asResource(HRSRC resource) { return reinterpret_cast<LoadedResource*>(resource); }

// Caller holds the table's lock. The resources of the module file, read on first use.
ModuleResources& resourcesOf(ResourceTable& table, const std::string& path) {
  auto found = table.modules.find(path);
  if (found != table.modules.end()) return found->second;
  // The entry is created before the file is read, so a file that fails to read is remembered with
  // no resources and is not read again.
  ModuleResources& entry = table.modules[path];
  std::vector<ResourceSection> sections;
  // Failure is ignored here, and the path is left with an empty list.
  winstub::resources::readResourceSections(path, sections);
  for (ResourceSection& section : sections) {
    auto loaded = std::make_unique<LoadedResource>();
    loaded->section = std::move(section);
    loaded->path = path;
    entry.resources.push_back(std::move(loaded));
  }
  return entry;
}

// Caller holds the table's lock. Reads the resource's bytes unless they are read; false when they
// cannot be.
bool readBytes(LoadedResource& resource) {
  if (resource.loaded) return true;
  if (!winstub::resources::readSectionBytes(resource.path, resource.section.offset, resource.section.size,
                                            resource.bytes))
    return false;
  resource.loaded = true;
  return true;
}

}  // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  uint32_t id = 0, typeCode = 0;
  // The name must be an integer, while the type may also be a four-character code.
  if (!resourceNumber(name, false, id) || !resourceNumber(type, true, typeCode)) return nullptr;
  const std::string path = modulePath(module);
  if (path.empty()) return nullptr;
  ResourceTable& table = resourceTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  // The search is linear, and the first section with a matching type and id wins.
  for (const auto& resource : resourcesOf(table, path).resources)
    if (resource->section.type == typeCode && resource->section.id == static_cast<int32_t>(id))
      return reinterpret_cast<HRSRC>(resource.get());
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) return nullptr;
  std::lock_guard<std::mutex> lock(resourceTable().mutex);
  LoadedResource* loaded = asResource(resource);
  if (!readBytes(*loaded)) return nullptr;
  // For an empty resource, the record's address is returned instead of data(), so that a zero-size
  // resource still yields a non-null handle.
  return loaded->bytes.empty() ? reinterpret_cast<HGLOBAL>(loaded) : loaded->bytes.data();
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  // The size comes from the section header, so the bytes do not need to be read.
  return resource ? static_cast<DWORD>(asResource(resource)->section.size) : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

namespace winstub {

void readModuleResources(HMODULE module) {
  const std::string path = modulePath(module);
  if (path.empty()) return;
  ResourceTable& table = resourceTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  // A resource whose bytes cannot be read is left unread, and the rest still load.
  for (const auto& resource : resourcesOf(table, path).resources) readBytes(*resource);
}

}  // namespace winstub
