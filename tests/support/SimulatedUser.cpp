/*
 * Wraps a hostsim::UserScript whose two callbacks append every log line and error line to log_ and
 * errors_. The constructor resets the stall count and installs the script. The destructor
 * uninstalls it and, through gtest expectations, checks that no steps remain and nothing failed.
 * Unless default answers are allowed, it also checks that there were no default answers or stalls.
 */
#include "tests/support/SimulatedUser.h"

#include <gtest/gtest.h>

#include "platform/win/WinMessages.h"

namespace testsupport {

SimulatedUser::SimulatedUser(const std::vector<std::string>& steps)
    : script_([this](const std::string& line) { log_ += line + "\n"; },
              [this](const std::string& line) { errors_ += line + "\n"; }) {
  winstub::resetStallCount();
  add(steps);
  script_.install();
}

SimulatedUser::~SimulatedUser() {
  script_.uninstall();
  EXPECT_EQ(script_.stepsLeft(), 0u) << log_;
  EXPECT_FALSE(script_.failed()) << errors_ << log_;
  if (!allowDefault_) {
    EXPECT_EQ(script_.defaultAnswers(), 0u) << log_;
    EXPECT_EQ(winstub::stallCount(), 0u) << log_;
  }
  winstub::resetStallCount();
}

void SimulatedUser::add(const std::vector<std::string>& steps) {
  const std::string wrong = script_.addAll(steps);
  // A non-empty answer from addAll fails the test at once.
  EXPECT_EQ(wrong, "");
}

void SimulatedUser::allowDefaultAnswers() { allowDefault_ = true; }

std::string SimulatedUser::log() const { return log_; }

std::string SimulatedUser::errors() const { return errors_; }

hostsim::UserScript& SimulatedUser::script() { return script_; }

}  // namespace testsupport
