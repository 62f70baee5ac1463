/*
 * Handles for client timers that share one reference-counted __IntTimerData record, registered in
 * the timer registry under the host timer handle. The naming constructor creates the aip::Timer,
 * gives it to the record and registers it. Copies and assignment share that record through
 * Registered. endHostTimer runs from the record's destructor and from destroy, which ends the
 * timer early for every handle sharing it. After that, each accessor sees a null timer and returns
 * its neutral value.
 */
#include "core/plugin/Timer.h"

#include <memory>

#include "core/host/PluginData.h"
#include "core/host/aipTimer.h"
#include "core/plugin/CallbackRun.h"
#include "core/plugin/NotifierFanOut.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntTimerData, HostTimerHandle, &__IntCoreGlobals::timerRegistry>;

// Ends the record's host-side timer: its host timer goes inactive, and the registry and the
// plug-in data drop it before it is deleted, so nothing reaches it afterwards. A timer destroyed
// from its own callback is deleted when the run ends.
void endHostTimer(__IntTimerData& data) {
  aip::Timer* timer = data.timer;
  // A timer that is already ended returns here, so destroy followed by record destruction ends it
  // only once.
  if (!timer) return;
  timer->deactivate();
  // Leaves the registry while the key is still set.
  Registered::remove(&data);
  if (aip::PluginData* pluginData = livePluginData()) {
    // Taken out by name; a different timer of that name goes back.
    aip::Timer* removed = pluginData->removeTimerByName(timer->name());
    // The name lookup may return another timer with this name; putting it back means only this
    // timer leaves the plug-in data.
    if (removed && removed != timer) pluginData->addTimer(removed);
  }
  // Clearing both fields makes every sharing handle empty and makes a later call stop at the null
  // check.
  data.timer = nullptr;
  data.key = nullptr;
  utils::deleteAfterRuns(timer);
}

}  // namespace

__IntTimerData::~__IntTimerData() { endHostTimer(*this); }

Timer::Timer() : data(new __IntTimerData()) {}

Timer::Timer(const Timer& other) : data(Registered::retain(other.data)) {}

// Delegating to Timer() gives the handle a fresh record first, so each early return leaves an
// empty but usable handle.
Timer::Timer(const std::string& name, double period, const utils::Callback& callback) : Timer() {
  if (!Registered::registry()) return;
  // The unique_ptr deletes the host timer if the host gives it no handle.
  auto timer = std::make_unique<aip::Timer>(name, period, callback.clone());
  const HostTimerHandle handle = timer->handle();
  if (!handle) return;
  // Ownership moves to the record only after the handle check passes.
  data->timer = timer.release();
  Registered::add(data, handle);
}

Timer::~Timer() { Registered::release(data); }

Timer& Timer::operator=(const Timer& other) {
  Registered::assign(data, other.data, this == &other);
  return *this;
}

bool Timer::operator==(const Timer& other) const {
  // Two handles without records are equal, and so are two whose timers have ended; otherwise the
  // host handles decide.
  if (!data || !other.data) return !data && !other.data;
  if (!data->timer || !other.data->timer) return !data->timer && !other.data->timer;
  return data->timer->handle() == other.data->timer->handle();
}

bool Timer::operator!=(const Timer& other) const { return !(*this == other); }

void Timer::destroy() {
  // Does nothing on an empty handle or when the registry does not exist.
  if (!data || !Registered::registry()) return;
  endHostTimer(*data);
  forgetFrameworkTimer(data);
}

aip::Timer* Timer::hostTimer() const { return data ? data->timer : nullptr; }

HostTimerHandle Timer::hostHandle() const { return hostTimer() ? hostTimer()->handle() : nullptr; }

bool Timer::isEmpty() const { return !hostTimer(); }

std::string Timer::name() const { return hostTimer() ? hostTimer()->name() : std::string(); }

bool Timer::isActive() const { return hostTimer() && hostTimer()->isActive(); }

void Timer::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Timer::activate() {
  if (aip::Timer* timer = hostTimer()) timer->activate();
}

void Timer::deactivate() {
  if (aip::Timer* timer = hostTimer()) timer->deactivate();
}

// Returns 0.0 for an empty handle, as the other getters return an empty string, false or null.
double Timer::period() const { return hostTimer() ? hostTimer()->period() : 0.0; }

void Timer::setPeriod(double seconds) {
  if (aip::Timer* timer = hostTimer()) timer->setPeriod(seconds);
}

utils::Callback* Timer::callback() const { return hostTimer() ? hostTimer()->callback() : nullptr; }

void Timer::setCallback(const utils::Callback& callback) {
  if (aip::Timer* timer = hostTimer()) timer->setCallback(callback.clone());
}

}  // namespace core
}  // namespace qen
