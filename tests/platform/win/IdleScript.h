// A simulated user for loop tests: the idle handler takes one scripted action per call (true) and
// has nothing to do once the script is done (false, a stall).
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/win/WinInput.h"
#include "platform/win/WinMessages.h"

namespace winstub::testing {

class ScriptedUser {
 public:
  explicit ScriptedUser(std::deque<std::function<void()>> steps) : steps_(std::move(steps)) {
    previous_ = winstub::setIdleHandler([this] {
      if (steps_.empty()) return false;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
  }
  ~ScriptedUser() { winstub::setIdleHandler(previous_); }
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  bool done() const { return steps_.empty(); }

 private:
  std::deque<std::function<void()>> steps_;
  winstub::IdleHandler previous_;
};

// A key pressed and released.
inline void press(int key) {
  input::keyDown(key);
  input::keyUp(key);
}

}  // namespace winstub::testing
