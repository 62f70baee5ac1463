// The work shared by every file's check, done before the checks are forked: afterwards the plug-in's
// library is loaded and the process has one thread again (the text engine's own has ended), so that
// it still forks. The wait for that thread runs on a pretend clock here.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "hostsim/preflight/JobRunner.h"
#include "hostsim/preflight/WarmUp.h"

namespace {

using std::chrono::milliseconds;

TEST(PreflightWarmUp, LoadsThePluginAndLeavesAProcessThatStillForks) {
  EXPECT_TRUE(hostsim::preflight::warmUpChecks(QEN_PLUGIN_FILE));
  void* loaded = dlopen(QEN_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  if (loaded) dlclose(loaded);
  EXPECT_EQ(hostsim::preflight::threadCount(), 1u);
}

// The wait for one thread, its threads counted and its time passed by the test: the time passed
// only in its pauses.
struct PretendWait {
  // The threads the process runs after each pause (the last stays).
  std::vector<size_t> threadsAfterPauses;
  milliseconds passed{0};
  size_t pauses = 0;

  hostsim::preflight::ThreadWait wait(milliseconds limit, milliseconds step) {
    hostsim::preflight::ThreadWait wait;
    wait.threads = [this] { return threadsAfterPauses[std::min(pauses, threadsAfterPauses.size() - 1)]; };
    wait.pause = [this](milliseconds time) {
      passed += time;
      ++pauses;
    };
    wait.limit = limit;
    wait.step = step;
    return wait;
  }
};

TEST(PreflightWarmUp, WaitsForTheLastOtherThreadUpToTheLimit) {
  struct Case {
    const char* what;
    std::vector<size_t> threads;
    milliseconds limit;
    milliseconds step;
    bool oneLeft;
    size_t pauses;
  };
  const Case cases[] = {
      {"one thread from the start", {1}, milliseconds(2000), milliseconds(1), true, 0},
      {"the other threads end after three pauses", {3, 2, 2, 1}, milliseconds(2000), milliseconds(1), true, 3},
      {"a thread that never ends: the whole limit, no more", {2}, milliseconds(2000), milliseconds(1), false, 2000},
      {"it ends at the last pause before the limit", {2, 2, 2, 1}, milliseconds(30), milliseconds(10), true, 3},
      {"it would end one pause past the limit", {2, 2, 2, 2, 1}, milliseconds(30), milliseconds(10), false, 3},
      {"no time to wait at all", {2, 1}, milliseconds(0), milliseconds(1), false, 0},
  };
  for (const Case& c : cases) {
    PretendWait pretend{c.threads};
    EXPECT_EQ(hostsim::preflight::waitForOneThread(pretend.wait(c.limit, c.step)), c.oneLeft) << c.what;
    EXPECT_EQ(pretend.pauses, c.pauses) << c.what;
    EXPECT_EQ(pretend.passed, c.step * static_cast<int>(c.pauses)) << c.what;
  }
}

TEST(PreflightWarmUp, SaysSoWhenAThreadOutlivesTheWait) {
  PretendWait pretend{{2}};
  EXPECT_FALSE(hostsim::preflight::warmUpChecks(QEN_PLUGIN_FILE, pretend.wait(milliseconds(50), milliseconds(1))));
  EXPECT_EQ(pretend.passed, milliseconds(50));
}

}  // namespace
