// Module resources: ELF sections found through the section header table, read one by one.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/host/PluginResources.h"
#include "platform/win/WinResource.h"
#include "tests/support/ElfFile.h"
#include "tests/support/TestOutput.h"

namespace {

using winstub::resources::ResourceSection;
using winstub::resources::Section;

// Opens at the end to learn the length, then clamps the offset to it and the size to what remains,
// so length 100, offset 90, size 50 reads 10 bytes and an offset past the end reads none.
std::vector<char> fileBytes(const std::string& path, uint64_t offset = 0, uint64_t size = UINT64_MAX) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const uint64_t length = static_cast<uint64_t>(in.tellg());
  std::vector<char> bytes(static_cast<size_t>(std::min(size, length - std::min(offset, length))));
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

using testsupport::makeElf;

std::string writeFile(const std::string& name, const std::vector<char>& bytes) {
  return testsupport::writeElf("resources", name, bytes);
}

TEST(ElfReader, FindsThePluginsResourceSectionsThroughTheSectionHeaders) {
  std::vector<ResourceSection> resources;
  ASSERT_TRUE(winstub::resources::readResourceSections(QEN_PLUGIN_FILE, resources));
  const auto find = [&](uint32_t type, int32_t id) {
    return std::find_if(resources.begin(), resources.end(),
                        [&](const ResourceSection& r) { return r.type == type && r.id == id; });
  };
  const auto list = find(kPluginPropertyListType, kPluginPropertyListId);
  ASSERT_NE(list, resources.end());
  // Type 5 is RT_DIALOG; id 20 is the template the module tests below load.
  const auto dialog = find(5, 20);
  ASSERT_NE(dialog, resources.end());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(winstub::resources::readSectionBytes(QEN_PLUGIN_FILE, dialog->offset, dialog->size, bytes));
  ASSERT_GE(bytes.size(), 18u);
  // Assembles the first four bytes little-endian; bytes[3] is widened first so the shift by 24
  // cannot land in int's sign bit.
  EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24, 0x00C00040u);
  // The same bytes sit at that offset of the file.
  const std::vector<char> file = fileBytes(QEN_PLUGIN_FILE, dialog->offset, dialog->size);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin(), file.end(),
                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
}

TEST(ElfReader, ReadsOnlyTheResourceSectionsOfASmallFile) {
  // Three sections, of which only the two named in the qenres form are resources.
  const std::string path = writeFile(
      "elf-small.bin",
      makeElf({{".text", "code"}, {"qenres.504e4749.7.icon", "PNGBYTES"}, {"qenres.00000005.20.", "DIALOG"}}));
  std::vector<ResourceSection> resources;
  ASSERT_TRUE(winstub::resources::readResourceSections(path, resources));
  // The .text section is skipped, and the resources keep the file's order.
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].type, 0x504E4749u);
  // The name is whatever follows the id and its dot.
  EXPECT_EQ(resources[0].name, "icon");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(winstub::resources::readSectionBytes(path, resources[1].offset, resources[1].size, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "DIALOG");
  // A size reaching past the end of the file is refused.
  EXPECT_FALSE(winstub::resources::readSectionBytes(path, resources[1].offset, 1 << 20, bytes));
  std::remove(path.c_str());
}

// One opened file serves every read: the path may go away after it is opened, reads come in any
// order, and one that fails leaves the next whole.
TEST(ElfReader, AnOpenedFileReadsItsSectionsInAnyOrderAfterItsPathIsGone) {
  const std::string path =
      writeFile("elf-open.bin", makeElf({{"qenres.504e4749.7.icon", "PNGBYTES"}, {"qenres.00000005.20.", "DIALOG"}}));
  winstub::resources::SectionFile file(path);
  // Removing the path right after opening is what the reads below must survive.
  std::remove(path.c_str());
  std::vector<ResourceSection> resources;
  ASSERT_TRUE(file.readResourceSections(resources));
  ASSERT_EQ(resources.size(), 2u);
  std::vector<uint8_t> bytes;
  // Rereading section 1 after section 0 shows that reads need no particular order.
  for (const size_t each : {size_t{1}, size_t{0}, size_t{1}}) {
    // Each oversized read fails and empties bytes; the right-sized read that follows must still
    // succeed.
    EXPECT_FALSE(file.readBytes(resources[each].offset, 1 << 20, bytes));
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(file.readBytes(resources[each].offset, resources[each].size, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), each ? "DIALOG" : "PNGBYTES");
  }
  // The path is gone, so this object opens nothing and every call fails, even a zero-length read.
  winstub::resources::SectionFile missing(path);
  EXPECT_FALSE(missing.readResourceSections(resources));
  EXPECT_FALSE(missing.readBytes(0, 0, bytes));
}

