#include "core/plugin/CallbackRun.h"

#include <utility>
#include <vector>

namespace qen {
namespace utils {

namespace {

std::vector<std::function<void()>> gPending;

}  // namespace

int CallbackRun::depth_ = 0;
bool CallbackRun::deferred_ = false;

void CallbackRun::deleteDeferred() {
  // Deleting may hand over more objects; they go at once now that no run is under way.
  std::vector<std::function<void()>> deleters;
  deleters.swap(gPending);
  deferred_ = false;
  for (auto& deleter : deleters) deleter();
}

void CallbackRun::defer(std::function<void()> deleter) {
  if (depth_ == 0) {
    deleter();
    return;
  }
  gPending.push_back(std::move(deleter));
  deferred_ = true;
}

}  // namespace utils
}  // namespace qen
