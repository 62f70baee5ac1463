// The modifier-key flags, the keys held now and the version of the operating system.
#pragma once

#include <cstdint>

namespace qen {
namespace core {

// Modifier-key flags, combined by bitwise or: of the keys held now and of a tool message's event.
enum ModifierKey : uint32_t {
  ShiftModifierKey = 1,
  AltModifierKey = 2,
  OptionModifierKey = AltModifierKey,  // the same key under its other name
  ControlModifierKey = 4,
  CommandModifierKey = 8,  // never reported on this platform
};

// Sets `flag` in the flags variable and returns the variable.
template <class Flags, class Flag>
Flags& orFlags(Flags& flags, Flag flag) {
  flags = static_cast<Flags>(flags | flag);
  return flags;
}

enum SystemVersion : int32_t {
  SystemVersionUnrecognised = 0,
  SystemVersionWindowsVista = 60000,  // also for anything older
  SystemVersionWindowsVistaSP1 = 60001,
  SystemVersionWindowsVistaSP2 = 60002,
  SystemVersionWindows7 = 60100,
  SystemVersionWindows7SP1 = 60101,
  SystemVersionWindows8 = 60200,
  SystemVersionWindows8_1 = 60300,
  SystemVersionWindows10 = 100000,  // 10.0 or later
};

// ModifierKey flags.
uint32_t currentModifierKeys();
SystemVersion systemVersion();

}  // namespace core
}  // namespace qen
