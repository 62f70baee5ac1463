/*
 * Builds the plugin's property list and compares it byte for byte with the layout the host
 * simulator parses, then parses those same bytes back. It also loads the built plugin file into a
 * simulated host, runs it from startup to shutdown, and checks that a file without a property list
 * is refused.
 */
#include "resources/PluginPropertyList.h"

#include <gtest/gtest.h>

#include <vector>

#include "hostsim/Host.h"
#include "hostsim/Resources.h"

namespace {

TEST(PluginPropertyList, HasTheHostsLayout) {
  const auto bytes = melq::makePluginPropertyList();
  const std::vector<uint8_t> expected = {
      1,   0,                                                                    // version word
      0,   0,   0,   0,                                                          // list version
      4,   0,   0,   0,                                                          // property count
      'E', 'B', 'D', 'A', 'd', 'n', 'i', 'k', 0,   0,   0, 0, 4,   0,   0,   0,  // ADBE kind
      'A', 'E', 'P', 'S',                                                        // SPEA
      'E', 'B', 'D', 'A', 's', 'r', 'v', 'i', 0,   0,   0, 0, 4,   0,   0,   0,  // ADBE ivrs
      2,   0,   0,   0,                                                          // interface version 2
      'E', 'B', 'D', 'A', '6', '8', 'x', 'w', 0,   0,   0, 0, 12,  0,   0,   0,  // ADBE wx86
      'P', 'l', 'u', 'g', 'i', 'n', 'M', 'a', 'i', 'n', 0, 0, 'E', 'B', 'D', 'A',
      'm', 'n', 'i', 'p', 0,   0,   0,   0,   16,  0,   0, 0,  // ADBE pinm
      'M', 'E', 'L', 'Q', 0,   0,   0,   0,   0,   0,   0, 0, 0,   0,   0,   0,
  };
  // Converted to a vector so that a mismatch prints both byte sequences.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);

  hostsim::PluginProperties properties;
  // The parser reads the same expected bytes back into entry point, name and interface version.
  ASSERT_TRUE(hostsim::parsePluginPropertyList(expected, properties));
  EXPECT_EQ(properties.entryPoint, "PluginMain");
  EXPECT_EQ(properties.name, "MELQ");
  EXPECT_EQ(properties.interfaceVersion, 2u);
}

TEST(PluginLibrary, LoadsThroughItsPropertyListAndLivesAWholeLife) {
  hostsim::Host host;
  std::string error;
  ASSERT_TRUE(host.load(QEN_PLUGIN_FILE, &error)) << error;
  EXPECT_EQ(host.plugin().name, "MELQ");
  host.startup();
  host.postStartup();
  host.preShutdown();
  host.shutdown();
  // The lifecycle reached the suite log, and every suite acquired along the way was released.
  EXPECT_GT(host.suiteLog().size(), 2u);
  EXPECT_EQ(host.outstandingAcquisitions(), 0);
}

TEST(PluginLibrary, AFileWithoutAPropertyListIsRefused) {
  hostsim::Host host;
  std::string error;
  // This file exists but has no property list. Loading must fail with a message and leave no
  // plugin behind.
  EXPECT_FALSE(host.load("/proc/self/status", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(host.hasPlugin());
}

}  // namespace
