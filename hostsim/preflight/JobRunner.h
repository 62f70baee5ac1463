// Runs a program once per job, up to a number of processes at once, each with its standard output
// and error read whole. A process that runs past the time-out is killed. A crash or hang of one
// process ends no other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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
  double seconds = 0;
};

class JobRunner {
 public:
  // `program` runs each job with the job's arguments; at most `processes` at once; each one is killed
  // after `timeoutSeconds` of real time.
  JobRunner(std::string program, size_t processes, double timeoutSeconds);

  // Runs every job; `done(index, result)` is called as each ends, in the order they end.
  void run(const std::vector<std::vector<std::string>>& jobs, const std::function<void(size_t, JobResult&)>& done);

 private:
  std::string program_;
  size_t processes_;
  double timeoutSeconds_;
};

}  // namespace preflight
}  // namespace hostsim
