// The runner's jobs run in worker processes forked from the caller's: what each writes, its report and
// the status it ends with come back to the caller, apart from every other job's, and nothing a job
// changes reaches the caller's memory. Under limits of open files, processes or memory, a job waits
// for what it needs or says what ran out.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "hostsim/preflight/JobRunner.h"

namespace {

using hostsim::preflight::JobResult;
using hostsim::preflight::JobRunner;

int gTouchedByJobs = 0;

// Its report comes on a descriptor of its own, apart from the standard output a library may print to.
TEST(PreflightJobRunner, EachJobRunsInAProcessOfItsOwnAndHandsBackItsOutputReportAndStatus) {
  std::map<size_t, JobResult> results;
  JobRunner runner(3, 60, JobRunner::kOutputLimit, 1);
  runner.run(
      5,
      [](size_t index, int report) {
        gTouchedByJobs += 1;
        std::cout << "job " << index << " saw " << gTouchedByJobs << "\n";
        if (index == 3) std::cerr << "job 3 complains\n";
        const std::string text = "report " + std::to_string(index);
        if (::write(report, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 1;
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
    EXPECT_EQ(result.report, "report " + std::to_string(index));
  }
  EXPECT_EQ(gTouchedByJobs, 0);
}

// A worker runs its share of jobs one after another, each job's output its own.
TEST(PreflightJobRunner, AWorkerRunsUpToItsShareOfJobsOneAfterAnother) {
  constexpr size_t kJobs = 10;
  constexpr size_t kShare = 3;
  std::map<size_t, JobResult> results;
  JobRunner(2, 60, JobRunner::kOutputLimit, kShare)
      .run(
          kJobs,
          [](size_t index, int) {
            gTouchedByJobs += 1;
            std::cout << ::getpid() << " " << gTouchedByJobs;
            std::cerr << "job " << index;  // left in the stream's buffer: the job's end flushes it
            return static_cast<int>(index);
          },
          [&](size_t index, JobResult& result) { results[index] = result; });

  ASSERT_EQ(results.size(), kJobs);
  std::map<std::string, std::vector<int>> seenByWorker;
  for (size_t index = 0; index < kJobs; ++index) {
    SCOPED_TRACE(index);
    const JobResult& result = results[index];
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.status, static_cast<int>(index));
    EXPECT_EQ(result.err, "job " + std::to_string(index));
    const size_t space = result.out.find(' ');
    ASSERT_NE(space, std::string::npos) << result.out;
    seenByWorker[result.out.substr(0, space)].push_back(std::stoi(result.out.substr(space + 1)));
  }
  // Each worker's jobs found what the ones before them left, and no worker ran more than its share.
  EXPECT_EQ(seenByWorker.size(), (kJobs + kShare - 1) / kShare);
  for (auto& [worker, seen] : seenByWorker) {
    SCOPED_TRACE(worker);
    std::sort(seen.begin(), seen.end());
    ASSERT_LE(seen.size(), kShare);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i) + 1);
  }
  EXPECT_EQ(gTouchedByJobs, 0);
}

// A job that crashes, hangs, throws or ends its worker ends no other job: those after it run in a new
// worker.
TEST(PreflightJobRunner, AJobThatEndsItsWorkerEndsNoOtherJob) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string failure;
    int status;
    std::string out;
    std::string errStart;
    bool endsWorker;
  };
  const std::vector<Case> cases = {
      {"crashes", [] { std::abort(); }, "it was killed by signal 6 (Aborted)", 0, "", "", true},
      {"ends its process", [] { std::cout << "ending" << std::flush, std::_Exit(4); }, "", 4, "ending", "", true},
      {"throws", [] { throw std::runtime_error("bad file"); }, "", 70, "", "hostsim: the check failed: bad file\n",
       false},
      {"hangs", [] { ::pause(); }, "it ran past the time-out of 1 s and was stopped", 0, "", "", true},
      // Its streams' errors and what they hold stay its own: the next job's output is whole.
      {"closes its output",
       [] {
         ::close(STDOUT_FILENO);
         ::close(STDERR_FILENO);
         std::cout << "lost" << std::flush;
         std::cerr << "lost";
         std::printf("lost");
       },
       "", 0, "", "", false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    std::map<size_t, JobResult> results;
    JobRunner(1, 1).run(
        3,
        [&each](size_t index, int) {
          if (index == 1) each.act();
          std::cout << ::getpid();
          return 0;
        },
        [&](size_t index, JobResult& result) { results[index] = result; });
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].failure, each.failure);
    EXPECT_EQ(results[1].status, each.status);
    EXPECT_EQ(results[1].out, each.out);
    EXPECT_EQ(results[1].err.substr(0, each.errStart.size()), each.errStart);
    for (const size_t index : {0, 2}) {
      EXPECT_EQ(results[index].failure, "");
      EXPECT_EQ(results[index].status, 0);
    }
    // The job after the one that ended its worker ran in another.
    EXPECT_EQ(results[0].out != results[2].out, each.endsWorker) << results[0].out << " " << results[2].out;
  }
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
      1, [](size_t, int) { return 0; }, [&](size_t index, JobResult& result) { results[index] = result; });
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

