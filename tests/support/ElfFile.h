// Small ELF files for the resource readers' tests: the header, each section's bytes, the section
// names, then the section header table.
#pragma once

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestOutput.h"

namespace testsupport {

template <class T>
void appendBytes(std::vector<char>& out, const T& value) {
  const char* bytes = reinterpret_cast<const char*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// Sections named and filled as given, in that order, side by side.
inline std::vector<char> makeElf(const std::vector<std::pair<std::string, std::string>>& sections) {
  std::vector<char> file(sizeof(Elf64_Ehdr));
  std::string names(1, '\0');
  std::vector<Elf64_Shdr> headers(1);  // the null section
  for (const auto& section : sections) {
    Elf64_Shdr header{};
    header.sh_name = static_cast<Elf64_Word>(names.size());
    header.sh_type = SHT_PROGBITS;
    header.sh_offset = file.size();
    header.sh_size = section.second.size();
    names += section.first + '\0';
    file.insert(file.end(), section.second.begin(), section.second.end());
    headers.push_back(header);
  }
  Elf64_Shdr nameTable{};
  nameTable.sh_name = static_cast<Elf64_Word>(names.size());
  names += std::string(".shstrtab") + '\0';
  nameTable.sh_type = SHT_STRTAB;
  nameTable.sh_offset = file.size();
  nameTable.sh_size = names.size();
  file.insert(file.end(), names.begin(), names.end());
  headers.push_back(nameTable);
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_shoff = file.size();
  header.e_shentsize = sizeof(Elf64_Shdr);
  header.e_shnum = static_cast<Elf64_Half>(headers.size());
  header.e_shstrndx = static_cast<Elf64_Half>(headers.size() - 1);
  std::memcpy(file.data(), &header, sizeof header);
  for (const Elf64_Shdr& each : headers) appendBytes(file, each);
  return file;
}

// Writes `bytes` as `name` in the test output folder `folder`; answers its path.
inline std::string writeElf(const std::string& folder, const std::string& name, const std::vector<char>& bytes) {
  const std::string path = testOutputFolder(folder) + "/" + name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace testsupport
