// The host reads a plug-in's resource sections: side by side in one read, or one by one when
// something large lies between them; the bytes of each are its own either way.
#include "hostsim/Resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ElfFile.h"

namespace {

std::vector<std::pair<uint32_t, std::string>> typesAndBytes(const std::vector<hostsim::Resource>& resources) {
  std::vector<std::pair<uint32_t, std::string>> out;
  for (const hostsim::Resource& resource : resources)
    out.emplace_back(resource.type, std::string(resource.bytes.begin(), resource.bytes.end()));
  return out;
}

TEST(ReadResources, GivesEachSectionItsOwnBytesWhereverTheSectionsLie) {
  const std::string large(200000, 'x');
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sections;
  } cases[] = {
      {"side-by-side.bin",
       {{"qenres.00000005.20.", "DIALOG"}, {"qenres.00000007.1.", ""}, {"qenres.504e4749.7.icon", "PNG"}}},
      {"apart.bin", {{"qenres.00000005.20.", "DIALOG"}, {".text", large}, {"qenres.504e4749.7.icon", "PNG"}}},
      {"code-first.bin", {{".text", large}, {"qenres.00000005.20.", "DIALOG"}, {"qenres.504e4749.7.icon", "PNG"}}},
  };
  for (const auto& c : cases) {
    const std::string path = testsupport::writeElf("host-resources", c.name, testsupport::makeElf(c.sections));
    std::vector<std::pair<uint32_t, std::string>> expected = {{5, "DIALOG"}, {0x504E4749u, "PNG"}};
    if (c.sections[1].first == "qenres.00000007.1.") expected.insert(expected.begin() + 1, {7, ""});
    EXPECT_EQ(typesAndBytes(hostsim::readResources(path)), expected) << c.name;
    std::remove(path.c_str());
  }
  EXPECT_TRUE(hostsim::readResources(testsupport::testOutputFolder("host-resources") + "/missing.bin").empty());
}

}  // namespace
