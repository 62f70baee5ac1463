// Tells whether anybody opened a named pipe for reading while it was watched. A reader that opens
// the pipe waits for a writer, which the watch then is; it closes at once, so the reader sees the
// pipe's end instead of waiting for ever.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace testsupport {

class PipeWatch {
 public:
  // Watches nothing when the path is not a named pipe.
  explicit PipeWatch(const std::string& path)
      : thread_([this, path] {
          if (!std::filesystem::is_fifo(path)) return;
          while (!done_) {
            const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
              opened_ = true;
              close(fd);
            }
            std::this_thread::yield();
          }
        }) {}
  ~PipeWatch() { stop(); }
  PipeWatch(const PipeWatch&) = delete;
  PipeWatch& operator=(const PipeWatch&) = delete;

  // Ends the watch; whether a reader opened the pipe.
  bool stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return opened_;
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> opened_{false};
  std::thread thread_;
};

}  // namespace testsupport
