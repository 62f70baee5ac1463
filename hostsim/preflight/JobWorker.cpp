/*
 * Carries jobs between the runner and a worker over a local control socket. `sendJob` sends a
 * job's index as the data and its three pipe write ends as descriptors. In the worker, `serveJobs`
 * loops: `receiveJob` takes them, standard output and error are pointed at the first two ends,
 * `work` runs with the third, and the worker answers with one status that `receiveStatus` reads.
 * Each job sent is answered before the worker reads the next one. Between jobs the worker's
 * standard streams are /dev/null, so closing a job's ends is what lets the runner see the end of
 * its pipes.
 */
#include "hostsim/preflight/JobWorker.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

#include "hostsim/FailureText.h"

namespace hostsim {
namespace preflight {

namespace {

// What this process has buffered, written out, and its streams' errors forgotten.
void flushAll() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // Clearing the error states matters: a write that fails in one job would otherwise leave the
  // streams failed for every later job in this worker.
  std::cout.clear();
  std::cerr.clear();
  std::clearerr(stdout);
  std::clearerr(stderr);
}

// The job's index and its pipe ends, or false when the runner closed the socket (or sent
// something else).
bool receiveJob(int control, size_t& index, int (&ends)[kJobEnds]) {
  // Sized for exactly `kJobEnds` descriptors; the alignment lets the control header sit at the
  // start of the buffer.
  alignas(cmsghdr) char space[CMSG_SPACE(sizeof ends)];
  iovec data{&index, sizeof index};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = space;
  message.msg_controllen = sizeof space;
  ssize_t got;
  // The received descriptors come close-on-exec; the `dup2` copies made from them do not.
  do got = ::recvmsg(control, &message, MSG_CMSG_CLOEXEC);
  while (got < 0 && errno == EINTR);
  const cmsghdr* passed = CMSG_FIRSTHDR(&message);
  // Requiring this exact length rejects a message that carries any other number of descriptors.
  const bool whole = passed && passed->cmsg_level == SOL_SOCKET && passed->cmsg_type == SCM_RIGHTS &&
                     passed->cmsg_len == CMSG_LEN(sizeof ends);
  if (whole) std::memcpy(ends, CMSG_DATA(passed), sizeof ends);
  if (got == static_cast<ssize_t>(sizeof index) && whole && !(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)))
    return true;
  // Descriptors that arrived with a bad message are closed before the worker gives up.
  if (whole)
    for (const int end : ends) ::close(end);
  return false;
}

}  // namespace

bool sendJob(int control, size_t index, const int (&ends)[kJobEnds]) {
  // Zeroed so the padding sent with the control header is defined.
  alignas(cmsghdr) char space[CMSG_SPACE(sizeof ends)] = {};
  iovec data{&index, sizeof index};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = space;
  message.msg_controllen = sizeof space;
  cmsghdr* passed = CMSG_FIRSTHDR(&message);
  passed->cmsg_level = SOL_SOCKET;
  passed->cmsg_type = SCM_RIGHTS;
  passed->cmsg_len = CMSG_LEN(sizeof ends);
  std::memcpy(CMSG_DATA(passed), ends, sizeof ends);
  ssize_t sent;
  // MSG_NOSIGNAL turns a worker that is gone into a failed send instead of a SIGPIPE in the
  // runner.
  do sent = ::sendmsg(control, &message, MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(sizeof index);
}

bool receiveStatus(int control, int& status) {
  ssize_t got;
  do got = ::recv(control, &status, sizeof status, 0);
  while (got < 0 && errno == EINTR);
  // `recv` returns 0 when the worker has ended, so that case gives false.
  return got == static_cast<ssize_t>(sizeof status);
}

void serveJobs(int control, const std::function<int(size_t, int)>& work) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0) ::_exit(kWorkFailed);
  ::dup2(nothing, STDIN_FILENO);
  ::dup2(nothing, STDOUT_FILENO);
  ::dup2(nothing, STDERR_FILENO);
  // After the `dup2`s, anything the runner had buffered when it forked is flushed into /dev/null,
  // so it is not written into the first job's output.
  flushAll();
  for (;;) {
    size_t index = 0;
    int ends[kJobEnds];
    if (!receiveJob(control, index, ends)) ::_exit(0);
    ::dup2(ends[0], STDOUT_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    // Stays `kWorkFailed` when `work` throws.
    int status = kWorkFailed;
    try {
      status = work(index, ends[2]);
    } catch (const std::exception& error) {
      std::cerr << "hostsim: the check failed: " << failureText(error) << "\n";
    } catch (...) {
      std::cerr << "hostsim: the check failed with an exception that is not a std::exception\n";
    }
    // The job's output ends here: the runner reads to the end of its pipes.
    flushAll();
    ::close(ends[2]);
    ::dup2(nothing, STDOUT_FILENO);
    ::dup2(nothing, STDERR_FILENO);
    if (::send(control, &status, sizeof status, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof status)) ::_exit(0);
  }
}

}  // namespace preflight
}  // namespace hostsim
