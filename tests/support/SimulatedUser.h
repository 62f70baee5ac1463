// A simulated user for tests: the hostsim user script, its lines collected. Steps are taken by
// whichever message loop goes idle next. When it goes, the test fails unless every step was taken,
// no step failed, no loop stalled and no window was answered by default (unless the test allows it).
#pragma once

#include <string>
#include <vector>

#include "hostsim/user/UserScript.h"

namespace testsupport {

class SimulatedUser {
 public:
  // `steps` as on the hostsim command line: {"--click", "OK", "--press", "Escape"}.
  explicit SimulatedUser(const std::vector<std::string>& steps = {});
  ~SimulatedUser();
  SimulatedUser(const SimulatedUser&) = delete;
  SimulatedUser& operator=(const SimulatedUser&) = delete;

  // Adds steps after the ones given.
  void add(const std::vector<std::string>& steps);
  // The test expects windows to be answered with Enter by default (and stalls).
  void allowDefaultAnswers();
  // What the user and the screen reader did, one line each, and the script's errors.
  std::string log() const;
  std::string errors() const;
  hostsim::UserScript& script();

 private:
  std::string log_;
  std::string errors_;
  bool allowDefault_ = false;
  hostsim::UserScript script_;
};

}  // namespace testsupport
