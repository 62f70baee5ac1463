#include "hostsim/preflight/JobRunner.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "hostsim/preflight/JobWorker.h"

namespace hostsim {
namespace preflight {

namespace {

using Clock = std::chrono::steady_clock;

// How often a worker whose control socket has closed is looked at until it exits, in milliseconds.
constexpr int kExitPollMs = 5;

class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) == 0) return;
    error_ = errno;
    ends_[0] = ends_[1] = -1;
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return ends_[0] >= 0; }
  // Why there is none.
  int error() const { return error_; }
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
  int error_ = 0;
};

// The job a worker runs.
struct Job {
  size_t index = 0;
  // Its standard output, error output and report, in the order the worker is handed them.
  Pipe pipes[kJobEnds];
  Clock::time_point started;
  Clock::time_point deadline;
  JobResult result;
  // The worker answered with the job's status.
  bool answered = false;
  bool timedOut = false;

  bool outputEnded() const {
    return std::all_of(std::begin(pipes), std::end(pipes), [](const Pipe& pipe) { return pipe.read() < 0; });
  }
};

// Where what each of a job's pipes brings is kept.
struct Stream {
  std::string& text;
  bool& cut;
};
std::array<Stream, kJobEnds> streamsOf(JobResult& result) {
  return {{{result.out, result.outCut}, {result.err, result.errCut}, {result.report, result.reportCut}}};
}

