/*
 * Checks two host suites through the host's function tables: the user suite's progress calls,
 * recorded in ProgressState and summarised as one event line, and the real-math suite's tolerance
 * comparison at and around its bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/Host.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "hostsim/suites/UserSuite.h"
#include "platform/host/AIRealMathSuite.h"

namespace {

TEST(HostProgress, TextOpensUpdatesMoveAndCloseLogsWhereItStopped) {
  hostsim::Host host;
  AIUserSuite* user = host.table<AIUserSuite>();
  ASSERT_NE(user, nullptr);
  HostUnicodeString text = hostsim::newHostString(host, "Searching art for white overprints...");
  user->SetProgressText(text);
  user->UpdateProgress(0, 5);
  user->UpdateProgress(2, 5);
  user->CloseProgress();
  // The event list below still holds a single line, so this close adds no event even though it is
  // counted in closes.
  user->CloseProgress();  // a second close has nothing to report

  const hostsim::ProgressState& progress = host.state<hostsim::ProgressState>();
  EXPECT_FALSE(progress.open);
  EXPECT_EQ(progress.updates, 2);
  EXPECT_EQ(progress.closes, 2);
  // Five entries for five suite calls, in call order; the two updates share one code and the two
  // closes another.
  EXPECT_EQ(progress.calls, (std::vector<int>{3, 1, 1, 4, 4}));
  EXPECT_EQ(host.events(),
            (std::vector<std::string>{"progress \"Searching art for white overprints...\" stopped at 2 of 5, closed"}));
}

TEST(HostRealMath, ToleranceIsInclusiveAtTheBound) {
  hostsim::Host host;
  AIRealMathSuite* math = host.table<AIRealMathSuite>();
  ASSERT_NE(math, nullptr);
  struct Case {
    double value, centre, tolerance;
    bool within;
  } const cases[] = {{0.4, 0, 0.5, true}, {-0.5, 0, 0.5, true}, {0.6, 0, 0.5, false}, {10.25, 10, 0.25, true}};
  for (const Case& c : cases) EXPECT_EQ(math->EqualWithinTol(c.value, c.centre, c.tolerance) != 0, c.within) << c.value;
}

}  // namespace
