// The work shared by every file's check, done before the checks are forked: afterwards the plug-in's
// library is loaded and the process has one thread again (the text engine's own has ended), so that
// it still forks. The wait for that thread runs on a pretend clock here. A check's process then lays
// the UI's text out without starting a thread, and grows its heap in huge pages.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/preflight/JobRunner.h"
#include "hostsim/preflight/WarmUp.h"
#include "platform/win/WinGdi.h"

namespace {

// The threads this process started, counted as they are created.
std::atomic<int> threadsStarted{0};

}  // namespace

// Every thread of the process, the text engine's too, is created through here.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  ++threadsStarted;
  return create(thread, attributes, routine, argument);
}

namespace {

using std::chrono::milliseconds;

// Lays out, as the UI's edit fields and alerts do, a text and an empty one in the UI's face; returns
// the threads that started meanwhile.
int threadsStartedByTheUisText() {
  const int before = threadsStarted;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  const HGDIOBJ previous = SelectObject(dc, font);
  for (const char16_t* text : {u"OK", u""}) {
    RECT box{0, 0, 100, 20};
    DrawTextW(dc, text, -1, &box, DT_SINGLELINE | DT_CALCRECT);
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  return threadsStarted - before;
}

// The minor page faults of this process so far.
long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

bool hugePagesAvailable() {
  std::string mode;
  std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), mode);
  return !mode.empty() && mode.find("[never]") == std::string::npos;
}

TEST(PreflightWarmUp, LoadsThePluginAndLeavesAProcessThatStillForks) {
  EXPECT_EQ(hostsim::preflight::warmUpChecks(QEN_PLUGIN_FILE), "");
  void* loaded = dlopen(QEN_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  if (loaded) dlclose(loaded);
  EXPECT_EQ(hostsim::preflight::threadCount(), 1u);
}

// In a process of its own (a new run of this program), as the command's: after the warm-up, the text
// the UI lays out starts no thread, where the text engine would otherwise look a face up on threads of
// its own in every check's process.
TEST(PreflightWarmUp, LeavesNothingForTheUisTextToStartAThreadFor) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        if (!hostsim::preflight::warmUpChecks(QEN_PLUGIN_FILE).empty()) std::_Exit(100);
        std::_Exit(threadsStartedByTheUisText());
      },
      ::testing::ExitedWithCode(0), "");
}

// In a process of its own, as a check's: 16 MB of small allocations, written, cost a page fault per
// huge page (and per page below the first huge page's boundary, at most 512), not one per page
// (about 4,000).
TEST(PreflightWarmUp, AChecksHeapGrowsInHugePages) {
  if (mallinfo2().arena == 0) GTEST_SKIP() << "malloc is a sanitizer's here";
  if (!hugePagesAvailable()) GTEST_SKIP() << "the kernel gives no huge pages here";
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        if (!hostsim::preflight::growHeapInHugePages(size_t(64) << 20)) std::_Exit(100);
        const long before = minorFaults();
        std::vector<char*> taken;
        for (int i = 0; i < 16384; ++i) {
          taken.push_back(static_cast<char*>(std::malloc(1000)));
          for (int at = 0; at < 1000; at += 64) taken.back()[at] = 1;
        }
        const long faults = minorFaults() - before;
        for (char* each : taken) std::free(each);
        std::_Exit(faults < 1000 ? 0 : 101);
      },
      ::testing::ExitedWithCode(0), "");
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
  EXPECT_EQ(hostsim::preflight::warmUpChecks(QEN_PLUGIN_FILE, pretend.wait(milliseconds(50), milliseconds(1))),
            "the process still runs 2 threads after waiting 50 ms for the text engine's to end, and no check is "
            "forked from a process of several threads");
  EXPECT_EQ(pretend.passed, milliseconds(50));
}

}  // namespace