// An exit handler of the caller's runs in the caller, not again in each job.
TEST(PreflightJobRunner, AJobEndsWithoutRunningTheCallersExitHandlers) {
  static const pid_t caller = ::getpid();
  static bool registered = false;
  if (!registered)
    std::atexit([] {
      if (::getpid() != caller) std::cerr << "the caller's exit handler ran\n";
    });
  registered = true;
  std::map<size_t, JobResult> results;
  JobRunner(1, 60).run(
      2,
      [](size_t index, int) {
        std::cout << "job " << index;  // left in the stream's buffer: the job's end flushes it
        return 3;
      },
      [&](size_t index, JobResult& result) { results[index] = result; });
  ASSERT_EQ(results.size(), 2u);
  for (size_t index = 0; index < 2; ++index) {
    EXPECT_EQ(results[index].status, 3);
    EXPECT_EQ(results[index].out, "job " + std::to_string(index));
    EXPECT_EQ(results[index].err, "");
  }
}

// Of each of a job's streams the runner keeps its limit, and says which it cut.
TEST(PreflightJobRunner, OfAJobsOutputTheRunnerKeepsItsLimitAndSaysWhichItCut) {
  struct Case {
    size_t out, err, report;
  };
  const Case cases[] = {{1000, 10, 0}, {300000, 5000, 1000}, {10, 1001, 20}, {0, 0, 200000}};
  std::map<size_t, JobResult> results;
  JobRunner(2, 60, 1000)
      .run(
          std::size(cases),
          [&cases](size_t index, int report) {
            const Case& c = cases[index];
            std::cout << std::string(c.out, 'x') << std::flush;
            std::cerr << std::string(c.err, 'e');
            const std::string text(c.report, 'r');
            for (size_t written = 0; written < text.size();) {
              const ssize_t count = ::write(report, text.data() + written, text.size() - written);
              if (count <= 0) return 1;
              written += static_cast<size_t>(count);
            }
            return 0;
          },
          [&](size_t index, JobResult& result) { results[index] = result; });
  ASSERT_EQ(results.size(), std::size(cases));
  for (size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(index);
    const Case& c = cases[index];
    const JobResult& result = results[index];
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string(std::min<size_t>(c.out, 1000), 'x'));
    EXPECT_EQ(result.err, std::string(std::min<size_t>(c.err, 1000), 'e'));
    EXPECT_EQ(result.report, std::string(std::min<size_t>(c.report, 1000), 'r'));
    EXPECT_EQ(result.outCut, c.out > 1000);
    EXPECT_EQ(result.errCut, c.err > 1000);
    EXPECT_EQ(result.reportCut, c.report > 1000);
  }
}

// A caller started with a standard stream closed: the runner's pipes and sockets take none of their
// numbers, in the caller or in a worker, and each job's output still ends with the job.
TEST(PreflightJobRunner, AJobRunsWhicheverOfTheCallersStandardStreamsAreClosed) {
  const std::vector<std::vector<int>> cases = {
      {STDERR_FILENO}, {STDOUT_FILENO}, {STDOUT_FILENO, STDERR_FILENO}, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}};
  for (const std::vector<int>& closed : cases) {
    SCOPED_TRACE(::testing::PrintToString(closed));
    std::map<int, int> saved;
    for (const int fd : closed) {
      saved[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
      ::close(fd);
    }
    std::map<size_t, JobResult> results;
    JobRunner(2, 5).run(
        4,
        [](size_t index, int) {
          std::cout << "out " << index;
          std::cerr << "err " << index;
          return static_cast<int>(index);
        },
        [&](size_t index, JobResult& result) { results[index] = result; });
    for (const auto& [fd, copy] : saved) {
      ::dup2(copy, fd);
      ::close(copy);
    }
    ASSERT_EQ(results.size(), 4u);
    for (size_t index = 0; index < 4; ++index) {
      SCOPED_TRACE(index);
      EXPECT_EQ(results[index].failure, "");
      EXPECT_EQ(results[index].status, static_cast<int>(index));
      EXPECT_EQ(results[index].out, "out " + std::to_string(index));
      EXPECT_EQ(results[index].err, "err " + std::to_string(index));
    }
  }
}

