/*
 * Keeps the live DrawLog objects as a stack linked through outer_, with gNewest on top, and
 * appends recorded calls only to the top one; construction, destruction and recording take the GDI
 * lock.
 */
#include "platform/win/gdi/GdiLog.h"

#include "platform/win/gdi/GdiState.h"

namespace winstub {
namespace {

DrawLog* gNewest = nullptr;

}  // namespace

DrawLog::DrawLog() : outer_(nullptr) {
  gdi::GdiLock lock(gdi::gdiMutex());
  outer_ = gNewest;
  gNewest = this;
}

DrawLog::~DrawLog() {
  gdi::GdiLock lock(gdi::gdiMutex());
  // Only the newest log unlinks itself; a log destroyed out of order leaves gNewest as it is.
  if (gNewest == this) gNewest = outer_;
}

std::vector<DrawLog::Call> DrawLog::callsOf(const std::string& name) const {
  std::vector<Call> found;
  for (const Call& call : calls_)
    if (call.name == name) found.push_back(call);
  return found;
}

void recordDrawCall(const char* name, std::vector<long long> arguments, std::u16string text) {
  gdi::GdiLock lock(gdi::gdiMutex());
  if (gNewest) gNewest->calls_.push_back(DrawLog::Call{name, std::move(arguments), std::move(text)});
}

}  // namespace winstub
