// Module resources. A module carries each resource as an ELF section named
// "qenres.<type as 8 hex digits>.<id>.<name>". The reader seeks to the file's section header table,
// reads it and the section-name table, and reads a section's bytes only when they are asked for.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/WinModule.h"
#include "platform/win/WinTypes.h"

using HRSRC = struct HRSRC__*;

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)

// The resource of that id (MAKEINTRESOURCEW) and type (MAKEINTRESOURCEW, or four characters of a
// four-character code) in the module (null: the program); null when there is none.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The resource's bytes, read on first use and kept for the life of the process.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Nothing to do: loaded resources stay.
BOOL FreeResource(HGLOBAL data);

namespace winstub {
// Reads the module's resources, their bytes too, now: finds and loads later, in this process or in
// one forked from it, read no file.
void readModuleResources(HMODULE module);
}  // namespace winstub

namespace winstub::resources {

struct Section {
  std::string name;
  uint64_t offset = 0;
  uint64_t size = 0;
};

struct ResourceSection {
  uint32_t type = 0;
  int32_t id = 0;
  std::string name;  // the text after the id
  uint64_t offset = 0;
  uint64_t size = 0;
};

// A module file held open for any number of reads.
class SectionFile {
 public:
  explicit SectionFile(const std::string& path);
  // The sections of a 64-bit little-endian ELF file, from its section header table. False (and no
  // sections) for a file that cannot be opened or is not such a file, or whose tables lie outside it.
  bool readSections(std::vector<Section>& sections);
  // The resource sections among them (names that do not parse are passed over).
  bool readResourceSections(std::vector<ResourceSection>& resources);
  // The bytes of one section; false when they cannot be read whole.
  bool readBytes(uint64_t offset, uint64_t size, std::vector<uint8_t>& bytes);

 private:
  std::ifstream in_;
  uint64_t size_ = 0;
};

// The same, each opening the file for its one read.
bool readSections(const std::string& path, std::vector<Section>& sections);
bool readResourceSections(const std::string& path, std::vector<ResourceSection>& resources);
bool readSectionBytes(const std::string& path, uint64_t offset, uint64_t size, std::vector<uint8_t>& bytes);
// "qenres.<type hex>.<id>.<name>" → its parts; false for another name.
bool parseSectionName(const std::string& section, ResourceSection& out);

}  // namespace winstub::resources
