#include "hostsim/preflight/JobRunner.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

namespace hostsim {
namespace preflight {

namespace {

using Clock = std::chrono::steady_clock;

// The exit status of a job whose work threw.
constexpr int kWorkFailed = 70;

// How often a process whose output has ended is looked at until it exits, in milliseconds.
constexpr int kExitPollMs = 5;

class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return ends_[0] >= 0; }
  int read() const { return ends_[0]; }
  int write() const { return ends_[1]; }
  void closeRead() { closeEnd(0); }
  void closeWrite() { closeEnd(1); }

 private:
  void closeEnd(int end) {
    if (ends_[end] >= 0) ::close(ends_[end]);
    ends_[end] = -1;
  }
  int ends_[2];
};

struct Running {
  size_t index = 0;
  pid_t pid = -1;
  Pipe out;
  Pipe err;
  Clock::time_point started;
  Clock::time_point deadline;
  JobResult result;
  bool exited = false;
};

std::string shownSeconds(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Runs the job's work in a process of its own, its input from /dev/null, its output into the job's
// pipes; the other jobs' pipes are closed there.
bool start(const JobRunner::Work& work, const std::vector<std::unique_ptr<Running>>& running, Running& job,
           std::string& why) {
  if (!job.out.ok() || !job.err.ok()) {
    why = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  // A lock another thread holds stays held in the child for ever.
  const size_t threads = threadCount();
  if (threads > 1) {
    why = "this process runs " + std::to_string(threads) + " threads, and only a process of one thread forks safely";
    return false;
  }
  // What this process has buffered is written once, by this process, not again by the child.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t parent = ::getpid();
  job.pid = ::fork();
  if (job.pid < 0) {
    why = std::strerror(errno);
    return false;
  }
  if (job.pid == 0) {
    // The child ends with this process, also when it is killed; if it ended before the child could
    // ask for that, the child ends now.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(kWorkFailed);
    const int input = ::open("/dev/null", O_RDONLY);
    if (input >= 0) ::dup2(input, STDIN_FILENO);
    if (input > STDERR_FILENO) ::close(input);
    ::dup2(job.out.write(), STDOUT_FILENO);
    ::dup2(job.err.write(), STDERR_FILENO);
    job.out.closeRead();
    job.out.closeWrite();
    job.err.closeRead();
    job.err.closeWrite();
    for (const auto& other : running) {
      other->out.closeRead();
      other->err.closeRead();
    }
    int status = kWorkFailed;
    try {
      status = work(job.index);
    } catch (const std::exception& error) {
      std::cerr << "hostsim: the check failed: " << error.what() << "\n";
    } catch (...) {
      std::cerr << "hostsim: the check failed with an exception that is not a std::exception\n";
    }
    // This process's static destructors and exit handlers are not the child's to run.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(status);
  }
  job.out.closeWrite();
  job.err.closeWrite();
  return true;
}

// Reads what is there, keeping no more than `limit` bytes in all; false at the end of the output.
bool drain(int fd, std::string& into, size_t limit, bool& cut) {
  char buffer[65536];
  const ssize_t count = ::read(fd, buffer, sizeof buffer);
  if (count > 0) {
    const size_t kept = std::min(static_cast<size_t>(count), limit - std::min(limit, into.size()));
    into.append(buffer, kept);
    cut = cut || kept < static_cast<size_t>(count);
    return true;
  }
  return count < 0 && (errno == EINTR || errno == EAGAIN);
}

void noteExit(Running& job, int status) {
  job.exited = true;
  if (WIFEXITED(status)) {
    job.result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status) && job.result.failure.empty()) {
    const int signal = WTERMSIG(status);
    const char* name = strsignal(signal);
    job.result.failure =
        "it was killed by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
  }
}

}  // namespace

size_t threadCount() {
  size_t count = 0;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(tasks))
      if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
  }
  return count;
}

JobRunner::JobRunner(size_t processes, double timeoutSeconds, size_t outputLimit)
    : processes_(std::max<size_t>(processes, 1)), timeoutSeconds_(timeoutSeconds), outputLimit_(outputLimit) {}

void JobRunner::run(size_t jobs, const Work& work, const std::function<void(size_t, JobResult&)>& done) {
  std::vector<std::unique_ptr<Running>> running;
  size_t next = 0;
  const auto timeout = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds_));
  while (next < jobs || !running.empty()) {
    while (next < jobs && running.size() < processes_) {
      auto job = std::make_unique<Running>();
      job->index = next++;
      job->started = Clock::now();
      job->deadline = job->started + timeout;
      std::string why;
      if (!start(work, running, *job, why)) {
        job->result.failure = "it could not be started: " + why;
        done(job->index, job->result);
        continue;
      }
      running.push_back(std::move(job));
    }
    if (running.empty()) continue;

    std::vector<pollfd> fds;
    Clock::time_point wake = Clock::time_point::max();
    bool waitingForExit = false;
    for (const auto& job : running) {
      if (job->out.read() >= 0) fds.push_back({job->out.read(), POLLIN, 0});
      if (job->err.read() >= 0) fds.push_back({job->err.read(), POLLIN, 0});
      if (job->out.read() < 0 && job->err.read() < 0) waitingForExit = true;
      wake = std::min(wake, job->deadline);
    }
    const auto untilWake = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count() + 1;
    const int waitMs =
        static_cast<int>(std::max<long long>(0, std::min<long long>(untilWake, waitingForExit ? kExitPollMs : 60000)));
    ::poll(fds.data(), fds.size(), waitMs);

    for (auto& job : running) {
      for (const pollfd& fd : fds) {
        if (!fd.revents) continue;
        JobResult& result = job->result;
        if (fd.fd == job->out.read() && !drain(fd.fd, result.out, outputLimit_, result.cut)) job->out.closeRead();
        if (fd.fd == job->err.read() && !drain(fd.fd, result.err, outputLimit_, result.cut)) job->err.closeRead();
      }
      int status = 0;
      if (job->out.read() < 0 && job->err.read() < 0 && ::waitpid(job->pid, &status, WNOHANG) == job->pid)
        noteExit(*job, status);
      if (!job->exited && Clock::now() >= job->deadline) {
        ::kill(job->pid, SIGKILL);
        job->result.failure = "it ran past the time-out of " + shownSeconds(timeoutSeconds_) + " s and was stopped";
        if (::waitpid(job->pid, &status, 0) == job->pid) noteExit(*job, status);
        job->exited = true;
      }
    }
    for (auto job = running.begin(); job != running.end();) {
      if (!(*job)->exited) {
        ++job;
        continue;
      }
      (*job)->result.seconds = std::chrono::duration<double>(Clock::now() - (*job)->started).count();
      done((*job)->index, (*job)->result);
      job = running.erase(job);
    }
  }
}

}  // namespace preflight
}  // namespace hostsim