// What the caller does with a result may throw: the runner's workers, the one still running a job
// too, are stopped and waited for before the exception leaves it.
TEST(PreflightJobRunner, AnExceptionFromTheCallerLeavesNoWorkerBehind) {
  int pids[2];
  int go[2];
  ASSERT_EQ(::pipe(pids), 0);
  ASSERT_EQ(::pipe(go), 0);
  EXPECT_THROW(JobRunner(2, 60).run(
                   2,
                   [&](size_t index, int) {
                     const pid_t self = ::getpid();
                     if (::write(pids[1], &self, sizeof self) != sizeof self) return 1;
                     char byte = 0;
                     // Job 0 ends once job 1 has started; job 1 never ends.
                     if (index == 0) return ::read(go[0], &byte, 1) == 1 ? 0 : 1;
                     if (::write(go[1], &byte, 1) != 1) return 1;
                     for (;;) ::pause();
                   },
                   [](size_t, JobResult&) { throw std::runtime_error("the caller fails"); }),
               std::runtime_error);
  std::vector<pid_t> workers(2);
  for (pid_t& worker : workers) ASSERT_EQ(::read(pids[0], &worker, sizeof worker), ssize_t(sizeof worker));
  for (const int fd : {pids[0], pids[1], go[0], go[1]}) ::close(fd);
  for (const pid_t worker : workers) {
    errno = 0;
    const pid_t got = ::waitpid(worker, nullptr, WNOHANG);
    EXPECT_EQ(got, -1) << "worker " << worker << " is still there";
    EXPECT_EQ(errno, ECHILD);
    if (got == 0) ::kill(worker, SIGKILL), ::waitpid(worker, nullptr, 0);
  }
}

// A caller may have been started with SIGCHLD ignored, where nothing is left to wait for: the ends of
// its workers are still told apart.
TEST(PreflightJobRunner, AWorkersEndIsToldWhenTheCallerIgnoresSigchld) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &previous), 0);
  std::map<size_t, JobResult> results;
  JobRunner(1, 5).run(
      3,
      [](size_t index, int) {
        if (index == 0) std::cout << "ending" << std::flush, std::_Exit(4);
        if (index == 1) std::abort();
        return 0;
      },
      [&](size_t index, JobResult& result) { results[index] = result; });
  struct sigaction after {};
  ::sigaction(SIGCHLD, &previous, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].failure, "");
  EXPECT_EQ(results[0].status, 4);
  EXPECT_EQ(results[0].out, "ending");
  EXPECT_EQ(results[1].failure, "it was killed by signal 6 (Aborted)");
  EXPECT_EQ(results[2].failure, "");
  EXPECT_EQ(results[2].status, 0);
}

// A worker cannot be started (here: the caller has started a thread) while another is working: the
// job waits for that one instead of failing.
TEST(PreflightJobRunner, WhenNoWorkerCanBeStartedAJobWaitsForOneAtWork) {
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::mutex mutex;
  std::condition_variable wake;
  bool done = false;
  std::thread waiting;
  std::map<size_t, JobResult> results;
  JobRunner(2, 60).run(
      3,
      [&go](size_t index, int) {
        char byte = 0;
        // Job 0 ends its worker; job 1 ends once job 0's result is in.
        if (index == 0) std::_Exit(0);
        if (index == 1 && ::read(go[0], &byte, 1) != 1) return 1;
        return 0;
      },
      [&](size_t index, JobResult& result) {
        results[index] = result;
        if (index != 0) return;
        waiting = std::thread([&] {
          std::unique_lock<std::mutex> lock(mutex);
          wake.wait(lock, [&] { return done; });
        });
        char byte = 0;
        if (::write(go[1], &byte, 1) != 1) ADD_FAILURE() << "job 1 is not told to end";
      });
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  wake.notify_one();
  if (waiting.joinable()) waiting.join();
  ::close(go[0]);
  ::close(go[1]);
  ASSERT_EQ(results.size(), 3u);
  for (const size_t index : {1, 2}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(results[index].failure, "");
    EXPECT_EQ(results[index].status, 0);
  }
}

