// Module resources: ELF sections found through the section header table, read one by one.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>
#include <iterator>

#include "platform/host/PluginResources.h"
#include "platform/win/WinResource.h"

namespace {

using winstub::resources::ResourceSection;
using winstub::resources::Section;

std::vector<char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string writeFile(const std::string& name, const std::vector<char>& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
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
  const auto dialog = find(5, 20);
  ASSERT_NE(dialog, resources.end());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(winstub::resources::readSectionBytes(QEN_PLUGIN_FILE, dialog->offset, dialog->size, bytes));
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24, 0x00C00040u);
  // The same bytes sit at that offset of the file.
  const std::vector<char> file = fileBytes(QEN_PLUGIN_FILE);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(dialog->offset),
                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
}

TEST(ElfReader, RefusesFilesThatAreNotWholeElfFiles) {
  const std::vector<char> plugin = fileBytes(QEN_PLUGIN_FILE);
  ASSERT_GT(plugin.size(), 4096u);
  std::vector<char> badMagic = plugin;
  badMagic[1] = 'X';
  std::vector<char> hugeCount = plugin;
  hugeCount[0x3C] = static_cast<char>(0xFF);  // e_shnum
  hugeCount[0x3D] = static_cast<char>(0xFF);
  std::vector<char> tableOutside = plugin;
  tableOutside[0x28 + 7] = 0x7F;  // e_shoff far past the end
  const struct {
    const char* name;
    std::vector<char> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<char>(plugin.begin(), plugin.begin() + 64)},
      {"cut before the section table", std::vector<char>(plugin.begin(), plugin.end() - 64)},
      {"garbage", std::vector<char>(5000, '\x5A')},
      {"not ELF", badMagic},
      {"too many sections", hugeCount},
      {"table outside the file", tableOutside},
  };
  for (const auto& c : cases) {
    const std::string path = writeFile("elf-case.bin", c.bytes);
    std::vector<Section> sections{{"left over", 1, 1}};
    EXPECT_FALSE(winstub::resources::readSections(path, sections)) << c.name;
    EXPECT_TRUE(sections.empty()) << c.name;
    std::remove(path.c_str());
  }
  std::vector<Section> sections;
  EXPECT_FALSE(winstub::resources::readSections("/no/such/file", sections));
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
  for (const auto& c : cases) {
    ResourceSection out;
    EXPECT_EQ(winstub::resources::parseSectionName(c.name, out), c.parses) << c.name;
    if (!c.parses) continue;
    EXPECT_EQ(out.type, c.type) << c.name;
    EXPECT_EQ(out.id, c.id) << c.name;
    EXPECT_EQ(out.name, c.rest) << c.name;
  }
}

TEST(ModuleResources, AnEmbeddedFileIsFoundByTypeAndIdInTheProgram) {
  const HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(7), u"PNGI");
  ASSERT_NE(resource, nullptr);
  const HGLOBAL loaded = LoadResource(nullptr, resource);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  const std::vector<char> expected = fileBytes(std::string(QEN_SOURCE_DIR) + "/tests/platform/win/EmbeddedSample.txt");
  ASSERT_EQ(SizeofResource(nullptr, resource), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes));
  EXPECT_EQ(LoadResource(nullptr, resource), loaded);  // read once
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(8), u"PNGI"), nullptr);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(7), u"PNG"), nullptr);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(7), RT_DIALOG), nullptr);
  EXPECT_EQ(FindResourceW(reinterpret_cast<HMODULE>(0x10), MAKEINTRESOURCEW(7), u"PNGI"), nullptr);
}

TEST(ModuleResources, ThePluginsDialogTemplateIsFoundInItsLoadedModule) {
  void* library = dlopen(QEN_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  Dl_info info{};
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

}  // namespace
