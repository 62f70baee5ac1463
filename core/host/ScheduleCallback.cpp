#include "core/host/ScheduleCallback.h"

#include <memory>

#include "core/host/TimerWindow.h"

namespace qen {
namespace core {

namespace {

// Carries a client's callback where the host layer takes its own kind of callback.
class __CoreCallbackHelper : public utils::Callback {
 public:
  explicit __CoreCallbackHelper(core::Callback* callback) : callback_(callback) {}
  __CoreCallbackHelper(const __CoreCallbackHelper&) = delete;
  __CoreCallbackHelper& operator=(const __CoreCallbackHelper&) = delete;

  void execute() override {
    if (callback_) callback_->execute();
  }
  utils::Callback* clone() const override { return new __CoreCallbackHelper(callback_ ? callback_->clone() : nullptr); }

 private:
  std::unique_ptr<core::Callback> callback_;
};

}  // namespace

uint32_t scheduleCallback(const Callback& callback, double delay) {
  return aip::scheduleCallback(new __CoreCallbackHelper(callback.clone()), delay);
}

}  // namespace core
}  // namespace qen
