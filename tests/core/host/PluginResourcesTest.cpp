/*
 * Drives the plug-in's resource reader against a simulated host that serves resources through its
 * data-filter suite, and checks the buffers it returns, the filters it leaves linked and the lines
 * it writes to the "StartupLog" stream. Each test adds resources to the host, reads them by type
 * with an id or a name, and compares size, bytes and the trailing zero. The failure tests make one
 * filter-suite entry fail and check the cleanup and the log line. The fixture starts the plug-in
 * first, since registerLog and readResource are reached through BasePlugin::instance().
 */
#include "core/host/PluginResources.h"

#include <sstream>
#include <vector>

#include "core/host/BasePlugin.h"
#include "core/host/ErrorReport.h"
#include "hostsim/suites/DataFilterSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinDebug.h"
#include "tests/support/HostFixture.h"

namespace {

using hostsim::DataFilterState;
using qen::aip::BasePlugin;

constexpr const char* kFilters = kHostSuiteName<AIDataFilterSuite>;
constexpr uint32_t kPNGI = hostFourCC("PNGI");
constexpr uint32_t kSVG = hostFourCC("SVG ");
constexpr int32_t kMiB = 1 << 20;

// Fills byte i with i * 7 + 1 kept to its low eight bits (1, 8, 15, 22, ...), so each size gives
// one fixed pattern that expectRead can compare byte by byte.
std::vector<uint8_t> bytesOf(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

// A started plug-in with a "StartupLog", reading resources the test gives its host.
class PluginResources : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    plugin = BasePlugin::instance();
    ASSERT_NE(plugin, nullptr);
    plugin->registerLog("StartupLog", &log);
    // Drops whatever start-up wrote, so each test compares only its own log lines.
    log.str("");
  }
  void addResource(uint32_t type, int32_t id, const std::string& name, std::vector<uint8_t> bytes) {
    host->resources().push_back(hostsim::Resource{type, id, name, std::move(bytes)});
  }
  DataFilterState& filters() { return host->state<DataFilterState>(); }

  // Reads by id (or by name when it is not empty) and checks the result is whole and terminated.
  void expectRead(uint32_t type, int16_t id, const std::string& name, const std::vector<uint8_t>& expected) {
    char* data = nullptr;
    // Starts at 1 rather than 0, so the empty resource passes only if the read really sets the
    // size to 0.
    uint32_t size = 1;
    ASSERT_TRUE(name.empty() ? plugin->readResource(type, id, &data, &size)
                             : plugin->readResource(type, name, &data, &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<uint8_t*>(data)));
    // The byte just past the data must be zero, so the buffer holds size + 1 bytes.
    EXPECT_EQ(data[size], 0);
    // The caller owns the returned buffer and frees it with delete[].
    delete[] data;
    // No filter may stay linked once a read has returned.
    EXPECT_EQ(filters().liveCount(), 0u);
  }
  // A failed read: no data, size 0, every filter unlinked, and the log line.
  void expectFailure(bool read, char* data, uint32_t size, const std::string& line) {
    EXPECT_FALSE(read);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(filters().liveCount(), 0u);
    // Compares the whole log, so a failure must write exactly this one line.
    EXPECT_EQ(log.str(), line);
  }

  BasePlugin* plugin = nullptr;
  std::ostringstream log;
};

TEST_F(PluginResources, ReadsByIdAndByName) {
  addResource(kPNGI, 501, "", bytesOf(300));
  addResource(kSVG, 0, "icon", bytesOf(5000));
  addResource(kPNGI, 502, "", {});
  expectRead(kPNGI, 501, "", bytesOf(300));
  expectRead(kSVG, 0, "icon", bytesOf(5000));
  expectRead(kPNGI, 502, "", {});
  EXPECT_EQ(filters().invalidCalls, 0);
  EXPECT_EQ(log.str(), "");
}

TEST_F(PluginResources, ZeroTypeIdOrEmptyNameAsksNothing) {
  char* data = nullptr;
  uint32_t size = 0;
  // A zero type, a zero id or an empty name is rejected before the host is asked: the filter suite
  // records no call and nothing is logged.
  EXPECT_FALSE(plugin->readResource(0, int16_t(5), &data, &size));
  EXPECT_FALSE(plugin->readResource(kPNGI, int16_t(0), &data, &size));
  EXPECT_FALSE(plugin->readResource(0, std::string("a"), &data, &size));
  EXPECT_FALSE(plugin->readResource(kSVG, std::string(), &data, &size));
  EXPECT_TRUE(filters().calls.empty());
  EXPECT_EQ(log.str(), "");
}

