/*
 * Wraps one host timer and the callback it runs. The constructor converts the period to host ticks
 * and registers the name, keeping the handle only on success, and each later call needs both the
 * suite and the handle. fire runs the callback inside a CallbackRun, and setCallback hands the
 * replaced callback to deleteAfterRuns, so a callback that replaces itself while running is not
 * freed under it. timerTicks and timerSeconds convert between seconds and host ticks.
 */
#include "core/host/aipTimer.h"

#include "core/geometry/NumericUtils.h"
#include "core/host/BasePlugin.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/CallbackRun.h"
#include "platform/host/AITimerSuite.h"

namespace qen {
namespace aip {

namespace {

const AITimerSuite* timers() { return hostSuite<AITimerSuite>(); }

}  // namespace

int32_t timerTicks(double seconds) {
  // At the header's 60 ticks per second, 0.02 s gives 1.2 and rounds to 1 tick, and 0.01 s gives
  // 0.6 and rounds to 1 tick.
  return static_cast<int32_t>(utils::roundToInteger(seconds * kHostTimerTicksPerSecond));
}

// Divides in double, so 1 tick reads back as about 0.0167 s rather than the 0.02 s that was asked
// for.
double timerSeconds(int32_t ticks) { return ticks / static_cast<double>(kHostTimerTicksPerSecond); }

Timer::Timer(const std::string& name, double period, utils::Callback* callback) : callback_(callback) {
  const AITimerSuite* suite = timers();
  BasePlugin* plugin = BasePlugin::instance();
  if (!suite || !plugin) return;
  // The name is passed to the host in the platform encoding.
  const std::string hostName = utf8ToHostString(name).toEncoded(kHostPlatformEncoding);
  HostTimerHandle handle = nullptr;
  if (QEN_HOST_CALL(suite, AddTimer, plugin->pluginRef(), hostName.c_str(), timerTicks(period), &handle))
    handle_ = handle;
}

Timer::~Timer() { deactivate(); }

HostTimerHandle Timer::handle() const { return handle_; }

void Timer::fire() {
  // Marks a run for its whole scope, so deletions requested by the callback wait until the
  // outermost run ends.
  utils::CallbackRun run;
  if (callback_) callback_->execute();
}

std::string Timer::name() const {
  const AITimerSuite* suite = timers();
  const char* text = nullptr;
  if (!suite || !handle_ || !QEN_HOST_CALL(suite, GetTimerName, handle_, &text) || !text) return std::string();
  return text;
}

bool Timer::isActive() const {
  const AITimerSuite* suite = timers();
  return suite && handle_ && suite->IsTimerActive(handle_) != 0;
}

void Timer::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Timer::activate() {
  if (const AITimerSuite* suite = timers(); suite && handle_) QEN_HOST_CALL(suite, SetTimerActive, handle_, 1);
}

void Timer::deactivate() {
  if (const AITimerSuite* suite = timers(); suite && handle_) QEN_HOST_CALL(suite, SetTimerActive, handle_, 0);
}

double Timer::period() const {
  const AITimerSuite* suite = timers();
  int32_t ticks = 0;
  // A failed read answers 0 seconds.
  if (!suite || !handle_ || !QEN_HOST_CALL(suite, GetTimerPeriod, handle_, &ticks)) return 0.0;
  return timerSeconds(ticks);
}

void Timer::setPeriod(double seconds) {
  if (const AITimerSuite* suite = timers(); suite && handle_)
    QEN_HOST_CALL(suite, SetTimerPeriod, handle_, timerTicks(seconds));
}

utils::Callback* Timer::callback() const { return callback_.get(); }

void Timer::setCallback(utils::Callback* callback) {
  // Passing the held callback again changes nothing, which keeps it from being scheduled for
  // deletion while still owned.
  if (callback == callback_.get()) return;
  // The replaced callback may be the one running.
  utils::deleteAfterRuns(callback_.release());
  callback_.reset(callback);
}

}  // namespace aip
}  // namespace qen
