// Runs a piece of work once per job in worker processes forked from this one, up to a number of
// workers at once, each running up to a number of jobs one after another. Each job's standard output
// and error, and its report (written to a descriptor of its own, apart from the standard output a
// library may print to), are read whole, apart from every other job's. A job that runs past the
// time-out is stopped with its worker, which is waited for once it has ended, never before. A crash
// or hang of one job ends no other: the jobs after it run in a new worker. A job that cannot get a
// worker or its pipes (a limit of processes or of open files) waits for one at work to end.
//
// A forked process starts with this one's libraries loaded and linked, where a process started from
// the program anew would link them again; on a machine of many cores that start-up, not the work,
// is what keeps processes from running side by side. A new process also pays, for every page it
// first touches, a fault that processes running side by side pay one at a time; a worker pays it
// once for all its jobs. Fork only from a process of one thread.
//
// A worker's first job starts from this process's memory, its later jobs from what the jobs before
// them left: a job that must find this process's memory alone gets a worker of its own
// (`jobsPerProcess` 1).
//
// A worker ends with `_exit`, its output flushed, so that none of this process's exit handlers run
// in it, and it is killed when this process ends, however that ends.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace hostsim {
namespace preflight {

struct JobResult {
  // Why the job gave no ordinary end: "" when it returned or its worker exited (see `status`), else a
  // sentence ("it was killed by signal 6 (Aborted)", "it ran past the time-out of 2 s and was
  // stopped", "it could not be started: ...").
  std::string failure;
  int status = 0;
  std::string out;
  std::string err;
  std::string report;
  // Whether the output, the error output or the report ran past the runner's limit: what is past it
  // is dropped.
  bool outCut = false;
  bool errCut = false;
  bool reportCut = false;
  double seconds = 0;
  // The worker process that ran the job (0 when none did).
  pid_t worker = 0;
};

// The threads of this process.
size_t threadCount();

// Where a standard stream is closed, /dev/null takes its place, open for reading alone: else a pipe,
// socket or file opened later would take its number (in a worker too, which puts its jobs' output
// there), and what is written there still fails as it did. The runner does it first.
void openStandardStreams();

// While it lives, SIGINT and SIGTERM (those the process does not ignore) stop a run rather than end
// the process: the handler keeps the first one's number and wakes the runner, which kills its
// workers, waits for them, hands each job they were running to `done` as stopped and returns. The
// caller then cleans up and ends the process by that signal (`raiseCaught`). Workers start with
// the signals' dispositions from before. One lives at a time.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal caught; 0 while none was.
  int caught() const;
  // Readable once a signal is caught.
  int descriptor() const { return wake_[0]; }
  // Ends the process by the signal caught, its default action restored; returns when none was.
  void raiseCaught();
  // In a forked worker: the dispositions from before, this process's descriptors closed.
  void leaveInWorker();

 private:
  int wake_[2] = {-1, -1};
  struct Previous;
  std::unique_ptr<Previous> previous_;
};

class JobRunner {
 public:
  // The work of job `index`, run in a worker process: what it writes to the standard output and
  // error, and to the descriptor `report` (closed after it), is the job's, and what it returns is the
  // job's status. It may also end the process, its exit status then the job's.
  using Work = std::function<int(size_t index, int report)>;

  // At most `processes` workers at once, each running at most `jobsPerProcess` jobs; each job is
  // stopped after `timeoutSeconds` of real time. Of each job's output, error output and report, the
  // first `outputLimit` bytes are kept.
  JobRunner(size_t processes, double timeoutSeconds, size_t outputLimit = kOutputLimit,
            size_t jobsPerProcess = kJobsPerProcess);

  static constexpr size_t kOutputLimit = size_t(64) << 20;
  // Enough that a worker's start-up is a small part of its jobs, few enough that what a job leaves in
  // its worker's memory lives only so long.
  static constexpr size_t kJobsPerProcess = 16;

  // Runs jobs 0 to `jobs` - 1; `done(index, result)` is called as each ends, in the order they end.
  // Should `done` throw, the workers still at work are killed, and every worker waited for, before
  // the exception leaves `run`.
  // With `stop`, a signal it catches stops the run: the jobs at work are handed to `done` with
  // `failure` saying so, the workers dead and waited for, and the jobs not started never.
  void run(size_t jobs, const Work& work, const std::function<void(size_t, JobResult&)>& done,
           StopSignals* stop = nullptr);

 private:
  size_t processes_;
  double timeoutSeconds_;
  size_t outputLimit_;
  size_t jobsPerProcess_;
};

}  // namespace preflight
}  // namespace hostsim