TEST_F(PluginResources, AMissingResourceIsLoggedUnderItsKind) {
  struct Case {
    uint32_t type;
    int16_t id;
    std::string name;
    std::string line;
  };
  // The line gives the kind, then the id and the name after a slash; the JSON type here is still
  // logged as PNGI.
  const std::vector<Case> cases = {
      {kPNGI, 7, "", "Could not load resource data for PNGI 7/\n"},
      {kSVG, 0, "logo", "Could not load resource data for SVG 0/logo\n"},
      {hostFourCC("JSON"), -3, "", "Could not load resource data for PNGI -3/\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each case, since expectFailure compares the whole log.
    log.str("");
    char* data = nullptr;
    uint32_t size = 0;
    const bool read = c.name.empty() ? plugin->readResource(c.type, c.id, &data, &size)
                                     : plugin->readResource(c.type, c.name, &data, &size);
    expectFailure(read, data, size, c.line);
  }
}

TEST_F(PluginResources, AnSvgMayComeFromTheFallbackType) {
  // Only the fallback type holds id 12, yet a read for SVG finds it.
  addResource(qen::aip::kSVGFallbackResourceType, 12, "", bytesOf(40));
  expectRead(kSVG, 12, "", bytesOf(40));
}

TEST_F(PluginResources, TheBufferIsSizedByTheLastProbedPosition) {
  addResource(kPNGI, 9, "", bytesOf(10000));
  expectRead(kPNGI, 9, "", bytesOf(10000));
  // Probes seek in 4096-byte steps up to 12288, the first step past the 10000 bytes, then rewind
  // to 0; the one read then asks for 16384 bytes, a step beyond the last probe, and still yields
  // exactly 10000.
  EXPECT_EQ(filters().seeks, (std::vector<int32_t>{4096, 8192, 12288, 0}));
  EXPECT_EQ(filters().reads, (std::vector<uint32_t>{16384}));
}

TEST_F(PluginResources, ResourcesOfTenMiBOrMoreAreReadWhole) {
  // Sizes at 10 MiB, just past it and past 21 MiB, each compared whole against its pattern.
  for (size_t size : {size_t(10 * kMiB), size_t(10 * kMiB) + 3, size_t(21 * kMiB) + 1}) {
    SCOPED_TRACE(size);
    // Removes the previous size's resource, which has the same type and id.
    host->resources().clear();
    addResource(kPNGI, 1, "", bytesOf(size));
    expectRead(kPNGI, 1, "", bytesOf(size));
  }
}

TEST_F(PluginResources, FailingToRewindUnlinksTheFilter) {
  addResource(kPNGI, 5, "", bytesOf(10));
  // Makes filter-suite entry 4 fail with code 1; the log line for this path carries only the id
  // and the name, and filters().count(1) must still come to 1 alongside a live count of zero.
  host->failEntry(kFilters, 4, 1);
  char* data = nullptr;
  uint32_t size = 0;
  const bool read = plugin->readResource(kPNGI, int16_t(5), &data, &size);
  expectFailure(read, data, size, "Could not read resource data for 5/\n");
  EXPECT_EQ(filters().count(1), 1);
}

TEST_F(PluginResources, AFailedReadFreesTheBuffer) {
  addResource(kSVG, 0, "doc", bytesOf(10));
  // With entry 2 failing, the buffer made for the read must be freed: data comes back null and the
  // log uses the "Error reading" form.
  host->failEntry(kFilters, 2, 1);
  char* data = nullptr;
  uint32_t size = 0;
  const bool read = plugin->readResource(kSVG, std::string("doc"), &data, &size);
  expectFailure(read, data, size, "Error reading resource data for 0/doc\n");
}

TEST_F(PluginResources, TheFirstStreamRegisteredUnderANameKeepsIt) {
  // A name nobody registered has no stream.
  EXPECT_EQ(plugin->logStream("Missing"), nullptr);
  std::ostringstream second;
  // A second stream under a name already taken is ignored; the first one stays.
  plugin->registerLog("StartupLog", &second);
  EXPECT_EQ(plugin->logStream("StartupLog"), &log);
}

TEST(ErrorReport, AFailedSetupIsReportedOnTheDebuggerOutput) {
  winstub::clearDebugOutput();
  // Each code is written in decimal with its sign, one line each, and the two calls append in
  // order.
  qen::aip::reportGeneralPluginError(1398097477);
  qen::aip::reportGeneralPluginError(-2);
  EXPECT_EQ(winstub::debugOutput(), "General plugin error: 1398097477\nGeneral plugin error: -2\n");
}

}  // namespace
