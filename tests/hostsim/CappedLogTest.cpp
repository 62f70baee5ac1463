#include "hostsim/CappedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Appends `count` numbered lines, then expects a bounded, unbroken run that ends with the last line
// (so a log that never reached the limit is whole).
template <class Line, class Make>
void expectRecentRun(int count, Make make, int (*number)(const Line&)) {
  std::vector<Line> log;
  for (int i = 0; i < count; ++i) hostsim::appendCapped(log, make(i));
  ASSERT_FALSE(log.empty());
  EXPECT_LE(log.size(), hostsim::kLogLimit);
  EXPECT_EQ(number(log.back()), count - 1);
  EXPECT_EQ(number(log.front()), count - static_cast<int>(log.size()));
  for (size_t i = 1; i < log.size(); ++i) ASSERT_EQ(number(log[i]), number(log[i - 1]) + 1) << i;
}

TEST(CappedLog, ShortLogsAreKeptWholeAndLongOnesKeepTheirMostRecentLines) {
  const int limit = static_cast<int>(hostsim::kLogLimit);
  for (int count : {1, limit, limit + 1, 3 * limit + 7}) {
    SCOPED_TRACE(count);
    expectRecentRun<int>(
        count, [](int i) { return i; }, [](const int& line) { return line; });
    expectRecentRun<std::pair<std::string, int>>(
        count, [](int i) { return std::make_pair(std::string("suite"), i); },
        [](const std::pair<std::string, int>& line) { return line.second; });
  }
}

}  // namespace