TEST(ElfReader, RefusesFilesThatAreNotWholeElfFiles) {
  const std::vector<char> good = makeElf({{"qenres.00000005.20.", "DIALOG"}});
  Elf64_Ehdr header;
  std::memcpy(&header, good.data(), sizeof header);
  // Copies the good image and overwrites only its ELF header with a changed copy, so each case
  // breaks one field.
  const auto withHeader = [&](void (*change)(Elf64_Ehdr&)) {
    std::vector<char> bytes = good;
    Elf64_Ehdr changed = header;
    change(changed);
    std::memcpy(bytes.data(), &changed, sizeof changed);
    return bytes;
  };
  const struct {
    const char* name;
    std::vector<char> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<char>(good.begin(), good.begin() + sizeof(Elf64_Ehdr))},
      {"cut inside the section table", std::vector<char>(good.begin(), good.end() - 8)},
      {"garbage", std::vector<char>(5000, '\x5A')},
      {"not ELF", withHeader([](Elf64_Ehdr& h) { h.e_ident[1] = 'X'; })},
      {"32-bit", withHeader([](Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; })},
      {"big-endian", withHeader([](Elf64_Ehdr& h) { h.e_ident[EI_DATA] = ELFDATA2MSB; })},
      {"too many sections", withHeader([](Elf64_Ehdr& h) { h.e_shnum = 0xFFFF; })},
      {"table outside the file", withHeader([](Elf64_Ehdr& h) { h.e_shoff = uint64_t{1} << 62; })},
      {"name table index out of range", withHeader([](Elf64_Ehdr& h) { h.e_shstrndx = h.e_shnum; })},
      {"odd header size", withHeader([](Elf64_Ehdr& h) { h.e_shentsize = 40; })},
  };
  for (const auto& c : cases) {
    const std::string path = writeFile("elf-case.bin", c.bytes);
    // Starts non-empty so each case shows that a failed read clears the list.
    std::vector<Section> sections{{"left over", 1, 1}};
    EXPECT_FALSE(winstub::resources::readSections(path, sections)) << c.name;
    EXPECT_TRUE(sections.empty()) << c.name;
    std::remove(path.c_str());
  }
  std::vector<Section> sections;
  EXPECT_FALSE(winstub::resources::readSections("/no/such/file", sections));
  // A section whose bytes lie past the end is listed without bytes.
  std::vector<char> pastEnd = good;
  Elf64_Shdr first;
  // Header at index 1, right after the null section header that ELF reserves at index 0.
  std::memcpy(&first, pastEnd.data() + header.e_shoff + sizeof(Elf64_Shdr), sizeof first);
  // 1 MiB lies far past the end of this small file.
  first.sh_size = 1 << 20;
  std::memcpy(pastEnd.data() + header.e_shoff + sizeof(Elf64_Shdr), &first, sizeof first);
  const std::string path = writeFile("elf-past-end.bin", pastEnd);
  ASSERT_TRUE(winstub::resources::readSections(path, sections));
  EXPECT_EQ(sections[1].size, 0u);
  std::remove(path.c_str());
}

