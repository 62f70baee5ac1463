/*
 * Reads the held modifier keys and the operating-system version from the host's aip calls and maps
 * each onto this module's enums.
 */
#include "qen_plat/Sources/qenplatSystem.h"

#include <algorithm>
#include <iterator>

#include "core/host/TimerWindow.h"

namespace qen {
namespace core {

uint32_t currentModifierKeys() {
  const uint32_t held = static_cast<uint32_t>(aip::modifierKeys());
  uint32_t flags = 0;
  // Host bits are tested at the flags' own values, so the result is the held bits limited to these
  // four flags; any other bit is dropped.
  for (uint32_t flag : {ShiftModifierKey, ControlModifierKey, AltModifierKey, CommandModifierKey})
    if (held & flag) orFlags(flags, flag);
  return flags;
}

SystemVersion systemVersion() {
  static const SystemVersion kKnown[] = {
      SystemVersionWindowsVista, SystemVersionWindowsVistaSP1, SystemVersionWindowsVistaSP2, SystemVersionWindows7,
      SystemVersionWindows7SP1,  SystemVersionWindows8,        SystemVersionWindows8_1,      SystemVersionWindows10};
  const int32_t code = aip::osVersionCode();
  // Only an exact match counts: 60100 gives SystemVersionWindows7, while any code not in the
  // table, even one between two entries, gives SystemVersionUnrecognised.
  const auto* found = std::find(std::begin(kKnown), std::end(kKnown), code);
  return found == std::end(kKnown) ? SystemVersionUnrecognised : *found;
}

}  // namespace core
}  // namespace qen
