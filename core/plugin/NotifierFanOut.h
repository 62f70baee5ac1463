// The notifier fan-out and the dispatcher's framework timers: the names of the fan-out's host
// subscriptions, and the host-level plug-in data as the fan-out and the timers reach it.
#pragma once

#include <string>

#include "core/plugin/NotifierTypeTable.h"

namespace qen {
namespace aip {
class PluginData;
}
namespace core {

struct __IntTimerData;

// The host notifier name a type is subscribed under: its host name, or
// "__QEN_CORE_CUSTOM_NOTIFIER_<code>" for a type without one.
std::string hostNotifierName(NotifierType type);
// "<plug-in name> Notifier <code>".
std::string notifierRegistrationName(NotifierType type);

// The host-level plug-in data of the entry point's plug-in until the host layer's shut-down, which
// deletes it, begins; else null.
aip::PluginData* livePluginData();

// The dispatcher lets go of its copy of a timer whose host-side timer was destroyed, so a timer of
// that name can be added again.
void forgetFrameworkTimer(const __IntTimerData* timer);

}  // namespace core
}  // namespace qen
