// Running a client's callback once, later, on the main thread.
#pragma once

#include <cstdint>

#include "core/plugin/Callback.h"

namespace qen {
namespace core {

// Schedules a copy of the callback to run once on the main thread after `delay` seconds, never
// inside this call. Returns the timer id, 0 when nothing was scheduled.
uint32_t scheduleCallback(const Callback& callback, double delay);

}  // namespace core
}  // namespace qen
