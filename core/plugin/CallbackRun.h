// Runs of client callbacks from loops that still need their objects afterwards: the notifier
// fan-out and timer firing. A callback may detach notifiers or destroy timers, including the one
// that is running; while any run is under way, objects handed to `deleteAfterRuns` are kept and
// deleted when the outermost run ends.
#pragma once

#include <functional>

namespace qen {
namespace utils {

class CallbackRun {
 public:
  CallbackRun() { ++depth_; }
  // The outermost run deletes what was kept, also when a callback throws.
  ~CallbackRun() {
    if (--depth_ == 0 && deferred_) deleteDeferred();
  }
  CallbackRun(const CallbackRun&) = delete;
  CallbackRun& operator=(const CallbackRun&) = delete;

  static bool isRunning() { return depth_ > 0; }
  // Runs `deleter` now, or after the outermost run when one is under way.
  static void defer(std::function<void()> deleter);

 private:
  static void deleteDeferred();

  // Main thread only.
  static int depth_;
  static bool deferred_;
};

template <class T>
void deleteAfterRuns(T* object) {
  // The caller hands over its sole ownership.
  if (object) CallbackRun::defer([object] { delete object; });
}

}  // namespace utils
}  // namespace qen