struct Worker {
  Worker() = default;
  ~Worker() { closeControl(); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void closeControl() {
    if (control >= 0) ::close(control);
    control = -1;
  }

  pid_t pid = -1;
  // This process's end of the worker's control socket.
  int control = -1;
  size_t jobsGiven = 0;
  std::unique_ptr<Job> job;
  // Its control socket closed: the process is ending.
  bool hungUp = false;
  // Killed at its job's time-out: it ends, in its own time.
  bool killed = false;
  // The process has ended, and been waited for.
  bool ended = false;
};

using Workers = std::vector<std::unique_ptr<Worker>>;

std::string shownSeconds(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// The signals that stop a run, the first caught, and where the handler wakes the runner.
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
volatile sig_atomic_t caughtSignal = 0;
int wakeRunner = -1;

void noteStopSignal(int signal) {
  const int saved = errno;
  if (caughtSignal == 0) caughtSignal = signal;
  const char byte = 0;
  if (wakeRunner >= 0) {
    const ssize_t written = ::write(wakeRunner, &byte, 1);
    static_cast<void>(written);
  }
  errno = saved;
}

// While it lives, the stop signals wait (blocked) in this process and in a worker forked meanwhile.
class StopSignalsHeld {
 public:
  explicit StopSignalsHeld(bool hold) : held_(hold) {
    if (!held_) return;
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals) sigaddset(&set, signal);
    held_ = ::sigprocmask(SIG_BLOCK, &set, &previous_) == 0;
  }
  ~StopSignalsHeld() {
    if (held_) ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  bool held_;
  sigset_t previous_;
};

// Forks a worker that runs the jobs it is handed; the other workers' sockets and their jobs' pipes
// are closed there, and with `stop`, the stop signals do there what they did before.
bool startWorker(const JobRunner::Work& work, const Workers& others, Worker& worker, StopSignals* stop,
                 std::string& why) {
  // A lock another thread holds stays held in the child for ever.
  const size_t threads = threadCount();
  if (threads > 1) {
    why = "this process runs " + std::to_string(threads) + " threads, and only a process of one thread forks safely";
    return false;
  }
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
    why = std::string("no socket: ") + std::strerror(errno);
    return false;
  }
  // What this process has buffered is written once, by this process, not again by the worker.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t parent = ::getpid();
  std::optional<StopSignalsHeld> held(std::in_place, stop != nullptr);
  worker.pid = ::fork();
  if (worker.pid < 0) {
    why = std::strerror(errno);
    held.reset();
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (worker.pid == 0) {
    // The worker ends with this process, also when it is killed; if it ended before the worker could
    // ask for that, the worker ends now.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(kWorkFailed);
    if (stop) stop->leaveInWorker();
    held.reset();
    ::close(ends[0]);
    for (const auto& other : others) {
      ::close(other->control);
      if (other->job)
        for (Pipe& pipe : other->job->pipes) pipe.closeRead();
    }
    serveJobs(ends[1], work);
  }
  held.reset();
  ::close(ends[1]);
  worker.control = ends[0];
  return true;
}

enum class Handed { Given, NoPipe, WorkerGone };

// Hands job `index` to the worker, with pipes for its output; `why` says why there are none.
Handed giveJob(Worker& worker, size_t index, Clock::duration timeout, std::string& why) {
  auto job = std::make_unique<Job>();
  job->index = index;
  job->result.worker = worker.pid;
  int ends[kJobEnds];
  for (size_t i = 0; i < kJobEnds; ++i) {
    if (!job->pipes[i].ok()) {
      why = std::strerror(job->pipes[i].error());
      return Handed::NoPipe;
    }
    ends[i] = job->pipes[i].write();
  }
  if (!sendJob(worker.control, index, ends)) return Handed::WorkerGone;
  for (Pipe& pipe : job->pipes) pipe.closeWrite();
  job->started = Clock::now();
  job->deadline = job->started + timeout;
  ++worker.jobsGiven;
  worker.job = std::move(job);
  return Handed::Given;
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

// The worker's end, as the end of the job it ran: the status it exited with, or the signal.
void noteExit(JobResult& result, bool answered, int status) {
  if (WIFEXITED(status)) {
    if (!answered) result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status) && result.failure.empty()) {
    const int signal = WTERMSIG(status);
    const char* name = strsignal(signal);
    result.failure =
        "it was killed by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
  }
}

// Waits for each process; with `block` false, only for those that have ended. Returns those left.
void reap(std::vector<pid_t>& processes, bool block) {
  for (auto process = processes.begin(); process != processes.end();) {
    pid_t got;
    do got = ::waitpid(*process, nullptr, block ? 0 : WNOHANG);
    while (got < 0 && errno == EINTR);
    process = got == 0 ? process + 1 : processes.erase(process);
  }
}

// The workers of a run, and those sent away. However the run ends, each worker still there is sent
// away, killed when it still has a job, and every worker sent away is waited for.
class Crew {
 public:
  Crew() = default;
  ~Crew() {
    for (const auto& worker : workers) sendAway(*worker, worker->job && !worker->ended);
    workers.clear();
    reap(leaving_, true);
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // Closes the worker's socket, so that it ends once it waits for a job; with `kill`, it ends now.
  void sendAway(Worker& worker, bool kill) {
    if (kill) ::kill(worker.pid, SIGKILL);
    worker.closeControl();
    if (!worker.ended) leaving_.push_back(worker.pid);
  }
  // Waits for the workers sent away that have ended.
  void reapEnded() { reap(leaving_, false); }

  Workers workers;

 private:
  std::vector<pid_t> leaving_;
};

// While it lives, a child that ends stays to be waited for, its status kept: a process may have been
// started with SIGCHLD ignored (or SA_NOCLDWAIT), where its children are reaped unseen.
class ChildrenKept {
 public:
  ChildrenKept() {
    if (::sigaction(SIGCHLD, nullptr, &previous_) != 0) return;
    if (previous_.sa_handler != SIG_IGN && !(previous_.sa_flags & SA_NOCLDWAIT)) return;
    struct sigaction kept {};
    kept.sa_handler = SIG_DFL;
    sigemptyset(&kept.sa_mask);
    changed_ = ::sigaction(SIGCHLD, &kept, nullptr) == 0;
  }
  ~ChildrenKept() {
    if (changed_) ::sigaction(SIGCHLD, &previous_, nullptr);
  }
  ChildrenKept(const ChildrenKept&) = delete;
  ChildrenKept& operator=(const ChildrenKept&) = delete;

 private:
  struct sigaction previous_ {};
  bool changed_ = false;
};

// Reads what the worker's job wrote and what the worker answered, and ends the job that ran past its
// time: the job has ended when its output has, and its worker answered or ended.
void follow(Worker& worker, const std::vector<pollfd>& fds, size_t outputLimit, double timeoutSeconds) {
  Job& job = *worker.job;
  JobResult& result = job.result;
  const std::array<Stream, kJobEnds> streams = streamsOf(result);
  for (const pollfd& fd : fds) {
    if (!fd.revents) continue;
    for (size_t i = 0; i < kJobEnds; ++i)
      if (fd.fd == job.pipes[i].read() && !drain(fd.fd, streams[i].text, outputLimit, streams[i].cut))
        job.pipes[i].closeRead();
    if (fd.fd == worker.control && !worker.hungUp) {
      int status = 0;
      if (receiveStatus(worker.control, status)) {
        job.answered = true;
        result.status = status;
      } else {
        worker.hungUp = true;
      }
    }
  }
  int status = 0;
  if (worker.hungUp && !worker.ended && job.outputEnded() && ::waitpid(worker.pid, &status, WNOHANG) == worker.pid) {
    worker.ended = true;
    noteExit(result, job.answered, status);
  }
  // Killed, not waited for: a process may take its time to end (in a read from a file system that
  // stalls), and the other jobs go on meanwhile.
  if (!job.timedOut && !(job.outputEnded() && (job.answered || worker.ended)) && Clock::now() >= job.deadline) {
    ::kill(worker.pid, SIGKILL);
    result.failure = "it ran past the time-out of " + shownSeconds(timeoutSeconds) + " s and was stopped";
    worker.killed = true;
    job.timedOut = true;
  }
}

// Reads what is left in the pipe, whose writer has ended, up to `limit` bytes in all.
void drainEnded(int fd, std::string& into, size_t limit, bool& cut) {
  for (pollfd ready{fd, POLLIN, 0}; ::poll(&ready, 1, 0) > 0 && drain(fd, into, limit, cut); ready.revents = 0) {
  }
}

// Ends each job at work as stopped by `signal`: its worker killed and waited for, what its pipes
// hold read, and the job handed to `done`.
void stopJobs(Workers& workers, int signal, size_t outputLimit, const std::function<void(size_t, JobResult&)>& done) {
  for (const auto& worker : workers) {
    if (!worker->job) continue;
    Job& job = *worker->job;
    if (!worker->ended) {
      ::kill(worker->pid, SIGKILL);
      int status = 0;
      pid_t got;
      do got = ::waitpid(worker->pid, &status, 0);
      while (got < 0 && errno == EINTR);
      worker->ended = true;
    }
    const std::array<Stream, kJobEnds> streams = streamsOf(job.result);
    for (size_t i = 0; i < kJobEnds; ++i)
      if (job.pipes[i].read() >= 0) drainEnded(job.pipes[i].read(), streams[i].text, outputLimit, streams[i].cut);
    const char* name = strsignal(signal);
    job.result.failure = "the run was stopped by signal " + std::to_string(signal) +
                         (name ? std::string(" (") + name + ")" : std::string());
    job.result.seconds = std::chrono::duration<double>(Clock::now() - job.started).count();
    std::unique_ptr<Job> ended = std::move(worker->job);
    done(ended->index, ended->result);
  }
}

}  // namespace

struct StopSignals::Previous {
  struct sigaction actions[std::size(kStopSignals)] = {};
  bool installed[std::size(kStopSignals)] = {};
};

StopSignals::StopSignals() : previous_(std::make_unique<Previous>()) {
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  caughtSignal = 0;
  wakeRunner = wake_[1];
  struct sigaction action {};
  action.sa_handler = noteStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    // A signal the process was started ignoring (in the background) stays ignored.
    if (::sigaction(kStopSignals[i], nullptr, &previous_->actions[i]) != 0 ||
        (!(previous_->actions[i].sa_flags & SA_SIGINFO) && previous_->actions[i].sa_handler == SIG_IGN))
      continue;
    previous_->installed[i] = ::sigaction(kStopSignals[i], &action, nullptr) == 0;
  }
}

StopSignals::~StopSignals() { leaveInWorker(); }

int StopSignals::caught() const { return caughtSignal; }

void StopSignals::raiseCaught() {
  const int signal = caughtSignal;
  if (signal == 0) return;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
}

void StopSignals::leaveInWorker() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i)
    if (previous_->installed[i]) ::sigaction(kStopSignals[i], &previous_->actions[i], nullptr);
  *previous_ = Previous();
  wakeRunner = -1;
  for (int& end : wake_) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

void openStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

size_t threadCount() {
  size_t count = 0;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(tasks))
      if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
  }
  return count;
}

JobRunner::JobRunner(size_t processes, double timeoutSeconds, size_t outputLimit, size_t jobsPerProcess)
    : processes_(std::max<size_t>(processes, 1)),
      timeoutSeconds_(timeoutSeconds),
      outputLimit_(outputLimit),
      jobsPerProcess_(std::max<size_t>(jobsPerProcess, 1)) {}

void JobRunner::run(size_t jobs, const Work& work, const std::function<void(size_t, JobResult&)>& done,
                    StopSignals* stop) {
  openStandardStreams();
  // Declared first, it lasts until every worker has been waited for.
  const ChildrenKept kept;
  Crew crew;
  Workers& workers = crew.workers;
  size_t next = 0;
  const auto timeout = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds_));
  const auto busy = [&workers] {
    return std::any_of(workers.begin(), workers.end(), [](const auto& worker) { return worker->job != nullptr; });
  };
  // The first workers, all forked before any of them works: beside working processes, a fork takes
  // longer. One that cannot be started is tried again when a job needs it.
  for (size_t i = 0; i < std::min(jobs, processes_); ++i) {
    auto started = std::make_unique<Worker>();
    std::string why;
    if (!startWorker(work, workers, *started, stop, why)) break;
    workers.push_back(std::move(started));
  }
  const auto stopped = [stop] { return stop && stop->caught() != 0; };
  while ((next < jobs || busy()) && !stopped()) {
    // Each job to a worker that waits for one, else to a new worker while there is room.
    while (next < jobs) {
      const auto idle =
          std::find_if(workers.begin(), workers.end(), [](const auto& worker) { return worker->job == nullptr; });
      Worker* worker = idle == workers.end() ? nullptr : idle->get();
      if (!worker && workers.size() >= processes_) break;
      if (!worker) {
        auto started = std::make_unique<Worker>();
        std::string why;
        if (!startWorker(work, workers, *started, stop, why)) {
          // The job waits for a worker at work; with none, it cannot run.
          if (!workers.empty()) break;
          JobResult result;
          result.failure = "it could not be started: " + why;
          done(next++, result);
          continue;
        }
        worker = started.get();
        workers.push_back(std::move(started));
      }
      std::string why;
      const Handed handed = giveJob(*worker, next, timeout, why);
      if (handed == Handed::Given) {
        ++next;
        continue;
      }
      if (handed == Handed::NoPipe) {
        // The job waits for the pipes of a job at work; with none at work, for the socket of a worker
        // that waits for a job, sent away; with neither, it cannot run.
        if (busy()) break;
        const auto spare =
            std::find_if(workers.begin(), workers.end(), [worker](const auto& each) { return each.get() != worker; });
        if (spare != workers.end()) {
          crew.sendAway(**spare, false);
          workers.erase(spare);
          continue;
        }
        JobResult result;
        result.failure = "it could not be started: no pipe: " + why;
        done(next++, result);
        continue;
      }
      // A worker that ended between jobs leaves; one that ended before its first is no place for any.
      const bool fresh = worker->jobsGiven == 0;
      crew.sendAway(*worker, true);
      workers.erase(
          std::find_if(workers.begin(), workers.end(), [worker](const auto& each) { return each.get() == worker; }));
      if (fresh) {
        JobResult result;
        result.failure = "it could not be started: its process ended before it took the job";
        done(next++, result);
      }
    }

    std::vector<pollfd> fds;
    Clock::time_point wake = Clock::time_point::max();
    bool waitingForExit = false;
    for (const auto& worker : workers) {
      const Job* job = worker->job.get();
      if (!job) continue;
      for (const Pipe& pipe : job->pipes)
        if (pipe.read() >= 0) fds.push_back({pipe.read(), POLLIN, 0});
      if (!worker->hungUp) fds.push_back({worker->control, POLLIN, 0});
      if (worker->hungUp && !worker->ended && job->outputEnded()) waitingForExit = true;
      wake = std::min(wake, job->deadline);
    }
    if (fds.empty() && wake == Clock::time_point::max()) continue;
    if (stop && stop->descriptor() >= 0) fds.push_back({stop->descriptor(), POLLIN, 0});
    const auto untilWake = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count() + 1;
    const int waitMs =
        static_cast<int>(std::max<long long>(0, std::min<long long>(untilWake, waitingForExit ? kExitPollMs : 60000)));
    ::poll(fds.data(), fds.size(), waitMs);

    for (auto worker = workers.begin(); worker != workers.end();) {
      Worker& each = **worker;
      if (each.job) {
        follow(each, fds, outputLimit_, timeoutSeconds_);
        Job& job = *each.job;
        if (job.timedOut || (job.outputEnded() && (job.answered || each.ended))) {
          job.result.seconds = std::chrono::duration<double>(Clock::now() - job.started).count();
          done(job.index, job.result);
          each.job.reset();
        }
      }
      // A worker that ended, was killed, or ran its share of jobs, leaves.
      if (!each.job && (each.ended || each.hungUp || each.killed || each.jobsGiven >= jobsPerProcess_)) {
        crew.sendAway(each, each.hungUp && !each.ended);
        worker = workers.erase(worker);
      } else {
        ++worker;
      }
    }
    crew.reapEnded();
  }
  if (stopped()) stopJobs(workers, stop->caught(), outputLimit_, done);
  // The workers left, all waiting for a job, end once their sockets close.
}

}  // namespace preflight
}  // namespace hostsim
