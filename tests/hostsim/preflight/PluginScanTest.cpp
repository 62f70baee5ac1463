// The parts a PDF is scanned in: at most the host's artboards' pages each, the pages chosen in order;
// the plug-in's windows, which nobody looks at in a check, are not painted, and the host's application
// data is kept in memory.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/preflight/PluginScan.h"
#include "platform/win/WinPaint.h"
#include "platform/win/gdi/GdiLog.h"
#include "platform/win/gdi/GdiText.h"
#include "tests/support/PdfWriter.h"

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;
using hostsim::preflight::pageParts;

TEST(PluginScan, APdfIsScannedInPartsOfAtMostTheHostsArtboards) {
  struct Case {
    int count;
    Ranges chosen;
    int perPart;
    std::vector<Ranges> parts;
  };
  const Case cases[] = {
      {3, {}, 1000, {{{1, 3}}}},
      {1000, {}, 1000, {{{1, 1000}}}},
      {1001, {}, 1000, {{{1, 1000}}, {{1001, 1001}}}},
      {2500, {}, 1000, {{{1, 1000}}, {{1001, 2000}}, {{2001, 2500}}}},
      // Chosen pages in order, each once, split where a part is full.
      {10, {{7, 9}, {1, 2}, {8, 8}}, 3, {{{1, 2}, {7, 7}}, {{8, 9}}}},
      {10, {{3, 3}}, 1000, {{{3, 3}}}},
      // Pages past the last are left out; with none of the file's, no parts: the import refuses.
      {10, {{9, 11}}, 1000, {{{9, 10}}}},
      {1, {{1, 3}}, 1000, {{{1, 1}}}},
      {10, {{11, 12}, {20, 2147483647}}, 1000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(pageParts(c.count, c.chosen, c.perPart), c.parts);
  }
}

TEST(PluginScan, TheCheckShowsThePluginsWindowsButPaintsNone) {
  testpdf::PdfWriter pdf;
  pdf.addPage("q /Op gs 0 0 0 0 k 10 10 50 50 re f Q", "/ExtGState << /Op << /op true /OP true >> >>");
  hostsim::preflight::PluginScanSettings settings;
  settings.pluginPath = QEN_PLUGIN_FILE;
  settings.file = pdf.writeFile("scan-paints-nothing.pdf");
  settings.openOptions.colorModel = 2;
  winstub::DrawLog log;
  const hostsim::preflight::FileReport report = hostsim::preflight::scanWithPlugin(settings);
  EXPECT_EQ(report.outcome, hostsim::preflight::FileOutcome::Hits) << report.message;
  EXPECT_EQ(report.hits.size(), 1u);
  // Text is measured for the dialogs' layout; the one drawing is the background the plug-in's dialog
  // view erases when the framework begins a paint of its own to read the window's resolution.
  std::set<std::string> calls;
  for (const winstub::DrawLog::Call& call : log.calls())
    if (call.name != "GetTextExtentPoint32W" && !(call.name == "DrawTextW" && (call.arguments.at(0) & DT_CALCRECT)))
      calls.insert(call.name);
  EXPECT_EQ(calls, std::set<std::string>{"PatBlt"});
  EXPECT_FALSE(winstub::paintsOnlyWhenLooked());
}

// A check makes the host's application data in memory unless TMPDIR says where temporary files go
// (as it does for the tests, whose files stay in their build tree).
TEST(PluginScan, TheHostsApplicationDataIsMadeInMemoryUnlessTmpdirSaysWhere) {
  const char* set = std::getenv("TMPDIR");
  ASSERT_TRUE(set && *set) << "the tests run with TMPDIR in their build tree";
  const std::string tmpdir = set;
  EXPECT_EQ(hostsim::preflight::appDataFolder(), "");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(hostsim::preflight::appDataFolder(), hostsim::preflight::memoryFolder());
  ::setenv("TMPDIR", "", 1);
  EXPECT_EQ(hostsim::preflight::appDataFolder(), hostsim::preflight::memoryFolder());
  ::setenv("TMPDIR", tmpdir.c_str(), 1);

  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, tmpdir.c_str(), IN_CREATE | IN_ONLYDIR), 0);
  testpdf::PdfWriter pdf;
  pdf.addPage("0 0 0 1 k 10 10 50 50 re f");
  hostsim::preflight::PluginScanSettings settings;
  settings.pluginPath = QEN_PLUGIN_FILE;
  settings.file = pdf.writeFile("scan-app-data.pdf");
  settings.openOptions.colorModel = 2;
  EXPECT_EQ(hostsim::preflight::scanWithPlugin(settings).outcome, hostsim::preflight::FileOutcome::Clean);
  const char* after = std::getenv("TMPDIR");
  EXPECT_EQ(after ? after : "", tmpdir);
  std::vector<std::string> made;
  alignas(inotify_event) char events[64 * 1024];
  for (ssize_t length; (length = read(watch, events, sizeof events)) > 0;)
    for (char* at = events; at < events + length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0 && std::string(event->name).rfind("hostsim-appdata-", 0) == 0) made.push_back(event->name);
      at += sizeof(inotify_event) + event->len;
    }
  close(watch);
  // Other tests may make theirs there too.
  EXPECT_GE(made.size(), 1u);
}

}  // namespace