TEST(ElfReader, SectionNamesParseOnlyInTheResourceForm) {
  const struct {
    const char* name;
    bool parses;
    uint32_t type;
    int32_t id;
    const char* rest;
  } cases[] = {
      {"qenres.5049504c.16000.", true, 0x5049504C, 16000, ""},
      {"qenres.00000005.20.", true, 5, 20, ""},
      {"qenres.504E4749.200.alert", true, 0x504E4749, 200, "alert"},
      {"qenres.5.-1.x", true, 5, -1, "x"},
      {".text", false, 0, 0, ""},
      {"qenres.zz.1.", false, 0, 0, ""},
      {"qenres.5.1x.", false, 0, 0, ""},
      {"qenres..1.", false, 0, 0, ""},
      {"qenres.5", false, 0, 0, ""},
      {"qenres.5.", false, 0, 0, ""},
      {"qenres.5..", false, 0, 0, ""},
  };
  // The type parses as hex, the id as signed decimal, and the rest is what follows the third dot,
  // possibly empty; a non-hex type, letters in the id, an empty type or id, or a missing dot
  // fails.
  for (const auto& c : cases) {
    ResourceSection out;
    EXPECT_EQ(winstub::resources::parseSectionName(c.name, out), c.parses) << c.name;
    // A failed parse leaves out unchecked.
    if (!c.parses) continue;
    EXPECT_EQ(out.type, c.type) << c.name;
    EXPECT_EQ(out.id, c.id) << c.name;
    EXPECT_EQ(out.name, c.rest) << c.name;
  }
}

TEST(ModuleResources, AnEmbeddedFileIsFoundByTypeAndIdInTheProgram) {
  // A null module means the program itself.
  const HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(7), u"PNGI");
  ASSERT_NE(resource, nullptr);
  const HGLOBAL loaded = LoadResource(nullptr, resource);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  // The embedded file's source lies in the source tree, so its bytes are the expected contents.
  const std::vector<char> expected = fileBytes(std::string(QEN_SOURCE_DIR) + "/tests/platform/win/EmbeddedSample.txt");
  ASSERT_EQ(SizeofResource(nullptr, resource), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes));
  EXPECT_EQ(LoadResource(nullptr, resource), loaded);  // read once
  // Another id, another type name and RT_DIALOG each find nothing.
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(8), u"PNGI"), nullptr);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(7), u"PNG"), nullptr);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(7), RT_DIALOG), nullptr);
  // A handle that belongs to no loaded module finds nothing either.
  EXPECT_EQ(FindResourceW(reinterpret_cast<HMODULE>(0x10), MAKEINTRESOURCEW(7), u"PNGI"), nullptr);
}

TEST(ModuleResources, ThePluginsDialogTemplateIsFoundInItsLoadedModule) {
  void* library = dlopen(QEN_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  Dl_info info{};
  // dladdr on an exported symbol gives the library's load base, dli_fbase, which serves as its
  // module handle.
  ASSERT_NE(dladdr(dlsym(library, "PluginMain"), &info), 0);
  const auto module = static_cast<HMODULE>(info.dli_fbase);
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(20), RT_DIALOG);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(SizeofResource(module, resource), 52u);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16, 0x010000);  // WS_EX_CONTROLPARENT
  dlclose(library);
}

TEST(ModuleResources, AModuleReadWholeFindsAndLoadsWithoutItsFile) {
  // A copy of the plug-in, gone from the disk once its resources are read.
  const std::vector<char> plugin = fileBytes(QEN_PLUGIN_FILE);
  const std::string path = testsupport::testOutputFolder("resources") + "/read-whole.so";
  // A copy at a fresh path, so removing it leaves the build's plug-in in place.
  std::ofstream(path, std::ios::binary).write(plugin.data(), static_cast<std::streamsize>(plugin.size()));
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  Dl_info info{};
  ASSERT_NE(dladdr(dlsym(library, "PluginMain"), &info), 0);
  const auto module = static_cast<HMODULE>(info.dli_fbase);
  // Reads every resource of the module now, before its file is removed below.
  winstub::readModuleResources(module);
  // The removal must succeed, so the lookups below truly run without the file.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(20), RT_DIALOG);
  ASSERT_NE(resource, nullptr);
  ASSERT_EQ(SizeofResource(module, resource), 52u);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  ASSERT_NE(bytes, nullptr);
  std::vector<ResourceSection> resources;
  // The section table of the original file locates the same dialog for comparison.
  ASSERT_TRUE(winstub::resources::readResourceSections(QEN_PLUGIN_FILE, resources));
  const auto dialog = std::find_if(resources.begin(), resources.end(),
                                   [](const ResourceSection& r) { return r.type == 5 && r.id == 20; });
  ASSERT_NE(dialog, resources.end());
  const std::vector<char> expected = fileBytes(QEN_PLUGIN_FILE, dialog->offset, dialog->size);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes));
  dlclose(library);
}

}  // namespace
