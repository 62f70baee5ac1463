#include "core/plugin/CallbackRun.h"

#include <utility>
#include <vector>

namespace qen {
namespace utils {

namespace {

// Main thread only.
int gDepth = 0;
std::vector<std::function<void()>> gPending;

}  // namespace

CallbackRun::CallbackRun() { ++gDepth; }

CallbackRun::~CallbackRun() {
  if (--gDepth > 0 || gPending.empty()) return;
  // Deleting may hand over more objects; they go at once now that no run is under way.
  std::vector<std::function<void()>> deleters;
  deleters.swap(gPending);
  for (auto& deleter : deleters) deleter();
}

bool CallbackRun::isRunning() { return gDepth > 0; }

void CallbackRun::defer(std::function<void()> deleter) {
  if (gDepth > 0)
    gPending.push_back(std::move(deleter));
  else
    deleter();
}

}  // namespace utils
}  // namespace qen