// The caller killed in the middle of its jobs: none of them is left running.
TEST(PreflightJobRunner, KillingTheCallerEndsEveryJobItRuns) {
  constexpr size_t kJobs = 3;
  int started[2];
  ASSERT_EQ(::pipe(started), 0);
  const pid_t caller = ::fork();
  ASSERT_GE(caller, 0);
  if (caller == 0) {
    ::close(started[0]);
    JobRunner(kJobs, 600)
        .run(
            kJobs,
            [&started](size_t, int) {
              const pid_t self = ::getpid();
              if (::write(started[1], &self, sizeof self) != sizeof self) return 1;
              for (;;) ::pause();
            },
            [](size_t, JobResult&) {});
    ::_exit(0);
  }
  ::close(started[1]);
  std::vector<pid_t> jobs;
  std::vector<pollfd> ends;
  for (pollfd wait{started[0], POLLIN, 0}; jobs.size() < kJobs && ::poll(&wait, 1, 10000) == 1;) {
    pid_t job = 0;
    if (::read(started[0], &job, sizeof job) != sizeof job) break;
    jobs.push_back(job);
    // Readable once the process has ended.
    ends.push_back({static_cast<int>(::syscall(SYS_pidfd_open, job, 0)), POLLIN, 0});
  }
  ::close(started[0]);
  ::kill(caller, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(caller, &status, 0), caller);
  ASSERT_EQ(jobs.size(), kJobs);

  size_t ended = 0;
  for (pollfd& end : ends) {
    ASSERT_GE(end.fd, 0);
    ended += ::poll(&end, 1, 10000) == 1;
  }
  EXPECT_EQ(ended, kJobs);
  for (size_t i = 0; i < jobs.size(); ++i) {
    ::kill(jobs[i], SIGKILL);
    ::close(ends[i].fd);
  }
}

// The highest descriptor this process has open.
int highestOpenFd() {
  int highest = STDERR_FILENO;
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    const int own = ::dirfd(fds);
    while (const dirent* entry = ::readdir(fds))
      if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own)
        highest = std::max(highest, std::atoi(entry->d_name));
    ::closedir(fds);
  }
  return highest;
}

// Runs many jobs in many workers under a limit of open files that leaves room for a few pipes;
// returns the jobs that did not run as they should, each named on the error output.
int wrongJobsUnderALimitOfOpenFiles() {
  constexpr size_t kJobs = 24;
  const rlim_t few = static_cast<rlim_t>(highestOpenFd() + 1 + 12);
  const rlimit limit{few, few};
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 100;
  std::map<size_t, JobResult> results;
  JobRunner(8, 60).run(
      kJobs,
      [](size_t index, int report) {
        std::cout << "job " << index;
        return ::write(report, "r", 1) == 1 ? 0 : 1;
      },
      [&](size_t index, JobResult& result) { results[index] = result; });
  int wrong = static_cast<int>(kJobs - results.size());
  for (const auto& [index, result] : results)
    if (!result.failure.empty() || result.status != 0 || result.out != "job " + std::to_string(index) ||
        result.report != "r") {
      std::cerr << "job " << index << ": " << result.failure << "\n";
      ++wrong;
    }
  return wrong;
}

// Each job waits for the pipes of one at work, as it waits for a worker that cannot be forked, and
// every job runs. (In a process of its own, whose limit it is.)
TEST(PreflightJobRunner, AJobThatCannotGetItsPipesWaitsForOneAtWork) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(std::_Exit(wrongJobsUnderALimitOfOpenFiles()), ::testing::ExitedWithCode(0), "");
}

