// Runs a piece of work once per job, each in a process of its own forked from this one, up to a
// number of processes at once, each with its standard output and error read whole. A process that
// runs past the time-out is killed. A crash or hang of one process ends no other.
//
// A forked process starts with this one's libraries loaded and linked, where a process started from
// the program anew would link them again; on a machine of many cores that start-up, not the work,
// is what keeps processes from running side by side. Fork only from a process of one thread.
//
// A process ends with `_exit`, its output flushed, so that none of this process's exit handlers run
// in it, and it is killed when this process ends, however that ends.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace hostsim {
namespace preflight {

struct JobResult {
  // Why the process gave no ordinary end: "" when it exited (see `status`), else a sentence ("it was
  // killed by signal 6 (Aborted)", "it ran past the time-out of 2 s and was stopped", "it could not
  // be started: ...").
  std::string failure;
  int status = 0;
  std::string out;
  std::string err;
  // Whether the output or the error output ran past the runner's limit: what is past it is dropped.
  bool cut = false;
  double seconds = 0;
};

// The threads of this process.
size_t threadCount();

class JobRunner {
 public:
  // The work of job `index`, run in its own process: what it writes to the standard output and error
  // is the job's, and what it returns is the process's exit status. It may also end the process.
  using Work = std::function<int(size_t index)>;

  // At most `processes` at once; each one is killed after `timeoutSeconds` of real time. Of each
  // process's output and of its error output, the first `outputLimit` bytes are kept.
  JobRunner(size_t processes, double timeoutSeconds, size_t outputLimit = kOutputLimit);

  static constexpr size_t kOutputLimit = size_t(64) << 20;

  // Runs jobs 0 to `jobs` - 1; `done(index, result)` is called as each ends, in the order they end.
  void run(size_t jobs, const Work& work, const std::function<void(size_t, JobResult&)>& done);

 private:
  size_t processes_;
  double timeoutSeconds_;
  size_t outputLimit_;
};

}  // namespace preflight
}  // namespace hostsim
