// The runner's jobs run in processes forked from the caller's: what each writes and the status it
// ends with come back to the caller, and nothing a job changes reaches the caller's memory.
#include <gtest/gtest.h>

#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "hostsim/preflight/JobRunner.h"

namespace {

using hostsim::preflight::JobResult;
using hostsim::preflight::JobRunner;

int gTouchedByJobs = 0;

TEST(PreflightJobRunner, EachJobRunsInAProcessOfItsOwnAndHandsBackItsOutputAndStatus) {
  std::map<size_t, JobResult> results;
  JobRunner runner(3, 60);
  runner.run(
      5,
      [](size_t index) {
        gTouchedByJobs += 1;
        std::cout << "job " << index << " saw " << gTouchedByJobs << "\n";
        if (index == 3) std::cerr << "job 3 complains\n";
        return static_cast<int>(index) * 10;
      },
      [&](size_t index, JobResult& result) { results[index] = result; });

  ASSERT_EQ(results.size(), 5u);
  for (size_t index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    const JobResult& result = results[index];
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.status, static_cast<int>(index) * 10);
    // Each job starts from the caller's memory, not from another job's.
    EXPECT_EQ(result.out, "job " + std::to_string(index) + " saw 1\n");
    EXPECT_EQ(result.err, index == 3 ? "job 3 complains\n" : "");
  }
  EXPECT_EQ(gTouchedByJobs, 0);
}

// A lock held by another thread would stay held in the child for ever: the job is refused instead.
TEST(PreflightJobRunner, AProcessOfSeveralThreadsForksNoJob) {
  std::mutex mutex;
  std::condition_variable wake;
  bool done = false;
  std::thread waiting([&] {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [&] { return done; });
  });
  std::map<size_t, JobResult> results;
  JobRunner(2, 60).run(
      1, [](size_t) { return 0; }, [&](size_t index, JobResult& result) { results[index] = result; });
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  wake.notify_one();
  waiting.join();

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].failure,
            "it could not be started: this process runs 2 threads, and only a process of one thread forks safely");
}

}  // namespace
