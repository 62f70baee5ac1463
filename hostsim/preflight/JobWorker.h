// The two ends of a worker's control socket: the runner hands a job to a worker with the job's
// index and the write ends of its output, error and report pipes; the worker runs it with the first
// two as its standard output and error and the third as its report's, closes them, and answers with
// the job's status.
#pragma once

#include <cstddef>
#include <functional>

namespace hostsim {
namespace preflight {

// The exit status of a job whose work threw, or of a worker that could not take its job.
constexpr int kWorkFailed = 70;

// The write ends a job is handed: its standard output, its error output and its report.
constexpr size_t kJobEnds = 3;

// Hands job `index` to the worker at the other end of `control`, with its write ends (the caller's
// copies stay the caller's to close). False when the worker is gone.
bool sendJob(int control, size_t index, const int (&ends)[kJobEnds]);

// The status a worker answered for its job; false when it ended first.
bool receiveStatus(int control, int& status);

// The worker's side: runs each job handed over `control`, `work(index, report)` with the job's report
// end, until the runner closes it, then ends the process with `_exit`. Its standard input is
// /dev/null, and so are its standard output and error between jobs; its streams start without the
// errors the caller's had.
[[noreturn]] void serveJobs(int control, const std::function<int(size_t, int)>& work);

}  // namespace preflight
}  // namespace hostsim
