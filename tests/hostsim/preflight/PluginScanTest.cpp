// The parts a PDF is scanned in: at most the host's artboards' pages each, the pages chosen in order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hostsim/preflight/PluginScan.h"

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
      // A page past the last: no parts, the import refuses.
      {10, {{9, 11}}, 1000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(pageParts(c.count, c.chosen, c.perPart), c.parts);
  }
}

}  // namespace