// A worker killed at its job's time-out may be slow to end (here a tracer holds its end back, as a
// read from a file system that stalls would): the runner does not wait for that, and the job's
// result comes at the time-out.
TEST(PreflightJobRunner, AJobStoppedAtItsTimeOutIsNotWaitedForWhileItsWorkerEnds) {
  int release[2];
  int told[2];
  ASSERT_EQ(::pipe(release), 0);
  ASSERT_EQ(::pipe(told), 0);
  std::map<size_t, JobResult> results;
  JobRunner(1, 0.5).run(
      1,
      [&](size_t, int) {
        int go[2];
        int ready[2];
        if (::pipe(go) != 0 || ::pipe(ready) != 0) return 1;
        const pid_t tracer = ::fork();
        if (tracer < 0) return 1;
        char byte = 0;
        if (tracer == 0) {
          // The tracer: the worker's end is seen by it alone until it lets go, when it is released
          // or after 10 s.
          const bool traced = ::read(go[0], &byte, 1) == 1 && ::ptrace(PTRACE_SEIZE, ::getppid(), 0, 0) == 0;
          byte = traced ? 'y' : 'n';
          if (::write(ready[1], &byte, 1) != 1 || !traced) ::_exit(0);
          pollfd wait{release[0], POLLIN, 0};
          byte = ::poll(&wait, 1, 10000) == 1 ? 'r' : 't';
          if (::write(told[1], &byte, 1) != 1) ::_exit(1);
          ::_exit(0);
        }
        ::prctl(PR_SET_PTRACER, tracer);
        if (::write(go[1], &byte, 1) != 1 || ::read(ready[0], &byte, 1) != 1) return 1;
        if (byte != 'y') return 2;
        for (;;) ::pause();
      },
      [&](size_t index, JobResult& result) {
        results[index] = result;
        if (::write(release[1], "x", 1) != 1) ADD_FAILURE() << "the tracer is not released";
      });
  ASSERT_EQ(results.size(), 1u);
  if (results[0].status == 2) GTEST_SKIP() << "a process may not trace its parent here";
  EXPECT_EQ(results[0].failure, "it ran past the time-out of 0.5 s and was stopped");
  char byte = 0;
  pollfd wait{told[0], POLLIN, 0};
  ASSERT_EQ(::poll(&wait, 1, 15000), 1);
  ASSERT_EQ(::read(told[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'r') << "the runner waited for the killed worker to end before it gave the job's result";
  for (const int fd : {release[0], release[1], told[0], told[1]}) ::close(fd);
}

// SIGINT or SIGTERM stops a run: the job at work is handed back as stopped, its worker killed and
// waited for, and no job after it starts.
TEST(PreflightJobRunner, AStopSignalHandsBackTheJobAtWorkAndStartsNoOther) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    std::map<size_t, JobResult> results;
    hostsim::preflight::StopSignals stop;
    JobRunner(2, 60).run(
        4,
        [](size_t index, int) {
          // Job 1 waits until it is killed.
          while (index == 1) ::pause();
          return 0;
        },
        [&](size_t index, JobResult& result) {
          results[index] = result;
          if (index == 0) ::kill(::getpid(), signal);
        },
        &stop);
    EXPECT_EQ(stop.caught(), signal);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].failure, "");
    EXPECT_EQ(results[1].failure,
              "the run was stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
    errno = 0;
    EXPECT_EQ(::waitpid(results[1].worker, nullptr, WNOHANG), -1) << "its worker was waited for";
    EXPECT_EQ(errno, ECHILD);
  }
}

// A job whose memory ran out says which of the process's limits it ran into.
TEST(PreflightJobRunner, AJobThatRunsOutOfMemoryNamesTheLimitItRanInto) {
  // Above what any process here maps: 2^30 MiB.
  constexpr rlim_t kHigh = rlim_t{1} << 50;
  struct Case {
    bool addressSpace;
    bool data;
    std::string err;
  };
  const std::string failed = "hostsim: the check failed: out of memory";
  const Case cases[] = {
      {false, false, failed + "\n"},
      {true, false, failed + " (address space limit of 1073741824 MiB)\n"},
      {false, true, failed + " (data limit of 1073741824 MiB)\n"},
      {true, true, failed + " (address space limit of 1073741824 MiB, data limit of 1073741824 MiB)\n"},
  };
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_max != RLIM_INFINITY)
      GTEST_SKIP() << "this process runs under a hard limit of memory";
  }
  std::map<size_t, JobResult> results;
  JobRunner(1, 60, JobRunner::kOutputLimit, 1)
      .run(
          std::size(cases),
          [&cases](size_t index, int) {
            const rlimit addressSpace{cases[index].addressSpace ? kHigh : RLIM_INFINITY, RLIM_INFINITY};
            const rlimit data{cases[index].data ? kHigh : RLIM_INFINITY, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_AS, &addressSpace) != 0 || ::setrlimit(RLIMIT_DATA, &data) != 0) return 1;
            throw std::bad_alloc();
          },
          [&](size_t index, JobResult& result) { results[index] = result; });
  ASSERT_EQ(results.size(), std::size(cases));
  for (size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(results[index].status, 70);
    EXPECT_EQ(results[index].err, cases[index].err);
  }
}

}  // namespace
