// The host's logs of what the plug-in called keep their most recent lines only: once a log holds
// kLogLimit lines its older half goes, so a long run's logs stay bounded and appending stays cheap.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace hostsim {

constexpr size_t kLogLimit = size_t(1) << 16;

template <class T, class... Args>
void appendCapped(std::vector<T>& log, Args&&... args) {
  if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
  log.emplace_back(std::forward<Args>(args)...);
}

}  // namespace hostsim
