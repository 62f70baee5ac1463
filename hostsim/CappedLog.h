// The host's logs of what the plug-in called keep their most recent lines only: once a log holds
// kLogLimit lines its older half goes, so a long run's logs stay bounded and appending stays cheap.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace hostsim {

constexpr size_t kLogLimit = size_t(1) << 16;

// Answers how many older lines went.
template <class T, class... Args>
size_t appendCapped(std::vector<T>& log, Args&&... args) {
  size_t dropped = 0;
  if (log.size() >= kLogLimit) {
    dropped = kLogLimit / 2;
    log.erase(log.begin(), log.begin() + dropped);
  }
  log.emplace_back(std::forward<Args>(args)...);
  return dropped;
}

}  // namespace hostsim
